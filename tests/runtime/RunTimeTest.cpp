/*
 * Pins down the exact results of the rtl helpers for number and date formatting, rounding,
 * calendar arithmetic, one-based string positions, Big5 text and random numbers. Most tests are
 * tables of input and expected output, with rows chosen at the edges where a standard C++ function
 * would differ or have no defined result. Dates are doubles that count days from 30 December 1899,
 * with the time of day as the fraction. The random source is global, so the test that replaces it
 * also puts the default back.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "runtime/RunTime.h"

namespace {

struct FormatCase {
  std::string got;
  const char* want;
};

TEST(RunTimeTest, FormatDirectives) {
  // The precision pads integers with zeros after the sign, so -5 with %.3d gives "-005". Halves
  // round away from zero, but on the stored value: 2.675 lies just below the half as a double and
  // gives 2.67, while 12.345 lies just above and gives 12.35. A directive whose argument is
  // missing or of the wrong type yields nothing, so "a%db" gives "ab".
  const FormatCase cases[] = {
      {rtl::Format("%d", 42), "42"},
      {rtl::Format("%5d|", 42), "   42|"},
      {rtl::Format("%-5d|", 42), "42   |"},
      {rtl::Format("%.2d", 7), "07"},
      {rtl::Format("%.3d", -5), "-005"},
      {rtl::Format("%-.2d", 123), "123"},
      {rtl::Format("%u", -1), "4294967295"},
      {rtl::Format("%x", 255), "FF"},
      {rtl::Format("%x", -1), "FFFFFFFF"},
      {rtl::Format("%.4x", 10), "000A"},
      {rtl::Format("%s", "abc"), "abc"},
      {rtl::Format("%S", std::string("abc")), "abc"},
      {rtl::Format("%-6s|", "ab"), "ab    |"},
      {rtl::Format("%6s|", "ab"), "    ab|"},
      {rtl::Format("%.2s", "abcd"), "ab"},
      {rtl::Format("%s/%-s", "5", "10"), "5/10"},
      {rtl::Format("%f", 1.5), "1.50"},
      {rtl::Format("%.1f", 0.25), "0.3"},
      {rtl::Format("%.1f", -0.25), "-0.3"},
      {rtl::Format("%.2f", 2.675), "2.67"},
      {rtl::Format("%3.1f", 9.96), "10.0"},
      {rtl::Format("%.0n", 1234567.5), "1,234,568"},
      {rtl::Format("%3.2n%%", 12.345), "12.35%"},
      {rtl::Format("%.0n", 999.0), "999"},
      {rtl::Format("%e", 1.5), "1.50000000000000E+000"},
      {rtl::Format("%d%%", 50), "50%"},
      {rtl::Format("a%db"), "ab"},
      {rtl::Format("%d", "text"), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(RunTimeTest, FormatFloatPatterns) {
  // A # drops digits that are not needed, so 0 with "####" is empty, while a 0 in the pattern
  // forces a digit. The percent sign is plain text and does not multiply by 100. Sections after a
  // semicolon serve negative numbers and zero, and the negative one gets the magnitude: -5 gives
  // "(5)".
  const struct {
    const char* pattern;
    double value;
    const char* want;
  } cases[] = {
      {"####", 0, ""},
      {"####", 1234.5, "1235"},
      {"####", -12, "-12"},
      {"0", 2.5, "3"},
      {"0", 0, "0"},
      {"000", 7, "007"},
      {"0.00%", 5, "5.00%"},
      {"0.00%", 12.345, "12.35%"},
      {"0.##", 1.5, "1.5"},
      {"0.##", 2, "2"},
      {"#,##0", 1234567, "1,234,567"},
      {"0;(0)", -5, "(5)"},
      {"0;(0);zero", 0, "zero"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(rtl::FormatFloat(c.pattern, c.value), c.want) << c.pattern << " " << c.value;
}

TEST(RunTimeTest, RoundingHalvesToEvenTruncFloorAndCeil) {
  // Round sends both 1.5 and 2.5 to 2, unlike FormatFloat above, where 2.5 gives 3. The negative
  // rows separate Trunc from Floor: -1.5 gives -1 and -2.
  const struct {
    double x;
    int64_t round, trunc, floor, ceil;
  } cases[] = {
      {0.5, 0, 0, 0, 1},      {1.5, 2, 1, 1, 2},      {2.5, 2, 2, 2, 3}, {-0.5, 0, 0, -1, 0},
      {-1.5, -2, -1, -2, -1}, {-2.7, -3, -2, -3, -2}, {2.6, 3, 2, 2, 3}, {150, 150, 150, 150, 150},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rtl::Round(c.x), c.round) << c.x;
    EXPECT_EQ(rtl::Trunc(c.x), c.trunc) << c.x;
    EXPECT_EQ(rtl::Floor(c.x), c.floor) << c.x;
    EXPECT_EQ(rtl::Ceil(c.x), c.ceil) << c.x;
  }
}

TEST(RunTimeTest, OutOfRangeValuesSaturate) {
  // Casting a NaN or an out-of-range double to int64_t is undefined in C++, so these results
  // depend on a check before the cast. NaN counts as 0, and for dates that is day 0.
  EXPECT_EQ(rtl::Round(std::nan("")), 0);
  EXPECT_EQ(rtl::Trunc(1e300), INT64_MAX);
  EXPECT_EQ(rtl::Floor(-1e300), INT64_MIN);
  EXPECT_EQ(rtl::Ceil(1e300), INT64_MAX);
  EXPECT_EQ(rtl::Ceil(-std::numeric_limits<double>::infinity()), INT64_MIN);
  EXPECT_EQ(rtl::FormatDateTime("yyyy/m/d", 1e300), "9999/12/31");
  EXPECT_EQ(rtl::FormatDateTime("yyyy/m/d", -1e300), "0001/1/1");
  EXPECT_EQ(rtl::FormatDateTime("yyyy/m/d", std::nan("")), "1899/12/30");
}

TEST(RunTimeTest, OnlyDateTimesAreReadFromOutside) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const struct {
    double sent, read;
  } cases[] = {
      {46000.5, 46000.5},
      {1.001, 1.001},
      {1, 0},
      {0.5, 0},
      {0, 0},
      {5e-324, 0},
      {-1.25, 0},
      {rtl::MinDateTime, 0},
      {2958465.999, 2958465.999},
      {rtl::EndDateTime, 0},
      {rtl::MinDateTime - 0.001, 0},
      {3e9, 0},
      {1e300, 0},
      {-1e300, 0},
      {inf, 0},
      {-inf, 0},
      {std::nan(""), 0},
  };
  for (const auto& c : cases) {
    // The value travels as its bit pattern, so NaN, the infinities and the tiniest double reach
    // the function unchanged. All three functions must agree on the same limits.
    EXPECT_EQ(rtl::DateTimeFromBits(std::bit_cast<uint64_t>(c.sent)), c.read) << c.sent;
    EXPECT_EQ(rtl::IsDateTime(c.sent), c.read != 0) << c.sent;
    EXPECT_EQ(rtl::FormatKnownDate("yyyy", c.sent).empty(), c.read == 0) << c.sent;
  }
}

TEST(RunTimeTest, DatesAcrossMonthAndLeapYearEnds) {
  // 1900 is not a leap year, so 28 February and 1 March are serials 60 and 61. 2000 is one, with
  // 29 February at 36585.
  const struct {
    int y, m, d;
    double serial;
  } cases[] = {
      {1899, 12, 30, 0},   {1899, 12, 29, -1},    {1900, 1, 1, 2},       {1900, 2, 28, 60},
      {1900, 3, 1, 61},    {1999, 12, 31, 36525}, {2000, 1, 1, 36526},   {2000, 2, 29, 36585},
      {2000, 3, 1, 36586}, {2001, 1, 1, 36892},   {2004, 12, 31, 38352}, {9999, 12, 31, 2958465},
  };
  for (const auto& c : cases) {
    // No row expects -99, so a call that succeeds without writing the serial is caught.
    double serial = -99;
    ASSERT_TRUE(rtl::TryEncodeDate(c.y, c.m, c.d, serial)) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(serial, c.serial) << c.y << "-" << c.m << "-" << c.d;
    int y, m, d;
    // The fraction takes the sign of the serial, because before day 0 it is still the time of day:
    // -1 becomes -1.75 and stays on 29 December.
    rtl::DecodeDate(c.serial + (c.serial < 0 ? -0.75 : 0.75), y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.serial;
  }
  // Covers the missing leap days, months 0 and 13, a 31st in a short month, and the years on
  // either side of 1 to 9999.
  const struct {
    int y, m, d;
  } invalid[] = {{1900, 2, 29}, {2001, 2, 29}, {2001, 13, 1}, {2001, 0, 1},
                 {2001, 4, 31}, {0, 1, 1},     {10000, 1, 1}};
  for (const auto& c : invalid) {
    double serial;
    EXPECT_FALSE(rtl::TryEncodeDate(c.y, c.m, c.d, serial)) << c.y << "-" << c.m << "-" << c.d;
  }
}

TEST(RunTimeTest, TimeOfDayAndNegativeDates) {
  int h, n, s, ms;
  rtl::DecodeTime(36892 + rtl::EncodeTime(13, 5, 9, 7), h, n, s, ms);
  // Packs the four parts into one number, so 13:05:09.007 reads 130509007.
  EXPECT_EQ(h * 10000000 + n * 100000 + s * 1000 + ms, 130509007);
  // Before the epoch the time of day is the fraction's magnitude: -1.25 is 1899-12-29 06:00.
  int y, m, d;
  rtl::DecodeDate(-1.25, y, m, d);
  rtl::DecodeTime(-1.25, h, n, s, ms);
  EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
  EXPECT_EQ(h, 6);
  // A value a hair below midnight rounds into the next day, not to 24:00.
  rtl::DecodeDate(36892 - 1e-10, y, m, d);
  // The gap of 1e-10 days is under 9 microseconds, less than half a millisecond. DecodeDate and
  // DecodeTime must both carry it over, or the date and time would be a day apart.
  rtl::DecodeTime(36892 - 1e-10, h, n, s, ms);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20010101);
  EXPECT_EQ(h + n + s + ms, 0);
  EXPECT_EQ(rtl::DayOfWeek(36892), 2);  // Monday
  EXPECT_EQ(rtl::DayOfWeek(0), 7);      // Saturday
}

TEST(RunTimeTest, FormatDateTimePatterns) {
  const double afternoon = 36892 + rtl::EncodeTime(13, 5, 9, 7);  // Monday 2001-01-01
  const double morning = 36892 + rtl::EncodeTime(0, 30, 0, 0);
  // The letters mm mean the month in a date but the minutes after an hour, so "hh:mm" gives 13:05.
  // An AM/PM marker after the hour switches it to the 12-hour clock, where 00:30 becomes 12:30.
  // Text in double quotes is copied as it stands.
  const struct {
    const char* pattern;
    double when;
    const char* want;
  } cases[] = {
      {"yyyy/m/d", afternoon, "2001/1/1"},
      {"yyyy/mm/dd", afternoon, "2001/01/01"},
      {"yyyymmdd", afternoon, "20010101"},
      {"yyyymmdd hh:nn:ss", afternoon, "20010101 13:05:09"},
      {"yyyy-mm-dd hh:nn:ss", afternoon, "2001-01-01 13:05:09"},
      {"hh:nn:ss", afternoon, "13:05:09"},
      {"h:nn:ss", 1.5 / 24, "1:30:00"},
      {"yy.m.d zzz", afternoon, "01.1.1 007"},
      // A marker before the hour leaves it on the 24-hour clock.
      {"yyyy/m/d ampmhh:mm", afternoon,
       "2001/1/1 \xa4\x55\xa4\xc8"
       "13:05"},  // 下午
      {"yyyy/m/d ampmhh:mm:ss", morning,
       "2001/1/1 \xa4\x57\xa4\xc8"
       "00:30:00"},  // 上午
      {"AM/PM h:nn:ss", afternoon, "PM 13:05:09"},
      {"hh:mm:ss AM/PM", afternoon, "01:05:09 PM"},
      {"h:nn am/pm", morning, "12:30 am"},
      {"dddd", afternoon, "\xac\x50\xb4\xc1\xa4\x40"},                // 星期一
      {"mmmm d\"x\", yyyy", afternoon, "\xa4\x40\xa4\xeb 1x, 2001"},  // 一月
  };
  for (const auto& c : cases) EXPECT_EQ(rtl::FormatDateTime(c.pattern, c.when), c.want) << c.pattern;
}

TEST(RunTimeTest, OneBasedStringPositions) {
  EXPECT_EQ(rtl::Pos("b", "abcb"), 2);
  EXPECT_EQ(rtl::Pos("x", "abcb"), 0);
  EXPECT_EQ(rtl::Pos("", "abcb"), 0);
  EXPECT_EQ(rtl::Copy("abcdef", 1, 2), "ab");
  // A start of 0 acts like 1. A count past the end is cut short, and a negative one gives an empty
  // string.
  EXPECT_EQ(rtl::Copy("abcdef", 0, 2), "ab");
  EXPECT_EQ(rtl::Copy("abcdef", 5, 10), "ef");
  EXPECT_EQ(rtl::Copy("abcdef", 7, 1), "");
  EXPECT_EQ(rtl::Copy("abcdef", 2, -1), "");
  std::string s = "abcdef";
  rtl::Delete(s, 2, 2);
  EXPECT_EQ(s, "adef");
  // Position 5 is just past the four characters left, so nothing is deleted. Insert treats such a
  // position differently: at 99 below, it appends.
  rtl::Delete(s, 5, 1);
  EXPECT_EQ(s, "adef");
  rtl::Insert("XY", s, 1);
  EXPECT_EQ(s, "XYadef");
  rtl::Insert("!", s, 99);
  EXPECT_EQ(s, "XYadef!");
}

// Case changes must skip the second byte of a Big5 character, or \x61 would turn into \x41 and
// make another character. The literals are split because a following "c" would be read as part of
// the hex escape.
TEST(RunTimeTest, Big5AwareCaseAndSearch) {
  // \xA4\x61 is one Big5 character whose second byte is 'a'.
  const std::string text =
      "ab\xA4\x61"
      "c";
  EXPECT_EQ(rtl::AnsiUpperCase(text),
            "AB\xA4\x61"
            "C");
  EXPECT_EQ(rtl::AnsiLowerCase("AB\xA4\x41"
                               "C"),
            "ab\xA4\x41"
            "c");
  // AnsiPos counts bytes but matches only at character starts, so it passes over the 'a' inside
  // the Big5 character and answers 3. Pos compares plain bytes and answers 2.
  EXPECT_EQ(rtl::AnsiPos("a",
                         "\xA4\x61"
                         "a"),
            3);
  EXPECT_EQ(rtl::Pos("a",
                     "\xA4\x61"
                     "a"),
            2);
  EXPECT_EQ(rtl::AnsiPos("\xA4\x61", "x\xA4\x61"), 2);
  EXPECT_EQ(rtl::AnsiPos("z", "\xA4\x61"), 0);
}

// Returns the same bits at each call, so the expected results can be worked out by hand.
class FixedRandom : public rtl::RandomSource {
 public:
  uint32_t NextBits() override { return bits; }
  uint32_t bits = 0;
};

TEST(RunTimeTest, RandomSourceIsInjectable) {
  FixedRandom fixed;
  rtl::InstallRandomSource(&fixed);
  // These bits are half of the 32-bit range, so Random(10) gives 5 and RandomFloat 0.5. The
  // largest bits below give 179 for a range of 180, so the range itself is not reached.
  fixed.bits = 0x80000000u;
  EXPECT_EQ(rtl::Random(10), 5);
  EXPECT_DOUBLE_EQ(rtl::RandomFloat(), 0.5);
  fixed.bits = 0xFFFFFFFFu;
  EXPECT_EQ(rtl::Random(180), 179);
  EXPECT_EQ(rtl::Random(0), 0);
  // Null brings back the default generator. This has to happen before fixed goes out of scope,
  // since it was installed by pointer.
  rtl::InstallRandomSource(nullptr);
  // The default generator is repeatable from a seed.
  rtl::RandSeed(1234);
  const int32_t a = rtl::Random(1000000);
  rtl::RandSeed(1234);
  EXPECT_EQ(rtl::Random(1000000), a);
}

}  // namespace
