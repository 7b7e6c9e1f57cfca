#pragma once
#include <cstdint>

#include "net/CatalogueTypes.h"

struct TSendState;

// The game requests of the world, fights, items and trade, chat, armies and missions: finds the
// builder of a family and lets it make the payloads.
class TMessageCatalogue {
 public:
  // False when no builder here knows the family.
  static bool Build(TSendState& state, const TPreparedArgs& args, uint8_t family, uint8_t subCode,
                    TBuildResult& out);
};
