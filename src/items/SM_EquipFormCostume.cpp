// The equipment window's costume tab (67/1..67/4), its display switches and the quick swap.
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "items/EquipFormSeams.h"
#include "items/EquipManage.h"
#include "items/ItemSeams.h"
#include "items/ItemTalk.h"
#include "items/MS_PersonTrashCan.h"
#include "items/SM_EquipForm.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "tables/FItem.h"
#include "tables/FSceneSet.h"

namespace tk = item_talk;
using item_seams::TUseFact;

namespace {

// Only the values 1 and 2 at this offset restrict a costume in WearCostume; any other value fits
// every player.
constexpr size_t kSexByte = 106;
constexpr uint8_t kNoDropFlag = 0x01, kNoDropScene = 0x01;

// States 0 and 4 both count as being outside a fight.
bool Fighting() {
  const int64_t f = item_seams::Fact(TUseFact::FightState);
  return f != 0 && f != 4;
}

// Joins the first two bytes of the costume record, low byte first, so 0x34, 0x12 gives 0x1234. A
// missing player or a slot outside 1..kCostumes gives 0, the same answer as an empty slot.
uint16_t CostumeItem(int Slot) {
  if (!Player || Slot < 1 || Slot > TSM_EquipForm::kCostumes) return 0;
  const auto& c = Player->Costumes[size_t(Slot)];
  return uint16_t(c[0] | c[1] << 8);
}

}  // namespace

// The player's own fighter must hold the turn (it is then spent); outside a fight anything goes.
bool TSM_EquipForm::FightTurnAllows() const {
  if (!Fighting()) return true;
  // During a fight a missing hook refuses the action.
  return item_seams::OwnerHooks.TakeFightTurn && item_seams::OwnerHooks.TakeFightTurn(0);
}

bool TSM_EquipForm::OwnFighterTurnAllows() const {
  return TEquipManage::OwnFighterTurnAllows();
}

// Stages the slots in the connection state and sends 67/Sub: 1 wears, 2 takes off, 4 discards.
// CostumeSlot and CostumeCarried must be set before the call.
void TSM_EquipForm::SendCostume(uint8_t Sub) {
  if (Player) Player->StatSnapshot = Player->EquipEffects;
  if (!FConnect) return;
  TItemStage& s = FConnect->State.Item;
  // Only wearing and taking off involve a carried slot; for any other Sub the staged value stays
  // as it was.
  s.CostumeSlot = Sub == 1 || Sub == 2 ? CostumeCarried : s.CostumeSlot;
  s.CostumeSet = CostumeSlot;
  FConnect->SedMsg(67, Sub);
}

void TSM_EquipForm::WearCostume(int Slot) {
  const TThing* t = ThingManage ? ThingManage->Carried(Slot) : nullptr;
  if (!t || t->ItemId() == 0 || !Player || !FItem || FItem->RecordIndex(t->ItemId()) == 0) return;
  if (!FightTurnAllows()) return;
  const uint8_t sex = FItem->Records.Byte(FItem->RecordIndex(t->ItemId()), kSexByte);
  const int64_t own = item_seams::Fact(TUseFact::SexValue);
  if ((sex == 1 || sex == 2) && sex != own) {
    // Indexed by the player's own value, not the item's: a player with 2 trying an item with 1
    // gets entry 2. Values outside 0..2 fall back to entry 0.
    static constexpr const char* kRefusals[3] = {"變身中,該裝備暫無法裝備", "只限女生使用", "只限男生使用"};
    return tk::Box(kRefusals[own >= 0 && own <= 2 ? own : 0], 1500);
  }
  CostumeCarried = uint8_t(Slot);
  SendCostume(1);
}

// The target carried slot must exist and be empty. These checks come before FightTurnAllows
// because that call can spend the turn.
void TSM_EquipForm::TakeOffCostume(int Costume, int CarriedSlot) {
  const TThing* t = ThingManage ? ThingManage->Carried(CarriedSlot) : nullptr;
  if (CostumeItem(Costume) == 0 || !t || t->ItemId() != 0) return;
  if (!FightTurnAllows()) return;
  CostumeSlot = uint8_t(Costume);
  CostumeCarried = uint8_t(CarriedSlot);
  SendCostume(2);
}

// With bit 0 of CostumeFlags set the switch works even when nothing is worn; the message appears
// only when the bit is clear and all costume slots are empty.
void TSM_EquipForm::CostumeButtonClick() {
  if (!Player) return;
  bool any = false;
  for (int s = 1; s <= kCostumes; ++s) any |= CostumeItem(s) != 0;
  if (!(Player->CostumeFlags & 1) && !any) return tk::Box("您沒有穿著時裝喔！", 2000);
  if (!OwnFighterTurnAllows()) return;
  ToggleCostumeDisplay();
}

void TSM_EquipForm::ToggleCostumeDisplay() {
  if (!Player || !FConnect) return;
  // Flips bit 0 and keeps the rest, so 5 becomes 4. Only the request carries the new value; the
  // player's own flags are not changed here.
  FConnect->State.Item.CostumeDisplay = uint8_t(Player->CostumeFlags ^ 1);
  Player->StatSnapshot = Player->EquipEffects;
  FConnect->SedMsg(67, 3);
}

void TSM_EquipForm::CostumeToggleClick(int Bit) {
  // Bit 0 is refused because ToggleCostumeDisplay handles it. For Bit 2, flags 1 become 1 ^ 4 = 5.
  if (!Player || !FConnect || Bit < 1 || Bit > kCostumes || !FightTurnAllows()) return;
  FConnect->State.Item.CostumeDisplay = uint8_t(Player->CostumeFlags ^ (1u << Bit));
  Player->StatSnapshot = Player->EquipEffects;
  FConnect->SedMsg(67, 3);
}

void TSM_EquipForm::DiscardCostume(int Slot) {
  if (!Player) return;
  if (FSceneSet && FSceneSet->HasUseFlags(Player->SceneNumber, kNoDropScene))
    return tk::Notice("該場景禁止丟棄");
  const uint16_t id = CostumeItem(Slot);
  if (id == 0 || Fighting()) return;
  CostumeSlot = uint8_t(Slot);
  // The slot is held in the member while the question is open, since the confirm handlers read it
  // from there; cancelling clears it.
  const auto forget = [this] { CostumeSlot = 0; };
  const uint8_t bind = Player->Costumes[size_t(Slot)][thing_data::kBindKind];
  // A bound costume or one flagged against dropping never falls to the ground: it goes to the
  // trash can or is destroyed.
  const bool keep = bind != 0 || (FItem && FItem->HasRestrictFlags(id, kNoDropFlag));
  if (!keep) {
    return tk::Confirm(
        tk::Format("%s丟棄後將掉落在地面上,確定丟棄?", tk::ItemName(id)), [this] { SendCostume(4); }, forget);
  }
  item_seams::Open(item_seams::TUseWindow::OnlineTipOnce, 1);
  if (purse_seams::Ask(purse_seams::SwitchHooks.TrashCanOn, false)) {
    return tk::Confirm(
        tk::Format("%s丟棄後將被丟到垃圾桶中，確定丟棄?", tk::ItemName(id)),
        [this] {
          // This path does not go through SendCostume, so it takes the stat snapshot itself.
          if (Player) Player->StatSnapshot = Player->EquipEffects;
          if (MS_PersonTrashCan) MS_PersonTrashCan->DiscardCostume(CostumeSlot);
        },
        forget);
  }
  tk::Confirm(
      tk::B5Text("此物品丟棄後將被消滅，確定丟棄?"), [this] { SendCostume(4); }, forget);
}

void TSM_EquipForm::QuickSwap() {
  if (Tab != TabEquip || !EquipManage) return;
  EquipManage->QuickSwap();
}
