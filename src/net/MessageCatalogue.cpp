#include "net/MessageCatalogue.h"

#include "net/ArmyMessages.h"
#include "net/ChatMessages.h"
#include "net/FightMessages.h"
#include "net/ItemMessages.h"
#include "net/MissionMessages.h"
#include "net/WorldMessages.h"

bool TMessageCatalogue::Build(TSendState& state, const TPreparedArgs& args, uint8_t family, uint8_t subCode,
                              TBuildResult& out) {
  using Builder = bool (*)(TSendState&, const TPreparedArgs&, uint8_t, uint8_t, TBuildResult&);
  static constexpr Builder kBuilders[] = {&TWorldMessages::Build, &TFightMessages::Build,
                                          &TItemMessages::Build,  &TChatMessages::Build,
                                          &TArmyMessages::Build,  &TMissionMessages::Build};
  for (Builder build : kBuilders) {
    if (build(state, args, family, subCode, out)) return true;
  }
  return false;
}
