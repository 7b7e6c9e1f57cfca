#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "net/FrameCutter.h"
#include "net/RecvRing.h"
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

TEST(RecvRingTest, ReadsIntoTheFreeSpaceAndUnscramblesOnlyWhatArrived) {
  // Sizes around the 16-byte groups of the wide form; a read of 0 or a failure adds nothing; a read
  // is offered at most the free room, and no further than the ring's end.
  std::string payload;
  for (int i = 0; i < 122; ++i) payload.push_back(static_cast<char>(i * 37));
  std::string wire = GameServerPeer::Frame(payload);
  for (char& c : wire) c = static_cast<char>(c ^ 0xA5);
  TRecvRing ring(128);
  ring.Append("ab");
  struct Step {
    int got;
    size_t offered;
  };
  const Step steps[] = {{1, 64}, {15, 64}, {16, 64}, {17, 64}, {0, 64}, {33, 64}, {-1, 44}, {40, 44}, {4, 4}};
  size_t at = 0;
  for (const Step& step : steps) {
    const int got = ring.ReadInto(64, 0xA5, [&](char* into, size_t room) {
      EXPECT_EQ(room, step.offered);
      if (step.got > 0) std::memcpy(into, wire.data() + at, static_cast<size_t>(step.got));
      return step.got;
    });
    EXPECT_EQ(got, step.got);
    if (step.got > 0) at += static_cast<size_t>(step.got);
    ASSERT_EQ(ring.size(), 2 + at) << "after a read of " << step.got;
  }
  bool readWhenFull = false;
  EXPECT_EQ(ring.ReadInto(64, 0xA5,
                          [&](char*, size_t) {
                            readWhenFull = true;
                            return 1;
                          }),
            0);
  EXPECT_FALSE(readWhenFull);
  std::vector<std::string> seen;
  ring.CutEach([&](std::string_view p) { seen.emplace_back(p); });
  EXPECT_EQ(seen, std::vector<std::string>{payload});
  EXPECT_TRUE(ring.empty());
  // Garbage moves the head to 246 with two bytes waiting: the free room wraps after eight bytes.
  ring.Append(std::string(120, 'x'));
  ring.CutEach([](std::string_view) {});
  ASSERT_EQ(ring.size(), 2u);
  size_t offered = 0;
  ring.ReadInto(64, 0xA5, [&](char*, size_t room) {
    offered = room;
    return 0;
  });
  EXPECT_EQ(offered, 8u);  // up to the ring's end
}

TEST(RecvRingTest, FramesAcrossTheEndOfTheRingComeOutWhole) {
  // A frame of each length starting at every position of a 32-byte ring, fed in two reads.
  for (const std::string& payload :
       {std::string(""), std::string("\x01"), std::string("\x02\x03xyz"), std::string(24, 'p')}) {
    for (size_t start = 0; start < 32; ++start) {
      TRecvRing ring(32);
      // Five-byte frames move the head by 5; 5 and 32 share no factor, so every start is reached.
      for (size_t moved = 0; moved % 32 != start; moved += 5) {
        ring.Append(GameServerPeer::Frame("s"));
        ring.CutEach([](std::string_view) {});
      }
      ASSERT_TRUE(ring.empty());
      std::string wire = GameServerPeer::Frame(payload);
      for (char& c : wire) c = static_cast<char>(c ^ 0x5A);
      std::vector<std::string> seen;
      size_t fed = 0;
      for (size_t piece : {wire.size() / 2, wire.size()}) {
        while (fed < piece) {
          ring.ReadInto(piece - fed, 0x5A, [&](char* into, size_t room) {
            std::memcpy(into, wire.data() + fed, room);
            return static_cast<int>(room);
          });
          fed = ring.size();
        }
        ring.CutEach([&](std::string_view p) { seen.emplace_back(p); });
      }
      EXPECT_EQ(seen, std::vector<std::string>{payload}) << "length " << payload.size() << " at " << start;
      EXPECT_TRUE(ring.empty());
    }
  }
}

TEST(RecvRingTest, CutsWhatTheWholeStreamCutsWhereverTheRingWraps) {
  // Frames of random lengths with odd and even garbage between them, fed in reads of several sizes
  // into a small ring: the payloads come out as the string cutter cuts them from the whole stream.
  std::mt19937 random(7);
  std::string stream;
  for (int i = 0; i < 300; ++i) {
    if (random() % 5 == 0) stream.append(random() % 3 + 1, 'g');
    std::string payload(random() % 40, '\0');
    for (char& c : payload) c = static_cast<char>(random());
    stream += GameServerPeer::Frame(payload);
  }
  std::string whole = stream;
  std::deque<std::string> expected;
  TFrameCutter::Cut(whole, expected);
  ASSERT_GT(expected.size(), 100u);
  for (size_t read : {1, 3, 7, 16, 29, 64}) {
    TRecvRing ring(64);
    std::vector<std::string> seen;
    size_t fed = 0;
    while (fed < stream.size()) {
      const size_t n = std::min(read, stream.size() - fed);
      const size_t added = ring.Append(std::string_view(stream).substr(fed, n));
      fed += added;
      ring.CutEach([&](std::string_view p) { seen.emplace_back(p); });
      ASSERT_TRUE(added > 0 || ring.size() < ring.capacity()) << "stuck at " << fed;
    }
    EXPECT_EQ(seen, std::vector<std::string>(expected.begin(), expected.end())) << "reads of " << read;
    EXPECT_EQ(ring.size(), whole.size()) << "reads of " << read;
  }
  // The passes a read makes do not depend on where the ring wraps: two skips, a frame and a frame
  // still incomplete cost four.
  for (size_t start = 0; start < 32; ++start) {
    TRecvRing ring(32);
    for (size_t moved = 0; moved % 32 != start; moved += 5) {
      ring.Append(GameServerPeer::Frame("s"));
      ring.CutEach([](std::string_view) {});
    }
    ring.Append("gggg" + GameServerPeer::Frame("ab") + GameServerPeer::Frame("cde").substr(0, 5));
    std::vector<std::string> seen;
    EXPECT_EQ(ring.CutEach([&](std::string_view p) { seen.emplace_back(p); }), 4u) << "at " << start;
    EXPECT_EQ(seen, std::vector<std::string>{"ab"}) << "at " << start;
    EXPECT_EQ(ring.size(), 5u) << "at " << start;
  }
}

TEST(FrameCutterTest, CutEachHandsOutViewsOfThePayloadsInOrder) {
  std::string buffer =
      GameServerPeer::Frame("\x01one") + GameServerPeer::Frame("") + GameServerPeer::Frame("\x02");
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

namespace {

TEST(FrameCutterTest, EveryUnscrambleFormGivesTheBytewiseResult) {
  // Lengths around the 16-, 32-, 64- and 128-byte groups, from every start within a group.
  std::string bytes;
  for (int i = 0; i < 400; ++i) bytes.push_back(static_cast<char>(i * 131 + 7));
  std::vector<void (*)(char*, size_t, uint8_t)> forms = {TFrameCutter::XorInPlace,
                                                         TFrameCutter::XorInPlaceSse2};
  if (__builtin_cpu_supports("avx2")) forms.push_back(TFrameCutter::XorInPlaceAvx2);
  for (size_t start : {0, 1, 15, 31}) {
    for (size_t length = 0; length <= 300; ++length) {
      std::string expected = bytes.substr(start, length);
      for (char& c : expected) c = static_cast<char>(c ^ 0x3C);
      for (auto* form : forms) {
        std::string got = bytes;
        form(got.data() + start, length, 0x3C);
        ASSERT_EQ(got.substr(start, length), expected) << "start " << start << " length " << length;
        ASSERT_EQ(got.substr(0, start), bytes.substr(0, start));
        ASSERT_EQ(got.substr(start + length), bytes.substr(start + length));
      }
    }
  }
}

}  // namespace
