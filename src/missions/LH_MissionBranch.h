#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/Se_FixedForm.h"

class TLH_MissionTab;
class TLH_TabButton;
class TSe_Button;
class TSe_ScrollButton;
class TFMissionGraph;

// The mission tree: six tabs of chapters, each a chart of mission labels joined by connector
// pictures read from one mission-graph sheet; chapters of several sheets are paged with two
// animated arrows. Labels are coloured by the player's state of their mission.
class TLH_MissionBranch : public TSe_FixedForm {
 public:
  struct TConnector {
    int32_t Picture = -1;
    uint16_t Row = 0;
    int32_t X = 0, Y = 0;
  };
  static constexpr int32_t kLabels = 201;
  static constexpr int32_t kSheets = 27;

  TLH_MissionBranch();
  ~TLH_MissionBranch() override;

  void Show() override;
  void SelectTab(uint8_t NewTab);
  void TurnPage(int Direction);
  uint16_t PageForCurrentMap(uint8_t ForTab) const;
  void LoadSheet(int32_t Sheet);
  // A sheet's data by number; numbers outside 0..26 give sheet 0.
  static const TFMissionGraph* SheetOf(int32_t Sheet);
  static int32_t ColumnToX(int32_t Column) { return 62 * Column - 39; }
  int32_t RowToY(int32_t Row) const;
  void PlaceItems();
  // A label or connector at this Y shows inside a window of that height.
  static bool LabelShown(int32_t Y, int32_t WindowHeight) { return Y > 65 && Y < WindowHeight - 65; }
  void UpdateMissionStates();
  void CheckPageSwitches(uint8_t ForTab);
  void SetupPageArrows(uint8_t ForTab);
  void DrawPageArrows();
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  // Pages of a tab's arrows (tab 5 has entries past them).
  static int32_t PageCount(uint8_t ForTab);
  // The sheet of a tab's page 1..11 (tabs 0, 1 and 5); -1 for other pages and tabs.
  static int32_t SheetOfPage(uint8_t ForTab, int32_t Page);
  // The map switch of the page's record is off: the page is closed.
  static bool PageClosed(int32_t Page);
  int32_t CurrentSheet = 0;

  uint8_t Tab = 0;
  uint16_t Page = 1;
  std::array<TLH_MissionTab*, kLabels> Labels{};
  int32_t LabelCount = 0;
  std::vector<TConnector> Connectors;
  int32_t ConnectorCount = 0;
  std::string SheetTitle;
  int32_t TitleIcon = -1;
  uint8_t ArrowFrame = 1;
  uint32_t ArrowTime = 0;

  std::array<TLH_TabButton*, 6> Tabs{};
  TSe_ScrollButton* ScrollBar = nullptr;
  TSe_Button* PreviousArrow = nullptr;
  TSe_Button* NextArrow = nullptr;
  TSe_Button* ResetButton = nullptr;
  // Toggles the dungeon count reset window; set by the wiring.
  std::function<void()> OnReset;

 private:
  void LoadPage();
  int32_t titlePicture_ = -1;
};

inline std::unique_ptr<TLH_MissionBranch> LH_MissionBranch;
