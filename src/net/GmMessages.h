#pragma once
#include <cstdint>

#include "net/CatalogueTypes.h"

struct TSendState;

// The GM command set beyond the requests the GM tools send: the family-16 commands, the GM mail
// 18/2 and the GM broadcasts 199/4 and 199/6. Their fields come from the GM stage.
class TGmMessages {
 public:
  // False for any other request; else out holds the payload, or nothing when a number field does
  // not hold a number.
  static bool Build(TSendState& state, const TPreparedArgs& args, uint8_t family, uint8_t subCode,
                    TBuildResult& out);
};
