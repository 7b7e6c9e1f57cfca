#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/TableCodec.h"

namespace {

std::string Unscrambled(std::string s, bool reduced) {
  table_codec::UnscrambleText(reinterpret_cast<uint8_t*>(s.data()), s.size(), reduced);
  return s;
}

TEST(TableText, UnscramblingReversesThenSwapsOrRotatesByLength) {
  const struct {
    const char* stored;
    bool reduced;
    const char* plain;
  } cases[] = {
      {"", false, ""},
      {"a", false, "a"},
      {"ab", false, "ba"},            // even, too short to swap
      {"abc", false, "cba"},          // odd, too short to rotate
      {"abcd", false, "dbca"},        // reversed "dcba", then (2,3) swapped
      {"abcdef", false, "fdebca"},    // reversed "fedcba", then (2,3) and (4,5)
      {"abcde", false, "ebcda"},      // reversed "edcba", even positions d,b rotate to b,d
      {"abcdefg", false, "gdebcfa"},  // reversed "gfedcba", f,d,b become d,b,f
      {"abcd", true, "dcba"},         // the reduced form never swaps pairs
      {"abcdefg", true, "gdebcfa"},
  };
  for (const auto& c : cases) EXPECT_EQ(Unscrambled(c.stored, c.reduced), c.plain) << c.stored;
}

TEST(TableText, ScramblingUndoesUnscramblingForEveryLength) {
  for (bool reduced : {false, true}) {
    for (size_t length = 0; length <= 33; ++length) {
      std::string text;
      for (size_t i = 0; i < length; ++i) text += static_cast<char>('A' + i);
      std::string s = text;
      table_codec::ScrambleText(reinterpret_cast<uint8_t*>(s.data()), s.size(), reduced);
      EXPECT_EQ(Unscrambled(s, reduced), text) << length << (reduced ? " reduced" : "");
    }
  }
}

TEST(TableBuffer, BothFormsMatchTheirStepsAndScramblingUndoesThem) {
  // Worked by hand from the steps: complement, end swap, complement, chained XOR, complement.
  std::vector<uint8_t> a = {0x01, 0x02, 0x04};
  table_codec::UnscrambleBuffer(a.data(), a.size(), PackForm::A);
  EXPECT_EQ(a, (std::vector<uint8_t>{0xFC, 0x07, 0x05}));
  std::vector<uint8_t> b = {0x01, 0x02, 0x04};
  table_codec::UnscrambleBuffer(b.data(), b.size(), PackForm::B);
  EXPECT_EQ(b, (std::vector<uint8_t>{0x05, 0x07, 0xF9}));

  for (PackForm form : {PackForm::A, PackForm::B}) {
    for (size_t n : {2u, 3u, 17u, 842u}) {
      std::vector<uint8_t> plain(n);
      for (size_t i = 0; i < n; ++i) plain[i] = static_cast<uint8_t>(i * 37 + 11);
      std::vector<uint8_t> data = plain;
      for (int round = 0; round < 6; ++round) table_codec::ScrambleBuffer(data.data(), n, form);
      for (int round = 0; round < 6; ++round) table_codec::UnscrambleBuffer(data.data(), n, form);
      EXPECT_EQ(data, plain) << n;
    }
  }
}

}  // namespace
