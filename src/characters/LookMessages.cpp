// The messages that change what figures wear: worn lists, dye changes, the two equipment sets of
// the local player and the costume slots of every player.
#include <algorithm>
#include <cstdio>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/ItemLook.h"
#include "characters/Player.h"
#include "characters/StatChangeNotice.h"
#include "characters/WHumManage.h"
#include "characters/WorldLook.h"
#include "characters/WorldPayload.h"
#include "characters/WorldPlayerSeams.h"
#include "items/WireItem.h"
#include "runtime/Big5Text.h"
#include "runtime/ShortString.h"

namespace cs = character_seams;
namespace il = item_look;

namespace {

// Bytes one item takes in a message; ReadWireItem turns them into the 49-byte record used in
// memory.
constexpr size_t kWireItem = 40;

// Returns null for the local player as well as for an unknown id, so the handlers for other
// players never overwrite the player's own look.
TPlayers* OtherOnMap(int32_t Id) {
  if (!HumManage || (Player && Player->Id == Id)) return nullptr;
  const int32_t slot = HumManage->FindHumanSlot(Id);
  if (slot < 1 || slot > THumManage::kPlayers) return nullptr;
  return HumManage->Players[size_t(slot)].get();
}

// A figure in a fight is looked up apart from the map figure, so look changes have to be applied
// to both. Returns null outside a fight or when the hook is not set.
THuman* FighterOf(int32_t Id) {
  if (!figure_services::CurrentWorld().InFight) return nullptr;
  return cs::Ask(cs::WorldPlayerHooks.FindFighter, static_cast<THuman*>(nullptr), Id);
}

bool ValidBagSlot(int Slot) {
  return Slot >= 1 && Slot <= 25;
}

// Costume kinds 14..20 are costume slots 1..7; 0 for anything else.
int CostumeSlotOf(uint16_t Item) {
  if (!il::Known(Item)) return 0;
  const int kind = il::SlotKind(Item);
  return kind >= 14 && kind <= 20 ? kind - 13 : 0;
}

// Writes just the item id, low byte first (0x1234 becomes 0x34, 0x12); the rest of the record
// stays as it was.
void SetCostumeItemId(std::array<uint8_t, 49>& Record, uint16_t Item) {
  Record[0] = static_cast<uint8_t>(Item);
  Record[1] = static_cast<uint8_t>(Item >> 8);
}

// One piece out of a bag slot; the slot empties with its last piece.
void TakeOne(TThing& Slot) {
  // Byte 2 of a record is the piece count; a count of 0 or 1 clears the slot.
  if (Slot.Record[2] > 1)
    --Slot.Record[2];
  else
    Slot.Clear();
}

// One piece of an item into a bag slot: an empty slot takes the record, the same item stacks.
void AddOne(TThing& Slot, const std::array<uint8_t, 49>& Item) {
  if (Slot.ItemId() == 0) {
    Slot.Record = Item;
    // Only one piece moves, whatever count the copied record carried.
    Slot.Record[2] = 1;
  } else if (Slot.ItemId() == static_cast<uint16_t>(Item[0] | Item[1] << 8) && Slot.Record[2] < 255) {
    // The limit of 255 keeps the one-byte count from wrapping to 0.
    ++Slot.Record[2];
  }
}

void RefreshOwnLookViews() {
  if (WHumManage) WHumManage->RefreshOwnLookViews();
}

bool AllCostumesEmpty(const THuman& f) {
  for (int s = 1; s <= 7; ++s)
    if (f.CostumeId(s) != 0) return false;
  return true;
}

}  // namespace

// ---- the local player ----

// The snapshot stays the one the caller took before its change, so the notice lists the change.
void TPlayer::RecalcOwnStats() {
  cs::Call(cs::WorldPlayerHooks.RecalcOwnStats);
}

void TPlayer::ShowEquipStatChanges(uint16_t ItemId, int Mode) {
  ShowStatChangeNotice(ItemId, Mode, StatSnapshot, EquipEffects);
}

void ShowStatChangeNotice(uint16_t ItemId, int Mode, const std::array<int32_t, 256>& Before,
                          const std::array<int32_t, 256>& After) {
  // An id of 0 or one missing from the item table gives no notice, so callers may pass the id of
  // an empty slot.
  if (!il::Known(ItemId) || il::SlotKind(ItemId) == 0) return;
  const std::string name = CutShortString(cs::Ask(cs::WorldPlayerHooks.ItemName, std::string(), ItemId), 22);
  std::string text = "[ " + name + " ] " + B5(Mode == 1 ? "已裝備" : "已卸下");
  for (int code = 1; code <= 255; ++code) {
    // Codes 134 to 137 are left out of the notice even when their values changed.
    if (code >= 134 && code <= 137) continue;
    const int32_t d = After[size_t(code)] - Before[size_t(code)];
    if (d == 0) continue;
    const std::string attr = cs::Ask(cs::WorldPlayerHooks.AttrName, std::string(), code);
    if (attr.empty()) continue;
    char value[16];
    // "%d" already writes the minus sign, so only a gain needs a plus: 100 to 120 gives ":+20",
    // 100 to 90 gives ":-10". The longest 32-bit value fits in the 16 characters.
    std::snprintf(value, sizeof value, d > 0 ? ":+%d" : ":%d", d);
    text += "\r" + attr + value;
  }
  cs::Call(cs::HudHooks.MessageBox, text, 3000u);
}

// Shared tail of putting on and taking off a costume; the caller has already changed its own
// record. OnFighter repeats that change on the fight figure, which then needs its own dye digits
// recalculated. OwnStep runs after RecalcOwnStats because the notice compares the stats before and
// after the change.
void TPlayer::LookChanged(const std::function<void(THuman&)>& OnFighter,
                          const std::function<void()>& OwnStep) {
  RecalcDyeDigits(false);
  if (THuman* f = FighterOf(Id); f && f != this && OnFighter) {
    OnFighter(*f);
    f->RecalcDyeDigits(false);
  }
  FigureHeight = 0;
  RecalcOwnStats();
  if (OwnStep) OwnStep();
  cs::Call(cs::HudHooks.RefreshSkillWindows);
  RefreshOwnLookViews();
  cs::Call(cs::WorldPlayerHooks.RefreshPartyMember, Id);
}

void TPlayer::RevCostumeWear(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t bag = r.U8(2);
  // The fields are read first, but nothing is changed until Short has ruled out a payload that is
  // cut off.
  if (r.Short("67/1") || !ValidBagSlot(bag)) return;
  TThing& slot = BagItems[bag];
  const uint16_t id = slot.ItemId();
  const int s = CostumeSlotOf(id);
  if (s == 0) return;
  // Copied before TakeOne, which clears the slot when this was its last piece.
  const std::array<uint8_t, 49> item = slot.Record;
  TakeOne(slot);
  // The old costume goes back into the bag slot the new one came from. That is why TakeOne runs
  // first: a slot with one piece is empty by now and can take the old record.
  if (CostumeId(s) != 0) {
    const std::array<uint8_t, 49> old = Costumes[size_t(s)];
    Costumes[size_t(s)] = {};
    AddOne(slot, old);
  }
  Costumes[size_t(s)] = item;
  LookChanged([&](THuman& f) { f.Costumes[size_t(s)] = item; }, [&] { ShowEquipStatChanges(id, 1); });
}

void TPlayer::RevCostumeTakeOff(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t s = r.U8(2), bag = r.U8(3);
  if (r.Short("67/2") || s < 1 || s > 7 || !ValidBagSlot(bag)) return;
  const std::array<uint8_t, 49> item = Costumes[s];
  // The id is read before the costume is cleared, since both the bag step and the notice need it.
  // If the costume slot was already empty nothing goes into the bag and no notice appears.
  const uint16_t id = CostumeId(s);
  Costumes[s] = {};
  if (id != 0) AddOne(BagItems[bag], item);
  LookChanged([&](THuman& f) { f.Costumes[s] = {}; }, [&] { ShowEquipStatChanges(id, 2); });
}

void TPlayer::RevCostumeFlags(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t flags = r.U8(2);
  if (r.Short("67/3")) return;
  // Flags alter the look alone, so the stats are not recalculated and no notice is shown.
  CostumeFlags = flags;
  RecalcDyeDigits(false);
  if (THuman* f = FighterOf(Id); f && f != this) {
    f->CostumeFlags = flags;
    f->RecalcDyeDigits(false);
  }
  FigureHeight = 0;
  RefreshOwnLookViews();
  cs::Call(cs::WorldPlayerHooks.RefreshPartyMember, Id);
}

void TPlayer::RevCostumeList(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t flags = r.U8(2), n = r.U8(3);
  if (r.Short("67/4")) return;
  // Checked before any field is written, so a list that does not fit changes nothing. Three items
  // need 120 bytes from offset 4, a payload of 124 bytes.
  if (!r.Has(4, kWireItem * n)) {
    Memo1.Add("67/4: " + std::to_string(int(n)) + " items do not fit in " + std::to_string(r.Size()) +
              " bytes");
    return;
  }
  CostumeFlags = flags;
  const std::string_view items = r.From(4);
  for (size_t k = 0; k < n; ++k) {
    const std::array<uint8_t, 49> item = ReadWireItem(items, k * kWireItem);
    // The costume slot follows from the item's kind and not from its place in the list; an item of
    // another kind is skipped, and the later of two items of one kind wins.
    const int s = CostumeSlotOf(static_cast<uint16_t>(item[0] | item[1] << 8));
    if (s != 0) Costumes[size_t(s)] = item;
  }
  RecalcDyeDigits(false);
  FigureHeight = 0;
  RecalcOwnStats();
  cs::Call(cs::HudHooks.RefreshSkillWindows);
  RefreshOwnLookViews();
  cs::Call(cs::WorldPlayerHooks.RefreshPartyMember, Id);
}

// Clears a costume the server has taken away, without returning it to the bag. When this leaves
// all seven slots empty while flag 1 is set, the flags are sent with that bit flipped, for example
// 5 as 4. CostumeFlags itself is not changed here; RevCostumeFlags stores the value the server
// sends.
void TPlayer::RevCostumeRemoved(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t s = r.U8(2);
  if (r.Short("67/5") || s < 1 || s > 7) return;
  const uint16_t id = CostumeId(s);
  Costumes[s] = {};
  RecalcDyeDigits(false);
  if (THuman* f = FighterOf(Id); f && f != this) {
    f->Costumes[s] = {};
    f->RecalcDyeDigits(false);
  }
  // The last costume gone: ask the server to leave costume mode.
  if (HasCostumeFlags(1) && AllCostumesEmpty(*this))
    cs::Call(cs::PlayerHooks.SendCostumeFlags, static_cast<uint8_t>(CostumeFlags ^ 1));
  FigureHeight = 0;
  RecalcOwnStats();
  ShowEquipStatChanges(id, 2);
  cs::Call(cs::HudHooks.RefreshSkillWindows);
  RefreshOwnLookViews();
  cs::Call(cs::WorldPlayerHooks.RefreshPartyMember, Id);
}

void TPlayer::SetGeneralEquip(int32_t GeneralSlot, const std::array<uint8_t, 49>& Item) {
  TFollowNpc* g = General(GeneralSlot);
  const auto id = static_cast<uint16_t>(Item[0] | Item[1] << 8);
  // The position comes from the item's kind, 1 to 13. An unknown item reads as kind 0 and is
  // dropped, as are costume kinds from 14 up.
  const uint8_t slot = il::SlotKind(id);
  if (!g || slot < 1 || slot > 13) return;
  TEquip& e = g->Equip[slot];
  e.Record = Item;
  e.SlotNo = slot;
  // The picture index is -1 when the hook is not set.
  e.PicIndex = cs::Ask(cs::RecordHooks.ItemPicture, -1, id);
}

void TPlayer::RevGeneralEquip(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t general = r.U8(2);
  if (r.Short("23/24") || general > 4) return;
  SetGeneralEquip(general, ReadWireItem(r.From(3), 0));
}

// Moves the worn set into Equipment and puts on the set in the payload. Equip is emptied first, on
// the fight figure too, so that a position missing from the new set does not keep its old item.
void TPlayer::RevSwapEquipSet(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  if (THuman* f = FighterOf(Id); f && f != this)
    for (int i = 1; i <= 13; ++i) f->Equip[size_t(i)].Clear();
  for (int i = 1; i <= 13; ++i) {
    Equipment[size_t(i)] = Equip[size_t(i)];
    Equip[size_t(i)].Clear();
  }
  RecalcOwnStats();
  const std::string_view items = r.From(2);
  // Takes whole items only: 85 bytes hold items at 0 and 40, and the last 5 bytes are ignored.
  // Items with id 0 are skipped.
  for (size_t at = 0; at + kWireItem <= items.size(); at += kWireItem) {
    const std::array<uint8_t, 49> item = ReadWireItem(items, at);
    if (item[0] != 0 || item[1] != 0) SetEquipGraphic(item, false, 1);
  }
  cs::Call(cs::HudHooks.RefreshSpecialAction);
  cs::Call(cs::HudHooks.RefreshSkillWindows);
}

// ---- other players ----

void THumManage::RevWornList(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  if (r.Short("5/0")) return;
  TPlayers* p = OtherOnMap(id);
  if (!p) return;
  for (int i = 1; i <= 13; ++i) p->Equip[size_t(i)].Clear();
  // Digits 27 to 29 are reset from 42 to 44 before the items go on, because each item put on below
  // recalculates the dye digits.
  for (int i = 0; i < 3; ++i) p->DyeDigits[27 + i] = p->DyeDigits[42 + i];
  // The list is a run of 16-bit ids that ends at an id of 0 or at the end of the payload.
  for (size_t at = 6; r.Has(at, 2); at += 2) {
    const uint16_t item = r.U16(at);
    if (item == 0) break;
    const int32_t k = il::SlotKind(item);
    if (!world_look::IsWornSlot(k)) continue;
    world_look::PutItem(p->Equip[size_t(k)], item, k);
    p->RecalcDyeDigits(true);
  }
  // Copied last, so that the fight figure gets the finished look.
  if (THuman* f = FighterOf(id)) f->AssignLook(*p);
}

void THumManage::RevDyeChange(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  const uint8_t group = r.U8(6);
  const auto code = static_cast<uint32_t>(r.I32(7));
  const uint8_t hair = r.U8(11);
  const uint16_t face = r.U16(12);
  if (r.Short("23/53")) return;
  const bool local = Player && Player->Id == id;
  // Unlike the other handlers for players on the map, this one also serves the local player. The
  // map figure and the WHumManage entry are updated separately, and either may be missing.
  THuman* figure = local ? static_cast<THuman*>(Player.get()) : OtherOnMap(id);
  // A group outside 1..5 colours nothing; hair and face still change.
  const bool dyes = group >= 1 && group <= 5;
  if (figure) {
    if (dyes) UnpackDyeCode(figure->DyeDigits, code, 255, group);
    // The item in position 1 is set again after the new dye digits are in place.
    if (figure->Equip[1].ItemId() != 0) figure->SetEquipGraphic(figure->Equip[1].Record, false, 1);
    figure->HairId = hair;
    figure->FaceId = face;
  }
  if (TWorldPlayer* e = WHumManage ? WHumManage->WorldPlayerById(id) : nullptr) {
    if (dyes) UnpackDyeCode(e->DyeDigits.data(), code, 255, group);
    e->HairId = hair;
    e->FaceId = face;
  }
  if (local) {
    // The local player's saved copy must follow the change, or it would still hold the old
    // colours.
    std::copy(std::begin(Player->DyeDigits), std::end(Player->DyeDigits), Player->SavedDyeDigits.begin());
    RefreshOwnLookViews();
  }
}

void THumManage::RevOtherCostumeLook(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  const uint8_t flags = r.U8(6), n = r.U8(7);
  if (r.Short("5/12")) return;
  // Each id takes 2 bytes: four ids need 8 bytes from offset 8, a payload of 16.
  if (!r.Has(8, 2 * size_t(n))) {
    Memo1.Add("5/12: " + std::to_string(int(n)) + " items do not fit in " + std::to_string(r.Size()) +
              " bytes");
    return;
  }
  TPlayers* p = OtherOnMap(id);
  if (!p) return;
  p->CostumeFlags = flags;
  // All seven ids are zeroed first, so a slot the message does not list ends up empty.
  for (int s = 1; s <= 7; ++s) SetCostumeItemId(p->Costumes[size_t(s)], 0);
  for (size_t k = 0; k < n; ++k) {
    const uint16_t item = r.U16(8 + 2 * k);
    if (const int s = CostumeSlotOf(item)) SetCostumeItemId(p->Costumes[size_t(s)], item);
  }
  p->RecalcDyeDigits(false);
  if (THuman* f = FighterOf(id)) f->AssignLook(*p);
}

void THumManage::RevOtherCostumeFlags(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  const uint8_t flags = r.U8(6);
  if (r.Short("5/15")) return;
  TPlayers* p = OtherOnMap(id);
  if (!p) return;
  p->CostumeFlags = flags;
  p->RecalcDyeDigits(false);
  if (figure_services::CurrentWorld().InFight) {
    THuman* f = FighterOf(id);
    if (!f) return;
    // Only the flags changed, so they are set directly instead of copying the whole look with
    // AssignLook.
    f->CostumeFlags = flags;
    f->RecalcDyeDigits(false);
  }
  cs::Call(cs::WorldPlayerHooks.RefreshPartyMember, id);
}
