// The achievement statistics other figures' numbers feed: combat values, equipment and general
// scores, the card bits and the ladder ranks.
#include "characters/PlayerStatistics.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "tables/Calculator.h"
#include "tables/FNpc.h"

namespace cs = character_seams;
namespace ps = purse_seams;

namespace {

// Falls back to a default-constructed calculator while the global one does not exist, so callers
// need no null test. The choice is made anew on each call, so a calculator created later is picked
// up.
const TCalculator& Calc() {
  static const TCalculator fallback;
  return Calculator ? *Calculator : fallback;
}

// Attribute codes of the six base attributes.
constexpr uint8_t kIntelligence = 27, kStrength = 28, kSpirit = 29, kAgility = 30, kConstitution = 31,
                  kEnergy = 32;

// Adds up the scores of equipment slots 1 to 13, skipping empty ones. Slot 0 is not counted, and
// without the score hook each item counts 0.
int32_t WornScore(const THuman& Figure) {
  int32_t sum = 0;
  for (size_t i = 1; i <= 13; ++i)
    if (Figure.Equip[i].ItemId() != 0)
      sum += ps::Ask(ps::AchievementHooks.EquipScore, int32_t{0}, Figure.Equip[i].Record.data());
  return sum;
}

// The points do not rise with the talent number: 4 is worth the most and 3 the least of the four.
int32_t TalentPoints(uint8_t Talent) {
  switch (Talent) {
    case 1:
      return 120;
    case 2:
      return 60;
    case 3:
      return 20;
    case 4:
      return 200;
    default:
      return 0;
  }
}

}  // namespace

// Each attribute total goes to the calculator with its bonuses already added. The rates and values
// have further bonus codes of their own, passed separately; an unknown code gives 0.
int64_t CombatStatistic(const TPlayer& P, int32_t Code) {
  // The blocks hold what the server and the tables give: summed wide, kept in 32 bits.
  const auto clamp = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  // For example, 2,000,000,000 from equipment and the same from skills gives 2,147,483,647 instead
  // of wrapping to a negative number.
  const auto bonus = [&](uint8_t c) { return clamp(int64_t{P.EquipEffects[c]} + P.SkillEffects[c]); };
  // Codes 27 to 32 map to SixAttrs[0] to SixAttrs[5], so this may be called only with the six
  // constants above. Other codes go through bonus.
  const auto total = [&](uint8_t c) { return clamp(int64_t{P.SixAttrs[size_t(c - 27)]} + bonus(c)); };
  const int32_t level = P.Level, job = P.Profession, birth = P.Attr48, element = P.Attr24;
  const TCalculator& c = Calc();
  switch (Code) {
    case 11:
      // The calculated rate is rounded to the nearest whole number, not cut off.
      return std::lround(c.CalcPhysicalCritRate(total(kStrength), total(kAgility), job, birth, bonus(78)));
    case 12:
      return std::lround(c.CalcMagicCritRate(total(kIntelligence), total(kSpirit), job, birth, bonus(79)));
    case 13:
      return c.CalcPhysicalDamage(level, total(kStrength), total(kAgility), job, birth, element, bonus(74),
                                  P.EquipEffects[134]);
    case 14:
      return c.CalcMagicDamage(level, total(kIntelligence), total(kSpirit), job, birth, element, bonus(75),
                               P.EquipEffects[135]);
    case 15:
      // Physical defence alone takes a second skill effect, 98, on top of bonus 76. The sum is
      // widened and clamped again because bonus may already be at the limit.
      return c.CalcPhysicalDefence(level, total(kStrength), total(kConstitution), job, birth, element,
                                   clamp(int64_t{bonus(76)} + P.SkillEffects[98]), P.EquipEffects[136]);
    case 16:
      return c.CalcMagicDefence(level, total(kIntelligence), total(kEnergy), job, birth, element, bonus(77),
                                P.EquipEffects[137]);
    default:
      return 0;
  }
}

int32_t TPlayer::EquipScoreSum() const {
  return WornScore(*this);
}

// Scores the general in the fighting slot, 0 when there is none. With level 50, two skills, star 3
// and talent 2 it is 50 + 5*2 + 10*(3 + 9) + 60 = 240, plus the worn equipment.
int32_t TPlayer::FightingGeneralScore() const {
  const TFollowNpc* g = FightingGeneralSlot ? General(FightingGeneralSlot) : nullptr;
  if (!g) return 0;
  int32_t skills = 0;
  // Each comparison adds 1 or 0, so both loops count filled entries, at most 7 together.
  for (size_t i = 1; i <= 4; ++i) skills += g->GeneralSkills[i].Id != 0;
  for (size_t i = 1; i <= 3; ++i) skills += g->SkillSlotFlags[i] != 0;
  const int32_t star = g->UpgradeStar;
  int32_t score = WornScore(*g) + g->Level + 5 * skills + 10 * (star + star * star) + TalentPoints(g->Talent);
  // The range test comes before the casts: an id of 65537 would otherwise be cut to 1 and looked
  // up as another NPC.
  if (FNpc && g->Id > 0 && g->Id <= 0xFFFF && FNpc->RecordIndex(uint16_t(g->Id)) != 0 &&
      FNpc->NpcKind(uint16_t(g->Id)) == 38)
    score += 200;
  return score;
}

// Counts the bits set over the whole block: bytes 0x03 and 0x80 give 3.
int32_t TPlayer::CardBitCount() const {
  int32_t n = 0;
  for (const uint8_t b : CardBits) n += std::popcount(b);
  return n;
}

namespace {

// The first call for either list sends the request, and the shared flag keeps later calls from
// repeating it. It does not wait for the reply, so the rank comes from whatever the ladder window
// holds at that moment.
int32_t LadderRank(TPlayer& P, int32_t List) {
  if (!P.LadderRequested) {
    P.LadderRequested = 1;
    cs::Call(cs::WorldHooks.SendMessage, uint8_t{81}, uint8_t{1});
  }
  return ps::Ask(ps::AchievementHooks.LadderPosition, int32_t{0}, List, P.Name);
}

}  // namespace

int32_t TPlayer::LadderRankA() {
  return LadderRank(*this, 37);
}

int32_t TPlayer::LadderRankB() {
  return LadderRank(*this, 38);
}
