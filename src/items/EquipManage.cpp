/*
 * Checks equipment changes on the client and asks the server for them; the worn and carried
 * records are not touched here. EquipItem and UnequipItem fill the Eq fields, run their refusals,
 * keep the wearer's effect totals, and call Send, which copies the Eq fields into the connection's
 * item stage ahead of the family 23 message. The Rev handlers change the records when the server
 * answers and compare the kept totals with the new ones, so the totals have to be taken before
 * Send.
 */
#include "items/EquipManage.h"

#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "items/EquipFormSeams.h"
#include "items/ItemSeams.h"
#include "items/ItemTalk.h"
#include "items/Thing.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"

namespace is = item_seams;
namespace ps = purse_seams;
namespace tk = item_talk;
using is::TUseFact;

namespace {

constexpr uint8_t kGatherClass = 38, kGatherSubClass = 37;

// Null for number 0, which the callers use to tell the player from a general.
TFollowNpc* GeneralAt(int Number) {
  return Player && Number >= 1 && Number <= 4 ? Player->General(Number) : nullptr;
}

bool Refuse(const char* Notice) {
  tk::Notice(Notice);
  return false;
}

bool RefuseBox(const char* Text) {
  tk::Box(Text, 1500);
  return false;
}

}  // namespace

// Jobs 1 to 4 become 1, 2, 4 and 8. Any other job has no bit, and no bit passes every mask in
// JobFits, so kind 1 tests for job 0 separately.
int TEquipManage::JobBit(int Job) {
  switch (Job) {
    case 1:
      return 1;
    case 2:
      return 2;
    case 3:
      return 4;
    case 4:
      return 8;
    default:
      return 0;
  }
}

// The item's job kind picks the rule, and the mask narrows it only for kinds 1 and 2. Mask 5 of
// kind 1 admits jobs 1 and 3 (bits 1 and 4) and refuses job 2, as 2 & 5 is 0.
bool TEquipManage::JobFits(uint16_t ItemId, int Job) const {
  const uint16_t mask = FItem->JobMask(ItemId);
  const auto maskFits = [&] { return (JobBit(Job) & mask) == JobBit(Job); };
  switch (FItem->JobKind(ItemId)) {
    case 1:
      if (mask == 0) return true;
      return Job != 0 && maskFits();
    case 2:
      if (Job != 3 && Job != 4) return false;
      return mask == 0 || maskFits();
    case 3:
      return Job == 2;
    case 4:
      return Job == 1;
    default:
      return false;
  }
}

bool TEquipManage::CanEquip(uint16_t ItemId, int TeamPos) {
  if (!FItem || !Player || FItem->RecordIndex(ItemId) == 0) return false;
  const uint8_t position = FItem->EquipSlot(ItemId);
  if (position < 1 || position > 13) return false;
  const uint32_t dedicated = FItem->DedicatedGeneral(ItemId);
  if (TeamPos != 0) {
    if (TeamPos > 4) return true;
    const TFollowNpc* g = GeneralAt(Player->FindGeneralByOrder(TeamPos));
    if (!g) return false;
    if (dedicated != 0 && dedicated != g->NpcNo) return Refuse("特定武將專用，無法裝備");
    if (is::Fact(TUseFact::GeneralInTrade, Player->FindGeneralByOrder(TeamPos)))
      return Refuse("該武將為確認交易狀態,不可穿脫裝備");
    // Level, restriction flag and job are tested only for a general whose GeneralState is 1.
    if (g->GeneralState != 1) return true;
    if (g->Level < FItem->RequiredLevel(ItemId)) return Refuse("等級不夠,無法裝備");
    if (FItem->RestrictFlags(ItemId) & 0x40) return Refuse("武將不可裝備");
    const int job = FNpc ? FNpc->GetJob(g->NpcNo) : 0;
    if (!JobFits(ItemId, job)) {
      if (FItem->JobKind(ItemId) >= 1 && FItem->JobKind(ItemId) <= 4) tk::Notice("職業不符無法裝備");
      return false;
    }
    return true;
  }
  if (dedicated != 0) return Refuse("特定武將專用，無法裝備");
  if (FItem->RequiredLevel(ItemId) > Player->Level) return RefuseBox("等級不夠,無法裝備");
  const uint8_t sex = FItem->SexRestriction(ItemId);
  const int64_t mine = is::Fact(TUseFact::SexValue);
  // A value of 0 matches neither restriction, so a restricted item is refused with its own notice.
  if ((sex == 1 || sex == 2) && sex != mine) {
    if (mine == 0) tk::Box("變身中,該裝備暫無法裝備", 1500);
    if (mine == 1) tk::Box("只限女生使用", 1500);
    if (mine == 2) tk::Box("只限男生使用", 1500);
    return false;
  }
  if (!JobFits(ItemId, Player->Profession)) {
    if (FItem->JobKind(ItemId) >= 1 && FItem->JobKind(ItemId) <= 4) tk::Box("職業不符無法裝備", 1500);
    return false;
  }
  return true;
}

// States 0 and 4 pass without asking for a turn. In other states an empty TakeFightTurn hook
// refuses.
bool TEquipManage::FightAllows(int General) const {
  const int64_t state = is::Fact(TUseFact::FightState);
  if (state == 0 || state == 4) return true;
  return is::OwnerHooks.TakeFightTurn && is::OwnerHooks.TakeFightTurn(General);
}

void TEquipManage::Send(uint8_t Sub) const {
  if (!FConnect) return;
  TItemStage& s = FConnect->State.Item;
  s.EquipTarget = EqGeneral;
  s.EquipCarried = EqSlot;
  s.EquipSlot = EqPosition;
  s.EquipKind = EqKind;
  FConnect->SedMsg(23, Sub);
}

void TEquipManage::EquipItem(int Slot, int Kind, int TeamPos) {
  const TThing* t = ThingManage ? ThingManage->Carried(Slot) : nullptr;
  if (!t || !FItem || (Kind != 1 && Kind != 2)) return;
  const uint16_t id = t->ItemId();
  const uint8_t position = FItem->RecordIndex(id) ? FItem->EquipSlot(id) : 0;
  if (position < 1 || position > 13) return;
  // With the gathering skill, such an item opens the gather window and never becomes an equip
  // request.
  if (FItem->ItemClass(id) == kGatherClass && FItem->ItemSubClass(id) == kGatherSubClass &&
      is::Fact(TUseFact::GatherSkill)) {
    is::Open(is::TUseWindow::Gather, id);
    return;
  }
  EqSlot = uint8_t(Slot);
  EqKind = uint8_t(Kind);
  if (!CanEquip(id, TeamPos)) return;
  const int general = Player->FindGeneralByOrder(TeamPos);
  EqGeneral = uint8_t(general);
  TFollowNpc* g = GeneralAt(general);
  if (general == 0) {
    if (FItem->RestrictFlags(id) & 0x80) return tk::Box("限武將才能使用", 1200);
  } else {
    if (!g) return;
    if (g->Retired) return tk::Box("武將已下野", 1200);
    if (g->OnStall) return tk::Box("您不能對擺攤商品進行操作！", 1200);
    // Restriction 1 needs flag 8 and restriction 2 needs flag 4; flags of 12 satisfy both.
    const uint8_t sex = FItem->SexRestriction(id);
    const int64_t npcSex = is::Fact(TUseFact::GeneralSexFlags, general);
    if (sex == 1 && (npcSex & 8) == 0) return tk::Box("只限男生使用", 1200);
    if (sex == 2 && (npcSex & 4) == 0) return tk::Box("只限女生使用", 1200);
  }
  // Comes after the refusals, so a refused item does not ask for the fighter's turn.
  if (!FightAllows(general)) return;
  if (g) {
    GeneralSnapshot = g->EffectBlocks[0];
    Send(17);
  } else {
    Player->StatSnapshot = Player->EquipEffects;
    Send(11);
  }
}

void TEquipManage::UnequipItem(int Position, int Slot, int Kind, int ShownOrder) {
  if ((Kind != 1 && Kind != 2) || !Player) return;
  if (Position < 1 || Position > 13) return;
  EqPosition = uint8_t(Position);
  EqSlot = uint8_t(Slot);
  EqKind = uint8_t(Kind);
  const TThing* t = ThingManage ? ThingManage->Carried(Slot) : nullptr;
  // The target slot must be empty, as an unequip request does not swap.
  if (!t || t->Count() != 0) return;
  const int general = ShownOrder == 0 ? 0 : Player->FindGeneralByOrder(ShownOrder);
  EqGeneral = uint8_t(general);
  // Without this, an order number that finds no general would go on as 0 and take the item off the
  // player.
  if (ShownOrder != 0 && general == 0) return;
  if (!FightAllows(general)) return;
  if (TFollowNpc* g = GeneralAt(general)) {
    if (g->Equip[size_t(Position)].ItemId() == 0) return;
    if (is::Fact(TUseFact::GeneralInTrade, general)) return tk::Notice("該武將為確認交易狀態,不可穿脫裝備");
    if (g->OnStall) return tk::Box("您不能對擺攤商品進行操作！", 1200);
    GeneralSnapshot = g->EffectBlocks[0];
    return Send(18);
  }
  // Only the worn set needs kept totals; the second set's answer shows no stat message.
  if (Kind == 1) {
    if (Player->Equip[size_t(Position)].ItemId() == 0) return;
    Player->StatSnapshot = Player->EquipEffects;
  } else if (Player->Equipment[size_t(Position)].ItemId() == 0) {
    return;
  }
  Send(12);
}

void TEquipManage::DropWornItem(int Position, int Kind, int ShownOrder) {
  EqPosition = uint8_t(Position);
  EqKind = uint8_t(Kind);
  EqGeneral = uint8_t(Player && ShownOrder ? Player->FindGeneralByOrder(ShownOrder) : 0);
  if (Player) Player->AskDropWornItem(Position, Kind, ShownOrder);
}

// With no ActingFighter hook the action passes; when the player's fighter is acting, an empty
// TakeFightTurn hook refuses.
bool TEquipManage::OwnFighterTurnAllows() {
  const int64_t state = is::Fact(TUseFact::FightState);
  if (state == 0 || state == 4) return true;
  const auto& acting = equip_form_seams::FightHooks.ActingFighter;
  if (!acting || acting() != 0) return true;
  return is::OwnerHooks.TakeFightTurn && is::OwnerHooks.TakeFightTurn(0);
}

// Sets no Eq field, so the stage receives whatever the last request left there.
void TEquipManage::QuickSwap() {
  if (!OwnFighterTurnAllows()) return;
  Send(71);
}
