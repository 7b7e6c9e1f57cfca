/*
 * Offers a request to the group builders one after another, with the same state and result object,
 * and stops at the first that accepts it. The order of the table therefore decides who serves a
 * family that two builders share.
 */
#include "net/MessageCatalogue.h"

#include "net/ArmyMessages.h"
#include "net/ChatMessages.h"
#include "net/FightMessages.h"
#include "net/GmMessages.h"
#include "net/ItemMessages.h"
#include "net/MissionMessages.h"
#include "net/WorldMessages.h"

bool TMessageCatalogue::Build(TSendState& state, const TPreparedArgs& args, uint8_t family, uint8_t subCode,
                              TBuildResult& out) {
  using Builder = bool (*)(TSendState&, const TPreparedArgs&, uint8_t, uint8_t, TBuildResult&);
  // The GM mail 18/2 goes before the chat's mail of the same family.
  static constexpr Builder kBuilders[] = {&TGmMessages::Build,   &TWorldMessages::Build, &TFightMessages::Build,
                                          &TItemMessages::Build, &TChatMessages::Build,  &TArmyMessages::Build,
                                          &TMissionMessages::Build};
  for (Builder build : kBuilders) {
    // True means the family was recognised, not that a payload exists.
    if (build(state, args, family, subCode, out)) return true;
  }
  return false;
}
