#include "runtime/Big5Text.h"

#include <mutex>
#include <unordered_map>

#include "platform/AnsiText.h"

namespace {

struct TransparentHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

std::string Utf8ToBig5(std::string_view utf8) {
  return platform::Utf8ToAnsi(utf8);
}

const std::string& B5(std::string_view utf8) {
  // Never destroyed: objects torn down at exit still ask for texts, and keep the references.
  static std::mutex& mutex = *new std::mutex;
  static auto& cache = *new std::unordered_map<std::string, std::string, TransparentHash, std::equal_to<>>;
  std::lock_guard lock(mutex);
  auto it = cache.find(utf8);
  if (it == cache.end()) it = cache.emplace(std::string(utf8), Utf8ToBig5(utf8)).first;
  return it->second;
}
