#include <gtest/gtest.h>

#include "hud/NpcSpeech.h"
#include "platform/Clock.h"

namespace {

TEST(NpcSpeechLine, ALineShowsForThreeSecondsAndAnotherStartsItsOwnTime) {
  platform::FakeClock clock;
  clock.SetTickCount(10000);
  platform::InstallClock(&clock);
  ShowNpcSpeechLine("Bo", "hello");
  EXPECT_TRUE(NpcSpeechActive);
  clock.Advance(2000);
  ShowNpcSpeechLine("Bo", "again");
  clock.Advance(2999);
  ShowNpcSpeechTick();
  EXPECT_TRUE(NpcSpeechActive);
  clock.Advance(1);
  ShowNpcSpeechTick();
  EXPECT_FALSE(NpcSpeechActive);
  platform::InstallClock(nullptr);
}

}  // namespace
