/*
 * Checks how TTimeManage derives the server's time from the last answer plus the ticks elapsed
 * since, and when it asks for a new one. A fake clock lets the tests move the tick counter
 * separately from the date. State goes from NotSynchronised to Asked when a request is made, and
 * to Synchronised when an answer is accepted.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "platform/Clock.h"
#include "shell/FCtrl.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "shell/TimeManage.h"

namespace {

// Times are counted in days, so this is one millisecond as a fraction of a day.
constexpr double kMs = 1.0 / rtl::MSecsPerDay;

// An answer is the eight raw bytes of a double in the machine's own byte order.
std::string Answer(double serverTime) {
  std::string payload(8, '\0');
  std::memcpy(payload.data(), &serverTime, 8);
  return payload;
}

class TimeManageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is installed before any TTimeManage is built, since the object takes its starting
    // time from it.
    platform::InstallClock(&clock);
    clock.SetTickCount(5000);
    clock.SetNow(rtl::EncodeDate(2024, 5, 1) + rtl::EncodeTime(11, 0, 0, 0));
    FCtrl = std::make_unique<TFCtrl>();
    FCtrl->InWorld = 1;
    FCtrl->LinkLost = 0;
  }
  void TearDown() override {
    FCtrl.reset();
    platform::InstallClock(nullptr);
  }
  // Moves the tick counter only, as a local clock that drifts from the server's would.
  void Tick(uint32_t ms) { clock.SetTickCount(clock.TickCount() + ms); }

  platform::FakeClock clock;
};

TEST_F(TimeManageTest, BeforeAnyAnswerFollowsTheLocalStartTime) {
  FCtrl->InWorld = 0;
  TTimeManage time;
  // One hour in milliseconds, which moves 11:00 to 12:00 although the clock's date stays put.
  Tick(3600000);
  EXPECT_NEAR(time.ServerNow(), rtl::EncodeDate(2024, 5, 1) + rtl::EncodeTime(12, 0, 0, 0), kMs / 2);
  EXPECT_EQ(time.State, TTimeManage::NotSynchronised);  // not in the world: no request
}

TEST_F(TimeManageTest, FollowsTheTickCounterAndAsksAgainAfterThirtyMinutes) {
  TTimeManage time;
  const double server = rtl::EncodeDate(2030, 1, 2) + rtl::EncodeTime(3, 4, 5, 0);
  time.SetServerTime(Answer(server));
  EXPECT_EQ(time.State, TTimeManage::Synchronised);

  // Thirty minutes are 1800000 ms. This stops one short of them, and the two added below pass the
  // limit by one.
  Tick(1799999);
  EXPECT_NEAR(time.ServerNow(), server + 1799999 * kMs, kMs / 2);
  EXPECT_EQ(time.State, TTimeManage::Synchronised);

  Tick(2);
  EXPECT_NEAR(time.ServerNow(), server + 1800001 * kMs, kMs / 2);
  EXPECT_EQ(time.State, TTimeManage::Asked);

  // While the answer is pending time goes on from the old base without new requests.
  Tick(600000);
  EXPECT_NEAR(time.ServerNow(), server + 2400001 * kMs, kMs / 2);
  EXPECT_EQ(time.State, TTimeManage::Asked);

  // A new answer replaces the base and restarts the thirty minutes.
  time.SetServerTime(Answer(server + 1));
  Tick(1000);
  EXPECT_NEAR(time.ServerNow(), server + 1 + 1000 * kMs, kMs / 2);
  EXPECT_EQ(time.State, TTimeManage::Synchronised);
}

TEST_F(TimeManageTest, AsksOnlyInTheWorldAndConnected) {
  TTimeManage time;
  FCtrl->LinkLost = 1;
  // ServerNow asks by itself when not synchronised, so both ways of asking are tried while the
  // link is lost.
  time.ServerNow();
  time.AskServerTime();
  EXPECT_EQ(time.State, TTimeManage::NotSynchronised);
  FCtrl->LinkLost = 0;
  FCtrl->InWorld = 0;
  time.AskServerTime();
  EXPECT_EQ(time.State, TTimeManage::NotSynchronised);
  FCtrl->InWorld = 1;
  time.ServerNow();
  EXPECT_EQ(time.State, TTimeManage::Asked);
}

TEST_F(TimeManageTest, RightAcrossTheWrapOfTheTickCounter) {
  clock.SetTickCount(0xFFFFFF00u);
  TTimeManage time;
  time.SetServerTime(Answer(40000));
  // The counter goes from 0xFFFFFF00 to 0x100, and the unsigned 32-bit difference is still 0x200,
  // or 512 ms.
  Tick(0x200);  // wraps to 0x100
  EXPECT_NEAR(time.ServerNow(), 40000 + 512 * kMs, kMs / 2);
  EXPECT_EQ(time.State, TTimeManage::Synchronised);
}

TEST_F(TimeManageTest, MalformedAnswersAreIgnored) {
  TTimeManage time;
  time.SetServerTime(Answer(40000));
  const double base = time.BaseTime;
  // Seven bytes are too few for a double, and the next answer has the right length but is not a
  // number. Neither may alter the base.
  time.SetServerTime(Answer(50000).substr(0, 7));
  time.SetServerTime(Answer(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(time.BaseTime, base);
  EXPECT_TRUE(Memo1.Contains("Server time dropped"));
  // Extra bytes after the eight are ignored.
  time.RevServerTime(Answer(50000) + "xyz");
  EXPECT_EQ(time.BaseTime, 50000);
}

}  // namespace
