/*
 * Owns the life of the fitting room window and connects it to server messages, item records, the
 * equipment window and the fighting general's facts. Drags from the equipment window arrive as a
 * pair of kinds and slots and end in Move, which picks the matching method of the room. Handlers
 * that need the window test its pointer first.
 */
#include "shell/WardrobeWiring.h"

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "items/CL_FittingRoom.h"
#include "items/CL_Register.h"
#include "items/EquipFormSeams.h"
#include "items/ItemSeams.h"
#include "items/ThingData.h"
#include "net/FConnect.h"
#include "widgets/WindowKinds.h"

namespace {

constexpr uint8_t kCarried = 1, kCabinet = 24, kSet = 25;

// Needs an existing fitting room; the FittingRoomMove hook checks that before calling. To counts
// only for drags out of the set, as the other methods take just the source slot. A pair not
// listed, such as cabinet to cabinet, only refreshes the icons.
void Move(uint8_t FromKind, int From, uint8_t ToKind, int To) {
  TCL_FittingRoom& room = *CL_FittingRoom;
  if (FromKind == kCabinet && ToKind == kSet) room.DropCabinetOnSet(From);
  if (FromKind == kSet && ToKind == kCabinet) room.DropSetOnCabinet(From, To);
  if (FromKind == kCarried && ToKind == kSet) room.DropBagOnSet(From);
  if (FromKind == kSet && ToKind == kCarried) room.DropSetOnBag(From, To);
  if (FromKind == kCarried && ToKind == kCabinet) room.StoreDroppedItem(From);
  if (FromKind == kCabinet && ToKind == kCarried) room.TakeOutDroppedItem(From);
  room.RefreshIcons();
}

}  // namespace

TSe_Component* BuildFittingRoom(TForm1&) {
  if (!CL_FittingRoom) CL_FittingRoom = std::make_unique<TCL_FittingRoom>();
  WindowKinds().Register("TCL_FittingRoom", [] { return static_cast<TSe_GrBasic*>(CL_FittingRoom.get()); });
  return CL_FittingRoom.get();
}

void FreeFittingRoom() {
  WindowKinds().Unregister("TCL_FittingRoom");
  CL_FittingRoom.reset();
}

void WireWardrobe(TFConnect& Connect) {
  Connect.Routes().Register("TCL_FittingRoom.RevMsg", [](const TRouteCall& call) {
    // Collection state goes to a static method, so it is taken in even while the window does not
    // exist; other texts are dropped then.
    if (TCL_FittingRoom::IsCollectionState(call.Text))
      TCL_FittingRoom::RevCollectionState(call.Text);
    else if (CL_FittingRoom)
      CL_FittingRoom->RevMsg(call.Text);
  });
  // Places 7 (a consigned item) and 9..11 (the wardrobe) of 23/123 and 23/146.
  item_seams::OwnerHooks.SetOuterRecord = [](uint8_t place, uint8_t a, uint8_t b, uint8_t value, bool flags) {
    if (place != 7) {
      // Every place but 7 ends here. For place 11 the second index is replaced by 0.
      if (CL_FittingRoom) CL_FittingRoom->SetRecordField(place, a, place == 11 ? 0 : b, value, flags);
      return;
    }
    // Slot 0 is refused along with slots past the end, so valid slots run from 1 to size - 1.
    if (!Player || a < 1 || a >= Player->EscortItems.size()) return;
    Player->EscortItems[a][flags ? thing_data::kThingFlags : thing_data::kBindKind] = value;
    if (CL_Register) CL_Register->RefreshReceived();
  };
  // The fighting general shares the player's applied collection effects and buff block.
  character_seams::GeneralHooks.Owner = [] {
    character_seams::General::OwnerFacts f;
    f.CollectionsOn = purse_seams::Ask(purse_seams::SwitchHooks.CollectionsOn, false);
    // Without a player only the collections switch is filled in; the other facts keep their
    // defaults.
    if (!Player) return f;
    f.CollectionEffectId = Player->CollectionEffectId;
    f.CompletedCollections = Player->CompletedCollectionCount();
    f.CollectedStyleId = Player->CollectedStyleId;
    f.CollectedItems = Player->CollectedItemCount();
    // Points into the player object instead of copying, so it must not be kept beyond the player's
    // life.
    f.BuffBlock = &Player->BuffEffects;
    return f;
  };
  auto& hooks = equip_form_seams::WindowHooks;
  hooks.ToggleFittingRoom = [] {
    if (!CL_FittingRoom) return;
    if (CL_FittingRoom->Visible)
      CL_FittingRoom->Hide();
    else
      CL_FittingRoom->Show();
  };
  hooks.FittingRoomMove = [](uint8_t fromKind, int from, uint8_t toKind, int to) {
    if (CL_FittingRoom) Move(fromKind, from, toKind, to);
  };
}
