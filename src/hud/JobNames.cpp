/*
 * Looks the job up in a fixed table after a range check and returns the text through B5.
 */
#include "hud/JobNames.h"

#include "runtime/Big5Text.h"

const std::string& JobName(int32_t Job) {
  static constexpr const char* kNames[] = {"百姓", "猛將", "豪傑", "鬼謀", "醫者"};
  return B5(Job >= 0 && Job <= 4 ? kNames[Job] : "?????");
}
