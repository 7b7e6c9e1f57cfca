#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One victory or defeat condition of a special fight.
struct TFightCondition {
  uint8_t CondKind = 0;
  uint16_t Position = 0;  // field position 1..10 (HP conditions) or NPC number (defeat kind 8)
  int32_t Value = 0;
  uint16_t AndFlag = 0;  // not 0: joins the previous condition
  uint8_t Compare = 0;
};

struct TFightConditions {
  std::vector<TFightCondition> Victory, Defeat;
};

// What the condition text reads of the fight field and the event engine. Wired in src/shell; an
// empty hook answers as an ordinary fight would.
struct TKibitzerHooks {
  // The current special fight's number (0: an ordinary fight).
  std::function<uint8_t()> SpecialFight;
  // The event engine's victory and defeat lists of a special fight; false when it has none.
  std::function<bool(uint8_t Number, TFightConditions& Out)> Conditions;
  // The name of the fighter at a field row 0..3 and column 0..4; empty when none stands there.
  std::function<std::string(int Row, int Column)> FighterAt;
  // The fight field's side test: 1 when the local player's side stands on rows 2..3.
  std::function<uint8_t()> SideTest;
};

inline TKibitzerHooks KibitzerHooks;

// The victory and defeat conditions of the current fight as one text in the message box.
class TLH_Kibitzer {
 public:
  void ShowConditions();
  static std::string BuildConditionText(const TFightConditions& Conditions);
};

inline std::unique_ptr<TLH_Kibitzer> LH_Kibitzer;
