#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "items/Equip.h"
#include "widgets/Se_Form.h"

class TMR_BuffPanel;
class TMR_ExpPanel;
class TSe_Memo;

// An event buff's entry of the event-buff table: its name, the group's one-day mark and two bonuses
// (attribute code, value).
struct TEventBuffEntry {
  std::string Name;
  bool ValidForDay = false;
  std::array<std::pair<uint8_t, int32_t>, 2> Bonus{};
};

// A double-experience period running now: name, percentage, whether the player meets its
// condition and the names of its items.
struct TDoubleExpPeriod {
  std::string Name;
  int32_t Percent = 0;
  bool Meets = false;
  std::vector<std::string> Items;
};

// What the buff window reads beyond the player and the item table. Empty hooks answer "nothing":
// the world not shown, no server time, switches off, no event buffs, no periods.
struct TBuffFormHooks {
  std::function<bool()> WorldShown;
  std::function<double()> ServerNow;
  std::function<bool(uint8_t Byte)> FeatureSwitch;
  std::function<bool(uint8_t Group, uint16_t Id, TEventBuffEntry& Entry)> EventBuff;
  std::function<std::vector<TDoubleExpPeriod>()> ActivePeriods;
};
inline TBuffFormHooks BuffFormHooks;

// The row of animated icons at the top right that tells the player about temporary states; the
// mouse on an icon opens a box with its details and remaining times.
class TMR_BuffForm : public TSe_Form {
 public:
  static constexpr int kIcons = 9;
  enum : int {
    kPlayerWear = 1,
    kGeneralWear,
    kCoupon,
    kPrivileges,
    kBoost,
    kBadLuck,
    kNoVigour,
    kBuffs,
    kPeriods
  };

  TMR_BuffForm();
  ~TMR_BuffForm() override;

  void Render(TSe_HInputDevice& Input) override;
  void Paint() override;

  // The nine flags from the player's state, then the row's layout (the shown icons from 0 leftward).
  void RefreshShown();
  void LayOut();
  // The detail box of the first shown icon under (MouseX, MouseY); hidden when none.
  void ShowDetailAt(int32_t MouseX, int32_t MouseY);
  std::string DetailText(int Icon) const;

  // "%d天 %d小時 %d分" of N ms, parts that are 0 left out; "小於一分鐘" when nothing is left.
  static std::string DurationText(int64_t Ms);
  // What is left of Minutes started at StartTick, at tick Now.
  static std::string RemainingText(uint32_t Minutes, uint32_t StartTick, uint32_t Now);
  // The lines of worn records 1..13 with an item and durability 5 or less.
  static std::string WearList(const std::array<TEquip, 14>& Equip);
  static bool Worn(const std::array<TEquip, 14>& Equip);
  // One bonus line: the attribute's name, the signed difference from 100 (or the value as it is) and "%".
  static std::string BonusLine(uint16_t Code, int32_t Value, bool Percent, bool AsDifference);

  TMR_BuffPanel* Icon(int N) const { return Icons[size_t(N)]; }

  std::array<TMR_BuffPanel*, kIcons + 1> Icons{};  // 1..9
  std::array<uint8_t, kIcons + 1> Shown{};         // 1..9
  TMR_ExpPanel* DetailBox = nullptr;
  TSe_Memo* DetailMemo = nullptr;
  int DetailIcon = 0;  // the icon the box describes, 0 none

 private:
  std::string PrivilegeList() const;
  std::string BoostText() const;
  std::string BuffList() const;
  std::string PeriodList() const;
  std::string CouponText() const;
  bool PrivilegesShown() const;
  bool GeneralStripShown() const;
  std::string BoostPicture;
};
inline std::unique_ptr<TMR_BuffForm> MR_BuffForm;
