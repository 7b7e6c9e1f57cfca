#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "missions/MissionRecord.h"
#include "widgets/Se_Form.h"

class TCC_LightButton;
class TLH_TabButton;
class TSe_Button;
class TSe_Memo;
class TSe_ScrollButton;
class TSM_CounterPanel;
class TSM_RequirePanel;
class TSM_ScrollPanel;
class TSM_SelectList;

// The mission log: the accepted missions on two tabs, the selected mission's text, step, goals,
// timer, daily count and team advice, with navigation, deletion (24/3) and the track buttons of the
// mission tracker. It keeps no mission state: every list and panel comes from the player's slots
// and the mission tables.
class TLH_MissionForm : public TSe_Form {
 public:
  struct TEntry {
    uint16_t MissionId = 0;
    uint8_t Step = 0;
    missions::TNavPoint Go, Back;
    std::string StepHint;
    uint8_t Failed = 0;
  };
  static constexpr int32_t kEntries = 40;

  TLH_MissionForm();
  ~TLH_MissionForm() override;

  void Show() override;
  void SelectTab(uint8_t NewTab);
  void RefreshMissionList();
  void ShowMissionDetails(int32_t Index);
  void SelectMission(uint16_t MissionId);
  void OpenMission(uint16_t MissionId);
  void NavigateMission(uint16_t MissionId);
  void Navigate();
  void DeleteClick();
  void ConfirmDelete();
  void TrackClick(int32_t Row);
  void UpdateTrackButtons();
  void ClearDetails();
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;

  // The navigation target of the selected mission; all zero when there is none.
  missions::TNavPoint NavTarget() const;
  // "btn_Back" when the selected mission leads back to its return point, else "btn_Go".
  bool LeadsBack() const;
  // The list's line count over the fixed 15.
  std::string CountLine() const;

  uint8_t Tab = 1;
  int32_t Selected = 0;
  uint16_t SelMissionId = 0;
  uint8_t SelStep = 0;
  uint32_t SelRecord = 0;
  uint32_t SelEntry = 0;
  uint32_t SelStepPos = 0;
  bool NavOn = false, HintLabelOn = false, DescLabelOn = false, TimerOn = false, TimedOut = false,
       DeleteAllowed = false, GoalsOn = false, DailyOn = false, TeamOn = false;
  uint8_t ArrowFrame = 1;
  double ArrowTime = 0;
  std::array<TEntry, kEntries> Entries{};

  std::array<TLH_TabButton*, 3> Tabs{};  // 1..2
  TSM_SelectList* List = nullptr;
  TSe_ScrollButton* ListBar = nullptr;
  std::array<TSe_Button*, 5> TrackButtons{};  // rows 1..4
  TSe_Button* DeleteButton = nullptr;
  TSe_Memo* Memo = nullptr;
  TSe_ScrollButton* MemoBar = nullptr;
  TSe_Button* NavButton = nullptr;
  TCC_LightButton* TreeButton = nullptr;
  TSM_ScrollPanel* DescLabel = nullptr;
  TSM_ScrollPanel* HintLabel = nullptr;
  TSM_ScrollPanel* TeamPanel = nullptr;
  TSM_ScrollPanel* DailyPanel = nullptr;
  TSM_CounterPanel* Timer = nullptr;
  TSM_RequirePanel* Goals = nullptr;

 private:
  void HideInfoPanels();
  void LayoutPanels();
  void AddEntry(int Slot);
  const TEntry* SelectedEntry() const;
  void DrawNavAnimation();
  int32_t MemoLines() const;
  int32_t MemoTop() const;
  int32_t EntryLine(uint16_t MissionId) const;
  int32_t PictureFailed = -1;
  int32_t AnimGo = -1, AnimBack = -1;
  int32_t TitleMission = -1;
};

inline std::unique_ptr<TLH_MissionForm> LH_MissionForm;
