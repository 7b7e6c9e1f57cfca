#pragma once
#include <array>
#include <optional>
#include <string>

// The checks of the character password form, in the order the player sees their notices.
// Fields: 0 password, 1 password again, 2 code, 3 code again.
struct TPasswordFault {
  int Field = 0;          // the field that gets the input focus
  const char* Text = "";  // the notice, UTF-8
};

std::optional<TPasswordFault> CheckPasswords(const std::array<std::string, 4>& fields);
