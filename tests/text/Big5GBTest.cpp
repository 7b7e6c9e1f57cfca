/*
 * Checks the conversions between Big5 and GB text, the index functions behind their tables, the
 * test for a simplified Chinese locale and the conversion of UTF-8 literals to Big5. The two
 * parameterised suites feed byte strings through Big5ToGB and GBToBig5 and compare both bytes and
 * length. The plain tests probe the edges of the lead and trail ranges, then walk the whole Big5
 * table to see that its entries are usable and mostly reversible. Byte strings are spelled as
 * numbers, so the expected values do not depend on the encoding of the source.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/Big5Text.h"
#include "text/Big5GB.h"

namespace {

// Taking int lets values above 0x7F stand beside character literals; a list of char would reject
// 0xB0 as a narrowing conversion where char is signed.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

struct ConversionCase {
  const char* name;
  std::string input;
  std::string expected;
  // GoogleTest finds this by argument lookup and prints the case name instead of raw bytes that
  // are not valid text on most terminals.
  friend void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }
};

class Big5ToGBCases : public testing::TestWithParam<ConversionCase> {};
class GBToBig5Cases : public testing::TestWithParam<ConversionCase> {};

TEST_P(Big5ToGBCases, Converts) {
  const auto& c = GetParam();
  const std::string out = Big5ToGB(c.input);
  EXPECT_EQ(out, c.expected);
  // Length is part of the contract: a pair becomes a pair, and a byte that cannot be converted is
  // copied as one byte.
  EXPECT_EQ(out.size(), c.input.size());
}

TEST_P(GBToBig5Cases, Converts) {
  const auto& c = GetParam();
  const std::string out = GBToBig5(c.input);
  EXPECT_EQ(out, c.expected);
  EXPECT_EQ(out.size(), c.input.size());
}

// The ideographic space becomes two ASCII spaces, which keeps the length at 2. In BadTrail, 0x30
// cannot follow a lead, so B0 is copied alone and the digit and 'x' pass through as ordinary
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Text, Big5ToGBCases,
    testing::Values(ConversionCase{"Ascii", "Hello, world 123 %C1", "Hello, world 123 %C1"},
                    ConversionCase{"Guo", Bytes({0xB0, 0xEA}), Bytes({0xB9, 0xFA})},
                    ConversionCase{"Jie", Bytes({0xB3, 0xC7}), Bytes({0xBD, 0xDC})},
                    ConversionCase{"SameCharacter", Bytes({0xA6, 0xCA}), Bytes({0xB0, 0xD9})},
                    ConversionCase{"IdeographicSpace", Bytes({0xA1, 0x40}), "  "},
                    ConversionCase{"PunctuationLookAlike", Bytes({0xA1, 0x4D}), Bytes({0xA3, 0xAC})},
                    ConversionCase{"LoneLeadAtEnd", Bytes({'a', 0xB0}), Bytes({'a', 0xB0})},
                    // FA is no Big5 lead: it is copied and the next byte starts a pair of its own.
                    ConversionCase{"LeadAboveF9", Bytes({0xFA, 0xB0, 0xEA}), Bytes({0xFA, 0xB9, 0xFA})},
                    ConversionCase{"BadTrail", Bytes({0xB0, 0x30, 'x'}), Bytes({0xB0, 0x30, 'x'})},
                    ConversionCase{"Mixed", Bytes({'A', 0xB0, 0xEA, 'B'}), Bytes({'A', 0xB9, 0xFA, 'B'})}),
    [](const auto& info) { return std::string(info.param.name); });

// A GB character without a Big5 form becomes the pair A1 BC, while the last table position gives
// two spaces. The Gbk cases have trail bytes below 0xA1, and B5 6B shows that such a trail can
// follow a lead that also begins ordinary GB pairs.
INSTANTIATE_TEST_SUITE_P(
    Text, GBToBig5Cases,
    testing::Values(ConversionCase{"Ascii", "Hello, world 123", "Hello, world 123"},
                    ConversionCase{"Guo", Bytes({0xB9, 0xFA}), Bytes({0xB0, 0xEA})},
                    ConversionCase{"Wen", Bytes({0xCE, 0xCA}), Bytes({0xB0, 0xDD})},
                    ConversionCase{"Ai", Bytes({0xB0, 0xAE}), Bytes({0xB7, 0x52})},
                    ConversionCase{"NoBig5FormIsWhiteSquare", Bytes({0xC3, 0xB8}), Bytes({0xA1, 0xBC})},
                    ConversionCase{"IdeographicSpace", Bytes({0xA1, 0xA1}), "  "},
                    ConversionCase{"LastPosition", Bytes({0xF7, 0xFE}), "  "},
                    ConversionCase{"UndefinedTail", Bytes({0xD7, 0xFA}), Bytes({0x96, 0x57})},
                    ConversionCase{"GbkNi", Bytes({0x8A, 0x85}), Bytes({0xA9, 0x70})},
                    ConversionCase{"GbkXun", Bytes({0xA0, 0x60}), Bytes({0xC2, 0x74})},
                    ConversionCase{"GbkTa", Bytes({0xB5, 0x6B}), Bytes({0xCD, 0xA2})},
                    ConversionCase{"LeadAboveF7", Bytes({0xF8, 0xA1}), Bytes({0xF8, 0xA1})},
                    ConversionCase{"LoneLeadAtEnd", Bytes({'a', 0xB9}), Bytes({'a', 0xB9})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Big5GB, PairTestsAndIndexes) {
  EXPECT_FALSE(IsBig5Pair(Bytes({0xB0})));
  EXPECT_TRUE(IsBig5Pair(Bytes({0xA1, 0x40})));
  EXPECT_TRUE(IsBig5Pair(Bytes({0xF9, 0xFE})));
  EXPECT_FALSE(IsBig5Pair(Bytes({0xFA, 0x40})));
  // Big5 trails lie in 40 to 7E and A1 to FE; 7F and A0 are the two ends of the gap between them.
  EXPECT_FALSE(IsBig5Pair(Bytes({0xA1, 0x7F})));
  EXPECT_FALSE(IsBig5Pair(Bytes({0xA1, 0xA0})));
  EXPECT_FALSE(IsGBPair(Bytes({0xA1})));
  EXPECT_FALSE(IsGBPair(Bytes({0xA1, 0xFF})));

  EXPECT_EQ(Big5Index(Bytes({0xA1, 0x40})), 0);
  EXPECT_EQ(Big5Index(Bytes({0xA1, 0x7E})), 62);
  // The index skips the gap: trails 40 to 7E take 0 to 62, so A1 continues at 63.
  EXPECT_EQ(Big5Index(Bytes({0xA1, 0xA1})), 63);
  // Big5Index accepts leads up to FE, although IsBig5Pair stops at F9. Code that needs a
  // convertible pair must not rely on the index alone.
  EXPECT_EQ(Big5Index(Bytes({0xFE, 0xFE})), kBig5TableSize - 1);
  EXPECT_EQ(Big5Index(Bytes({0xA1, 0x80})), -1);
  EXPECT_EQ(Big5Index("a"), -1);
  EXPECT_EQ(GBIndex(Bytes({0xA1, 0xA1})), 0);
  EXPECT_EQ(GBIndex(Bytes({0xF7, 0xFE})), kGBTableSize - 1);
  EXPECT_EQ(GBIndex("a"), -1);
  EXPECT_EQ(GBKExtraIndex(Bytes({0x8A, 0x85})), 1);
  EXPECT_EQ(GBKExtraIndex(Bytes({0x8A, 0x86})), -1);
  // The high byte comes first in the text, so 0x2020 is simply two spaces.
  EXPECT_EQ(CodeToText(0x2020), "  ");
  EXPECT_EQ(CodeToText(0xB0EA), Bytes({0xB0, 0xEA}));
  EXPECT_TRUE(IsBig5LeadByte(0x81));
  EXPECT_FALSE(IsBig5LeadByte(0x80));
}

TEST(Big5GB, TablesHoldOnlyPairsOrTheNoCounterpartMark) {
  for (int i = 0; i < kBig5TableSize; ++i) {
    const uint16_t v = Big5ToGBTable[i];
    if (v != kNoCounterpart) {
      // ASSERT ends the test at the first bad entry, so the second loop can use GBIndex as an
      // array index without meeting -1.
      ASSERT_TRUE(IsGBPair(CodeToText(v))) << i;
    }
  }
  int roundTrips = 0;
  for (int i = 0; i < kBig5TableSize; ++i) {
    const uint16_t v = Big5ToGBTable[i];
    // An entry counts when its GB code leads back to the same Big5 index, as with B0 EA, which
    // gives B9 FA and then B0 EA again.
    if (v != kNoCounterpart && Big5Index(CodeToText(GBToBig5Table[GBIndex(CodeToText(v))])) == i)
      ++roundTrips;
  }
  // Most characters come back to themselves; a simplified form shared by several traditional
  // characters comes back as one of them.
  EXPECT_GT(roundTrips, 6500);
}

TEST(Big5GB, SimplifiedLocaleFromTheEnvironment) {
  const char* saved = std::getenv("LC_ALL");
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  const std::string keep = saved ? saved : "";
  setenv("LC_ALL", "zh_CN.UTF-8", 1);
  EXPECT_TRUE(IsSimplifiedChineseLocale());
  setenv("LC_ALL", "zh_SG", 1);
  EXPECT_TRUE(IsSimplifiedChineseLocale());
  setenv("LC_ALL", "zh_TW.UTF-8", 1);
  EXPECT_FALSE(IsSimplifiedChineseLocale());
  // An unset variable is removed again rather than set to an empty string. The checks above use
  // EXPECT, so this runs even when one fails.
  if (saved) {
    setenv("LC_ALL", keep.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

TEST(Big5Text, LiteralsBecomeBig5Once) {
  const std::string& tip = B5("小提示：");
  EXPECT_EQ(tip, Bytes({0xA4, 0x70, 0xB4, 0xA3, 0xA5, 0xDC, 0xA1, 0x47}));
  // Comparing addresses shows that the same literal yields the same stored string, not merely an
  // equal one.
  EXPECT_EQ(&B5("小提示："), &tip);
  EXPECT_EQ(B5("abc"), "abc");
  // The four bytes of one character give a single '?', and conversion resumes at the 'z'.
  EXPECT_EQ(Utf8ToBig5("a\xF0\x9F\x98\x80z"), "a?z");  // no Big5 form
  EXPECT_EQ(Utf8ToBig5("a\xFFz"), "a?z");              // broken UTF-8
}

}  // namespace
