#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// A typed number as the tools read it: optional blanks around an optional sign and decimal digits
// within 32 bits. Anything else is no number, and the command that needed it is not sent.
std::optional<int32_t> TypedNumber(std::string_view Text);
