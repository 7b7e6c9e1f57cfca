/*
 * Connects the repeated bag opener to the item data, the bag window and the server. A right click
 * in the bag hands a slot to OfferItem, the UseSlot hook passes a use on to the equipment window,
 * and the 23/15 message comes back through ItemUsed. The opener reaches items, tables and the
 * player only through the hooks, which answer 0 or false while the object behind them is absent.
 */
#include "shell/BlissBagContinueWiring.h"

#include <memory>

#include "characters/Player.h"
#include "hud/Se_PopInfoForm.h"
#include "items/EquipFormSeams.h"
#include "items/SM_EquipForm.h"
#include "items/Thing.h"
#include "items/ThingManage.h"
#include "missions/ZW_BlissBagContinue.h"
#include "net/Dispatcher.h"
#include "net/FConnect.h"
#include "shell/Ogg.h"
#include "shell/ResetToLogin.h"
#include "tables/FBlissBag.h"
#include "tables/FItem.h"
#include "widgets/ItemHooks.h"
#include "widgets/WindowKinds.h"

namespace {

void WireHooks() {
  BlissBagHooks.CarriedItem = [](int slot) {
    const TThing* t = ThingManage ? ThingManage->Carried(slot) : nullptr;
    // An empty slot and a thing whose count is 0 look the same to the opener: both give item 0.
    return t && t->Count() != 0 ? t->ItemId() : uint16_t{0};
  };
  BlissBagHooks.CountItem = [](uint16_t id) { return ThingManage ? ThingManage->CountItem(id) : 0; };
  BlissBagHooks.FindItemSlot = [](uint16_t id) {
    return ThingManage ? ThingManage->FindItemSlot(id, false, 0) : 0;
  };
  BlissBagHooks.FreeSlots = [] { return ThingManage ? ThingManage->FreeSlotCount() : 0; };
  // Record index 0 means the table has no such item, so an unknown id is not a bliss bag.
  BlissBagHooks.IsBlissBag = [](uint16_t id) { return FBlissBag && FBlissBag->RecordIndex(id) != 0; };
  BlissBagHooks.NeedSlots = [](uint16_t id) { return FBlissBag ? int{FBlissBag->GetNeedSlots(id)} : 0; };
  // The three outputs are written only when the result is true; on false the caller's variables
  // keep their old values and must not be read as kinds.
  BlissBagHooks.Kinds = [](uint16_t id, uint8_t& cls, uint8_t& sub, uint8_t& type) {
    if (!FItem || FItem->RecordIndex(id) == 0) return false;
    cls = FItem->ItemClass(id);
    sub = FItem->ItemSubClass(id);
    type = FItem->UseType(id);
    return true;
  };
  BlissBagHooks.InFight = [] { return Player && Player->InFight != 0; };
  BlissBagHooks.UseSlot = [](int slot) {
    // Uses the item through the same handler as a double click on the carried slot, so both ways
    // follow one path.
    if (SM_EquipForm) SM_EquipForm->CarriedDblClick(slot);
  };
}

}  // namespace

void WireBlissBagContinue(TFConnect& Connect) {
  WireHooks();
  HandleResetStep(TResetStep::ResetLateWindows, "TZW_BlissBagContinue", [] {
    // Only a visible window is hidden, so the reset does not run the hide handling for one that is
    // already closed.
    if (ZW_BlissBagContinue && ZW_BlissBagContinue->Visible) ZW_BlissBagContinue->Hide();
  });
  Connect.Routes().Register("inline 23/15", [](const TRouteCall&) {
    // The sound depends only on Ogg, so it plays for this message even when the opener has not
    // been built.
    if (Ogg) Ogg->PlayEffect("sound\\WA0014.ogg");
    if (ZW_BlissBagContinue) ZW_BlissBagContinue->ItemUsed();
  });
  equip_form_seams::WindowHooks.BlissBagRightClick = [](int slot) {
    if (ZW_BlissBagContinue) ZW_BlissBagContinue->OfferItem(slot);
  };
  // The lucky-bag list opened by the same right click comes up over the opener: it goes on top again.
  ItemHooks.RaiseBagContinue = [] {
    if (ZW_BlissBagContinue && ZW_BlissBagContinue->Visible) ZW_BlissBagContinue->Show();
  };
  PopInfoHooks.OpensRepeatedly = [](uint16_t id) {
    // Without the opener window the answer is false for every item.
    return ZW_BlissBagContinue && ZW_BlissBagContinue->IsOpenable(id);
  };
}

TSe_Component* BuildBlissBagContinue(TForm1&) {
  if (!ZW_BlissBagContinue) ZW_BlissBagContinue = std::make_unique<TZW_BlissBagContinue>();
  // The player closes it with the scene's windows; its hide ends a running opening.
  WindowKinds().Register("TZW_BlissBagContinue",
                         [] { return static_cast<TSe_GrBasic*>(ZW_BlissBagContinue.get()); });
  return ZW_BlissBagContinue.get();
}

void FreeBlissBagContinue() {
  // The registry entry goes first, since its getter reads the pointer that is reset next.
  WindowKinds().Unregister("TZW_BlissBagContinue");
  ZW_BlissBagContinue.reset();
}
