#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "net/FrameCutter.h"
#include "support/GameServerPeer.h"

namespace {

using testsupport::GameServerPeer;

struct CutCase {
  const char* name;
  std::string buffer;
  std::vector<std::string> payloads;
  std::string left;
};

TEST(FrameCutterTest, CutsFramesFromTheHeadOfTheBuffer) {
  const std::string a = GameServerPeer::Frame("\x01\x02xyz");
  const std::string b = GameServerPeer::Frame("\x05\x06");
  const std::vector<CutCase> cases = {
      {"two frames", a + b, {"\x01\x02xyz", "\x05\x06"}, ""},
      {"incomplete frame waits", a + b.substr(0, 5), {"\x01\x02xyz"}, b.substr(0, 5)},
      {"header only waits", b.substr(0, 4), {}, b.substr(0, 4)},
      {"fewer than four bytes wait", "\xF4\x44\x02", {}, "\xF4\x44\x02"},
      {"even garbage skipped", "ab" + std::string("\x00\x00", 2) + b, {"\x05\x06"}, ""},
      {"odd garbage never realigns", "a" + b, {}, std::string("\x00\x05\x06", 3)},
      {"zero-length frame cut as empty", GameServerPeer::Frame("") + b, {"", "\x05\x06"}, ""},
  };
  for (const auto& c : cases) {
    std::string buffer = c.buffer;
    std::deque<std::string> out;
    TFrameCutter::Cut(buffer, out);
    EXPECT_EQ(std::vector<std::string>(out.begin(), out.end()), c.payloads) << c.name;
    EXPECT_EQ(buffer, c.left) << c.name;
  }
}

TEST(FrameCutterTest, PassesPerReadAreLimited) {
  // 70,000 two-byte pieces of garbage, then a frame: one read makes 65,536 passes and keeps the rest.
  std::string buffer(140000, 'g');
  buffer += GameServerPeer::Frame("\x07\x01");
  std::deque<std::string> out;
  EXPECT_EQ(TFrameCutter::Cut(buffer, out), TFrameCutter::kMaxPasses);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(buffer.size(), 140000 - 2 * TFrameCutter::kMaxPasses + 6);
  TFrameCutter::Cut(buffer, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], "\x07\x01");
}

TEST(FrameCutterTest, ReadsStraightOntoTheBufferAndUnscramblesOnlyWhatArrived) {
  // Sizes around the 16-byte groups of the wide form; a read of 0 or a failure adds nothing.
  std::string wire;
  for (int i = 0; i < 200; ++i) wire.push_back(static_cast<char>(i * 37));
  std::string plain = wire;
  for (char& c : plain) c = static_cast<char>(c ^ 0xA5);
  const int reads[] = {1, 15, 16, 17, 0, 33, -1, 40, 64, 14};
  std::string buffer = "ab";
  size_t at = 0;
  for (int n : reads) {
    const int got = TFrameCutter::ReadInto(buffer, 64, 0xA5, [&](char* into, size_t room) {
      EXPECT_EQ(room, 64u);
      if (n > 0) std::memcpy(into, wire.data() + at, static_cast<size_t>(n));
      return n;
    });
    EXPECT_EQ(got, n);
    if (n > 0) at += static_cast<size_t>(n);
    ASSERT_EQ(buffer, "ab" + plain.substr(0, at)) << "after a read of " << n;
  }
}

TEST(FrameCutterTest, CutEachHandsOutViewsOfThePayloadsInOrder) {
  std::string buffer = GameServerPeer::Frame("\x01one") + GameServerPeer::Frame("") + GameServerPeer::Frame("\x02");
  buffer += GameServerPeer::Frame("\x03cut").substr(0, 5);
  std::vector<std::string> seen;
  TFrameCutter::CutEach(buffer, [&](std::string_view payload) { seen.emplace_back(payload); });
  EXPECT_EQ(seen, (std::vector<std::string>{"\x01one", "", "\x02"}));
  EXPECT_EQ(buffer, GameServerPeer::Frame("\x03cut").substr(0, 5));
}

TEST(FrameCutterTest, BuildFrameRefusesPayloadsTheLengthCannotHold) {
  const auto largest = TFrameCutter::BuildFrame(std::string(65535, 'x'));
  ASSERT_TRUE(largest);
  EXPECT_EQ(largest->substr(0, 4), "\xF4\x44\xFF\xFF");
  EXPECT_EQ(largest->size(), 65539u);
  EXPECT_FALSE(TFrameCutter::BuildFrame(std::string(65536, 'x')));
  EXPECT_EQ(*TFrameCutter::BuildFrame("\x5D\x01"), GameServerPeer::Frame("\x5D\x01"));
}

}  // namespace
