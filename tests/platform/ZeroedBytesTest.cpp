#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "platform/ZeroedBytes.h"

namespace {

using platform::ZeroedBytes;

// This process's resident anonymous memory in KiB.
long RssAnonKib() {
  std::ifstream in("/proc/self/status");
  std::string key;
  long value = 0;
  while (in >> key) {
    if (key == "RssAnon:") {
      in >> value;
      return value;
    }
    in.ignore(1 << 10, '\n');
  }
  return -1;
}

// Zeroing a range leaves every byte outside it as written, on either kind of array and whether the
// range covers whole pages, part of one, the edges or runs past the end.
TEST(ZeroedBytes, ZeroClearsExactlyTheRange) {
  struct Case {
    size_t size, offset, length;
  };
  const size_t paged = ZeroedBytes::kPagedFrom;
  const Case cases[] = {
      {100, 0, 100},         {100, 10, 5},           {100, 99, 50},          {100, 100, 1},
      {paged, 0, paged},     {paged, 1, 4094},       {paged, 3, 3 * 4096},   {paged, 4095, 2},
      {paged, paged - 5, 9}, {paged + 77, 4096, paged}, {paged + 77, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size) + " offset " + std::to_string(c.offset) + " length " +
                 std::to_string(c.length));
    ZeroedBytes bytes(c.size);
    for (size_t i = 0; i < c.size; ++i) EXPECT_EQ(bytes.Data()[i], 0) << i;
    for (size_t i = 0; i < c.size; ++i) bytes.Data()[i] = static_cast<uint8_t>(i % 251 + 1);
    bytes.Zero(c.offset, c.length);
    size_t wrong = 0;
    for (size_t i = 0; i < c.size; ++i) {
      const bool inside = i >= c.offset && i - c.offset < c.length;
      wrong += bytes.Data()[i] != (inside ? 0 : static_cast<uint8_t>(i % 251 + 1));
    }
    EXPECT_EQ(wrong, 0u);
  }
}

// Pages of zeros written over are given back and still read as zero; a page with one byte set is
// kept whole, wherever the byte lies.
TEST(ZeroedBytes, GivesBackOnlyPagesOfZeros) {
  constexpr size_t kSize = size_t{16} << 20;
  ZeroedBytes bytes(kSize);
  const long before = RssAnonKib();
  std::memset(bytes.Data(), 0, kSize);
  const size_t marks[] = {0, 4095, 4096 * 7 + 13, kSize - 1};
  for (size_t at : marks) bytes.Data()[at] = 0x5A;
  EXPECT_GT(RssAnonKib() - before, 12 * 1024) << "writing zeros takes the pages";
  const size_t given = bytes.GiveBackZeroPages();
  EXPECT_EQ(given, kSize - 3 * 4096);
  EXPECT_LT(RssAnonKib() - before, 4 * 1024);
  size_t set = 0;
  for (size_t i = 0; i < kSize; ++i) set += bytes.Data()[i] != 0;
  EXPECT_EQ(set, 4u);
  for (size_t at : marks) EXPECT_EQ(bytes.Data()[at], 0x5A) << at;
}

// A limit keeps the hand-back to the pages below it, the page it falls in included.
TEST(ZeroedBytes, GivesBackNothingPastTheLimit) {
  constexpr size_t kSize = size_t{1} << 20;
  ZeroedBytes bytes(kSize);
  std::memset(bytes.Data(), 0, kSize);
  EXPECT_EQ(bytes.GiveBackZeroPages(3 * 4096 + 1), 4u * 4096);
  EXPECT_EQ(bytes.GiveBackZeroPages(), kSize);
}

}  // namespace
