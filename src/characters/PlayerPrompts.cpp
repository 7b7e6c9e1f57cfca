// The event conditions of the quest prompts, one evaluator per condition type, against the local
// player.
#include <array>
#include <cmath>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/MapNpc.h"
#include "characters/Player.h"
#include "characters/PromptSeams.h"
#include "map/EventRecords.h"
#include "map/EventSeams.h"
#include "runtime/RunTime.h"
#include "tables/FLifeSkill.h"

namespace cs = character_seams;

namespace {

constexpr uint8_t kNotMet = event_engine_seams::kConditionNotMet;
constexpr uint8_t kMet = event_engine_seams::kConditionMet;

// Both sides are 64 bits wide, so 32-bit counts and values compare without wrapping. An unknown
// comparison code is false for any pair.
bool Cmp(int64_t X, uint8_t Comparison, int64_t Value) {
  switch (Comparison) {
    case 1:
      return X < Value;
    case 2:
      return X > Value;
    case 3:
      return X <= Value;
    case 4:
      return X >= Value;
    case 5:
      return X == Value;
    case 6:
      return X != Value;
    default:
      return false;
  }
}

// Comparison 5 asks that a fact holds, any other that it does not.
bool Is(uint8_t Comparison, bool Fact) {
  // Codes 1 to 4 therefore negate the fact just as 6 does. Evaluators that must not accept them
  // check the code themselves.
  return Comparison == 5 ? Fact : !Fact;
}

uint8_t Outcome(bool Met) {
  return Met ? kMet : kNotMet;
}

// Weekday 1 (Sunday) .. 7 of a date-time; day 0 was a Saturday.
int WeekDay(double Date) {
  // Day 0 gives 13 % 7 + 1 = 7 and day 1 gives 14 % 7 + 1 = 1. Adding 13 rather than 6 keeps the
  // sum positive for days before 0, whose remainder goes down to -6.
  return static_cast<int>((rtl::Floor(Date) % 7 + 13) % 7) + 1;
}

using TEvaluator = uint8_t (*)(TPlayer&, const TCondition&);

uint8_t Always(TPlayer&, const TCondition&) {
  return kMet;
}
uint8_t Never(TPlayer&, const TCondition&) {
  return kNotMet;
}

uint8_t CarriedItem(TPlayer& P, const TCondition& C) {
  return Outcome(C.Selector == 1 && Cmp(P.CarriedCount(C.Operand), C.Comparison, C.Value));
}

// Selector 1 asks that the class has no free quest slot, 2 that it has one, and 3 compares how
// many quests of the class are held.
uint8_t QuestClass(TPlayer& P, const TCondition& C, uint8_t Class) {
  if (C.SecondOperand != 1) return kNotMet;
  switch (C.Selector) {
    case 1:
      return Outcome(P.FreeQuestSlot(Class) == 0);
    case 2:
      return Outcome(P.FreeQuestSlot(Class) != 0);
    case 3:
      return Outcome(Cmp(P.CountMissionsOfKind(Class), C.Comparison, C.Value));
    default:
      return kNotMet;
  }
}

uint8_t QuestById(TPlayer& P, const TCondition& C) {
  const uint16_t q = C.Operand;
  // Slot 0 means the quest is not held, so it has to be ruled out before QuestSlots is read for a
  // step or start time.
  const int slot = P.FindQuestSlot(q);
  const uint16_t second = C.SecondOperand;
  if (C.Selector == 2) {
    if (second != 1 && second != 2) return kNotMet;
    // A quest that is not held fails whatever the comparison: "step less than 3" is not met by
    // having no step.
    return Outcome(slot != 0 && Cmp(TPlayer::QuestStep(P.QuestSlots[size_t(slot)]), C.Comparison, C.Value));
  }
  if (C.Selector == 3) {
    // Second operand 1 asks whether the quest was done at all and ignores the comparison; 2
    // compares the stored number with Value.
    if (second == 1) return Outcome(P.QuestDone(q) != 0);
    return Outcome(second == 2 && Cmp(P.QuestDone(q), C.Comparison, C.Value));
  }
  if (second != 1) return kNotMet;
  switch (C.Selector) {
    case 1:
      // Met by a quest that is neither held now nor recorded as done.
      return Outcome(slot == 0 && P.QuestDone(q) == 0);
    case 4:
      return Outcome(slot != 0 && TPlayer::QuestStartTime(P.QuestSlots[size_t(slot)]) == 0);
    case 5:
      return Outcome(P.QuestTimeLeft(q) == 0);
    case 6:
      return Outcome(P.QuestTimeLeft(q) > 0);
    case 7:
      return Outcome(Is(C.Comparison, P.StepGoalsMet(q, static_cast<uint8_t>(C.Value))));
    case 8:
      // The fact tested is that the daily quest can not be done, so comparison 5 is met when
      // CanDoDailyMission says no.
      return Outcome(Is(C.Comparison, !P.CanDoDailyMission(q)));
    case 9:
      return Outcome(Cmp(P.DailyCount(q), C.Comparison, C.Value));
    default:
      return kNotMet;
  }
}

uint8_t Quest(TPlayer& P, const TCondition& C) {
  const uint16_t q = C.Operand;
  // Operands 1 to 3 are quest classes and 4 is the Jinxed value. Quest numbers proper are those
  // above 10000, with 0 sent the same way; 5 to 10000 are not met.
  if (q >= 1 && q <= 3) return QuestClass(P, C, static_cast<uint8_t>(q));
  if (q == 4) {
    if (C.SecondOperand != 1) return kNotMet;
    if (C.Selector == 1) return Outcome(P.Jinxed != 0);
    if (C.Selector == 2) return Outcome(P.Jinxed == 0);
    return Outcome(C.Selector == 3 && Cmp(P.Jinxed, C.Comparison, C.Value));
  }
  if (q == 0 || q > 10000) return QuestById(P, C);
  return kNotMet;
}

uint8_t NpcFrame(TPlayer&, const TCondition& C) {
  // The operand is checked against the slot range before it indexes MapNpcs, and an empty slot
  // gives not met. The comparison code is ignored: the frame must equal Value.
  const TMapNpc* npc = HumManage && C.Operand >= 1 && C.Operand <= THumManage::kMapNpcs
                           ? HumManage->MapNpcs[C.Operand]
                           : nullptr;
  return Outcome(C.Selector == 1 && npc && npc->Frame == C.Value);
}

uint8_t SkillLevel(TPlayer& P, const TCondition& C) {
  if (C.Selector != 1) return kNotMet;
  // A skill the player lacks counts as level 0, so "less than 1" is met by not having it.
  int64_t level = 0;
  if (TFLifeSkill::LifeSkillKind(C.Operand) != 0) {
    level = P.LifeSkillLevel(C.Operand);
  } else if (const int slot = P.FindSkillSlot(C.Operand)) {
    level = P.Skills[size_t(slot)].Level;
  }
  return Outcome(Cmp(level, C.Comparison, C.Value));
}

uint8_t Gold(TPlayer& P, const TCondition& C) {
  return Outcome(Cmp(P.Gold, C.Comparison, C.Value));
}

// Type 7 by sub-case.
uint8_t OwnState(TPlayer& P, const TCondition& C) {
  const uint8_t s = C.Selector;
  const uint8_t cmp = C.Comparison;
  const auto equipped = [&P](int m) { return P.Equip[size_t(m)].ItemId(); };
  switch (C.Operand) {
    case 0: {
      // The leading 0 lets the selector index the array directly, so selector 1 is Level.
      const std::array<int64_t, 6> values{0, P.Level, P.Attr24, P.FormId, P.Attr37, 0};
      if (s >= 1 && s <= 5) return Outcome(Cmp(values[s], cmp, C.Value));
      return Outcome(s == 6 && Is(cmp, P.HasListedForm()));
    }
    case 1: {
      // Selectors run against the array: 1 reads entry 5 and 5 reads entry 1.
      if (s >= 1 && s <= 5) return Outcome(Cmp(P.Attr50[size_t(6 - s)], cmp, C.Value));
      if (s != 6 && s != 7) return kNotMet;
      int32_t extreme = 0;
      const int e = s == 6 ? P.HighestAttr50(extreme) : P.LowestAttr50(extreme);
      // Value is mirrored like the selectors, so Value 2 matches entry 4. With no entry returned
      // (0), comparison 5 fails and 6 is met.
      if (cmp == 5) return Outcome(e != 0 && e == 6 - C.Value);
      return Outcome(cmp == 6 && (e == 0 || e != 6 - C.Value));
    }
    case 2: {
      if (s == 1) return Outcome(P.FreeBagSlots() == 0);
      if (s == 2) return Outcome(P.FreeBagSlots() != 0);
      if (s == 4) return Outcome(Cmp(P.FreeBagSlots(), cmp, C.Value));
      if (s != 3) return kNotMet;
      // The time field holds count.comparison: the count whole, the comparison its last decimal.
      const int64_t coded = std::llround(C.Time * 10);
      // Two comparisons are at work: the condition's own picks which items count, and the one from
      // Time judges how many there are.
      const int32_t n = P.CountBagItemsByEffect(static_cast<uint8_t>(C.SecondOperand), C.Value, cmp);
      return Outcome(Cmp(n, static_cast<uint8_t>(coded % 10), coded / 10));
    }
    case 3: {
      // Selectors 1 to 13 compare the item number in that equipment slot; 14 asks that some slot
      // is filled and 15 that none is.
      if (s >= 1 && s <= 13) return Outcome(Cmp(equipped(s), cmp, C.Value));
      bool any = false;
      for (int m = 1; m <= 13; ++m) any = any || equipped(m) != 0;
      if (s == 14) return Outcome(any);
      return Outcome(s == 15 && !any);
    }
    case 4: {
      bool free = false;
      for (int i = 1; i <= 25; ++i) free = free || P.BankPages[1].Slots[size_t(i)].ItemId() == 0;
      return Outcome((s == 1 && !free) || (s == 2 && free));
    }
    case 5:
      if (s == 1) return Outcome(P.FreeGeneralSlot() == 0);
      if (s == 2) return Outcome(P.FreeGeneralSlot() != 0);
      // Compares the places left out of four: with 3 generals the number is 1.
      return Outcome(s == 3 && Cmp(4 - P.GeneralCount, cmp, C.Value));
    case 6: {
      const bool freeRow = cs::Ask(cs::PromptHooks.InnHasFreeRow, false);
      if (s == 1) return Outcome(!freeRow);
      if (s == 2) return Outcome(freeRow);
      if (s != 3) return kNotMet;
      const bool stored = cs::Ask(cs::PromptHooks.InnStoresGeneral, false, C.Value);
      // Comparisons 1 to 5 all ask that the general is stored and 6 that it is not; any other code
      // is not met.
      return Outcome((cmp >= 1 && cmp <= 5 && stored) || (cmp == 6 && !stored));
    }
    case 7: {
      const uint8_t sex = cs::Ask(cs::PromptHooks.SexOf, uint8_t{0}, P.Id);
      return Outcome((s == 1 && sex == 1) || (s == 2 && sex == 2));
    }
    case 8:
      if (s == 1) return Outcome(Cmp(cs::Ask(cs::PromptHooks.ServerLine, uint16_t{0}), cmp, C.Value));
      // Open question: selector 2 reads a byte of the connection controller that nothing sets.
      return Outcome(s == 2 && Cmp(0, cmp, C.Value));
    case 9:
      if (s == 1) return Outcome(Is(cmp, P.MarriedState == C.SecondOperand));
      if (s == 2) return Outcome(Cmp(P.LovePoints, cmp, C.Value));
      // StallState counts only while MarriedState is 2; otherwise the condition fails under any
      // comparison.
      return Outcome(s == 3 && P.MarriedState == 2 && Cmp(P.StallState, cmp, C.Value));
    case 10:
      return Outcome((s == 1 && P.FreeLifeSkillSlot() == 0) || (s == 2 && P.FreeLifeSkillSlot() != 0));
    case 11:
      // Selectors start at 1 and Profession at 0, so selector 3 stands for Profession 2. Second
      // operand 0 asks for the match and 1 for the mismatch.
      if (C.SecondOperand == 0) return Outcome(s == P.Profession + 1);
      return Outcome(C.SecondOperand == 1 && s != P.Profession + 1);
    case 14:
      return kMet;
    case 20:
      // A selector outside slots 1 to 7 gives a third outcome, distinct from not met, so it must
      // not be folded into kNotMet.
      if (s < 1 || s > 7) return event_engine_seams::kConditionEndsEvent;
      return Outcome(Cmp(P.Equip[s].Record[12], cmp, C.SecondOperand));
    default:
      return kNotMet;
  }
}

// Type 9: the player's generals in slots 1..4.
uint8_t Generals(TPlayer& P, const TCondition& C) {
  switch (C.Operand) {
    case 0:
      // The comparison is checked first because Is would take any code but 5 as a negation.
      return Outcome(C.Selector == 1 && (C.Comparison == 5 || C.Comparison == 6) &&
                     Is(C.Comparison, P.FindGeneralById(C.Value) != 0));
    case 1: {
      // Open question: the general is looked up by the key 1, not by a field of the condition.
      const int32_t slot = P.FindGeneralById(1);
      const TFollowNpc* g = slot >= 1 && slot <= 4 ? P.General(slot) : nullptr;
      if (!g || g->Id != 1) return kNotMet;
      return Outcome(Cmp(C.Selector == 1 ? g->Level : 0, C.Comparison, C.Value));
    }
    case 2:
      return Outcome(Is(C.Comparison, P.FightingGeneralId == C.Value));
    case 3: {
      const int32_t slot = P.FindGeneralByWordId(C.Value);
      const TFollowNpc* g = slot >= 1 && slot <= 4 ? P.General(slot) : nullptr;
      // Value is used up by the general's id, so the star is compared with the second operand. The
      // id is checked again on the general found.
      return Outcome(g && g->Id == C.Value && Cmp(g->UpgradeStar, C.Comparison, C.SecondOperand));
    }
    default:
      return kNotMet;
  }
}

// Type 12: the party and the army of its members.
uint8_t Party(TPlayer& P, const TCondition& C) {
  const uint8_t cmp = C.Comparison;
  switch (C.Operand) {
    case 0:
      // TeamMemberCount leaves out the local player, hence the added 1: two other members make a
      // party of 3, and a player alone counts as 1.
      return Outcome(C.Selector == 1 && Cmp(P.TeamMemberCount + 1, cmp, C.Value));
    case 1:
      return Outcome(C.Selector == 1 && Cmp(cs::Ask(cs::PromptHooks.MembersInMyArmy, 0), cmp, C.Value));
    case 2:
      return Outcome(cs::Ask(cs::PromptHooks.AllMembersInSomeArmy, false));
    case 3:
      return Outcome(cs::Ask(cs::PromptHooks.AllMembersInMyArmy, false));
    case 4: {
      const int32_t member = P.TeamMembers[1].first;
      const uint8_t own = cs::Ask(cs::PromptHooks.SexOf, uint8_t{0}, P.Id);
      const uint8_t other = cs::Ask(cs::PromptHooks.SexOf, uint8_t{0}, member);
      // Exactly one other member, present on the map, with both sexes known (not 0) and different.
      // The local player must also hold PartyRole 1.
      const bool couple = P.PartyRole == 1 && P.TeamMemberCount == 1 && HumManage &&
                          HumManage->FindHumanSlot(member) != 0 && own != 0 && other != 0 && own != other;
      return Outcome((cmp >= 1 && cmp <= 5 && couple) || (cmp == 6 && !couple));
    }
    case 7: {
      if (C.Selector != 1 && C.Selector != 2) return kNotMet;
      // Selector 1 accepts two states, 1 and 4, and selector 2 just state 2. PartnerInParty is
      // given the same selector, so the state and the partner looked for stay in step.
      const bool married = C.Selector == 1 ? P.MarriedState == 1 || P.MarriedState == 4 : P.MarriedState == 2;
      return Outcome(Is(cmp, P.TeamMemberCount == 1 && married && P.PartnerInParty(C.Selector)));
    }
    default:
      return kNotMet;
  }
}

// Type 13: the army and its cities.
uint8_t Army(TPlayer&, const TCondition& C) {
  if (C.Operand == 0)
    return Outcome(C.Selector == 1 &&
                   Cmp(cs::Ask(cs::PromptHooks.ArmyStatus, uint8_t{0}), C.Comparison, C.Value));
  // The range is checked before Value is narrowed to a byte; otherwise 257 would pass as city 1.
  if (C.Operand != 1 || C.Selector != 1 || C.Value < 1 || C.Value > 5) return kNotMet;
  return Outcome(Is(C.Comparison, cs::Ask(cs::PromptHooks.CityOwnedByPlayerArmy, false, uint8_t(C.Value))));
}

// Type 14: the server's time.
uint8_t Time(TPlayer&, const TCondition& C) {
  const double now = cs::Ask(cs::PromptHooks.ServerNow, 0.0);
  switch (C.Operand) {
    case 0: {
      const uint8_t cmp = C.Comparison;
      // Date-times are compared as doubles here because Cmp takes integers and would drop the
      // fraction, which is the time of day.
      if (cmp == 5 || cmp == 6) return Outcome((now == C.Time) == (cmp == 5));
      return Outcome((cmp == 1 && now < C.Time) || (cmp == 2 && now > C.Time) ||
                     (cmp == 3 && now <= C.Time) || (cmp == 4 && now >= C.Time));
    }
    case 1: {
      if (C.Selector != 0) return kNotMet;
      const int wa = WeekDay(now), wb = WeekDay(C.Time);
      // The fraction of a day is the time of day: 2.75 gives 0.75, or 18:00. Weekday and time must
      // each satisfy the comparison, so Tuesday 09:00 is not "greater" than Monday 10:00.
      const double ta = now - std::floor(now), tb = C.Time - std::floor(C.Time);
      switch (C.Comparison) {
        case 1:
          return Outcome(wa < wb && ta < tb);
        case 2:
          return Outcome(wa > wb && ta > tb);
        case 3:
          return Outcome(wa <= wb && ta <= tb);
        case 4:
          return Outcome(wa >= wb && ta >= tb);
        case 5:
          return Outcome(wa == wb && ta == tb);
        case 6:
          return Outcome(wa != wb && ta != tb);
        default:
          return kNotMet;
      }
    }
    case 5:
      return Outcome(Is(C.Comparison, cs::Ask(cs::PromptHooks.InHoliday, false, C.Value, now)));
    default:
      return kNotMet;
  }
}

uint8_t OperandIsOne(TPlayer&, const TCondition& C) {
  return Outcome(C.Operand == 1);
}
uint8_t OperandSet(TPlayer&, const TCondition& C) {
  // Comparison 5 is met by operand 0, any other code by an operand that is not 0.
  return Outcome(C.Comparison == 5 ? C.Operand == 0 : C.Operand != 0);
}

// The position is the condition type, so the order is fixed: Quest is type 2 and Time is type 14.
// Types without a test hold Never to keep the later ones in place.
constexpr std::array<TEvaluator, 17> kEvaluators{
    Always,   CarriedItem, Quest,        NpcFrame, SkillLevel, Gold, Never, OwnState,   Never,
    Generals, Never,       OperandIsOne, Party,    Army,       Time, Never, OperandSet,
};

}  // namespace

uint8_t TPlayer::EvaluateCondition(const TCondition& Condition) {
  // The table ends at type 16; a higher type is not met instead of reading past it.
  if (Condition.Type >= kEvaluators.size()) return kNotMet;
  return kEvaluators[Condition.Type](*this, Condition);
}
