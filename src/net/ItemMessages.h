#pragma once
#include <cstdint>

#include "net/CatalogueTypes.h"

struct TSendState;

// Item, trade, shop and mall requests (families 23, 25, 26, 27, 30, 47, 66, 67, 83, 84, 90).
class TItemMessages {
 public:
  // False when the family is not one of these; else out holds what the request makes (maybe nothing).
  static bool Build(TSendState& state, const TPreparedArgs& args, uint8_t family, uint8_t subCode,
                    TBuildResult& out);

 private:
  static void Items(TSendState& state, const TPreparedArgs& args, uint8_t subCode, TBuildResult& out);
  static void Trade(const TSendState& state, const TPreparedArgs& args, uint8_t subCode, TBuildResult& out);
  static void ShopsAndBank(const TSendState& state, uint8_t family, uint8_t subCode, TBuildResult& out);
  static void Wardrobe(const TSendState& state, uint8_t subCode, TBuildResult& out);
  // 23/39: the card and its password, after which the card window's boxes are emptied.
  static void SellCard(TSendState& state, TBuildResult& out);
};
