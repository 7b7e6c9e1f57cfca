#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/LH_Form.h"

class TFollowNpc;
class TLH_ItemImage;
class TLH_RoleImage;
class TNpcStrengthenFile;
class TSe_Button;
class TSe_Editor;

// A general breaks through its limits, up to five times, spending one of its summon items (8/5);
// the server rolls extra points for its six breakthrough counters (8/9), shown beside them until
// the next request or closing adds them in.
class TLH_NpcStrengthenForm : public TLH_Form {
 public:
  static constexpr int kMostBreaks = 5;

  // Reads its table below the program folder (none when empty).
  explicit TLH_NpcStrengthenForm(const std::string& ProgramFolder = {});
  ~TLH_NpcStrengthenForm() override;

  void Show() override;
  void Hide() override;
  void Paint() override;

  bool CanStrengthen(uint16_t NpcNo) const;
  void OpenFor(const TFollowNpc& General);
  void ResetForm();
  void SelectItem(int32_t Index);
  void NextItem();
  void PrevItem();
  bool CountSummonItems(bool Report);
  void AskStrengthen();
  void DoStrengthen();
  void BreakthroughDone(std::string_view Data);
  void AddNewPoints();
  void SavePoints();
  uint8_t BreakCount() const;
  TFollowNpc* General() const;

  TSe_Button* CloseButtonBottom = nullptr;
  TSe_Button* StrengthenButton = nullptr;
  TSe_Editor* NameEdit = nullptr;
  std::unique_ptr<TNpcStrengthenFile> Table;
  TLH_RoleImage* Preview = nullptr;
  std::vector<uint32_t> SummonItems;  // item-table records
  TLH_ItemImage* ItemIcon = nullptr;
  uint16_t ItemNumber = 0;
  uint8_t ItemSlot = 0;  // the first carried slot holding the chosen item
  uint8_t ItemTotal = 0;
  int32_t ItemIndex = 0;
  TSe_Button* PrevItemButton = nullptr;
  TSe_Button* NextItemButton = nullptr;
  uint8_t TeamSlot = 0;
  int32_t GeneralId = 0;
  uint16_t GeneralNpc = 0;
  std::array<uint8_t, 6> ShownPoints{};
  std::array<uint8_t, 6> NewPoints{};

 private:
  std::array<int32_t, 2> stars_{-1, -1};
};

inline std::unique_ptr<TLH_NpcStrengthenForm> LH_NpcStrengthenForm;
