/*
 * Turns the souls a general wears into a block of stat bonuses indexed by effect code and into up
 * to three set skills. Both calculations take copies of the worn souls from FightSoulUI and look
 * up their table data. Percentage effects pass through FightSoulPercentValue, which gets its base
 * from the general's own level, attributes and FNpc record. The outputs are cleared first, so each
 * call is a full recalculation and not an increment.
 */
#include "items/FightSoulBonus.h"

#include <cmath>
#include <vector>

#include "characters/Human.h"
#include "items/FightSoulUI.h"
#include "tables/Calculator.h"
#include "tables/FNpc.h"

namespace fs = fight_soul;

namespace {

// The calculator's second class argument for a general's soul bonuses.
constexpr int32_t kFixedClass = 4;

// Without a FightSoulUI the list is empty, and the callers then leave their outputs cleared.
std::vector<TFightSoulObj> WornSouls(int32_t OwnerId) {
  return FightSoulUI ? FightSoulUI->SoulsOf(OwnerId) : std::vector<TFightSoulObj>{};
}

// The stat value that a percentage effect is taken from. Codes that share a case share one base,
// and an unlisted code gives 0, hence no bonus.
double PercentBase(uint8_t Code, const THuman& G) {
  if (!Calculator) return 0;
  const TCalculator& c = *Calculator;
  const int32_t L = G.Level;
  // Codes 27..32 map to SixAttrs 0..5. There is no range check, so it may only be called with
  // those codes.
  auto attr = [&G](int code) { return int32_t(G.SixAttrs[size_t(code - 27)]); };
  const int32_t Int = attr(27), Str = attr(28), Spi = attr(29), Agi = attr(30), Con = attr(31),
                Ene = attr(32);
  // Record index 0 counts as not found and leaves both table bytes 0.
  const uint16_t record = FNpc ? FNpc->RecordIndex(G.NpcNo) : 0;
  const int32_t cls = record != 0 ? FNpc->Records.Byte(record, 77) : 0;
  const int32_t el = record != 0 ? FNpc->Records.Byte(record, 115) : 0;
  switch (Code) {
    case 25:
    case 205:
      return c.CalcMaxHP(L, Con, 0, el);
    case 26:
    case 206:
      return c.CalcMaxSP(L, Ene, 0, el);
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
      return attr(Code);
    case 70:
      return c.CalcPhysicalDodge(L, Agi, Con, cls, kFixedClass, el, 0);
    case 71:
      return c.CalcMagicDodge(L, Spi, Ene, cls, kFixedClass, el, 0);
    case 72:
      return c.CalcPhysicalHit(L, Str, Agi, Con, cls, kFixedClass, el, 0);
    case 73:
      return c.CalcMagicHit(L, Int, Spi, Ene, cls, kFixedClass, el, 0);
    case 74:
    case 95:
    case 96:
    case 97:
      return c.CalcPhysicalDamage(L, Str, Agi, cls, kFixedClass, el, 0, 0);
    case 75:
    case 85:
    case 86:
    case 87:
    case 88:
      return c.CalcMagicDamage(L, Int, Spi, cls, kFixedClass, el, 0, 0);
    case 76:
      return c.CalcPhysicalDefence(L, Str, Con, cls, kFixedClass, el, 0, 0);
    case 77:
      return c.CalcMagicDefence(L, Int, Ene, cls, kFixedClass, el, 0, 0);
    case 78:
      return c.CalcPhysicalCritRate(Str, Agi, kFixedClass, el, 0);
    case 79:
      return c.CalcMagicCritRate(Int, Spi, kFixedClass, el, 0);
    case 80:
      return c.CalcActionSpeed(L, Con, Agi, Str, Int, Ene, Spi, cls, kFixedClass, el, 0);
    default:
      return 0;
  }
}

}  // namespace

// For example, 10 percent of a base of 255 is 25.5, which becomes 26.
int32_t FightSoulPercentValue(uint8_t Code, int32_t Percent, const THuman& General) {
  const double v = std::round(double(Percent) * PercentBase(Code, General) / 100.0);  // halves away from 0
  // Converting NaN, infinity or a value outside the int32_t range would be undefined behaviour, so
  // these give 0.
  return std::isfinite(v) && std::fabs(v) < 2147483647.0 ? int32_t(v) : 0;
}

void CalcFightSoulBlock(const THuman& General, TFightSoulBlock& Block) {
  Block.fill(0);
  // A soul record stores its owner as a 16-bit word, so only the low word of the id is compared.
  if (uint16_t(General.Id) == 0) return;
  for (const TFightSoulObj& soul : WornSouls(uint16_t(General.Id))) {
    const TFightSoulRecord& r = soul.Record;
    TSoulTableRecord table;
    TSoulLevelGroup group;
    if (r.SoulId == 0 || r.Level == 0 || !fs::TableRecord(r.SoulId, table)) continue;
    const int grade = fs::ValidGrade(table.Grade) ? table.Grade : 1;  // any grade's row tells it exists
    if (!fs::LevelGroup(r.Level, grade, group)) continue;
    // Souls of the special grades skip the flat level bonuses but still apply their effects below.
    if (fs::ValidGrade(table.Grade)) {
      Block[28] += group.Strength;
      Block[27] += group.Wisdom;
      Block[31] += group.Constitution;
      Block[32] += group.Energy;
      Block[205] += group.MaxHP;
    }
    for (int line = 1; line <= 3; ++line) {
      const TSoulEffect& e = r.Effects[size_t(line - 1)];
      if (r.Level < fs::EffectLevel(line) || e.Code == 0) continue;
      // The block has 256 entries, so every one-byte code is a valid index. Bonuses for the same
      // code add up across lines and souls.
      Block[e.Code] += e.Percent ? FightSoulPercentValue(e.Code, e.Value, General) : int32_t(e.Value);
    }
  }
}

// Groups the worn souls by set number. The first soul of each set becomes its leader and holds the
// group's size, which then selects the skill from the leader's table row. Worn sets 5, 7, 5 give
// sizes 2, 1, 0, so entry 1 gets set 5's second skill and entry 2 gets set 7's first.
void CalcFightSoulSkills(int32_t OwnerId, TFightSoulSkills& Skills) {
  Skills.fill({0, 0});
  const std::vector<TFightSoulObj> worn = WornSouls(OwnerId);
  std::vector<int> groupSize(worn.size(), 0);  // 0: not a leader
  std::vector<bool> grouped(worn.size(), false);
  std::vector<TSoulTableRecord> tables(worn.size());
  std::vector<bool> known(worn.size(), false);
  for (size_t i = 0; i < worn.size(); ++i) known[i] = fs::TableRecord(worn[i].Record.SoulId, tables[i]);
  for (size_t i = 0; i < worn.size(); ++i) {
    if (grouped[i] || !known[i]) continue;
    grouped[i] = true;
    groupSize[i] = 1;
    for (size_t j = i + 1; j < worn.size(); ++j) {
      if (grouped[j] || !known[j] || tables[j].SetNumber != tables[i].SetNumber) continue;
      grouped[j] = true;
      ++groupSize[i];
    }
  }
  size_t next = 1;
  for (size_t i = 0; i < worn.size() && next <= 3; ++i) {
    const int n = groupSize[i];
    // A size of 0 marks a soul that leads no group or is not in the table. The upper limit keeps n
    // - 1 inside the three SetSkills entries.
    if (n < 1 || n > 3) continue;
    Skills[next++] = {tables[i].SetSkills[size_t(n - 1)], 1};
  }
}
