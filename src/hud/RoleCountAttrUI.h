#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "tables/CalcCharacter.h"
#include "widgets/LH_Form.h"

class TLH_HumHead;
class TSe_Button;
class THuman;

// The attribute summary: the 19 role counters of the player or of the active general with their
// limits, and the bonus those counters give the stat calculator.
class TRoleCountAttrUI : public TLH_Form {
 public:
  static constexpr int kRows = 19;
  static constexpr int32_t kPlayerBase = 900;
  static constexpr int32_t kGeneralBase = 919;
  // The effect code of each row 1..19.
  static constexpr std::array<uint8_t, kRows + 1> kCodes{0,  27, 28, 29, 30, 31, 32, 70, 71,  72,
                                                         73, 74, 75, 76, 77, 78, 79, 80, 205, 206};

  TRoleCountAttrUI();
  ~TRoleCountAttrUI() override;

  void SelectTab(int32_t Tab);
  void Refresh();
  bool IsShowing() const;
  void Show() override;
  void Paint() override;
  // "%d/%d": the counter of row 1..19 of the shown side held to its limit, and the limit.
  std::string RowText(int32_t Row) const;
  // Recomputes the effect totals of the player and of the general in the active slot.
  static void RecalcStats(bool OfPlayer, bool OfGeneral);

  // The bonus of a character kind for an effect code: the low 16 bits of the player's counter,
  // not held to its limit; 0 for other kinds and codes.
  static uint16_t RoleCounterBonus(uint8_t Kind, uint8_t Code);
  static void FillRoleCounterBonus(uint8_t Kind, TEffectTable& Table);
  // Only the general in the player's active slot gets its bonus.
  static void FillGeneralRoleCounterBonus(const THuman& Character, TEffectTable& Table);

  std::array<TSe_Button*, 3> Tabs{};  // 1 player, 2 general
  TLH_HumHead* Portrait = nullptr;
  uint8_t Tab = 1;

 private:
  const THuman* Shown() const;
};

inline std::unique_ptr<TRoleCountAttrUI> RoleCountAttrUI;
