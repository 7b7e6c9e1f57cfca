#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/Se_Form.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_panel.h"

class TLH_SelectText;
class TSe_Button;
class TSe_Memo;

// One achievement of a sub-kind page.
struct rEffortEntry {
  int16_t Id = 0;
  std::string Name;
  uint8_t Points = 0, Display = 0;
  uint16_t Order = 0;
  std::string Description;
  int16_t TitleId = 0;
  uint8_t HasBar = 0, Done = 0;
  uint64_t Progress = 0, Target = 0;
};

// The sub-kind list: a row picture under every row and a mark on the hovered one.
class TJD_EffortSelectText : public TSe_SelectText {
 public:
  explicit TJD_EffortSelectText(TSe_GrBasic* Parent) : TSe_SelectText(Parent) {}
  void InsertLineWithColor(int32_t Index, const std::string& Text, uint32_t OthersColor, uint32_t LineColor);
  void RecolorLine(int32_t Index, uint32_t LineColor, uint32_t OthersColor);
  void Paint() override;

  int32_t RowPicture = -1;
  int32_t HoverMark = -1;
  int32_t PictureOffsetX = 0, PictureOffsetY = 3;
};

// A bar whose track is its middle cell repeated end to end.
class TJD_EffortScrollButton : public TSe_ScrollButton {
 public:
  explicit TJD_EffortScrollButton(TSe_GrBasic* Parent) : TSe_ScrollButton(Parent) {}
  void DrawBar() override;
};

// The summary: achievements owned of each kind.
class TJD_EffortKindPanel : public TSe_panel {
 public:
  explicit TJD_EffortKindPanel(TSe_GrBasic* Parent);
  void Show() override;
  void Recount();
  void Paint() override;

  std::array<uint16_t, 5> Total{}, Owned{};  // 1..4
  std::function<int32_t()> Points;
};

// The achievements of one sub-kind with progress.
class TJD_EffortSubKindPanel : public TSe_panel {
 public:
  explicit TJD_EffortSubKindPanel(TSe_GrBasic* Parent);
  void Fill(int Kind, int SubKind);
  void Rebuild(int Kind, int SubKind);
  void UpdateProgress(int32_t Top);
  void Paint() override;
  // The sum of the measures of an achievement record's conditions.
  static uint64_t Progress(uint32_t Record);

  std::vector<rEffortEntry> Entries;  // the listed ones, in order
  TSe_ScrollButton* ScrollBar = nullptr;
  std::array<TSe_Memo*, 3> Memos{};
};

// The worn title, the recent achievements and titles.
class TJD_EffortTitlePanel : public TSe_panel {
 public:
  explicit TJD_EffortTitlePanel(TSe_GrBasic* Parent);
  void FillRecent();
  void Paint() override;

  TLH_SelectText* Recent = nullptr;
  TSe_Button* ChangeTitle = nullptr;
  std::function<int32_t()> Points;
};

// The achievement window: four kinds of achievements with their sub-kinds, a summary and the title
// page. Showing it asks the server for fresh data (89/3).
class TJD_EffortInfoForm : public TSe_Form {
 public:
  TJD_EffortInfoForm();
  void Show() override;
  void Reset();
  void SelectKind(int K);
  void SelectSubKind(int32_t Index);
  void RecentClick(int32_t Row);
  void Paint() override;
  static std::vector<std::string> SubKindNames(int Kind);

  int Kind = 0, SubKind = 0;
  std::array<TSe_Button*, 6> KindButtons{};  // 1..5
  TJD_EffortSelectText* SubList = nullptr;
  TJD_EffortScrollButton* SubBar = nullptr;
  std::array<TSe_Button*, 2> Arrows{};
  TJD_EffortKindPanel* KindPanel = nullptr;
  TJD_EffortSubKindPanel* SubKindPanel = nullptr;
  TJD_EffortTitlePanel* TitlePanel = nullptr;
  // The titles window.
  std::function<void()> ToggleTitles;

 private:
  void PlaceButtons(int Opened);
};

inline std::unique_ptr<TJD_EffortInfoForm> JD_EffortInfoForm;
