#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/LH_Form.h"

class TLH_ActionStringList;
class TLH_CheckBox;
class TLH_TabButton;
class TSe_Button;
class TSe_Memo;
class TSe_ScrollButton;
namespace lh_menu {
class TLH_MissionSelectText;
}

// One row of the mission guide.
struct rGuideEntry {
  int32_t MarkNo = 0;  // record number in the mission table
  int32_t Color = 0;
  uint8_t Kind = 0;
  int32_t Level = 0;
  int32_t DailyLimit = 0;
};

// The activity window: today's announcements under a scrolling strip of names, the week's
// activities with their rules and join buttons, the guide to the daily missions, and the
// introduction. It also handles every message of family 80.
class TLH_ActivitySceneList : public TLH_Form {
 public:
  static constexpr int32_t kMaxGuideEntries = 3000;
  static constexpr int32_t kRows = 8;

  TLH_ActivitySceneList();
  ~TLH_ActivitySceneList() override;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void SelectTab(int32_t Index);
  void FillActivityList();
  void LoadMissionIntro();
  void ShowRules(int32_t Row);
  void JoinRow(int32_t Row);
  void SendJoin();
  void CancelJoin();
  void DrawMarquee();
  // The day of the week of the server clock, 0 Sunday.
  static uint8_t ServerWeekDay();

  // Family 80, each from the sub-code byte on.
  void RevNotice(std::string_view Payload);
  void RevEnter(std::string_view Payload);
  void RevGuide(std::string_view Payload);
  void RevLeave(std::string_view Payload);
  void RevStartEnd(std::string_view Payload);
  void RevActivityTable(std::string_view Payload);

  // The mission guide (page 2).
  void BuildMissionGuide();
  void SortMissionGuide(int32_t Key);
  void SortClick(int32_t Key);
  void LevelFilterClick();
  void ResetLevelFilter();
  void RefreshGuideColors(bool Force);
  void NavigateRow(int32_t Row);
  void UpdateGuideHints();
  void DrawSortArrow();
  void ShowMissionKind(uint8_t Kind);
  // After the server's mark switches changed (1/16).
  void MarkSwitchesChanged();
  // Whether the guide may walk the player to the mission of that record.
  static bool GuideMayNavigate(int32_t MarkNo);

  std::array<TLH_TabButton*, 4> Tabs{};
  std::array<TSe_GrBasic*, 4> Pages{};
  TSe_ScrollButton* ScrollBar = nullptr;
  TSe_Button* CloseButton2 = nullptr;
  TSe_Button* MarqueeStrip = nullptr;
  TSe_Button* HeaderStrip = nullptr;
  TSe_Memo* Announcements = nullptr;
  TLH_ActionStringList* ActivityList = nullptr;
  std::array<TSe_Button*, kRows> RuleButtons{};
  std::array<TSe_Button*, kRows> JoinButtons{};
  lh_menu::TLH_MissionSelectText* GuideList = nullptr;
  std::array<TSe_Button*, kRows> NavigateButtons{};
  std::array<TSe_Button*, 3> SortButtons{};
  TLH_CheckBox* LevelFilterBox = nullptr;
  TSe_Memo* Introduction = nullptr;

  std::array<std::string, 6> Headers;
  int32_t Page = 1;
  uint8_t Today = 0;
  int32_t ChosenId = 0;

  std::vector<std::string> MarqueeNames;
  size_t MarqueeIndex = 0;
  std::string MarqueeText;
  size_t MarqueePos = 1;
  uint8_t MarqueePasses = 0;
  uint32_t LastStep = 0;
  uint32_t StepInterval = 0;

  std::vector<rGuideEntry> Guide;  // entries 1..GuideCount at 0..GuideCount-1
  int32_t SortKey = 2;
  uint8_t SortDescending = 0;
  uint8_t LevelFilter = 0;
  uint32_t LastColorRefresh = 0;
  int32_t SortUpPicture = -1;
  int32_t SortDownPicture = -1;

 private:
  void AttachScrollBar(TSe_GrBasic* Target);
  void StepMarquee(size_t Width);
  void Announce(const std::string& Text);
  void PaintHeaders(const std::vector<int32_t>& Bounds);
};

inline std::unique_ptr<TLH_ActivitySceneList> LH_ActivitySceneList;
