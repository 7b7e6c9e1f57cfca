#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/LH_Form.h"

class THuman;
class TSe_Button;
class TSe_Editor;
class TSe_Memo;
class TSM_SelectList;

// The memoir book: the generals with a memoir, by level bracket on five tabs, eight a page; an
// entry the server unlocked (5/6, 5/7) shows its general, a locked one "?????" and a silhouette.
class TSM_NpcBookForm : public TLH_Form {
 public:
  static constexpr int kPerPage = 8;
  static constexpr int kSetBytes = 200;

  TSM_NpcBookForm();
  ~TSM_NpcBookForm() override;

  void Paint() override;
  void SelectTab(int32_t NewTab);
  void TurnPage(int32_t Kind);
  void RebuildList();
  void AddEntry(uint16_t NpcId, bool Unlocked);
  static bool IsUnlocked(int32_t Entry);
  void SelectEntry(int32_t Index);
  void Clear();
  // 5/6 and 5/7, from the sub-code on.
  void ReceiveAll(std::string_view Payload);
  void ReceiveChanges(std::string_view Payload);
  // The level bracket of tab 1..5 holds the level: lower bound excluded.
  static bool InBracket(int32_t Tab, int32_t Level);

  uint8_t Tab = 1;
  uint16_t Page = 1;
  uint16_t PageCount = 0;
  std::vector<int32_t> EntryOfLine;
  uint16_t SelEntry = 0;
  std::string ShownName, ShownProfession;
  int16_t ShownLevel = 0;
  int8_t ShownElement = 0;
  bool Unknown = true;
  int32_t QuestionPic = -1;
  std::unique_ptr<THuman> Figure;
  std::array<TSe_Button*, 6> Tabs{};  // 1..5
  TSM_SelectList* List = nullptr;
  TSe_Editor* PageEditor = nullptr;
  TSe_Memo* Memo = nullptr;
};

inline std::unique_ptr<TSM_NpcBookForm> SM_NpcBookForm;
