#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "widgets/LH_Form.h"

class TLH_ItemImage;
class TLH_ShowMsgPanel;
class TSe_Button;

// Socket clearing: with a clearing tool picked in the equipment window, the player chooses one
// fused material of an equipment item and dissolves it (47/6); the socket becomes open again.
class TLH_EquipClearFeather : public TLH_Form {
 public:
  static constexpr int kWidth = 270, kHeight = 318;

  TLH_EquipClearFeather();
  ~TLH_EquipClearFeather() override;

  void SetEquipment(int Slot);
  void RefreshMaterials();
  void SelectMaterial(int Socket);
  void ClearClicked();
  void SendClear();
  void RevCleared(std::string_view Payload);
  void CloseResult();
  void Hide() override;
  void Paint() override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void RightMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;

  TLH_ItemImage* EquipIcon = nullptr;
  std::array<TLH_ItemImage*, 4> SocketIcons{};  // 1..3
  int EquipSource = 0;
  int ToolSlot = 0;
  int Selected = 0;
  TLH_ShowMsgPanel* ResultPanel = nullptr;
  TSe_Button* ClearButton = nullptr;
  TSe_Button* CancelButton = nullptr;
};

inline std::unique_ptr<TLH_EquipClearFeather> LH_EquipClearFeather;
