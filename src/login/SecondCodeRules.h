#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The OK checks of the secondary code dialog and the message each purpose sends.
namespace secondcode {

constexpr size_t kMinLength = 4;
constexpr size_t kMaxLength = 12;

struct Check {
  enum class Kind { Accepted, FocusField, Differ, TooShort } What = Kind::Accepted;
  int Field = 0;  // for FocusField: the first empty field
};

Check CheckSecondCode(const std::string& first, const std::string& second);

// The notice of a refused check; empty when there is none.
std::string CheckNotice(const Check& check);

// 10/3, 10/4 or 10/7 for modes 0, 1 and 2; nothing for any other mode.
std::optional<uint8_t> SubCodeForMode(uint8_t mode);

}  // namespace secondcode
