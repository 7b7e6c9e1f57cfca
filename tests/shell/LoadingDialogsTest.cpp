// The loading thread's message boxes: each is shown by the main thread, in order, the answer goes
// back, and nothing waits once the program closes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/ClientGlobals.h"
#include "shell/Form1.h"
#include "shell/LoadingDialogs.h"
#include "support/ShellFixture.h"

namespace {

class Recorded final : public platform::Dialogs {
 public:
  void ShowMessage(const std::string& text, const std::string&) override {
    EXPECT_EQ(std::this_thread::get_id(), main);
    shown.push_back(text);
  }
  bool AskYesNo(const std::string& text, const std::string&) override {
    EXPECT_EQ(std::this_thread::get_id(), main);
    shown.push_back(text + "?");
    return false;
  }
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::string> shown;
};

// The main thread's ticks until the loader is done; false when it never is.
bool TickUntil(TLoadingDialogs& boxes, const std::atomic<bool>& done) {
  const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done && std::chrono::steady_clock::now() < cap) {
    boxes.ShowPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done;
}

TEST(LoadingDialogs, TheLoadingThreadsBoxesAreShownByTheMainThreadInTurnAndLoadingGoesOn) {
  Recorded shown;
  TLoadingDialogs boxes(&shown);
  std::atomic<bool> done{false};
  bool answer = true;
  std::thread loader([&] {
    boxes.ShowMessage("first", "c");
    boxes.ShowMessage("second", "c");
    answer = boxes.AskYesNo("go on", "c");
    done = true;
  });
  ASSERT_TRUE(TickUntil(boxes, done));
  loader.join();
  EXPECT_EQ(shown.shown, (std::vector<std::string>{"first", "second", "go on?"}));
  EXPECT_FALSE(answer);
  boxes.ShowMessage("main", "c");  // the main thread's own box needs no tick
  EXPECT_EQ(shown.shown.back(), "main");
}

TEST(LoadingDialogs, ClosingReleasesAWaitingLoaderAndLaterOnes) {
  Recorded shown;
  TLoadingDialogs boxes(&shown);
  std::atomic<bool> done{false};
  std::thread loader([&] {
    boxes.ShowMessage("never shown", "c");
    boxes.ShowMessage("after closing", "c");
    done = true;
  });
  while (boxes.Pending() == 0) std::this_thread::yield();
  boxes.Release();
  loader.join();
  EXPECT_TRUE(done);
  EXPECT_TRUE(shown.shown.empty());
}

}  // namespace

namespace {

// Records each box with whether the main thread showed it.
class ThreadRecorded final : public platform::Dialogs {
 public:
  void ShowMessage(const std::string& text, const std::string&) override {
    shown.push_back({text, std::this_thread::get_id() == main});
  }
  bool AskYesNo(const std::string& text, const std::string&) override {
    shown.push_back({text, std::this_thread::get_id() == main});
    return true;
  }
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::pair<std::string, bool>> shown;
};

class LoadingBoxes : public testsupport::ShellFixture {};

// The window building loads the stored-value table on the loading thread: its box is shown by the
// main thread, where the player can dismiss it, and loading goes on to its end.
TEST_F(LoadingBoxes, ABoxOfTheLoadingThreadIsShownByTheMainThread) {
  form.reset();
  auto boxes = std::make_unique<ThreadRecorded>();
  ThreadRecorded& recorded = *boxes;
  platform->dialogs = std::move(boxes);
  form = std::make_unique<TForm1>(*platform);
  StartUp();
  EXPECT_FALSE(LoadingActive.load());
  bool storeValueShown = false;
  for (const auto& [text, onMain] : recorded.shown) {
    EXPECT_TRUE(onMain) << text;
    storeValueShown |= text.find("StoreValue_C") != std::string::npos;
  }
  EXPECT_TRUE(storeValueShown);
}

}  // namespace
