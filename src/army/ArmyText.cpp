/*
 * Cuts Big5 text between whole characters and turns duty and job codes into Big5 names, with a
 * fallback for unknown codes.
 */
#include "army/ArmyText.h"

#include "runtime/Big5Text.h"

namespace army_text {

std::string CutBig5(std::string_view Text, size_t Max) {
  size_t at = 0;
  while (at < Text.size()) {
    // A byte above 0x80 pairs with its successor, so two double-byte characters cut at Max 3 keep
    // 2 bytes; at the text's end it counts alone.
    const size_t width = uint8_t(Text[at]) > 0x80 && at + 1 < Text.size() ? 2 : 1;
    if (at + width > Max) break;
    at += width;
  }
  return std::string(Text.substr(0, at));
}

const std::string& DutyText(uint8_t Duty, int32_t Contribution) {
  switch (Duty) {
    case 1:
      return B5("軍團長");
    case 2:
      return B5("副軍團長");
    case 3:
      return B5("護軍");
    case 4:
      return B5("參軍");
    case 5:
      return B5("商人");
    case 6:
      if (Contribution > 49999) return B5("監軍");
      if (Contribution > 19999) return B5("兵長");
      return B5("團員");
    default:
      return B5("團員");
  }
}

const std::string& JobName(uint8_t Job) {
  static const char* const kJobs[] = {"百姓", "猛將", "豪傑", "鬼謀", "醫者"};
  return B5(Job <= 4 ? kJobs[Job] : "");
}

}  // namespace army_text
