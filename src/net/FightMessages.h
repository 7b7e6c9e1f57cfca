#pragma once
#include <cstdint>

#include "net/CatalogueTypes.h"

struct TSendState;

// Fight, general and skill requests (families 11, 15, 19, 28, 31, 42, 44, 48, 50, 65, 91).
class TFightMessages {
 public:
  // False when the family is not one of these; else out holds what the request makes (maybe nothing).
  static bool Build(TSendState& state, const TPreparedArgs& args, uint8_t family, uint8_t subCode,
                    TBuildResult& out);

 private:
  static void Fight(const TSendState& state, uint8_t subCode, TBuildResult& out);
  static void Generals(const TSendState& state, uint8_t subCode, TBuildResult& out);
  static void Skills(const TSendState& state, uint8_t family, uint8_t subCode, TBuildResult& out);
  static void Command(const TSendState& state, uint8_t subCode, TBuildResult& out);
};
