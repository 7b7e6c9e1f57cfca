/*
 * Runs the client's start-up on a null platform and checks its step order, its single re-run after
 * a failure, its tolerance of sound faults, ini lookups, closing and the exit status of
 * RunProgram. Start-up reports each named step to the installed ticktrace recorder, which either
 * keeps the names for later checks or throws at a chosen one. Recorders therefore have to be
 * installed before FormCreate or RunProgram is called. Tests that go through several start-ups
 * build a new form for each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/NullAudioDevice.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "shell/FCtrl.h"
#include "shell/Ogg.h"
#include "shell/ProgramEntry.h"
#include "shell/SharedUtils.h"
#include "support/ShellFixture.h"
#include "widgets/Se_UIHandler.h"

namespace {

using testsupport::ShellFixture;

class StartUp : public ShellFixture {
 protected:
  // The base fixture is set up first and the recorder installed after it, ahead of any start-up a
  // test begins.
  void SetUp() override {
    ShellFixture::SetUp();
    ticktrace::Install(&recorder);
  }
  size_t Count(const std::string& step) const { return recorder.Count(step); }
};

TEST_F(StartUp, CreatesInOrderAndEndsInTheLoadedStateOutOfTheWorld) {
  // The qualification is needed: inside the test a bare StartUp names the fixture class, which
  // hides the inherited method of the same name.
  StartUp::ShellFixture::StartUp();
  const auto steps = recorder.Steps();
  const std::vector<std::string> order{"FormCreate.SteamManager",
                                       "FormCreate.ProgramFolder",
                                       "FormCreate.Config",
                                       "TForm1.SetScreenMode",
                                       "FormCreate.FCtrl",
                                       "DoFormCreateInit.Random",
                                       "DoFormCreateInit.Ogg",
                                       "DoFormCreateInit.Tables",
                                       "DoFormCreateInit.WorldManagers",
                                       "DoFormCreateInit.InputDevice",
                                       "DoFormCreateInit.LoadingThread",
                                       "DoFormCreateInit.FrameTimer",
                                       "DoFormCreateInit.Done"};
  // Each search begins at the previous match, so the names must occur in this order while other
  // steps may lie between them. A match does not advance the iterator, which is harmless because
  // the listed names are all different.
  auto at = steps.begin();
  for (const auto& name : order) {
    at = std::find(at, steps.end(), name);
    ASSERT_NE(at, steps.end()) << name;
  }
  EXPECT_FALSE(LoadingActive);
  EXPECT_EQ(FCtrl->InWorld, 0);
  EXPECT_EQ(FCtrl->MovieState, 4);  // the opening backdrop
  EXPECT_TRUE(platform::NullDisplayOf(*platform).closeEnabled);
  EXPECT_EQ(ProgramFolder(), folder.Path());
  EXPECT_EQ(ScreenWidth, 1024);
  EXPECT_TRUE(platform::NullEventsOf(*platform).TimerRunning());
}

TEST_F(StartUp, AFailedInitRunsAgainOnceFromItsFirstStepWithoutMakingAnythingTwice) {
  struct Case {
    const char* failAt;
    size_t pictureCacheSetUps;  // after the loading thread started, the re-run leaves its cache alone
  };
  // Player fails before the loading thread has started, so both passes set up the picture cache
  // and the count is 2. StatusFeed fails after the thread has started, so the second pass skips
  // the cache and the count stays 1.
  for (const Case c : {Case{"DoFormCreateInit.Player", 2}, Case{"DoFormCreateInit.StatusFeed", 1}}) {
    SCOPED_TRACE(c.failAt);
    recorder.steps.clear();
    // The failure hits the first pass only. The second pass goes through the same step and reaches
    // Done, hence one Done against two Randoms.
    recorder.throwAt = c.failAt;
    // Start-up in a folder without pictures writes more lines than the memo keeps; its echo on
    // standard error holds them all.
    testing::internal::CaptureStderr();
    form->FormCreate();
    // The loading thread has to finish before the captured output and the step counts are read.
    form->WaitForLoadingThread();
    const std::string echo = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count("DoFormCreateInit.Random"), 2u);
    EXPECT_EQ(Count("DoFormCreateInit.Done"), 1u);
    // Although initialisation begins twice, the game forms are created once.
    EXPECT_EQ(Count("TForm1.CreateGameForms"), 1u);
    EXPECT_EQ(Count("DoFormCreateInit.PictureCache"), c.pictureCacheSetUps);
    EXPECT_NE(echo.find(std::string("injected failure at ") + c.failAt), std::string::npos);
    // A later call after the complete run does nothing.
    form->DoFormCreateInit();
    EXPECT_EQ(Count("DoFormCreateInit.Random"), 2u);
    ticktrace::Install(nullptr);
    // The old form is destroyed before the next is built. Assigning the new one directly would
    // construct it while the old one still existed. The recorder is detached meanwhile, so neither
    // action adds steps.
    form.reset();
    form = std::make_unique<TForm1>(*platform);
    ticktrace::Install(&recorder);
  }
}

TEST_F(StartUp, ObjectsMadeBeforeAFailureAreKept) {
  recorder.throwAt = "DoFormCreateInit.Queues";
  TOgg* seen = nullptr;
  // Notes which Ogg exists when the Queues step is first reached, then passes the step on to the
  // fixture's recorder, which throws there. The pointer has to be taken before forwarding, since
  // the exception skips whatever follows.
  struct Watch : ticktrace::Recorder {
    testsupport::StepRecorder* inner;
    TOgg** seen;
    void Step(const char* name) override {
      // The test for a null pointer keeps the object from the first pass. Without it the re-run
      // would overwrite the pointer and the final comparison would prove nothing.
      if (std::string(name) == "DoFormCreateInit.Queues" && !*seen) *seen = Ogg.get();
      inner->Step(name);
    }
  } watch;
  watch.inner = &recorder;
  watch.seen = &seen;
  ticktrace::Install(&watch);
  form->FormCreate();
  form->WaitForLoadingThread();
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(Ogg.get(), seen);
}

TEST_F(StartUp, ASecondFailureLeavesFormCreate) {
  // Throws at every visit to Tables, so the re-run fails as well. The first exception is absorbed
  // by starting again, and the second leaves FormCreate with InitDone still false.
  struct FailAlways : ticktrace::Recorder {
    void Step(const char* name) override {
      if (std::string(name) == "DoFormCreateInit.Tables") throw std::runtime_error("tables");
    }
  } fail;
  ticktrace::Install(&fail);
  EXPECT_THROW(form->FormCreate(), std::runtime_error);
  EXPECT_FALSE(form->InitDone);
}

TEST_F(StartUp, AFailingSoundDeviceOrStartUpMusicGivesOneMemoLineAndStartUpGoesOn) {
  // In the first two cases the device has no start error and the music file is at fault; in the
  // third the device itself refuses to start. Each must leave its memo line without triggering the
  // re-run.
  const struct {
    const char* name;
    const char* music;  // contents of Sound\WC0001.ogg; nullptr: none
    const char* deviceError;
    const char* memo;
  } cases[] = {
      {"garbled music", "OggS\x00\x02garbage", "", "Start-up music failed"},
      {"empty music", "", "", "Start-up music failed"},
      {"failing device", nullptr, "no output", "Sound device failed to start: no output"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.music) folder.WriteFile("Sound/WC0001.ogg", c.music);
    auto device = std::make_unique<platform::NullAudioDevice>();
    device->devices = 1;
    device->startError = c.deviceError;
    // The device has to be in place before start-up, because Ogg is made during it.
    platform->audio = std::move(device);
    Memo1.Clear();
    testing::internal::CaptureStderr();  // the memo's echo holds every line of the start-up
    StartUp::ShellFixture::StartUp();
    const std::string echo = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(form->InitDone);
    EXPECT_EQ(Count("DoFormCreateInit.Random"), 1u);  // no re-run was needed
    EXPECT_NE(echo.find(c.memo), std::string::npos);
    EXPECT_TRUE(platform::NullEventsOf(*platform).TimerRunning());
    ticktrace::Install(nullptr);
    form.reset();
    // Steps from this case are dropped so that the next one again expects exactly one Random.
    recorder.steps.clear();
    form = std::make_unique<TForm1>(*platform);
    ticktrace::Install(&recorder);
  }
}

TEST_F(StartUp, ReadSetupIniStringGivesEmptyForAnythingMissing) {
  StartUp::ShellFixture::StartUp();
  folder.WriteFile("Setup.ini", "[System]\r\nLightAddress=127.0.0.1\r\n");
  // File name, section and key are all given in a different case from the file on disk, and the
  // value is still found. The lines below miss the key, the section and the file in turn.
  EXPECT_EQ(form->ReadSetupIniString("setup.INI", "system", "lightaddress"), "127.0.0.1");
  EXPECT_EQ(form->ReadSetupIniString("Setup.ini", "System", "Other"), "");
  EXPECT_EQ(form->ReadSetupIniString("Setup.ini", "Nothing", "LightAddress"), "");
  EXPECT_EQ(form->ReadSetupIniString("Missing.ini", "System", "LightAddress"), "");
}

TEST_F(StartUp, CloseInTheWorldAsksAndNoKeepsTheClientRunning) {
  StartUp::ShellFixture::StartUp();
  FCtrl->InWorld = 1;
  auto& dialogs = platform::NullDialogsOf(*platform);
  // Start-up has already shown messages of its own, so the list is emptied to let the single close
  // question be counted.
  dialogs.shown.clear();  // the empty program folder's table messages
  dialogs.answer = false;
  form->Close();
  EXPECT_FALSE(form->Closed());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0], "\xBD\x54\xA9\x77\xB5\xB2\xA7\xF4\xB9\x43\xC0\xB8?");  // 確定結束遊戲?
  // With a yes, the same call closes the form and also releases FCtrl, whereas the earlier no left
  // the form open.
  dialogs.answer = true;
  form->Close();
  EXPECT_TRUE(form->Closed());
  EXPECT_EQ(FCtrl, nullptr);
}

// RunProgram turns the second failure into a dialog holding the exception's text and a non-zero
// status, instead of letting the exception out.
TEST(ProgramEntry, AStartUpThatFailsTwiceShowsOneMessageAndEndsWithAFailureStatus) {
  testsupport::TempFolder folder;
  auto platform = platform::CreateNullPlatform(folder.Path());
  struct FailAlways : ticktrace::Recorder {
    void Step(const char* name) override {
      if (std::string(name) == "DoFormCreateInit.Tables") throw std::runtime_error("tables damaged");
    }
  } fail;
  ticktrace::Install(&fail);
  const int status = RunProgram(*platform);
  // The recorder is a local object, so it is uninstalled before it goes out of scope.
  ticktrace::Install(nullptr);
  EXPECT_NE(status, 0);
  const auto& shown = platform::NullDialogsOf(*platform).shown;
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("tables damaged"), std::string::npos);
  EXPECT_EQ(FCtrl, nullptr);
}

TEST(ProgramEntry, ACloseRequestEndsTheMessageLoopWithStatusZero) {
  testsupport::TempFolder folder;
  auto platform = platform::CreateNullPlatform(folder.Path());
  // The request is placed before the program runs, so it is already waiting when the message loop
  // begins. The client is not in the world then, and the loop ends with the globals released and
  // the timer stopped.
  platform::NullEventsOf(*platform).RequestClose();
  EXPECT_EQ(RunProgram(*platform), 0);
  EXPECT_EQ(FCtrl, nullptr);
  EXPECT_EQ(Se_UIHandler, nullptr);
  EXPECT_FALSE(platform::NullEventsOf(*platform).TimerRunning());
}

}  // namespace
