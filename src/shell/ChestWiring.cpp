/*
 * Creates the online-time chest window once, routes its reward list and lets the player's counters
 * refresh it; both callbacks do nothing while the window is missing.
 */
#include "shell/ChestWiring.h"

#include "characters/NoticeSeams.h"
#include "items/MS_OnlineTreasureForm.h"
#include "net/FConnect.h"

TSe_Component* BuildOnlineTreasureForm(TForm1&) {
  if (!MS_OnlineTreasureForm) MS_OnlineTreasureForm = std::make_unique<TMS_OnlineTreasureForm>();
  // The value passed in is ignored; SyncCounters is called without it.
  character_seams::NoticeHooks.SyncTreasureWindow = [](uint8_t) {
    if (MS_OnlineTreasureForm) MS_OnlineTreasureForm->SyncCounters();
  };
  return MS_OnlineTreasureForm.get();
}

void FreeOnlineTreasureForm() {
  MS_OnlineTreasureForm.reset();
}

void WireChest(TFConnect& Connect) {
  Connect.Routes().Register("TMS_OnlineTreasureForm.RevRewardList", [](const TRouteCall& call) {
    if (MS_OnlineTreasureForm) MS_OnlineTreasureForm->RevRewardList(call.Text);
  });
}
