#pragma once
#include <cstdint>

#include "net/CatalogueTypes.h"

struct TSendState;

// Army, city and war-room requests (families 39, 41, 43, 92).
class TArmyMessages {
 public:
  // False when the family is not one of these; else out holds what the request makes (maybe nothing).
  static bool Build(TSendState& state, const TPreparedArgs& args, uint8_t family, uint8_t subCode,
                    TBuildResult& out);

 private:
  static void Army(const TSendState& state, uint8_t subCode, TBuildResult& out);
  static void WarRoom(const TSendState& state, uint8_t subCode, TBuildResult& out);
};
