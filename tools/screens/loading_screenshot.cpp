// Starts the client on a sample program folder through the real window, holds the loading thread
// at three positions of the bar until the window shows them, then grabs the first window of the
// login chain once loading ends. Meant to run under Xvfb (see loading.sh).
// Usage: loading_screenshot <sample folder> <output folder>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <set>
#include <vector>

#include "ScreenHarness.h"
#include "runtime/ClientGlobals.h"
#include "shell/Form1.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;

// The loading thread waits at a chosen step until the main thread has shown and grabbed it.
struct Hold {
  std::mutex mutex;
  std::condition_variable changed;
  int32_t waiting = 0;

  void At(int32_t step) {
    std::unique_lock lock(mutex);
    waiting = step;
    changed.wait_for(lock, std::chrono::seconds(5), [&] { return waiting == 0; });
  }
  int32_t Waiting() {
    std::lock_guard lock(mutex);
    return waiting;
  }
  void Release() {
    {
      std::lock_guard lock(mutex);
      waiting = 0;
    }
    changed.notify_all();
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: loading_screenshot <sample folder> <output folder>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "loading_screenshot", argv[1]);
  if (!platform) return 1;
  const std::string out = std::string(argv[2]) + "/";
  const std::set<int32_t> chosen = {3, 7, 12};
  Hold hold;
  bool ok = true;
  int shot = 0;
  {
    TForm1 form(*platform);
    form.LoadStepReached = [&](int32_t step) {
      if (chosen.count(step)) hold.At(step);
    };
    form.FormCreate();
    while (LoadingActive.load(std::memory_order_acquire)) {
      screens::RunTicks(form, *platform, 20);
      if (const int32_t step = hold.Waiting()) {
        screens::RunTicks(form, *platform, 300);
        std::cout << "loading-" << ++shot << ": the bar at step " << step << " of " << form.LoadStepCount
                  << "\n";
        ok = screens::Save(out + "loading-" + std::to_string(shot) + ".png", x.Grab(kW, kH), kW, kH) && ok;
        hold.Release();
      }
    }
    form.WaitForLoadingThread();
    screens::RunTicks(form, *platform, 1500);
    ok = screens::Save(out + "loading-done.png", x.Grab(kW, kH), kW, kH) && ok;
    form.Close();
  }
  return ok && shot == 3 ? 0 : 1;
}
