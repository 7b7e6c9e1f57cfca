#include "shell/GeneralWiring.h"

#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "hud/RoleCountAttrUI.h"

namespace cs = character_seams;

void WireGenerals() {
  cs::PlayerHooks.RecalcGeneralBonus = [](TFollowNpc& g, bool noExtras) {
    const uint8_t was = g.BonusNoExtras;
    if (noExtras) g.BonusNoExtras = 1;
    g.RecalcGeneralBonusAttrs();
    g.BonusNoExtras = was;
  };
  // The attribute windows follow when they exist; the hook runs when the active general changes.
  cs::PlayerHooks.GeneralStatsChanged = [](TFollowNpc& g) {
    g.RecalcStats();
    if (RoleCountAttrUI && RoleCountAttrUI->Visible) RoleCountAttrUI->Refresh();
  };
}
