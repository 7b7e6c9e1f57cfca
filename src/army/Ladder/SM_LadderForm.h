#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "army/Ladder/LadderTables.h"
#include "widgets/LH_Form.h"

class TSe_FixedButton;
class TSM_MarQuee;

struct rLadderEntry {
  int32_t Change = 0;  // 1..3 pick "icon_Change1".."icon_Change3"
  std::string Name;    // empty: no entry
  std::string SecondName;
  int32_t Value1 = 0, Value2 = 0, Value3 = 0;
};

struct rLadderEnsign {
  uint32_t ArmyId = 0;
  std::array<uint8_t, 288> Pixels{};
  uint8_t Version = 0;
};

// The server's ranking ladders: five categories of 22 sub-lists, paged, with the own rank and, in
// the equipment category, the ranked player's or general's equipment on request.
class TSM_LadderForm : public TLH_Form {
 public:
  static constexpr int kEntries = 100;
  static constexpr int kEmblems = 33;

  TSM_LadderForm();
  ~TSM_LadderForm() override;

  void Paint() override;
  void Show() override;

  // 81/1, 81/2 and 81/3, from the sub-code on.
  void RevLadder(std::string_view Payload);
  void RevPlayerDetail(std::string_view Payload);
  void RevGeneralDetail(std::string_view Payload);

  void SelectCategory(int32_t C);
  int32_t SubListOfButton(int32_t I) const;
  void SetSubListOffset(int32_t O);
  void RotateSubLists(int32_t Kind);
  void SelectSubList(int32_t I);
  void PageStep(int32_t Kind);
  void RequestDetail(int32_t Row);
  // The 1-based place of Name in a sub-list, 0 when absent.
  int32_t PositionOf(int32_t Category, int32_t SubList, const std::string& Name) const;

  // The money text with thousands separators: five or six digits padded to eight columns.
  static std::string MoneyText(int32_t Money);
  // The three value texts of an entry in the current sub-list; "" for a column without one.
  std::array<std::string, 3> ValueTexts(const rLadderEntry& E) const;
  std::string StatusLine() const;
  std::string PageText() const;
  rLadderEntry& Entry(int32_t Category, int32_t SubList, int32_t K) {
    return Store[size_t(Category)][size_t(SubList)][size_t(K)];
  }

  // [category 1..5][sub-list 1..11][entry 0..99]
  std::array<std::array<std::array<rLadderEntry, kEntries>, ladder::kMaxSubLists + 1>,
             ladder::kCategories + 1>
      Store{};
  std::array<rLadderEnsign, kEmblems + 1> Emblems{};  // 1..33
  int32_t Category = 1;
  int32_t SubList = 1;
  int32_t LayoutKind = 2;
  int32_t Offset = 1;
  int32_t Page = 0;
  int32_t PageCount = 0;
  int32_t OwnRank = 0;
  std::string DetailRequest;
  int32_t HighlightedButton = 0;  // 1..6, 0 none

  std::array<TSe_FixedButton*, 6> CategoryButtons{};  // 1..5
  std::array<TSe_FixedButton*, 7> SubListButtons{};   // 1..6
  TSe_FixedButton* RotateLeft = nullptr;
  TSe_FixedButton* RotateRight = nullptr;
  std::array<TSe_FixedButton*, 11> WatchButtons{};  // 1..10
  TSM_MarQuee* RuleLine = nullptr;

 private:
  void PaintHeader(int32_t X, int32_t Y);
  void PaintRows(int32_t X, int32_t Y);
};

inline std::unique_ptr<TSM_LadderForm> SM_LadderForm;
