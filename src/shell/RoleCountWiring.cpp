/*
 * Supplies role-counter bonuses to the stat calculator and sends recalculation requests to the
 * attribute window's static methods, which work whether or not that window has been built.
 */
#include "shell/RoleCountWiring.h"

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "hud/RoleCountAttrUI.h"
#include "tables/CalcCharacter.h"

namespace {

// The player's general the calculator is totalling: its bonus table is the general's own.
const TFollowNpc* GeneralOf(const TCalcCharacter& Character) {
  for (int slot = 1; Player && slot <= 4; ++slot) {
    const TFollowNpc* g = Player->General(slot);
    // Compares addresses, not contents: the calculator must refer to the general's own table, as
    // two generals may hold equal values.
    if (g && &g->BonusBlock() == &Character.BonusTable()) return g;
  }
  return nullptr;
}

}  // namespace

void WireRoleCountSummary() {
  calc_seams::RoleCountAttrBonuses = [](const TCalcCharacter& character, TEffectTable& table) {
    if (character.Kind() == 1) {
      TRoleCountAttrUI::FillRoleCounterBonus(1, table);
    } else if (const TFollowNpc* g = GeneralOf(character)) {
      TRoleCountAttrUI::FillGeneralRoleCounterBonus(*g, table);
    } else {
      // A character that is neither the player nor one of the four generals gets zeros, so no old
      // values stay in the caller's table.
      table.fill(0);
    }
  };
  purse_seams::AchievementHooks.RoleCountAttr = [](bool ofPlayer, bool ofGeneral) {
    TRoleCountAttrUI::RecalcStats(ofPlayer, ofGeneral);
  };
}

TSe_Component* BuildRoleCountAttrUI(TForm1&) {
  if (!RoleCountAttrUI) RoleCountAttrUI = std::make_unique<TRoleCountAttrUI>();
  // Runs on a repeated call as well, so the window is hidden after every build.
  RoleCountAttrUI->Hide();
  return RoleCountAttrUI.get();
}

void FreeRoleCountForms() {
  RoleCountAttrUI.reset();
}
