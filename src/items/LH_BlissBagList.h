#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

class TLH_ItemImage;
class TSe_Button;

// What a lucky bag can give: the bag, how many prizes one opening gives and up to 30 prizes with
// their counts and chances. A prize that is itself a bag opens in turn; "back" returns to a bag of
// the short history it came from.
class TLH_BlissBagList : public TSe_Form {
 public:
  static constexpr int kCells = 30, kHistory = 10;

  TLH_BlissBagList();
  ~TLH_BlissBagList() override;

  void ShowBag(uint16_t BagItem);
  // The choices of a choose-N item in the prize cells; nothing when the item has no choice record.
  void ShowChoiceItem(uint16_t Item);
  void Hide() override;
  void Paint() override;
  void ShowPrevious();

  // The window size a bag of that many prize entries needs (chances add a column's width).
  static void SizeFor(int Entries, bool AnyChance, int32_t& W, int32_t& H);
  static bool BagContains(uint16_t Bag, uint16_t Item);
  // "  (12.5%)" for a chance of 125 tenths of a percent; empty for 0.
  static std::string ChanceText(uint16_t Chance);

  uint16_t Current = 0;
  uint16_t Previous = 0;
  bool BackAvailable = false;
  uint8_t PerOpening = 0;
  std::array<uint16_t, kHistory + 1> History{};  // 1..10
  int HistoryPos = 0;
  std::array<uint16_t, kCells + 1> Chances{};
  std::array<bool, kCells + 1> Highlights{};
  TLH_ItemImage* Header = nullptr;
  std::array<TLH_ItemImage*, kCells + 1> Cells{};
  TSe_Button* CornerClose = nullptr;
  TSe_Button* BottomClose = nullptr;
  TSe_Button* BackButton = nullptr;

 private:
  void NoteShown(uint16_t New);
};

inline std::unique_ptr<TLH_BlissBagList> LH_BlissBagList;
