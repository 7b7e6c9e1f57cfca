#include "login/NameFilter.h"

#include <string>

#include "tables/FNameTaboo.h"
#include "tables/FNpc.h"

namespace {

// The blank and the 32 ASCII punctuation characters.
constexpr std::string_view kRefusedBytes = " ~`!@#$%^&*()+=_-|\\{}[]:;\"'<,>.?/";

}  // namespace

bool HasOnlyNameBytes(std::string_view name) {
  for (size_t i = 0; i < name.size();) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte > 0x80) {  // a Big5 lead byte: its trail byte may be anything
      i += 2;
      continue;
    }
    if (kRefusedBytes.find(static_cast<char>(byte)) != std::string_view::npos) return false;
    ++i;
  }
  return true;
}

bool IsNameAllowed(std::string_view name) {
  if (!HasOnlyNameBytes(name)) return false;
  if (FNpc && FNpc->FindByName(std::string(name)) != 0) return false;
  if (FNameTaboo && FNameTaboo->FindTabooWord(name) != 0) return false;
  return true;
}
