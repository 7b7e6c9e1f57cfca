/*
 * Tests two plain functions behind the line switch: one decides whether the player gets a notice,
 * a question or nothing, the other builds the location text.
 */
#include <gtest/gtest.h>

#include "login/LineSwitchRules.h"
#include "runtime/Big5Text.h"

namespace {

using lineswitch::ConfirmInputs;
using K = lineswitch::ConfirmOutcome::Kind;

// Some cases meet more than one rule, which pins the order: a running spin and a choice of the
// current line both come before scene 5. ChosenLine is the last two digits of the chosen number,
// so 302 gives 2 and 1215 gives 15.
TEST(LineSwitchRules, ConfirmTakesTheFirstRuleThatApplies) {
  const ConfirmInputs base{false, true, 302, 301, 0, 0};
  struct Case {
    const char* name;
    ConfirmInputs in;
    K what;
    const char* text;
    uint32_t ms;
    uint8_t line;
  } cases[] = {
      {"spin", {true, true, 302, 301, 5, 0}, K::Notice, "轉轉樂尚未結束", 3000, 0},
      {"none chosen", {false, false, 0, 301, 0, 0}, K::Nothing, "", 0, 0},
      {"current", {false, true, 301, 301, 5, 0}, K::Notice, "為目前所在分流", 5000, 0},
      {"scene 5", {false, true, 302, 301, 5, 0}, K::Notice, "目前場景無法切換分流", 3000, 0},
      {"scene 0", base, K::Ask, "確定要切換分流？", 0, 2},
      {"scene 3", {false, true, 302, 301, 3, 0}, K::Ask, "確定要切換分流？", 0, 2},
      {"scene 4", {false, true, 1215, 301, 4, 0}, K::Ask, "確定要切換分流？", 0, 15},
      {"trash",
       {false, true, 302, 301, 0, 2},
       K::Ask,
       "您的垃圾桶中還有物品，登出後會自動清除！確定要切換分流？",
       0,
       2},
  };
  for (const Case& c : cases) {
    const lineswitch::ConfirmOutcome out = lineswitch::DecideConfirm(c.in);
    EXPECT_EQ(out.What, c.what) << c.name;
    EXPECT_EQ(out.Text, std::string(*c.text ? B5(c.text) : "")) << c.name;
    EXPECT_EQ(out.NoticeMs, c.ms) << c.name;
    EXPECT_EQ(out.ChosenLine, c.line) << c.name;
    // Choosing the current line is the one case that also asks for the choice to be reset.
    EXPECT_EQ(out.ResetChosenLine, std::string(c.name) == "current") << c.name;
  }
}

// The text is cut at %c, and a name without it is used whole.
TEST(LineSwitchRules, LocationDropsTheLoadTag) {
  EXPECT_EQ(lineswitch::LocationText(B5("天龍一線") + "%c(1)滿"), B5("目前位置：天龍一線"));
  EXPECT_EQ(lineswitch::LocationText(B5("天龍二線")), B5("目前位置：天龍二線"));
}

}  // namespace
