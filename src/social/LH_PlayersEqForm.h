#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/LH_Form.h"

class THuman;
class TCL_StarLight;
class TLH_ItemImage;
class TLH_RoleImage;
class TSe_Editor;
class TSe_FixedButton;
class TSe_panel;

// Another character's equipment: 13 slots around a turnable figure with the set badge, the 7
// costume slots on a second page (mode 1), or a companion general with its stars and owner
// (mode 3). Filled from a figure the caller holds or from 49/1.
class TLH_PlayersEqForm : public TLH_Form {
 public:
  static constexpr int kSlots = 13, kCostumes = 7;

  TLH_PlayersEqForm();

  void Show() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void ShowPlayer(const THuman& Figure);
  void ShowFullPlayer(const THuman& Figure);
  void ShowGeneral(const THuman& General, const std::string& Owner, uint8_t Stars, int32_t Badge);
  void SelectTab(uint8_t NewPage);
  // The badge picture for the figure's first seven slots and class; empty for none.
  static std::string SetBadgePicture(const THuman& Figure);
  void UpdateSetBadge(const THuman& Figure);

  // 49/1 to 49/3, each given the payload from the sub-code byte on.
  void RevEquipment(std::string_view Payload);
  void RevViewCount(std::string_view Payload);
  void RevTooFrequent(std::string_view Payload);

  uint8_t Mode = 1;  // 1 player with both pages, 2 equipment page only, 3 companion general
  uint8_t Page = 0;
  uint8_t LookFlags = 0;
  std::string OwnerName;
  int32_t BadgeValue = 0;
  uint8_t Stars = 0;
  uint16_t ViewCount = 0;
  std::string BadgeName;
  TLH_RoleImage* Preview = nullptr;
  TSe_Editor* NameEditor = nullptr;
  TSe_panel* BadgePanel = nullptr;
  std::array<TSe_panel*, 2> Pages{};
  std::array<TSe_FixedButton*, 2> Tabs{};
  std::array<TLH_ItemImage*, kSlots + 1> Slots{};        // 1..13
  std::array<TLH_ItemImage*, kCostumes + 1> Costumes{};  // 1..7
  TCL_StarLight* StarLight = nullptr;

 private:
  void TakeFigure(const THuman& Figure, uint8_t NewMode);
  void FillSlots(const THuman& Figure);
  void FillCostumes(const THuman& Figure);
  void PlaceTabs();
};

inline std::unique_ptr<TLH_PlayersEqForm> LH_PlayersEqForm;
