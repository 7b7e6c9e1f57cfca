#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "army/ArmyWorkshop.h"
#include "widgets/LH_Form.h"

class TCC_OrgPanel;
class TCC_TimeBar;
class TSe_Editor;
class TSe_FixedButton;
class TSe_ScrollButton;

// What tells the weapon research and the conscription apart.
struct TOrgMakeKind {
  bool Weapons = true;
  const char* Frame;
  const char* Title;
  const char* StartPicture;
  const char* MaxPicture;
  uint8_t RequestClass;  // 39/20: 2 weapons, 1 troops
  int32_t ContributionNeeded;
  int32_t UnitMs;
  const char* BusyText;
  const char* FullText;
  const char* ShowRefusal;
};

// An army workshop window that makes units one at a time with a timed bar: the weapon research
// (TCC_OrgMakeWeapon) or the conscription (TCC_OrgMakeArmy). The server opens it (39/95) during
// an NPC conversation; closing it cancels the running unit and ends the conversation's step.
class TCC_OrgMake : public TLH_Form {
 public:
  static constexpr int kPanels = 3;

  explicit TCC_OrgMake(const TOrgMakeKind& Kind);
  ~TCC_OrgMake() override;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void SelectPanel(int32_t Index);
  void StepCount(int Direction);
  void ClampCount();
  void StartBatch();
  void StartNextUnit();
  // The maximum button: as many units as the resources and the free stock allow.
  void MakeMax();
  void CancelProduction();
  void RefreshList();
  // 39/90 with result 1 for this window's class.
  void UnitDone();
  // 39/56: the server stopped the work.
  void Stopped();

  // The kind of the selected entry's item, 0 without one.
  uint8_t SelectedKind() const;

  const TOrgMakeKind Kind;
  const army_workshop::TWorkshopSort Sort;
  std::array<TCC_OrgPanel*, kPanels + 1> Panels{};  // 1..3
  int32_t SelectedPanel = 0;
  TSe_Editor* CountEditor = nullptr;
  TSe_ScrollButton* Scroll = nullptr;
  TSe_FixedButton* StartButton = nullptr;
  TSe_FixedButton* MaxButton = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  TSe_FixedButton* CloseButtonBottom = nullptr;
  TSe_FixedButton* CountUp = nullptr;
  TSe_FixedButton* CountDown = nullptr;
  int32_t UnitCount = 1;
  int32_t Remaining = 0;
  bool UnitRunning = false;
  TCC_TimeBar* TimeBar = nullptr;

 private:
  int32_t costBoard_ = -1;
};

class TCC_OrgMakeWeapon : public TCC_OrgMake {
 public:
  TCC_OrgMakeWeapon();
  void ResearchMax() { MakeMax(); }
  static uint8_t WeaponKindOf(uint16_t Item);
};

class TCC_OrgMakeArmy : public TCC_OrgMake {
 public:
  TCC_OrgMakeArmy();
  void ConscriptMax() { MakeMax(); }
  static uint8_t TroopKindOf(uint16_t Item);
};

inline std::unique_ptr<TCC_OrgMakeWeapon> CC_OrgMakeWeapon;
inline std::unique_ptr<TCC_OrgMakeArmy> CC_OrgMakeArmy;
