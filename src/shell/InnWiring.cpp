/*
 * Connects the inn's general storage to the protocol and to the code that asks about it. Named
 * routes pass the inn messages to INNManage, which keeps the stored generals, while event hooks
 * show INNFNpcForm and pass its chosen general on to the status window. Prompt and player hooks
 * ask the manager whether a place is free, whether a general is stored, or tell it to forget them
 * all. The lambdas look up the global pointers on each call, so building and wiring may happen in
 * either order.
 */
#include "shell/InnWiring.h"

#include "characters/PlayerSeams.h"
#include "characters/PromptSeams.h"
#include "hud/Se_StatusInfoForm.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "skills/INNFNpcForm.h"
#include "skills/INNManage.h"
#include "widgets/WindowKinds.h"

namespace {

// A message that arrives while there is no inn manager is dropped. Place and general numbers come
// ready parsed in call.Values by position; the Rev handlers get the raw text and parse it
// themselves.
void WireRoutes(TDispatcher& Routes) {
  Routes.Register("TINNManage.StoreGeneral", [](const TRouteCall& call) {
    if (INNManage) INNManage->StoreGeneral(int32_t(call.Values[0]), int32_t(call.Values[1]), int32_t(call.Values[2]));
  });
  Routes.Register("TINNManage.ClearPlace", [](const TRouteCall& call) {
    if (INNManage) INNManage->ClearPlace(int32_t(call.Values[0]), int32_t(call.Values[1]));
  });
  Routes.Register("TINNManage.RestoreGeneral", [](const TRouteCall& call) {
    if (INNManage)
      INNManage->RestoreGeneral(int32_t(call.Values[0]), int32_t(call.Values[1]), int32_t(call.Values[2]));
  });
  Routes.Register("TINNManage.RevInitINNFNpc", [](const TRouteCall& call) {
    if (INNManage) INNManage->RevInitINNFNpc(call.Text);
  });
  Routes.Register("inline 31/11", [](const TRouteCall& call) {
    if (INNManage) INNManage->RevPendingSwap(call.Text);
  });
  Routes.Register("TINNManage.UpdateVitality", [](const TRouteCall& call) {
    if (INNManage) INNManage->UpdateVitality(call.Text);
  });
  Routes.Register("TINNManage.AddCapacity", [](const TRouteCall& call) {
    if (INNManage) INNManage->AddCapacity(call.Text);
  });
  Routes.Register("TINNManage.RevInnFull", [](const TRouteCall& call) {
    if (INNManage) INNManage->RevInnFull(call.Text);
  });
  Routes.Register("TINNManage.RevSavePoint", [](const TRouteCall& call) {
    if (INNManage) INNManage->RevSavePoint(call.Text);
  });
}

}  // namespace

TSe_Component* BuildInnFNpcForm(TForm1&) {
  if (!INNFNpcForm) INNFNpcForm = std::make_unique<TINNFNpcForm>();
  // The kind is registered as a lookup and not as a stored pointer, so it yields null once the
  // window has been freed. The returned pointer is borrowed; INNFNpcForm keeps ownership.
  WindowKinds().Register("TINNFNpcForm", [] { return static_cast<TSe_GrBasic*>(INNFNpcForm.get()); });
  return INNFNpcForm.get();
}

void WireInnStorage(TFConnect& Connect) {
  if (!INNManage) INNManage = std::make_unique<TINNManage>();
  WireRoutes(Connect.Routes());
  auto& w = event_seams::Windows;
  w.ShowInnGenerals = [] {
    if (INNFNpcForm) INNFNpcForm->Show();
  };
  // The status window follows the general chosen in the inn window while it shows one.
  w.ShowInnGeneralInStatus = [] {
    if (INNFNpcForm && INNFNpcForm->SelectedTeam != 0 && Se_StatusInfoForm)
      Se_StatusInfoForm->ShowInnGeneral(INNFNpcForm->SelectedTeam);
  };
  player_seams::LifeHooks.InnDropGenerals = [] {
    if (INNManage) INNManage->Clear();
  };
  auto& prompts = character_seams::PromptHooks;
  prompts.InnHasFreeRow = [] { return INNManage && INNManage->FindFreePlace(0) != 0; };
  // The range test must come before the cut to 16 bits: without it 65537 would become 1 and could
  // match a different general.
  prompts.InnStoresGeneral = [](int32_t npc) {
    return INNManage && npc > 0 && npc <= 0xFFFF && INNManage->FindStoredGeneral(uint16_t(npc)) != 0;
  };
}

// The window kind is withdrawn first, so no lookup by kind can reach the window while it is being
// destroyed.
void FreeInnStorage() {
  WindowKinds().Unregister("TINNFNpcForm");
  INNFNpcForm.reset();
  INNManage.reset();
}
