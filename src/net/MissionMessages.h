#pragma once
#include <cstdint>

#include "net/CatalogueTypes.h"

struct TSendState;

// Mission, activity and mini-game requests (families 24, 57 to 63, 72, 74 to 76, 79 to 81, 85, 88,
// 89, 95, 98).
class TMissionMessages {
 public:
  // False when the family is not one of these; else out holds what the request makes (maybe nothing).
  static bool Build(TSendState& state, const TPreparedArgs& args, uint8_t family, uint8_t subCode,
                    TBuildResult& out);

 private:
  static void Games(const TSendState& state, uint8_t family, uint8_t subCode, TBuildResult& out);
  static void Titles(const TSendState& state, uint8_t subCode, TBuildResult& out);
};
