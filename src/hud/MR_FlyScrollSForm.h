#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "widgets/LH_Form.h"

class TSe_Button;
class TSe_FixedButton;

// The teleport scroll: three saved record points; the player saves the current place into one or
// flies to one (23/73).
class TMR_FlyScrollSForm : public TLH_Form {
 public:
  struct TPoint3 {
    uint16_t Scene = 0;  // 0: empty
    uint16_t X = 0;
    uint16_t Y = 0;
  };

  TMR_FlyScrollSForm();

  void Show() override;
  void Paint() override;
  void SelectPoint(int i);
  void Reset();
  // 23/117 from the sub-code on: [117][count][records of index, scene, x, y].
  void ReceivePoints(std::string_view Payload);
  void Fly();
  void SaveHere();

  TSe_Button* BottomCloseButton = nullptr;
  TSe_Button* FlyButton = nullptr;
  TSe_Button* SaveButton = nullptr;
  std::array<TSe_FixedButton*, 4> Radios{};  // 1..3
  uint8_t ScrollSlot = 0;
  uint8_t SelectedPoint = 1;
  std::array<TPoint3, 4> Points{};  // 1..3

 private:
  // False after the refusal: the current scene allows no scroll.
  bool SceneAllowsScroll() const;
  void SendRequest(uint8_t action);
};

inline std::unique_ptr<TMR_FlyScrollSForm> MR_FlyScrollSForm;
