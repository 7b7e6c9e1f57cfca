/*
 * Computes character stats, level and spirit progress, skill values and costs, equipment values
 * and the worth of effect blocks. Every formula draws its weights from the coefficient table, and
 * item and skill data come from byte records; tables set in tables_ take precedence over the
 * global ones. EffectValue turns a block into a number and asks PercentBase for percentages, which
 * in turn runs the stat formulas without bonuses. AddEffect, AddTables and ApplyPackedEffect then
 * add such values up and apply them. No call leaves state behind for the next.
 */
#include "tables/Calculator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "tables/FSkill.h"
#include "tables/Formula.h"

namespace {

// The formulas round half away from zero (RoundHalfAway) or to even (rtl::Round), each where it must.
int64_t RoundHalfAway(double x) {
  // 2.5 gives 3 and -2.5 gives -3, whereas rounding to even turns 2.5 into 2. Swapping the two
  // kinds shifts results by one at exact halves.
  return rtl::Trunc(x >= 0 ? x + 0.5 : x - 0.5);
}

// Values out of range stop at the 32-bit limits instead of wrapping.
int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

int32_t NotBelowZero(int64_t v) {
  return v < 0 ? 0 : Clamp32(v);
}

double Power(double base, double exponent) {
  return exponent == 0 ? 1.0 : std::pow(base, exponent);
}

// The doubles sit at unaligned offsets in packed records, so they are copied bytewise and not read
// through a cast pointer.
double ReadDouble(const uint8_t* p) {
  double v = 0;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Damage and defence share one shape: the rounded sum plus one, then the percent of that.
int32_t DamageShape(double terms, int32_t Flat, int32_t Percent) {
  // With terms 99.4, Flat 10 and Percent 20, the sum 109.4 rounds to 109 and becomes 110; 20
  // percent of that is 22, so the result is 132. The one is added in 64 bits so that a sum at the
  // upper limit does not overflow.
  const int32_t v = Clamp32(int64_t{Clamp32(RoundHalfAway(terms + Flat))} + 1);
  // The product is a 32-bit integer before the division.
  const auto product = static_cast<int32_t>(static_cast<uint32_t>(Percent) * static_cast<uint32_t>(v));
  return NotBelowZero(int64_t{v} + RoundHalfAway(product / 100.0));
}

// For the rates that stay fractional: dodge, hit and critical.
double NotBelowZero(double v) {
  return v < 0 ? 0 : v;
}

}  // namespace

// The empty table is static because a reference to it is returned. It lets the formulas run before
// any coefficient table is loaded.
const TFormula& TCalculator::Coefficients() const {
  static const TFormula kEmpty;
  if (tables_.Formula) return *tables_.Formula;
  return ::Formula ? *::Formula : kEmpty;
}
// May return null when neither table exists, so callers check before use; the same goes for
// Skills.
const TFItem* TCalculator::Items() const {
  return tables_.Items ? tables_.Items : FItem.get();
}
const TFSkill* TCalculator::Skills() const {
  return tables_.Skills ? tables_.Skills : FSkill.get();
}
// The offset counts bytes and the coefficients are doubles, so neighbouring ones are 8 apart.
double TCalculator::C(uint32_t offset) const {
  return Coefficients().C(offset);
}

int32_t TCalculator::CalcMaxHP(int32_t L, int32_t Con, int32_t Job, int32_t Flat) const {
  // The level part is rounded by itself before the rest is added and rounded again. A level part
  // of 10.5 with a rest of 0.5 gives 11 + 0.5, thus 12, where a single rounding would give 11.
  const int64_t h = RoundHalfAway(Power(L, C(472)) * Con * C(464) + L * C(456));
  double v = static_cast<double>(h) + C(480) + Con * C(488);
  if (Job == 1) v += Con * C(496);
  if (Job == 2) v += Con * C(1608);
  return NotBelowZero(RoundHalfAway(v + Flat));
}

// Same two-step rounding as CalcMaxHP, with energy in place of constitution and an extra share for
// job 4 only.
int32_t TCalculator::CalcMaxSP(int32_t L, int32_t Ene, int32_t Job, int32_t Flat) const {
  const int64_t s = RoundHalfAway(Power(L, C(520)) * Ene * C(512) + L * C(504));
  double v = static_cast<double>(s) + C(528) + Ene * C(536);
  if (Job == 4) v += Ene * C(544);
  return NotBelowZero(RoundHalfAway(v + Flat));
}

// The experience for the single step up to Level, taken from a table of four-byte entries. Levels
// outside 2..301 cost 0.
uint32_t TCalculator::LevelExp(int32_t Level) const {
  if (Level < 2 || Level > 301) return 0;
  return Coefficients().Long(TFormula::kLevelTable + 4 * static_cast<uint32_t>(Level));
}

// Sums the steps from 2 to N; larger N adds nothing beyond 301, and N below 2 gives 0.
int64_t TCalculator::TotalLevelExp(int32_t N) const {
  int64_t total = 0;
  for (int32_t n = 2; n <= std::min(N, 301); ++n) total += LevelExp(n);
  return total;
}

// Exp is a total, not a remainder. If the steps to levels 2 and 3 cost 100 and 200, Start 1 with
// Exp 150 passes 100, stops at 300 and returns 2. Too little experience never lowers a start of 0
// or more, and the climb ends at 300.
int32_t TCalculator::LevelFromExp(int32_t Start, int64_t Exp) const {
  if (Start >= 300) return Start;  // no level to climb
  int32_t b = std::max(Start, 0) + 1;
  int64_t total = TotalLevelExp(b);
  while (total <= Exp && b <= 300) {
    ++b;
    total += LevelExp(b);
  }
  return b - 1;
}

// Loyalty counts up to 60 and loses one point for each level the general is above the player.
// Player 50, general 55 and loyalty 80 give 60 - 5 = 55; a general of lower level brings no gain.
int32_t TCalculator::CalcGeneralLoyalty(int32_t PlayerLevel, int32_t GeneralLevel, uint8_t Loyalty) {
  const int64_t v =
      std::min<int64_t>(int64_t{PlayerLevel} - GeneralLevel, 0) + std::min<int32_t>(Loyalty, 60);
  return NotBelowZero(v);
}

// Each step costs its cube plus 20, so N = 3 gives 21 + 28 + 47 = 96. The loop ends once the total
// exceeds the 32-bit range, which keeps a huge N from running long.
int32_t TCalculator::ArmyDutyTotal(int32_t N) {
  int64_t total = 0;
  for (int64_t i = 1; i <= N && total <= INT32_MAX; ++i) total += i * i * i + 20;
  return Clamp32(total);
}

// The terms for job, birthplace and element are independent and add up. Because of DamageShape,
// the result is 1 and not 0 when the terms, Flat and Percent are all zero.
int32_t TCalculator::CalcPhysicalDamage(int32_t L, int32_t Str, int32_t Agi, int32_t Job, int32_t Bp,
                                        int32_t El, int32_t Flat, int32_t Percent) const {
  double t = L * C(0) + Str * C(8);
  if (Job == 2) t += Str * C(16) + Agi * C(72);
  if (Job == 4) t += Str * C(24);
  if (Job == 1) t += Str * C(1624);
  if (Bp == 3) t += Str * C(32);
  if (Bp == 1) t += Str * C(40);
  if (Bp == 4) t += Str * C(48);
  if (El == 3) t += L * C(56);
  return DamageShape(t, Flat, Percent);
}

// Job 3 is the only one whose spirit counts here, on top of its intelligence share.
int32_t TCalculator::CalcMagicDamage(int32_t L, int32_t Int, int32_t Spi, int32_t Job, int32_t Bp, int32_t El,
                                     int32_t Flat, int32_t Percent) const {
  double t = L * C(80) + Int * C(88);
  if (Job == 3) t += Int * C(96);
  if (Job == 4) t += Int * C(104);
  if (Job == 3) t += Spi * C(152);
  if (Bp == 2) t += Int * C(120);
  if (Bp == 1) t += Int * C(112);
  if (Bp == 4) t += Int * C(128);
  if (El == 3) t += L * C(136);
  return DamageShape(t, Flat, Percent);
}

// Birthplace 4 adds shares of two attributes, while the other birthplaces and the jobs work on
// constitution alone.
int32_t TCalculator::CalcPhysicalDefence(int32_t L, int32_t Str, int32_t Con, int32_t Job, int32_t Bp,
                                         int32_t El, int32_t Flat, int32_t Percent) const {
  double t = L * C(160) + Str * C(168) + Con * C(176);
  if (Job == 1) t += Con * C(184);
  if (Job == 4) t += Con * C(192);
  if (Job == 2) t += Con * C(1632);
  if (Bp == 1) t += Con * C(200);
  if (Bp == 2) t += Con * C(208);
  if (Bp == 4) t += Con * C(216) + Str * C(224);
  if (El == 1) t += L * C(232);
  return DamageShape(t, Flat, Percent);
}

// Mirrors the physical defence with intelligence and energy; the level bonus belongs to element 2
// here instead of element 1.
int32_t TCalculator::CalcMagicDefence(int32_t L, int32_t Int, int32_t Ene, int32_t Job, int32_t Bp,
                                      int32_t El, int32_t Flat, int32_t Percent) const {
  double t = L * C(248) + Int * C(256) + Ene * C(264);
  if (Job == 4) t += Ene * C(272);
  if (Job == 3) t += Ene * C(1640);
  if (Bp == 3) t += Ene * C(280);
  if (Bp == 2) t += Ene * C(288);
  if (Bp == 4) t += Ene * C(296) + Int * C(304);
  if (El == 2) t += L * C(312);
  return DamageShape(t, Flat, Percent);
}

// Returns the unrounded rate, at least 0. All arguments but the last are plain integers whose
// order changes between these methods (Agi before Con here, Con before Agi in CalcActionSpeed), so
// a swap compiles without complaint.
double TCalculator::CalcPhysicalDodge(int32_t L, int32_t Agi, int32_t Con, int32_t Job, int32_t Bp,
                                      int32_t El, double Flat) const {
  double t = Con * C(552) + Agi * C(560) + L * C(664);
  if (Job == 2) t += Agi * C(568);
  if (Job == 1) t += Con * C(576) + Agi * C(584);
  if (Job == 4) t += Con * C(592) + Agi * C(600);
  if (Bp == 3) t += Con * C(608) + Agi * C(616);
  if (Bp == 1) t += Agi * C(624);
  if (Bp == 2) t += Con * C(632);
  if (Bp == 4) t += Con * C(640) + Agi * C(648);
  if (El == 4) t += L * C(656);
  return NotBelowZero(Flat + t);
}

// The element parameter is unnamed because no element changes magic dodge.
double TCalculator::CalcMagicDodge(int32_t L, int32_t Spi, int32_t Ene, int32_t Job, int32_t Bp, int32_t,
                                   double Flat) const {
  double t = Ene * C(672) + Spi * C(680) + L * C(760);
  if (Job == 3) t += Spi * C(688);
  if (Job == 4) t += Ene * C(696) + Spi * C(704);
  if (Bp == 3) t += Ene * C(712);
  if (Bp == 1) t += Ene * C(720) + Spi * C(728);
  if (Bp == 2) t += Spi * C(736);
  if (Bp == 4) t += Ene * C(744) + Spi * C(752);
  return NotBelowZero(Flat + t);
}

// Three attributes and the level count for everyone; element 2 raises the level share.
double TCalculator::CalcPhysicalHit(int32_t L, int32_t Str, int32_t Agi, int32_t Con, int32_t Job, int32_t Bp,
                                    int32_t El, double Flat) const {
  double t = Str * C(768) + Con * C(776) + Agi * C(784) + L * C(920);
  if (Job == 2) t += Str * C(792) + Agi * C(800);
  if (Job == 1) t += Con * C(808) + Agi * C(816);
  if (Job == 4) t += Con * C(824) + Agi * C(832);
  if (Bp == 3) t += Con * C(840);
  if (Bp == 1) t += Str * C(848) + Con * C(856) + Agi * C(864);
  if (Bp == 2) t += Str * C(872) + Agi * C(880);
  if (Bp == 4) t += Str * C(888) + Con * C(896) + Agi * C(904);
  if (El == 2) t += L * C(912);
  return NotBelowZero(Flat + t);
}

// Same pattern with intelligence, energy and spirit, but here element 1 raises the level share.
double TCalculator::CalcMagicHit(int32_t L, int32_t Int, int32_t Spi, int32_t Ene, int32_t Job, int32_t Bp,
                                 int32_t El, double Flat) const {
  double t = Int * C(928) + Ene * C(936) + Spi * C(944) + L * C(1064);
  if (Job == 3) t += Int * C(952) + Spi * C(960);
  if (Job == 4) t += Ene * C(968) + Spi * C(976);
  if (Bp == 3) t += Int * C(984) + Spi * C(992);
  if (Bp == 1) t += Ene * C(1000);
  if (Bp == 2) t += Int * C(1008) + Ene * C(1016) + Spi * C(1024);
  if (Bp == 4) t += Int * C(1032) + Ene * C(1040) + Spi * C(1048);
  if (El == 1) t += L * C(1056);
  return NotBelowZero(Flat + t);
}

// Neither level nor element plays a part in critical rates. Birthplace 1 has no extra share here,
// and birthplace 2 has none in the magic rate.
double TCalculator::CalcPhysicalCritRate(int32_t Str, int32_t Agi, int32_t Job, int32_t Bp,
                                         double Flat) const {
  double t = Str * C(1320) + Agi * C(1328);
  if (Job == 2) t += Str * C(1336) + Agi * C(1344);
  if (Job == 1) t += Agi * C(1352);
  if (Job == 4) t += Str * C(1360) + Agi * C(1368);
  if (Bp == 3) t += Str * C(1376) + Agi * C(1384);
  if (Bp == 2) t += Str * C(1392) + Agi * C(1400);
  if (Bp == 4) t += Str * C(1408) + Agi * C(1416);
  return NotBelowZero(Flat + t);
}

double TCalculator::CalcMagicCritRate(int32_t Int, int32_t Spi, int32_t Job, int32_t Bp, double Flat) const {
  double t = Int * C(1424) + Spi * C(1432);
  if (Job == 3) t += Int * C(1440) + Spi * C(1448);
  if (Job == 4) t += Int * C(1456) + Spi * C(1464);
  if (Bp == 3) t += Int * C(1472) + Spi * C(1480);
  if (Bp == 1) t += Int * C(1488) + Spi * C(1496);
  if (Bp == 4) t += Int * C(1504) + Spi * C(1512);
  return NotBelowZero(Flat + t);
}

// The job parameter is unnamed because it has no influence. The terms round to even before Flat
// and one are added, so 10.5 with Flat 5 gives 10 + 5 + 1 = 16.
int32_t TCalculator::CalcActionSpeed(int32_t L, int32_t Con, int32_t Agi, int32_t Str, int32_t Int,
                                     int32_t Ene, int32_t Spi, int32_t, int32_t Bp, int32_t El,
                                     int32_t Flat) const {
  double t = L * C(1136) + Str * C(1144) + Con * C(1152) + Agi * C(1160) + Int * C(1544) + Ene * C(1552) +
             Spi * C(1560);
  if (Bp == 3) t += Con * C(1168) + Int * C(1568);
  if (Bp == 1) t += Str * C(1176) + Con * C(1184) + Ene * C(1576);
  if (Bp == 2) t += Str * C(1192) + Int * C(1584) + Ene * C(1592);
  if (El == 4) t += L * C(1600);
  return NotBelowZero(int64_t{Clamp32(rtl::Round(t))} + Flat + 1);
}

int32_t TCalculator::SkillEffectValue(uint16_t SkillId, uint8_t Level, bool PlusAtHundred) const {
  const TFSkill* skills = Skills();
  const uint16_t r = skills ? skills->RecordIndex(SkillId) : 0;
  // Record 0 stands for an unknown skill.
  if (r == 0) return 0;
  const uint8_t* rec = skills->Records.Record(r);
  const double value = ReadDouble(rec + 34), F = ReadDouble(rec + 42), E = ReadDouble(rec + 50),
               K = ReadDouble(rec + 58);
  // Adding 0.5 before the cut rounds to nearest. Level 10 with E 2, F 0.5, a scaled value of 3 and
  // K 0.25 gives 50 + 3 + 0.25 + 0.5 = 53.75, thus 53.
  int64_t v = Clamp32(rtl::Trunc(Power(Level, E) * F + C(328) * value + K + 0.5));
  if (Level == 100 && PlusAtHundred) ++v;
  return NotBelowZero(v);
}

// Two different extremes: an unknown skill or a negative sum gives 65535, while a base cost of 0
// in the record makes the skill free at every level.
int32_t TCalculator::SkillSPCost(uint16_t SkillId, uint8_t Level) const {
  const TFSkill* skills = Skills();
  const uint16_t r = skills ? skills->RecordIndex(SkillId) : 0;
  if (r == 0) return 65535;
  const uint8_t* rec = skills->Records.Record(r);
  // A 16-bit number stored low byte first.
  const uint16_t base = static_cast<uint16_t>(rec[24] | rec[25] << 8);
  if (base == 0 || SkillId == 15037) return 0;
  const int64_t cost =
      base + int64_t{Clamp32(rtl::Round(Power(Level, C(1312)) * C(1304) + ReadDouble(rec + 34)))};
  return cost < 0 ? 65535 : Clamp32(cost);
}

// A is the item's required level and B the spirit level being reached, as the two callers below
// pass them.
int32_t TCalculator::SpiritStep(int32_t A, int32_t B) const {
  return Clamp32(rtl::Round(Power(A * C(1696) + B * C(1704), C(1712)) + C(1720)));
}

// Sums the steps 1 to N for the item's required level, which is 0 without an item table. The total
// is clamped to 32 bits.
int32_t TCalculator::TotalSpiritExp(uint16_t ItemId, int32_t N) const {
  const TFItem* items = Items();
  const int32_t required = items ? items->RequiredLevel(ItemId) : 0;
  int64_t total = 0;
  for (int32_t s = 1; s <= std::min(N, 65535); ++s) total += SpiritStep(required, s);
  return Clamp32(total);
}

// Climbs like LevelFromExp, but with the item's own step costs and a maximum given by the caller.
int32_t TCalculator::SpiritLevelFromExp(uint16_t ItemId, int32_t Start, int64_t Exp, int32_t MaxLevel) const {
  const TFItem* items = Items();
  const int32_t required = items ? items->RequiredLevel(ItemId) : 0;
  // Spirit levels are small; a bound keeps a wild maximum from looping for ever.
  MaxLevel = std::min(MaxLevel, 65535);
  // A start at or above the maximum comes back unchanged, so it is not pulled down to the maximum.
  if (Start >= MaxLevel) return Start;
  int32_t b = std::max(Start, 0) + 1;
  int64_t total = TotalSpiritExp(ItemId, b);
  // A running total instead of summing again for each level: same result, one pass.
  while (b <= MaxLevel && Exp >= Clamp32(total)) {
    ++b;
    total += SpiritStep(required, b);
  }
  // b is the first level not reached. When the loop runs out at MaxLevel + 1, the result is
  // MaxLevel.
  return b - 1;
}

// The record supplies the item id in bytes 0 and 1 and two grades in bytes 12 and 13, which
// together decide the bonus on top of the item's own value.
int32_t TCalculator::EquipBaseValue(const uint8_t* Record) const {
  const TFItem* items = Items();
  if (!items || !Record) return 0;
  const uint16_t id = static_cast<uint16_t>(Record[0] | Record[1] << 8);
  const uint16_t r = items->RecordIndex(id);
  // The table holds the value raised by 100, so a stored 130 means 30 and a stored 90 means -10.
  const int64_t v = static_cast<int32_t>(items->Records.Long(r, 39)) - int64_t{100};
  const int32_t t = Record[13], s = Record[12];
  // Grades beyond the coefficient table's range get no bonus; without this test the offset below
  // would leave the table.
  if (t > 4 || s > 10) return Clamp32(v);
  const int32_t R = items->RequiredLevel(id);
  int64_t bonus = 0;
  // From required level 60 on, the bonus is calculated. With R 70, t 2 and s 5, m is 21, base is
  // 23 and the bonus is 23 * 0.33 = 7.59, rounded to 8. If either grade is 0, the table is used
  // even at these levels.
  if (R >= 60 && t >= 1 && s >= 1) {
    const double m = (0.55 * t + 1) * 10;
    const double base = m + 0.2 * (R - 60);
    bonus = s == 1 ? rtl::Round(base * 0.12) / 2 : rtl::Round(base * (s * s / 100.0 + 0.08));
  } else {
    // Each t has a row of 88 bytes, which is 11 doubles for s from 0 to 10. t 1 and s 2 read
    // offset 1834 + 88 + 16 = 1938.
    bonus = Clamp32(rtl::Round(C(1834 + 88 * static_cast<uint32_t>(t) + 8 * static_cast<uint32_t>(s))));
  }
  return Clamp32(v + bonus);
}

void TCalculator::AddEffect(uint8_t Code, int32_t& Slot, int32_t Value) {
  const auto slot = static_cast<uint32_t>(Slot), value = static_cast<uint32_t>(Value);
  // The two halves are added separately so that no carry leaves the percent half. 0x0001FFFF plus
  // 0x00020001, that is -1 and +1 percent, gives 0x00030000; a plain sum would raise the flat part
  // to 4.
  if (Code == 103 || Code == 104 || Code == 123) {
    const uint32_t high = ((slot >> 16) + (value >> 16)) & 0xFFFF;
    const uint32_t low = (slot + value) & 0xFFFF;
    Slot = static_cast<int32_t>(high << 16 | low);
    return;
  }
  Slot = static_cast<int32_t>(slot + value);
}

// Applies the flat half first and the percent half to that result. Base 200 with flat 50 and -20
// percent gives 250 * 80 / 100 = 200.
int32_t TCalculator::ApplyPackedEffect(int32_t Base, int32_t Packed) {
  const auto bits = static_cast<uint32_t>(Packed);
  // Taken in 64 bits, as the lowest 32-bit number has no positive counterpart. The flat part is
  // limited to this size either way, so it can at most double the base or cancel it.
  const int64_t reach = std::abs(int64_t{Base});
  // Going through int16_t restores the sign of each half.
  const int64_t flat = std::clamp<int64_t>(static_cast<int16_t>(bits >> 16), -reach, reach);
  const int64_t percent = std::clamp<int64_t>(static_cast<int16_t>(bits & 0xFFFF), -100, 100);
  int64_t v = Base + flat;
  if (percent != 0) v = RoundHalfAway(static_cast<double>(v) * static_cast<double>(percent + 100) / 100.0);
  return NotBelowZero(v);
}

void TCalculator::AddTables(TEffectTable& Into, const TEffectTable& From) {
  for (size_t i = 0; i < Into.size(); ++i) {
    // Added as unsigned numbers, where overflow wraps and is defined.
    Into[i] = static_cast<int32_t>(static_cast<uint32_t>(Into[i]) + static_cast<uint32_t>(From[i]));
  }
}

// Gives the amount that a percent effect of this code is taken of. The formulas get no flat or
// percent bonus, so effects do not build on each other. Codes without a base give 0, which
// EffectValue turns into no effect.
double TCalculator::PercentBase(const TCalcCharacter& Ch, uint16_t Code) const {
  const int32_t L = Ch.Level(), Job = Ch.Job(), Bp = Ch.Birthplace(), El = Ch.Element();
  const int32_t Int = Ch.Attribute(27), Str = Ch.Attribute(28), Spi = Ch.Attribute(29),
                Agi = Ch.Attribute(30), Con = Ch.Attribute(31), Ene = Ch.Attribute(32);
  const TFItem* items = Items();
  // An empty position yields id 0, which the checks below treat as no item.
  auto itemOf = [&](int position) -> uint16_t {
    const uint8_t* slot = Ch.EquipSlot(position);
    return slot ? static_cast<uint16_t>(slot[0] | slot[1] << 8) : 0;
  };
  auto isClass = [&](int position, uint8_t cls, uint8_t sub) {
    const uint16_t id = itemOf(position);
    return items && id != 0 && items->ItemClass(id) == cls && items->ItemSubClass(id) == sub;
  };
  auto mainCode = [&](int position) -> uint16_t {
    return items ? items->Records.Word(items->RecordIndex(itemOf(position)), 33) : 0;
  };
  // Gives the value of the item in that position only when it is of class 1 and carries the wanted
  // main code; otherwise 0.
  auto weaponOfCode = [&](int position, uint16_t code) -> double {
    const uint16_t id = itemOf(position);
    if (!items || id == 0 || items->ItemClass(id) != 1 || mainCode(position) != code) return 0;
    return EquipBaseValue(Ch.EquipSlot(position));
  };
  constexpr int kWeapon = 6, kOffHand = 7;
  switch (Code) {
    case 25:
    case 205:
      return CalcMaxHP(L, Con, Job, 0);
    case 26:
    case 206:
      return CalcMaxSP(L, Ene, Job, 0);
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
      return Ch.Attribute(static_cast<uint8_t>(Code));
    case 70:
      return CalcPhysicalDodge(L, Agi, Con, Job, Bp, El, 0);
    case 71:
      return CalcMagicDodge(L, Spi, Ene, Job, Bp, El, 0);
    case 72:
      return CalcPhysicalHit(L, Str, Agi, Con, Job, Bp, El, 0);
    case 73:
      return CalcMagicHit(L, Int, Spi, Ene, Job, Bp, El, 0);
    case 74:
    case 95:
    case 96:
    case 97:
    case 129:
    case 130:
    case 131:
      // Even with zero bonuses, this base includes the one that DamageShape adds.
      return CalcPhysicalDamage(L, Str, Agi, Job, Bp, El, 0, 0);
    case 75:
    case 85:
    case 86:
    case 87:
    case 88:
      return CalcMagicDamage(L, Int, Spi, Job, Bp, El, 0, 0);
    case 76:
      return CalcPhysicalDefence(L, Str, Con, Job, Bp, El, 0, 0);
    case 77:
      return CalcMagicDefence(L, Int, Ene, Job, Bp, El, 0, 0);
    case 78:
      return CalcPhysicalCritRate(Str, Agi, Job, Bp, 0);
    case 79:
      return CalcMagicCritRate(Int, Spi, Job, Bp, 0);
    case 80:
      return CalcActionSpeed(L, Con, Agi, Str, Int, Ene, Spi, Job, Bp, El, 0);
    case 98:
      // Counts only an off-hand item of class 2, subclass 6.
      return isClass(kOffHand, 2, 6) ? EquipBaseValue(Ch.EquipSlot(kOffHand)) : 0;
    case 112:
      return weaponOfCode(kWeapon, 74);
    case 113:
      return weaponOfCode(kWeapon, 75);
    case 114:
      return weaponOfCode(kOffHand, 74);
    case 115:
      return weaponOfCode(kOffHand, 75);
    case 120: {
      const double weapon = weaponOfCode(kWeapon, 74), offHand = weaponOfCode(kOffHand, 74);
      // Both hands are tested by item and code rather than by their values, since a matching item
      // may itself be worth 0 and still has to count.
      const bool both = items && itemOf(kWeapon) != 0 && itemOf(kOffHand) != 0 &&
                        items->ItemClass(itemOf(kWeapon)) == 1 && mainCode(kWeapon) == 74 &&
                        items->ItemClass(itemOf(kOffHand)) == 1 && mainCode(kOffHand) == 74;
      return both ? weapon + offHand : 0;
    }
    default:
      return 0;
  }
}

// A block holds the code in bytes 0 and 1, the percent flag in byte 2, a per-level factor at 3 and
// a constant at 11. A null block or code 0 is worth nothing.
int32_t TCalculator::EffectValue(const TCalcCharacter& Character, const uint8_t* Block, int32_t Level) const {
  if (!Block) return 0;
  const uint16_t code = static_cast<uint16_t>(Block[0] | Block[1] << 8);
  if (code == 0) return 0;
  const bool percent = Block[2] != 0;
  double v = Level * ReadDouble(Block + 3) + ReadDouble(Block + 11);
  // Level 100 gets one extra, away from zero, so a negative effect grows stronger as well.
  if (Level == 100) v += v >= 0 ? 1 : -1;
  if (code == 103 || code == 104 || code == 123) {
    // These codes return a packed pair with one half filled: flat 12 becomes 0x000C0000 and -5
    // percent becomes 0x0000FFFB. The percentage is not resolved here, because ApplyPackedEffect
    // does so once the base is known.
    const auto half = static_cast<uint32_t>(RoundHalfAway(v)) & 0xFFFF;
    return static_cast<int32_t>(percent ? half : half << 16);
  }
  // These three codes count only while the weapon in position 6 suits them; an empty hand is asked
  // about with id 0.
  if (code >= 129 && code <= 131) {
    const uint8_t* weapon = Character.EquipSlot(6);
    const uint16_t id = weapon ? static_cast<uint16_t>(weapon[0] | weapon[1] << 8) : 0;
    const TFItem* items = Items();
    if (!items || !items->MatchesWeaponEffect(id, code)) return 0;
  }
  if (!percent) return Clamp32(RoundHalfAway(v));
  const double g = PercentBase(Character, code);
  // 10 percent of a base of 250 gives 25.
  return g != 0 ? Clamp32(RoundHalfAway(v * g / 100)) : 0;
}
