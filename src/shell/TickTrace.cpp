/*
 * Keeps one unowned recorder pointer in an atomic; installing null makes Step do nothing.
 */
#include "shell/TickTrace.h"

#include <atomic>

namespace ticktrace {

namespace {
std::atomic<Recorder*> g_recorder{nullptr};
}

void Install(Recorder* recorder) {
  g_recorder = recorder;
}
Recorder* Installed() {
  return g_recorder.load(std::memory_order_relaxed);
}

}  // namespace ticktrace
