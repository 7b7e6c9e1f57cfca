#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "missions/AchieveValueRd.h"
#include "missions/AchievementRecord.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Form.h"

class TCY_ItemImage;
class TSe_Button;
class TSe_ScrollButton;

// One line of "Data\ACTag_C.dat": a main tag (SubTag 0, 50 px high) or a sub-tag (25 px).
struct rAchieveTag {
  uint8_t Tag = 0, SubTag = 0;
  int32_t NameText = 0;
  uint16_t Height = 0;
};

// A row of the book's tag list; its tag is the row's book code.
class TReelTag : public TSe_FixedButton {
 public:
  explicit TReelTag(TSe_GrBasic* Parent) : TSe_FixedButton(Parent) {}
  void Paint() override;

  int RowKind = 0;  // 1 main tag, 2 sub-tag
  int32_t NameText = 0;
  uint32_t Code = 0;
  int32_t RedLine = -1, RedCircle = -1;
};

// The overview of every achievement bonus the player has.
class TReelShowInfo_1 : public TSe_GrBasic {
 public:
  explicit TReelShowInfo_1(TSe_GrBasic* Parent);
  void Open();
  void Paint() override;

  bool Shown = false;
  int32_t TotalValue = 0;
};

// The value steps of one main tag's group.
class TReelShowInfo_2 : public TSe_GrBasic {
 public:
  explicit TReelShowInfo_2(TSe_GrBasic* Parent);
  void Load(uint32_t Code);
  void Paint() override;

  bool Shown = false;
  uint32_t Code = 0;
  int32_t GroupValue = 0;
  std::vector<rAchieveValue> Records;
  TSe_ScrollButton* ScrollBar = nullptr;
};

// The achievements of one sub-tag: reached with the reward waiting, in progress, reached and taken.
class TReelShowInfo_3 : public TSe_GrBasic {
 public:
  struct TRow {
    bool Used = false;
    rAchievement Record;
    int State = 0;  // 1 reached, reward waiting; 2 in progress; 3 reached and taken
  };

  explicit TReelShowInfo_3(TSe_GrBasic* Parent);
  void Load(uint32_t Code);
  void FillRows();
  void TakeOut(int32_t Index);
  void Paint() override;
  int32_t Total() const;

  bool Shown = false;
  uint32_t Code = 0;
  std::array<std::vector<rAchievement>, 3> Lists;  // states 1, 2, 3
  std::array<TRow, 3> Rows{};
  std::array<TCY_ItemImage*, 3> Icons{};
  std::array<TSe_Button*, 3> TakeOutButtons{};
  TSe_ScrollButton* ScrollBar = nullptr;
  std::array<TSe_Button*, 2> Arrows{};

 private:
  int32_t filledFrom_ = -1;
};

// The achievement book: a folding list of tags on the left and the overview, a main tag's value
// steps or a sub-tag's achievements on the right.
class TReelForm : public TSe_Form {
 public:
  static constexpr int kRows = 15;

  TReelForm();
  // folder: the program folder.
  void LoadTags(const std::string& Folder);
  void LoadTagsFromBytes(std::string_view File);
  void Show() override;
  void Hide() override;
  void Paint() override;
  void SelectTag(uint32_t Code);
  void TagClicked(uint32_t Code);
  void RefreshPanels();
  int32_t MaxStart() const;
  void LayoutRows(int32_t Start);
  const rAchieveTag* FindTag(uint32_t Code) const;

  std::vector<rAchieveTag> TagEntries;
  std::vector<uint32_t> VisibleCodes;
  int32_t VisibleCount = 0;
  std::array<TReelTag*, kRows> TagButtons{};
  uint32_t LastCode = 0;
  TSe_ScrollButton* ScrollBar = nullptr;
  std::array<TSe_Button*, 2> Arrows{};
  TSe_Button* CloseButton = nullptr;
  TReelShowInfo_1* Overview = nullptr;
  TReelShowInfo_2* Steps = nullptr;
  TReelShowInfo_3* Achievements = nullptr;

 private:
  int32_t laidOutFrom_ = -1;
};

inline std::unique_ptr<TReelForm> ReelForm;
