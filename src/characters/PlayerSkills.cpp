// The local player's learned skills, bonus skills, titles and collections feed SkillEffects; the stat
// calculator reads the player through TCalcCharacter. Also the attribute and bag queries of the event
// conditions.
#include <algorithm>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/Calculator.h"
#include "tables/FItem.h"
#include "tables/FSkill.h"
#include "tables/FStatusSkill.h"

namespace cs = character_seams;

namespace {

// Without a loaded calculator a default one is used, so callers always get a valid reference and
// need no null test.
const TCalculator& Calc() {
  static const TCalculator fallback;
  return Calculator ? *Calculator : fallback;
}

// The item record's effect slots 1..3: u16 attribute code, i32 value stored plus 100.
constexpr uint32_t kEffectCodeAt[3] = {33, 35, 37};
constexpr uint32_t kEffectValueAt[3] = {39, 43, 47};

// The stat calculator's view of the local player.
class TPlayerCalc : public TCalcCharacter {
 public:
  // Holds a reference to the player and is built on the stack for one calculation; it reads live
  // fields, not a snapshot.
  explicit TPlayerCalc(TPlayer& p) : p_(p) {}
  uint8_t Kind() const override { return kKindLocalPlayer; }
  uint16_t Level() const override { return p_.Level; }
  uint8_t Job() const override { return p_.Profession; }
  uint8_t Birthplace() const override { return p_.Attr48; }
  uint8_t Element() const override { return p_.Attr24; }
  int32_t Attribute(uint8_t code) const override {
    // Codes 27 to 32 map to entries 0 to 5, so code 29 reads SixAttrs[2]. Any other code gives 0.
    return code >= 27 && code <= 32 ? p_.SixAttrs[size_t(code - 27)] : 0;
  }
  const uint8_t* EquipSlot(int position) const override {
    // Positions start at 1 here. A null result means nothing is worn, and a returned pointer leads
    // into the player's own record, so it is for reading at once and not for keeping.
    if (position < 1 || position > 13 || p_.Equip[size_t(position)].ItemId() == 0) return nullptr;
    return p_.Equip[size_t(position)].Record.data();
  }
  const uint8_t* CostumeSlot(int slot) const override {
    if (slot < 1 || slot > 7) return nullptr;
    const auto& c = p_.Costumes[size_t(slot)];
    // The first two bytes are the item id; both zero means an empty slot.
    return (c[0] | c[1]) != 0 ? c.data() : nullptr;
  }
  const uint8_t* RiddenMountSlot() const override {
    const uint8_t slot = p_.MountSlot();
    return slot != 0 ? p_.BagItems[slot].Record.data() : nullptr;
  }
  const TEffectTable& BonusTable() const override { return p_.SkillEffects; }
  uint8_t AuraIndex() const override { return p_.AuraIndex; }
  bool LocalPlayerInFight() const override { return p_.InFight != 0; }
  const TEffectTable* FightTable() const override { return &p_.FightEffects; }
  bool FightStatus127() const override { return p_.FightStatus127 != 0; }
  // The calculator hands its results back through the Store methods, which write to the player.
  // That is why RecalcStats needs a view that is not const.
  void StoreEffectTotals(const TEffectTable& totals) override { p_.EquipEffects = totals; }
  void StoreEquipSkills(const TEquipSkillList& skills) override { p_.EquipSkills = skills; }
  void RecalcBonusAttrs() override { p_.RecalcBonusAttrs(); }

 private:
  TPlayer& p_;
};

}  // namespace

uint8_t TPlayer::MountSlot() const {
  constexpr uint8_t kMountUse = 18;
  // RidingState doubles as the bag slot of the mount. It counts only from 1 to 25 and while the
  // item there still has the mount use type; otherwise the result is 0, not riding.
  if (RidingState < 1 || RidingState > 25 || !FItem) return 0;
  const uint16_t id = BagItems[RidingState].ItemId();
  return id != 0 && FItem->UseType(id) == kMountUse ? RidingState : 0;
}

void TPlayer::AddSkillEffects(uint16_t SkillId, uint8_t Level) {
  if (!FSkill || !FStatusSkill) return;
  const uint16_t record = FSkill->RecordIndex(SkillId);
  // Only skills whose record has 3 at offset 28 and 1 at offset 30 add to the table here; the rest
  // leave it unchanged.
  if (record == 0 || FSkill->Records.Word(record, 28) != 3 || FSkill->Records.Byte(record, 30) != 1) return;
  const uint16_t group = FSkill->StatusRecord(SkillId);
  if (group == 0 || group >= FStatusSkill->Records.Capacity()) return;
  // A level above the skill's maximum falls back to 1, not to the maximum: level 7 of a skill with
  // 5 levels counts as level 1.
  if (FSkill->MaxLevel(SkillId) < Level) Level = 1;
  const TPlayerCalc calc(*this);
  // The status record holds two effect blocks, at offsets 55 and 74, each beginning with its
  // attribute code.
  for (const uint32_t at : {55u, 74u}) {
    const uint8_t* block = FStatusSkill->Records.Record(group) + at;
    const uint16_t code = static_cast<uint16_t>(block[0] | block[1] << 8);
    // Code 0 is an empty block. Codes above 255 must go before the cast below, where 300 would
    // turn into 44.
    if (code == 0 || code > 255) continue;
    TCalculator::AddEffect(static_cast<uint8_t>(code), SkillEffects[code],
                           Calc().EffectValue(calc, block, Level));
  }
}

// Rebuilds SkillEffects from zero, so it can run any number of times without counting a source
// twice. Anything added to the table elsewhere is lost on the next call.
void TPlayer::RecalcBonusAttrs() {
  SkillEffects.fill(0);
  for (size_t i = 1; i <= 150; ++i)
    if (Skills[i].Id != 10000 && Skills[i].Id > 0 && Skills[i].Id <= 65535 && Skills[i].Level > 0)
      AddSkillEffects(static_cast<uint16_t>(Skills[i].Id), Skills[i].Level);
  // This list ends at its first empty entry, whereas gaps among the learned skills above are
  // merely skipped.
  for (size_t i = 1; i <= 14 && BonusSkills[i].SkillId != 0; ++i)
    AddSkillEffects(BonusSkills[i].SkillId, BonusSkills[i].Level);
  // The worn titles (4 entries), then the applied collection and costume-collection effects (3 each).
  std::array<TTitleEffect, 4> titles;
  TitleEffects(titles);
  for (const TTitleEffect& t : titles)
    if (t.Code != 0) SkillEffects[t.Code] += t.Value;
  TCollectEffect collected;
  for (const auto source : {&TPlayer::CollectionSetEffect, &TPlayer::CollectedStyleEffect}) {
    (this->*source)(collected);
    // Each entry takes 5 bytes, a code and a little-endian value, so entry 2 starts at byte 10.
    for (size_t e = 0; e < 3; ++e) {
      const uint8_t* at = collected.data() + 5 * e;
      // Put together unsigned and converted at the end, so negative values survive: FB FF FF FF
      // gives -5.
      const int32_t value =
          int32_t(uint32_t(at[1]) | uint32_t(at[2]) << 8 | uint32_t(at[3]) << 16 | uint32_t(at[4]) << 24);
      if (at[0] != 0) SkillEffects[at[0]] += value;
    }
  }
  // The achievement values count like the titles and collections they are earned beside.
  for (size_t code = 1; code < AchieveValueBlock.size(); ++code)
    SkillEffects[code] += AchieveValueBlock[code];
  // Has to stay last, after every source has added its share. With 10 in entry 74 and 5, 3 and 2
  // in the others, entry 74 ends at 20.
  SkillEffects[74] += SkillEffects[129] + SkillEffects[130] + SkillEffects[131];
}

void TPlayer::RecalcStats() {
  TPlayerCalc calc(*this);
  Calc().RecalcHumanStats(calc);
}

int32_t TPlayer::StatusEffectValue(const uint8_t* Block, int32_t Level) {
  const TPlayerCalc calc(*this);
  return Calc().EffectValue(calc, Block, Level);
}

// Returns the index of the highest value only if no other entry equals it. With 12, 9 and 12 as
// the top values, Value becomes 12 and the result is 0. Entry 0 is left out of the search.
int TPlayer::HighestAttr50(int32_t& Value) const {
  Value = *std::max_element(Attr50.begin() + 1, Attr50.end());
  return std::count(Attr50.begin() + 1, Attr50.end(), Value) == 1
             ? int(std::find(Attr50.begin() + 1, Attr50.end(), Value) - Attr50.begin())
             : 0;
}

// Value is set even on a tie, so a caller can use the lowest value when the result is 0.
int TPlayer::LowestAttr50(int32_t& Value) const {
  Value = *std::min_element(Attr50.begin() + 1, Attr50.end());
  return std::count(Attr50.begin() + 1, Attr50.end(), Value) == 1
             ? int(std::find(Attr50.begin() + 1, Attr50.end(), Value) - Attr50.begin())
             : 0;
}

// Adds up the stack sizes of the bag items whose effect passes the test. Modes 1 to 6 ask for an
// effect below Value, above it, at most, at least, equal and different. Only codes 25 and 26 are
// answered; others give 0.
int32_t TPlayer::CountBagItemsByEffect(uint8_t Code, int32_t Value, uint8_t Mode) const {
  if ((Code != 25 && Code != 26) || Mode < 1 || Mode > 6 || !FItem) return 0;
  int32_t count = 0;
  for (size_t i = 1; i <= 25; ++i) {
    const TThing& t = BagItems[i];
    const uint16_t record = t.ItemId() ? FItem->RecordIndex(t.ItemId()) : 0;
    if (t.Record[2] == 0 || record == 0) continue;
    for (int j = 0; j < 3; ++j) {
      if (FItem->Records.Word(record, kEffectCodeAt[j]) != Code) continue;
      // The table stores values plus 100, so 95 means -5. The subtraction is done in 64 bits so
      // that a very low stored value cannot overflow.
      const int64_t f = int64_t(int32_t(FItem->Records.Long(record, kEffectValueAt[j]))) - 100;
      const bool holds = Mode == 1   ? f < Value
                         : Mode == 2 ? Value < f
                         : Mode == 3 ? Value >= f
                         : Mode == 4 ? f >= Value
                         : Mode == 5 ? Value == f
                                     : Value != f;
      if (holds) count += t.Record[2];
      // The first slot with the wanted code decides, so a stack is never counted twice.
      break;
    }
  }
  return count;
}

void TPlayer::RaiseGeneralCarryLimit(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t more = p.U8(2);
  if (p.Short("15/10")) return;
  GeneralCarryLimit = static_cast<uint8_t>(GeneralCarryLimit + more);
  cs::Call(cs::HudHooks.MessageBox, rtl::Format(B5("隨身武將攜帶數量上限增加 %d"), more), 1500u);
}
