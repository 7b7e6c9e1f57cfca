/*
 * Queues picture paths under one mutex until a reader takes them all.
 */
#include "render/DamagedPictures.h"

#include <mutex>
#include <unordered_set>
#include <utility>

namespace {

std::mutex g_mutex;
std::unordered_set<std::string> g_noted;
std::vector<std::string> g_pending;

}  // namespace

void NoteDamagedPicture(const std::string& WindowsPath) {
  std::lock_guard lock(g_mutex);
  if (g_noted.insert(WindowsPath).second) g_pending.push_back(WindowsPath);
}

std::vector<std::string> TakeDamagedPictures() {
  std::lock_guard lock(g_mutex);
  // g_noted keeps its paths, so one already taken never queues again.
  return std::exchange(g_pending, {});
}
