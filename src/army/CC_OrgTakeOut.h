#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "army/ArmyWorkshop.h"
#include "widgets/LH_Form.h"

class TCC_OrgPanel;
class TSe_Editor;
class TSe_FixedButton;
class TSe_ScrollButton;

// An army workshop window that hands made units out as items: the weapon take-out
// (TCC_OrgWeaponTakeOut) or the troop-token take-out (TCC_OrgArmyTakeOut). The server opens it
// (39/95) during an NPC conversation.
class TCC_OrgTakeOut : public TLH_Form {
 public:
  static constexpr int kPanels = 5;
  static constexpr int32_t kMaxCount = 200;

  explicit TCC_OrgTakeOut(bool Weapons);

  void Show() override;
  void Hide() override;
  void Paint() override;
  void SelectPanel(int32_t Index);
  void StepCount(int Direction);
  void ClampCount();
  void RefreshList();
  void TakeOut();
  // 39/93: the server refused a take-out.
  void Refused(uint8_t Reason);

  const army_workshop::TWorkshopSort Sort;
  std::array<TCC_OrgPanel*, kPanels + 1> Panels{};  // 1..5
  int32_t SelectedPanel = 0;
  TSe_Editor* CountEditor = nullptr;
  TSe_ScrollButton* Scroll = nullptr;
  TSe_FixedButton* TakeOutButton = nullptr;
  TSe_FixedButton* CloseButtonBottom = nullptr;
  int32_t UnitCount = 1;
};

class TCC_OrgWeaponTakeOut : public TCC_OrgTakeOut {
 public:
  TCC_OrgWeaponTakeOut() : TCC_OrgTakeOut(true) {}
};

class TCC_OrgArmyTakeOut : public TCC_OrgTakeOut {
 public:
  TCC_OrgArmyTakeOut() : TCC_OrgTakeOut(false) {}
};

inline std::unique_ptr<TCC_OrgWeaponTakeOut> CC_OrgWeaponTakeOut;
inline std::unique_ptr<TCC_OrgArmyTakeOut> CC_OrgArmyTakeOut;
