#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "items/FightSoul.h"

class TFightSoulImage;
class TFightSoulTradeMgr;
class TSe_Editor;
class TSe_FixedButton;

// One side of the fight-soul trade window: side 1 is the player's (right: nine cells of his
// tradeable souls and the money he offers), side 2 the other player's (left: the soul and money he
// offered). Its controls are children of the window.
class TFightSoulTradeBase {
 public:
  static constexpr int kCells = 9;

  TFightSoulTradeBase(TFightSoulTradeMgr& Window, int Side);

  void Reset();
  void SetLocked(bool Value);
  void CellClicked(int Cell);
  void TabClicked(int Tab);
  void SelectSoul(const TFightSoulRecord& Record);
  void ShowDetails();
  void MoneyChanged();
  void Paint();
  // The money typed in the field; 0 when it is not a number.
  int64_t Money() const;
  int HighlightedCell() const;

  int Side = 1;
  int32_t X0 = 360;
  bool HasOwner = false;
  std::string OwnerName;
  bool Locked = false;
  uint32_t ChosenSerial = 0;
  std::string ChosenName;
  int ChosenLevel = 0;
  TSoulLevelGroup ChosenValues;
  int DetailTab = 0;
  std::vector<std::string> Lines;
  std::array<TFightSoulImage*, kCells + 1> Cells{};  // 1..9
  TFightSoulImage* LargeCell = nullptr;
  TSe_Editor* MoneyField = nullptr;
  std::array<TSe_FixedButton*, 3> TabButtons{};  // 1..2

 private:
  const TFightSoulImage* DetailSource() const;
  void ClearChosen();

  TFightSoulTradeMgr& window_;
};

// The description lines of a soul for the trade window's detail tabs: 1 its effect lines, 2 its set
// skills.
std::vector<std::string> SoulDetailLines(const TFightSoulRecord& Record, int Tab);
