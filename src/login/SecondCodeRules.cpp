/*
 * Checks the two entries of the secondary code, words the notice for a refusal, and maps the
 * dialog's mode to the sub-code it sends.
 */
#include "login/SecondCodeRules.h"

#include "runtime/Big5Text.h"

namespace secondcode {

Check CheckSecondCode(const std::string& first, const std::string& second) {
  // Empty fields are handled before the comparison, so a half-filled form moves the focus instead
  // of reporting a difference.
  if (first.empty()) return {Check::Kind::FocusField, 0};
  if (second.empty()) return {Check::Kind::FocusField, 1};
  if (first != second) return {Check::Kind::Differ, 0};
  if (first.size() < kMinLength || first.size() > kMaxLength) return {Check::Kind::TooShort, 0};
  return {};
}

std::string CheckNotice(const Check& check) {
  switch (check.What) {
    case Check::Kind::Differ:
      return B5("兩組暗碼不相同");
    case Check::Kind::TooShort:
      return B5("輸入少於四個字");
    // An accepted check and a focus move have no notice.
    default:
      return {};
  }
}

std::optional<uint8_t> SubCodeForMode(uint8_t mode) {
  switch (mode) {
    case 0:
      return 3;
    case 1:
      return 4;
    case 2:
      return 7;
    default:
      return std::nullopt;
  }
}

}  // namespace secondcode
