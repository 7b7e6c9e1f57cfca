#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Small text helpers of the army code.
namespace army_text {

// The first bytes of a Big5 text that fit into Max bytes, never cutting a double-byte character.
std::string CutBig5(std::string_view Text, size_t Max);
// The text of a duty code as the member list shows it (a 團員 with enough contribution is 兵長 or
// 監軍).
const std::string& DutyText(uint8_t Duty, int32_t Contribution);
// The job name of 0..4, empty for others.
const std::string& JobName(uint8_t Job);

}  // namespace army_text
