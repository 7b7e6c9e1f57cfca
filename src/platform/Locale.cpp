/*
 * Takes the locale name from an override or else the environment, and holds the typed-text flag;
 * both settings are globals without a lock.
 */
#include "platform/Locale.h"

#include <cstdlib>

namespace platform {

namespace {
std::optional<std::string> overrideName;
bool typedInSystemCodePage = false;
}  // namespace

std::string LocaleName() {
  if (overrideName) return *overrideName;
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(var);
    // A variable set to an empty string counts as unset, so the next one is tried.
    if (value && *value) return value;
  }
  return {};
}

void OverrideLocaleName(std::optional<std::string> name) {
  overrideName = std::move(name);
}

// Compares the prefix only, so "zh_CN.UTF-8" matches too.
bool IsSimplifiedChineseLocaleName(std::string_view name) {
  return name.starts_with("zh_CN") || name.starts_with("zh_SG");
}

bool TypedTextInSystemCodePage() {
  return typedInSystemCodePage;
}

void SetTypedTextInSystemCodePage(bool value) {
  typedInSystemCodePage = value;
}

}  // namespace platform
