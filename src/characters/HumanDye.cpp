/*
 * Turns the items a figure wears into dye digits, layer flags and a weapon glow. While
 * HasCostumeFlags(1) holds, the ids come from the seven costume slots instead of the equipment.
 * SetEquipGraphic takes an equipment change, writes the slot and recomputes the dyes, and during a
 * fight repeats both on the local player's fighter. FillCostumeGaps copies equipment ids into
 * empty costume slots before recomputing. The glow is worked out separately, through
 * RefreshGlowChoice.
 */
#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Human.h"
#include "characters/ItemLook.h"
#include "characters/Player.h"
#include "characters/WorldPlayerSeams.h"

namespace cs = character_seams;
namespace il = item_look;

namespace {

// Costume slot s stands for equipment slot m(s).
constexpr int kCostumeToEquip[8] = {0, 1, 3, 6, 2, 7, 5, 4};

}  // namespace

// The id is stored low byte first, so bytes 0x34, 0x12 give 0x1234. A slot outside 1..7 gives 0,
// the same answer as an empty slot.
uint16_t THuman::CostumeId(int Slot) const {
  if (Slot < 1 || Slot > 7) return 0;
  const auto& r = Costumes[size_t(Slot)];
  return static_cast<uint16_t>(r[0] | r[1] << 8);
}

// Reads items and BodySet from this figure but writes to the caller's digits, which lets
// RecalcDyeDigits colour a fighter from the map figure's clothes.
void THuman::UnpackWornColours(uint8_t* Digits) const {
  const bool costume = HasCostumeFlags(1);
  for (int i = 1; i <= (costume ? 7 : 13); ++i) {
    const uint16_t id = costume ? CostumeId(i) : Equip[size_t(i)].ItemId();
    if (!il::Known(id)) continue;
    const uint8_t kind = il::SlotKind(id);
    for (int g = 1; g <= 5; ++g) THumManage::UnpackDyeCode(Digits, il::ColourCode(id, BodySet, g), kind, g);
  }
}

void THuman::RecalcDyeDigits(bool SelfOnly) {
  if (BodySet != 1 && BodySet != 2) return;
  UnpackWornColours(DyeDigits);
  if (SelfOnly || !LocalPlayerFighting() || !IsPlayerKind()) return;
  THuman* fighter = cs::Ask(cs::WorldPlayerHooks.FindFighter, static_cast<THuman*>(nullptr), Id);
  if (fighter && fighter != this) UnpackWornColours(fighter->DyeDigits);
}

void THuman::UpdateLayerFlags() {
  const bool costume = HasCostumeFlags(1);
  LayerFlags = costume ? 0x100 : 0;
  // Costume slots 2 and 1 stand for equipment slots 3 and 1, as in kCostumeToEquip, so both
  // branches ask about the same two places.
  const uint16_t first = costume ? CostumeId(2) : Equip[3].ItemId();
  const uint16_t second = costume ? CostumeId(1) : Equip[1].ItemId();
  LayerFlags = static_cast<uint16_t>(LayerFlags | il::LayerHiding(first) | il::LayerHiding(second));
}

void THuman::FillCostumeGaps() {
  CostumeBorrowed = {};
  if (!HasCostumeFlags(1)) return;
  for (int s = 1; s <= 7; ++s) {
    // A set bit s in CostumeFlags keeps slot s from borrowing. With bit 3 clear and slot 3 empty,
    // the id comes from Equip[6].
    if ((CostumeFlags >> s & 1) || CostumeId(s) != 0) continue;
    const uint16_t id = Equip[size_t(kCostumeToEquip[s])].ItemId();
    Costumes[size_t(s)][0] = static_cast<uint8_t>(id);
    Costumes[size_t(s)][1] = static_cast<uint8_t>(id >> 8);
    CostumeBorrowed[size_t(s)] = 1;
  }
  RecalcDyeDigits(PickIndex == -3);
}

void THuman::SetEquipGraphic(const std::array<uint8_t, 49>& Item, bool Notify, int Kind) {
  const auto id = static_cast<uint16_t>(Item[0] | Item[1] << 8);
  const uint8_t slot = il::SlotKind(id);
  // Costume positions and unknown kinds have no equipment object.
  if (slot > 13 || (Kind != 1 && Kind != 2)) return;
  const int32_t picture = cs::Ask(cs::RecordHooks.ItemPicture, -1, id);
  const auto put = [&](TEquip& e) {
    e.Record = Item;
    e.SlotNo = slot;
    e.PicIndex = picture;
  };
  auto* local = Player && this == Player.get() ? Player.get() : nullptr;
  if (Kind == 1) {
    put(Equip[slot]);
    if (IsPlayerKind() && BodySet > 0) RecalcDyeDigits(true);
    if (local && LocalPlayerFighting()) {
      if (THuman* f = cs::Ask(cs::WorldPlayerHooks.FindFighter, static_cast<THuman*>(nullptr), Id);
          f && f != this) {
        put(f->Equip[slot]);
        f->RecalcDyeDigits(true);
      }
    }
    if (local) {
      cs::Call(cs::WorldPlayerHooks.RecalcOwnStats);
      if (Notify) local->ShowEquipStatChanges(id, 1);
      cs::Call(cs::HudHooks.RefreshSpecialAction);
    }
  } else if (local) {
    put(local->Equipment[slot]);
  }
  if (Player) cs::Call(cs::WorldPlayerHooks.RefreshPartyMember, Player->Id);
}

namespace {

// The glow of a forged weapon: grades 7..10 in four colours per tier band, or per spirit element.
void GlowFromForging(const std::array<uint8_t, 49>& Record, uint8_t& Kind, uint8_t& Colour) {
  // Grade 8 at tier 1 gives kind 2, colour 4 + 8 - 6 = 6; tiers 2 to 4 share the band starting at
  // 8.
  const uint8_t grade = Record[12], tier = Record[13], element = Record[19];
  const bool glowing = grade >= 7 && grade <= 10;
  if (tier <= 4) {
    const int band = tier == 0 ? 0 : tier == 1 ? 4 : 8;
    Kind = glowing ? 2 : 0;
    Colour = glowing ? static_cast<uint8_t>(band + grade - 6) : 0;
  }
  // Runs after the tier step so that an element replaces its result: element 3 with grade 10 gives
  // kind 1, colour 4 * 2 + 4 = 12.
  if (element >= 1 && element <= 4) {
    Kind = glowing ? 1 : 0;
    Colour = glowing ? static_cast<uint8_t>(4 * (element - 1) + grade - 6) : 0;
  }
}

// A table record may name its own glow, whatever the forging gives.
void GlowFromTable(uint16_t Item, uint8_t& Kind, uint8_t& Colour) {
  if (il::Long(Item, 115) == 0 || il::Word(Item, 137) == 0) return;
  Kind = il::Byte(Item, 115);
  Colour = il::Byte(Item, 137);
}

}  // namespace

void THuman::UpdateWeaponGlow() {
  const uint16_t weapon = Equip[6].ItemId();
  // A costume weapon with the same id as the equipped one counts as the equipped one and keeps its
  // forging glow.
  const bool fromCostume = HasCostumeFlags(1) && CostumeId(3) != weapon;
  const uint16_t source = fromCostume ? CostumeId(3) : weapon;
  if (!il::Known(source)) {
    WeaponGlowKind = WeaponGlowColour = 0;
    return;
  }
  if (fromCostume) {
    WeaponGlowKind = WeaponGlowColour = 0;
  } else {
    GlowFromForging(Equip[6].Record, WeaponGlowKind, WeaponGlowColour);
  }
  GlowFromTable(source, WeaponGlowKind, WeaponGlowColour);
  const uint32_t now = cs::Ticks();
  // Unsigned subtraction keeps the interval right when the tick counter wraps. At most one frame
  // is added per call, however long the gap.
  if (now - WeaponGlowTick >= 30) {
    WeaponGlowFrame = static_cast<uint8_t>((WeaponGlowFrame + 1) % 16);
    WeaponGlowTick = now;
  }
}

void THuman::RefreshGlowChoice() {
  UpdateWeaponGlow();
  GlowSet = WeaponGlowKind;
  GlowRow = WeaponGlowColour;
  GlowColumn = WeaponGlowFrame;
}
