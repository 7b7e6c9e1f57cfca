#pragma once
#include <cstdint>

#include "net/CatalogueTypes.h"

struct TSendState;

// Chat, friends, mail and marriage requests (families 2, 14, 18, 36, 45, 68, 82).
class TChatMessages {
 public:
  // False when the family is not one of these; else out holds what the request makes (maybe nothing).
  static bool Build(TSendState& state, const TPreparedArgs& args, uint8_t family, uint8_t subCode,
                    TBuildResult& out);

 private:
  static void Marriage(const TSendState& state, uint8_t subCode, TBuildResult& out);
  static void ChatRoom(const TSendState& state, uint8_t subCode, TBuildResult& out);
};
