#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/Se_Memo.h"
#include "widgets/Se_panel.h"

class TCL_Cheat;
class TCL_ComboBox;
class TFightHum;
class THuman;
class THotKeyImage;
class TLH_CheckBox;
class TLH_MyScrollButton;
class TSe_Button;
class TSe_ScrollButton;

// A slider 0..100 with its down and up arrows.
struct TCheatSlider {
  TLH_MyScrollButton* Bar = nullptr;
  TSe_Button* Down = nullptr;
  TSe_Button* Up = nullptr;
  int32_t Value() const;
  void Set(int32_t Value);
  void SetHint(const std::string& Text);
};

// The common part of the five pages: a page of the auto-play window showing its part of its own
// picture, with the Loading flag that keeps change events from storing.
class TCL_CheatPage : public TSe_panel {
 public:
  TCL_CheatPage(TCL_Cheat& Owner, const char* Picture);
  uint8_t Loading = 0;

 protected:
  TLH_CheckBox* Box(int32_t X, int32_t Y);
  TCheatSlider Slider(int32_t X, int32_t Y, int32_t DownX, int32_t UpX, const char* Fill);
  TSe_Button* RoleTab(const char* Picture, int32_t X, int32_t Y, int32_t Tag);
  TCL_Cheat& Cheat;
};

// The safety page: the server's switches A..E, flight on a level gap and on low HP, and the
// general's vitality threshold.
class TCL_CheatSafe : public TCL_CheatPage {
 public:
  explicit TCL_CheatSafe(TCL_Cheat& Owner);
  void Paint() override;
  void LoadToControls();
  void StoreSettings();
  void OnServerSwitchChange();
  void UpdateSliderTexts();
  // True when the acting fighter was told to flee.
  bool Decide();
  bool FleeOnLevelGap();
  bool FleeOnLowHp();
  void Flee();
  // HP x 100 / maximum HP (whole division) is at most Percent; false for a maximum of 0.
  static bool HpAtOrBelow(int64_t Hp, int64_t MaxHp, uint8_t Percent);

  std::array<TLH_CheckBox*, 6> Boxes{};  // switches A..E, flee on level gap
  TCL_ComboBox* GapList = nullptr;
  TLH_CheckBox* HpBox = nullptr;
  TLH_CheckBox* GeneralHpBox = nullptr;
  TLH_CheckBox* VitalityBox = nullptr;
  TCheatSlider HpSlider, GeneralHpSlider, VitalitySlider;
};

// The fight page: map mode, party acceptance, the booster, and each own fighter's fight role.
class TCL_CheatFight : public TCL_CheatPage {
 public:
  static constexpr uint16_t kAttack = 10000, kDefend = 10002;
  explicit TCL_CheatFight(TCL_Cheat& Owner);
  void Paint() override;
  void LoadToControls();
  void StoreSettings();
  void SelectRoleTab(int32_t Index);
  void OnSliderChange();
  void UpdateSliderTexts();

  void DecideAction();
  bool ConditionHolds(uint8_t Kind, uint8_t N) const;
  bool MustDefendWhileSealed(bool General) const;
  bool TrySlot(bool General, size_t Slot);
  // The target slot of a skill for the acting fighter, -1 none.
  int32_t PickSkillTarget(uint8_t Kind, uint16_t SkillId) const;
  void SetAnchorPoint(int32_t X, int32_t Y);
  void WanderStep();
  void UseExpBooster();
  void ReplaceBrokenWeapon();

  std::array<THotKeyImage*, 3> Slots{};  // A, B, C
  TLH_CheckBox *WanderBox = nullptr, *HuntBox = nullptr, *AcceptPartyBox = nullptr, *BoosterBox = nullptr;
  std::array<TSe_Button*, 2> RoleTabs{};
  TLH_CheckBox *HpBox = nullptr, *SpBox = nullptr, *AutoBox = nullptr, *DefendBox = nullptr;
  TCheatSlider HpSlider, SpSlider;
  std::array<TLH_CheckBox*, 3> SlotBoxes{};  // A, B, C
  TCL_ComboBox* CountCombo = nullptr;
  TLH_CheckBox* WeaponBox = nullptr;
  int32_t Role = 0;  // the selected role tab
  int32_t AnchorX = 0, AnchorY = 0;
  uint8_t WanderPhase = 0;

 private:
  void WalkToward(int32_t MapX, int32_t MapY);
  bool CommandOn(TFightHum& Target, uint16_t SkillId);
};

// The repair page: auto-repair per owner with one item per position or one for all.
class TCL_CheatFix : public TCL_CheatPage {
 public:
  explicit TCL_CheatFix(TCL_Cheat& Owner);
  void LoadToControls();
  void StoreSettings();
  void SelectRoleTab(int32_t Index);
  void OnSlotDrop(THotKeyImage& Slot);
  void RepairAll();
  // Carried slots 1..25: how many repair items each holds.
  void RepairOwner(const THuman& Owner, bool General, std::array<int32_t, 26>& Counts);

  std::array<TSe_Button*, 2> RoleTabs{};
  TLH_CheckBox *AutoRepairBox = nullptr, *PerPositionRadio = nullptr, *OneItemRadio = nullptr;
  THotKeyImage* OneItemSlot = nullptr;
  std::array<THotKeyImage*, 14> PositionSlots{};  // 1..13, none for 8
  int32_t Role = 0;
  bool Stopped = false;  // the last repair ended auto-play
};

// The VIP page: the HP and SP essence refills and two server switches; it shows both reserves.
class TCL_CheatVIP : public TCL_CheatPage {
 public:
  explicit TCL_CheatVIP(TCL_Cheat& Owner);
  void Paint() override;
  void LoadToControls();
  void StoreSettings();
  void OnRefillClick(bool Sp);
  void OnOptionClick();

  std::array<TLH_CheckBox*, 4> Boxes{};
};

// The auto-play log: whole lines, at most 150 kept, trimmed a little per map frame.
class TStatisticsMemo : public TSe_Memo {
 public:
  explicit TStatisticsMemo(TSe_GrBasic* Parent) : TSe_Memo(Parent) {}
  void AppendLine(const std::string& Line);
  void TrimToLimit();
  void ClearLog();
  std::vector<std::string> LogLines;

 private:
  void Rebuild();
};

// The statistics page: the log and the experience gained since auto-play started.
class TCL_CheatStatistics : public TCL_CheatPage {
 public:
  explicit TCL_CheatStatistics(TCL_Cheat& Owner);
  void Paint() override;
  void ClearLog();
  void TrimLog();

  TStatisticsMemo* Log = nullptr;
  TSe_ScrollButton* Bar = nullptr;
  int64_t ExpBaseline = 0;
};
