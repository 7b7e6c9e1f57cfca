#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/LH_RadioBox.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_panel.h"

class TCL_PickItem;
class TSM_HumanItem;
class TSe_Button;
class TSe_FixedButton;
class TSe_ScrollButton;

// A row's radio in the collection effect list: it answers a click only while the goal is reached.
class TLN_ColRadioBox : public TLH_RadioBox {
 public:
  explicit TLN_ColRadioBox(TSe_GrBasic* Parent);
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;

  bool Chosen = false;
  bool Applied = false;
  bool Reached = false;
};

// The collection effects of one kind, one line a goal, with a radio each.
class TLN_ColEffList : public TLH_SelectText {
 public:
  static constexpr int kRadios = 201, kVisibleRows = 8;

  explicit TLN_ColEffList(TSe_GrBasic* Parent);

  void ClearRows();
  // Chooses row r (0-based) and no other.
  void Choose(int Row);
  // The chosen row, 0-based; -1 when none.
  int ChosenRow() const;
  void Paint() override;
  void DrawItems() override;

  std::array<TLN_ColRadioBox*, kRadios> Radios{};
};

// The put-in panel beside the collection panel: the carried mounts or costumes that may go in.
class TLN_ColItemBodyForm : public TSe_panel {
 public:
  static constexpr int kSlots = 25;

  explicit TLN_ColItemBodyForm(TSe_GrBasic* Parent);

  void Show() override;
  void Paint() override;
  bool CanPutIn(int CarriedSlot, bool Notify) const;
  void RefreshIcons();
  void CollectClick();
  void ItemDblClick(int CarriedSlot);

  std::array<TSM_HumanItem*, kSlots + 1> ItemIcons{};  // 1..25
  std::string PutInSlots;
  uint8_t PutInCount = 0;

 private:
  uint8_t Kind() const;
  void AskAndSend(const std::string& Names);
};

// The wardrobe's Collect tab: mounts and costumes put into the collection cabinet for good, and the
// collection effects their count unlocks, one of each kind applied at a time. The server keeps the
// state; the panel reads the player's copy on every paint and asks for changes.
class TLN_PanelColTab : public TSe_panel {
 public:
  static constexpr int kWidth = 467, kHeight = 312, kGrid = 25, kEntries = 800, kEffects = 200;
  static constexpr int kEffectRow = 22;

  struct TEffectRow {
    uint8_t Flag = 0, Kind = 0;
    uint16_t Id = 0, Required = 0;
    uint8_t Target = 0;
    std::array<uint8_t, 3> Codes{};
    std::array<int32_t, 3> Values{};
  };
  struct TEntry {
    uint16_t Id = 0;
    uint16_t Item = 0;  // the mount (part 1) or the costume (part 3)
  };

  explicit TLN_PanelColTab(TSe_GrBasic* Parent);

  void Hide() override;
  void Paint() override;

  void ResetPage();
  void SelectKind(int Kind);
  void BuildEntries();
  void BuildEffectList();
  void RefreshGridIcons();
  void RefreshGridFlags();
  void RefreshEffectFlags();
  void PageBy(int Step);
  void ClearPicks();
  void ApplyClick();
  void ResetClick();
  void TakeOutClick();
  void CollectClick();

  int32_t CollectionCount() const;
  uint16_t AppliedId() const;
  std::string PageLabel();
  // The three detail lines of the chosen row: the target label and the effect text (Big5).
  std::array<std::pair<std::string, std::string>, 3> EffectDetail() const;

  uint8_t Kind = 1;
  uint8_t Page = 1, PageCount = 0;
  std::vector<TEntry> Entries;
  std::vector<TEffectRow> Effects;
  uint16_t SelectedEffect = 0;
  std::string TakeOutIds;
  uint8_t TakeOutCount = 0;

  std::array<TSe_FixedButton*, 4> KindButtons{};  // 1..3
  std::array<TCL_PickItem*, kGrid + 1> Grid{};     // 1..25
  TSe_Button* CollectButton = nullptr;
  TSe_Button* TakeButton = nullptr;
  TSe_Button* ApplyButton = nullptr;
  TSe_Button* ResetButton = nullptr;
  TLN_ColEffList* EffectList = nullptr;
  TSe_ScrollButton* EffectBar = nullptr;
  TLN_ColItemBodyForm* PutInPanel = nullptr;

 private:
  void SendEffect();
  void FocusBar();
};
