/*
 * Converts UTF-8 to Big5 (code page 950) through iconv, and keeps converted strings in a cache so
 * that repeated requests return the same string.
 */
#include "text/Big5Text.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>
#include <unordered_map>

namespace {

struct TransparentHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

std::string Utf8ToBig5(std::string_view utf8) {
  iconv_t cd = iconv_open("CP950", "UTF-8");
  // Without a converter the text comes back unchanged, still in UTF-8.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char buffer[256];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, outPtr);
    // E2BIG only means the buffer is full; its contents are already appended, so the loop goes on
    // with the rest.
    if (rc != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // An unconvertible or broken sequence: one '?' for the whole UTF-8 character.
    out += '?';
    // Steps over the lead byte and its continuation bytes (10xxxxxx), so a three-byte character
    // such as E2 82 AC costs one '?'.
    size_t skip = 1;
    while (skip < inLeft && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80) ++skip;
    in += skip;
    inLeft -= skip;
  }
  iconv_close(cd);
  return out;
}

// The reference outlives the lock because entries are never erased and a rehash does not move map
// elements.
const std::string& B5(std::string_view utf8) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::string, TransparentHash, std::equal_to<>> cache;
  std::lock_guard lock(mutex);
  auto it = cache.find(utf8);
  if (it == cache.end()) it = cache.emplace(std::string(utf8), Utf8ToBig5(utf8)).first;
  return it->second;
}
