/*
 * Checks the rules behind the trade code and second code dialogs: keypad shuffling and layout, the
 * order in which typed codes are judged, dialog placement and the notices shown. The rules are
 * plain functions, so the tests feed them tables of input and compare the results directly. Only
 * the shuffle depends on shared state, the installed random source, which one test replaces for
 * its duration and another seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "login/SecondCodeRules.h"
#include "login/TradeCodeRules.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"

namespace {

// Hands out the same bits on each draw, so a shuffle becomes a fixed sequence that can be written
// down by hand.
class FixedRandom : public rtl::RandomSource {
 public:
  uint32_t NextBits() override { return bits; }
  uint32_t bits = 0;
};

// Installs a source for the length of a scope and takes it out again at the end, so later tests do
// not draw from a destroyed object. The source must outlive the guard, which is why the test
// declares it first.
struct RandomGuard {
  explicit RandomGuard(rtl::RandomSource* s) { rtl::InstallRandomSource(s); }
  ~RandomGuard() { rtl::InstallRandomSource(nullptr); }
};

// Each draw scales the random bits to the number of digits left and removes the digit at that
// index. With 0x80000000 the index is half the count: 5 of ten takes 5, 4 of nine takes 4, 4 of
// the remaining 0 1 2 3 6 7 8 9 takes 6, then 3 of seven takes 3.
TEST(TradeCodeRules, ShuffleDrawsFromTheDigitsLeft) {
  FixedRandom fixed;
  RandomGuard guard(&fixed);
  struct Case {
    uint32_t bits;
    tradecode::Keypad pad;
  } cases[] = {
      {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {0xFFFFFFFFu, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {0x80000000u, {5, 4, 6, 3, 7, 2, 8, 1, 9, 0}},
  };
  for (const Case& c : cases) {
    fixed.bits = c.bits;
    EXPECT_EQ(tradecode::ShuffleKeypad(), c.pad) << c.bits;
  }
}

TEST(TradeCodeRules, ShuffleIsAPermutationThatChanges) {
  // A fixed seed keeps the comparison of the two pads from depending on chance.
  rtl::RandSeed(77);
  const tradecode::Keypad a = tradecode::ShuffleKeypad();
  const tradecode::Keypad b = tradecode::ShuffleKeypad();
  tradecode::Keypad sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (tradecode::Keypad{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_NE(a, b);
}

// Slots lie five to a row, 30 pixels apart both ways. Slot 7 is column 2 of row 1, so x is 39 + 60
// = 99 and y on keypad 2 is 180 + 30 = 210. In mode 1 the second row of keypad 1 lies at 115
// instead of 100.
TEST(TradeCodeRules, KeypadSlotsFollowModeAndPad) {
  struct Case {
    int slot, keypad;
    uint8_t mode;
    int x, y;
  } cases[] = {
      {0, 1, 0, 39, 70},   {4, 1, 0, 159, 70}, {5, 1, 0, 39, 100},
      {9, 1, 1, 159, 115}, {0, 2, 0, 39, 180}, {7, 2, 0, 99, 210},
  };
  for (const Case& c : cases) {
    const tradecode::Point p = tradecode::KeypadSlotPos(c.slot, c.keypad, c.mode, 228);
    EXPECT_EQ(p.X, c.x) << c.slot << "/" << c.keypad;
    EXPECT_EQ(p.Y, c.y) << c.slot << "/" << c.keypad;
  }
}

// The order of the checks decides the notice. One empty field reports Empty although the two also
// differ, and a code of five digits reaches the length check only because both fields agree.
TEST(TradeCodeRules, ConfirmChecksInOrder) {
  using tradecode::CodeCheck;
  struct Case {
    const char* first;
    const char* second;
    uint8_t mode;
    CodeCheck want;
    const char* notice;
  } cases[] = {
      {"", "123456", 0, CodeCheck::Empty, "尚未輸入交易密碼"},
      {"123456", "", 0, CodeCheck::Empty, "尚未輸入交易密碼"},
      {"123456", "123457", 0, CodeCheck::Differ, "交易密碼與確認交易密碼輸入不同，請重新輸入"},
      {"12345", "12345", 0, CodeCheck::WrongLength, "交易密碼請輸入六位數字"},
      {"123456", "123456", 0, CodeCheck::Accepted, ""},
      // Mode 1 types the old code once; the second field is not read.
      {"654321", "", 1, CodeCheck::Accepted, ""},
      {"", "", 1, CodeCheck::Empty, "尚未輸入交易密碼"},
  };
  for (const Case& c : cases) {
    const CodeCheck got = tradecode::CheckTradeCode(c.first, c.second, c.mode);
    EXPECT_EQ(got, c.want) << c.first << "/" << c.second;
    EXPECT_EQ(tradecode::CheckNotice(got), std::string(*c.notice ? B5(c.notice) : "")) << c.first;
  }
}

// At 1024 wide the pair ends at 100 + 344 + 228 = 672 and stays put. At 800 it would end at 912,
// so the window moves from 340 to 228 and the dialog ends exactly at the screen edge.
TEST(TradeCodeRules, DialogGoesBesideAndWindowMovesLeftWhenNarrow) {
  const tradecode::Placement fits = tradecode::PlaceBeside(1024, 100, 60, 344, 228);
  EXPECT_EQ(fits.WindowX, 100);
  EXPECT_EQ(fits.DialogX, 444);
  EXPECT_EQ(fits.DialogY, 60);
  const tradecode::Placement narrow = tradecode::PlaceBeside(800, 340, 60, 344, 228);
  EXPECT_EQ(narrow.WindowX, 800 - 344 - 228);
  EXPECT_EQ(narrow.DialogX, 800 - 228);
}

// A kind or value without a text gives an empty string, as 2/0 and 9/1 show.
TEST(TradeCodeRules, ResultNotices) {
  struct Case {
    uint8_t kind, value;
    const char* notice;
  } cases[] = {
      {1, 0, "交易密碼設定成功"},
      {2, 1, "交易安全碼功能已啟用"},
      {2, 2, "交易安全碼功能已關閉"},
      {2, 0, ""},
      {3, 1, "驗證成功"},
      {3, 0, "驗證失敗"},
      {4, 0, "請輸入正確的暗碼。"},
      {9, 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tradecode::ResultNotice(c.kind, c.value), std::string(*c.notice ? B5(c.notice) : ""))
        << int(c.kind) << "/" << int(c.value);
}

// An empty field gives no notice, only the index of the field to focus, the first one taking
// precedence. Lengths 4 and 12 are accepted, while 3 and 13 both give TooShort.
TEST(SecondCodeRules, ConfirmChecksInOrder) {
  using K = secondcode::Check::Kind;
  struct Case {
    const char* first;
    const char* second;
    K what;
    int field;
    const char* notice;
  } cases[] = {
      {"", "", K::FocusField, 0, ""},
      {"abcd", "", K::FocusField, 1, ""},
      {"abcd", "abce", K::Differ, 0, "兩組暗碼不相同"},
      {"abc", "abc", K::TooShort, 0, "輸入少於四個字"},
      {"abcd", "abcd", K::Accepted, 0, ""},
      {"abcdefghijkl", "abcdefghijkl", K::Accepted, 0, ""},
      {"abcdefghijklm", "abcdefghijklm", K::TooShort, 0, "輸入少於四個字"},
  };
  for (const Case& c : cases) {
    const secondcode::Check got = secondcode::CheckSecondCode(c.first, c.second);
    EXPECT_EQ(got.What, c.what) << c.first << "/" << c.second;
    EXPECT_EQ(got.Field, c.field) << c.first << "/" << c.second;
    EXPECT_EQ(secondcode::CheckNotice(got), std::string(*c.notice ? B5(c.notice) : "")) << c.first;
  }
}

// An unknown mode yields an empty optional, so callers have to test the result before using it as
// a sub-code.
TEST(SecondCodeRules, ModeChoosesTheMessage) {
  EXPECT_EQ(secondcode::SubCodeForMode(0), 3);
  EXPECT_EQ(secondcode::SubCodeForMode(1), 4);
  EXPECT_EQ(secondcode::SubCodeForMode(2), 7);
  EXPECT_FALSE(secondcode::SubCodeForMode(3).has_value());
}

}  // namespace
