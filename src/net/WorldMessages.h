#pragma once
#include <cstdint>

#include "net/CatalogueTypes.h"

struct TSendState;

// World, movement, map-event and party requests (families 3, 5, 6, 8, 13, 20, 21, 22, 32, 40, 49, 86).
class TWorldMessages {
 public:
  // False when the family is not one of these; else out holds what the request makes (maybe nothing).
  static bool Build(TSendState& state, const TPreparedArgs& args, uint8_t family, uint8_t subCode,
                    TBuildResult& out);

 private:
  static void Movement(TSendState& state, uint8_t subCode, TBuildResult& out);
  static void MapEvent(TSendState& state, uint8_t subCode, TBuildResult& out);
  static void Party(const TSendState& state, uint8_t subCode, TBuildResult& out);
  static void NpcFigures(const TSendState& state, TBuildResult& out);
};
