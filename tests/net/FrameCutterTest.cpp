#include <gtest/gtest.h>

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

TEST(FrameCutterTest, BuildFrameRefusesPayloadsTheLengthCannotHold) {
  const auto largest = TFrameCutter::BuildFrame(std::string(65535, 'x'));
  ASSERT_TRUE(largest);
  EXPECT_EQ(largest->substr(0, 4), "\xF4\x44\xFF\xFF");
  EXPECT_EQ(largest->size(), 65539u);
  EXPECT_FALSE(TFrameCutter::BuildFrame(std::string(65536, 'x')));
  EXPECT_EQ(*TFrameCutter::BuildFrame("\x5D\x01"), GameServerPeer::Frame("\x5D\x01"));
}

}  // namespace
