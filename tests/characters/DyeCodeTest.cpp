/*
 * Checks how THumManage::UnpackDyeCode spreads a decimal dye code over 45 digits in five groups.
 * Unpack turns the result into text, so a case shows both the digits written and the places left
 * alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "characters/HumManage.h"

namespace {

// The 45 dye digits as text, nine to a group, '.' for an untouched digit.
std::string Unpack(uint32_t code, int slotKind, int group) {
  std::array<uint8_t, 45> d;
  // 10 cannot be a decimal digit, so a place that still holds it was not written, which a 0 could
  // not show.
  d.fill(10);
  THumManage::UnpackDyeCode(d.data(), code, slotKind, group);
  std::string out;
  for (size_t i = 0; i < d.size(); ++i) {
    if (i && i % 9 == 0) out += ' ';
    out += d[i] == 10 ? '.' : static_cast<char>('0' + d[i]);
  }
  return out;
}

// A code splits into three parts of three digits. For 123456789, kind 3 takes 789 in group 2 but
// 123456 in group 3, while kind 2 and group 0 write nothing.
TEST(DyeCode, EachSlotKindWritesOnlyThePartsItColours) {
  struct {
    uint32_t code;
    int kind, group;
    const char* digits;
  } cases[] = {
      {123456789, 255, 1, "123456789 ......... ......... ......... ........."},
      {123456789, 255, 5, "......... ......... ......... ......... 123456..."},
      {123456789, 1, 1, "123...... ......... ......... ......... ........."},
      {123456789, 14, 1, "123...... ......... ......... ......... ........."},
      {123456789, 3, 2, "......... ......789 ......... ......... ........."},
      {123456789, 3, 3, "......... ......... 123456... ......... ........."},
      {123456789, 20, 3, "......... ......... ......789 ......... ........."},
      {123456789, 6, 4, "......... ......... ......... ......789 ........."},
      {123456789, 6, 5, "......... ......... ......... ......... 123......"},
      {123456789, 2, 1, "......... ......... ......... ......... ........."},
      {123456789, 255, 0, "......... ......... ......... ......... ........."},
      {5, 255, 1, "000000005 ......... ......... ......... ........."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Unpack(c.code, c.kind, c.group), c.digits)
        << c.code << " kind " << c.kind << " group " << c.group;
}

TEST(DyeCode, CodesBeyondNineDigitsOrNegativeStillGiveDigits) {
  // 2,147,483,647 and its negative: the high part 2147 keeps its last three digits.
  EXPECT_EQ(Unpack(0x7FFFFFFF, 255, 1), "147483647 ......... ......... ......... .........");
  // As unsigned the value is 4171510507, so the expected digits appear only if the code is read as
  // signed and its sign dropped.
  EXPECT_EQ(Unpack(static_cast<uint32_t>(-123456789), 255, 1),
            "123456789 ......... ......... ......... .........");
}

}  // namespace
