#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/RunTime.h"
#include "shell/TickTrace.h"
#include "support/ShellFixture.h"

namespace {

using StartUpRandom = testsupport::ShellFixture;

// Both start-up steps seed the program's random source, so the loading screen's picks and every
// later draw differ between runs.
TEST_F(StartUpRandom, BothStepsSeedTheProgramsRandomSource) {
  struct Watch : ticktrace::Recorder {
    std::vector<int32_t> draws;
    void Step(const char* name) override {
      const std::string step = name;
      // Just after each seeding: note a draw, then put the source back to a fixed seed.
      if (step == "FormCreate.ProgramFolder" || step == "DoFormCreateInit.KeyColor") {
        draws.push_back(rtl::Random(1 << 30));
        rtl::RandSeed(0);
      }
    }
  } watch;
  rtl::RandSeed(0);
  const int32_t unseeded = rtl::Random(1 << 30);
  rtl::RandSeed(0);
  ticktrace::Install(&watch);
  form->FormCreate();
  form->WaitForLoadingThread();
  ticktrace::Install(nullptr);
  ASSERT_EQ(watch.draws.size(), 2u);
  EXPECT_NE(watch.draws[0], unseeded);
  EXPECT_NE(watch.draws[1], unseeded);
}

}  // namespace
