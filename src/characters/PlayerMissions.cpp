// Mission progress of the local player: goal counters and their notices, quest states, daily
// counts, and the questions the event conditions and item use ask about the mission log.
#include <algorithm>

#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/MissionFacts.h"
#include "characters/Player.h"
#include "characters/QuestSeams.h"
#include "characters/WorldPayload.h"
#include "characters/WorldPlayerSeams.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "tables/FMarkStep.h"
#include "tables/FNpc.h"
#include "widgets/CY_MsgFlash.h"

namespace cs = character_seams;
namespace qs = quest_seams;
namespace mf = mission_facts;

namespace {

// Slots are numbered 1 to 40, and 0 is free to mean "not found".
constexpr int kQuestSlots = 40;
constexpr int kDailyRecords = 150;

// The meaning of Target depends on Kind, as StepGoalsMet shows: for 1 the id of a general who must
// be along, for 2 a goal whose counter must reach Required, for 3 an item to be carried Required
// times. Kind 0 is no goal.
struct TGoal {
  uint8_t Kind = 0;
  int32_t Target = 0;
  uint16_t Required = 0;
};

// Goals 1..3 of a mission's step (element 0 unused); all of kind 0 when the step is unknown.
std::array<TGoal, 4> StepGoals(uint16_t MissionId, uint8_t Step) {
  std::array<TGoal, 4> goals{};
  if (!FMarkStep) return goals;
  // The block starts zeroed, so goals that GetStepGoals leaves unwritten come out as kind 0.
  uint8_t block[TFMarkStep::kGoalSize] = {};
  FMarkStep->GetStepGoals(MissionId, Step, block);
  for (int i = 1; i <= 3; ++i) {
    // A goal is seven bytes: kind, four bytes of target and two of required count, low byte first.
    // Goal 2 starts at byte 14, and target bytes E8 03 00 00 read as 1000. The unsigned casts keep
    // a high top byte from being shifted into a sign bit.
    const uint8_t* g = block + 7 * i;
    goals[size_t(i)] = {
        g[0], int32_t(uint32_t(g[1]) | uint32_t(g[2]) << 8 | uint32_t(g[3]) << 16 | uint32_t(g[4]) << 24),
        uint16_t(g[5] | g[6] << 8)};
  }
  return goals;
}

std::string NpcName(int32_t Number) {
  // The range is checked before the number is narrowed to 16 bits; 65537 would otherwise be looked
  // up as 1.
  if (!FNpc || Number <= 0 || Number > 65535) return {};
  const uint16_t record = FNpc->RecordIndex(uint16_t(Number));
  return record ? FNpc->Records.ShortString(record, 0, 14) : std::string();
}

void WhiteNotice(const std::string& Big5Text) {
  if (MsgFlash) MsgFlash->AddMessage(Big5Text, 16, 0xFFFFFF, 0);
}

}  // namespace

int32_t TPlayer::CarriedCount(uint16_t ItemId) const {
  // Id 0 is refused, since it would match empty bag places.
  if (ItemId == 0) return 0;
  int32_t count = 0;
  for (size_t i = 1; i <= 25; ++i)
    if (BagItems[i].ItemId() == ItemId) count += BagItems[i].Record[2];
  return count;
}

void TPlayer::RevQuestCounters(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t slot = p.U8(2);
  const uint8_t counters[3] = {p.U8(3), p.U8(4), p.U8(5)};
  if (p.Short("24/12")) return;
  if (slot < 1 || slot > kQuestSlots) {
    Memo1.Add("24/12: quest slot " + std::to_string(slot) + " dropped");
    return;
  }
  TQuestSlot& q = QuestSlots[slot];
  for (int i = 1; i <= 3; ++i) {
    const uint8_t value = counters[i - 1];
    // The three counters arrive together, so an unchanged one is skipped to avoid repeating its
    // notice. A counter that falls back to 0 is stored without a notice.
    if (value == GoalCounter(q, i)) continue;
    GoalCounter(q, i) = value;
    if (value == 0) continue;
    const TGoal goal = StepGoals(q.QuestId, QuestStep(q))[size_t(i)];
    // The notice texts speak of kills, so goals for carried items are left out.
    if (goal.Kind == 3) continue;
    const std::string text = rtl::Format(B5("%s%3d / %-3d"), NpcName(goal.Target), value, goal.Required);
    // A value of 3 out of 10 shows the plain progress text. When the value equals the required
    // number, that same text is placed inside the completion notice.
    WhiteNotice(value == goal.Required ? rtl::Format(B5("擊殺 %s 完成"), text) : text);
  }
}

void TPlayer::RevQuestState(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t slot = p.U8(2), state = p.U8(3);
  if (p.Short("24/13")) return;
  if (slot < 1 || slot > kQuestSlots) {
    Memo1.Add("24/13: quest slot " + std::to_string(slot) + " dropped");
    return;
  }
  // The state is stored even for a mission that is not known; only the windows and the notice are
  // skipped then.
  QuestState(QuestSlots[slot]) = state;
  const uint16_t mission = QuestSlots[slot].QuestId;
  if (!mf::Known(mission)) return;
  qs::Call(qs::WindowHooks.RefreshMissionWindows, mission);
  if (mf::Kind(mission) == 2) WhiteNotice(rtl::Format(B5("%s 失敗"), mf::Name(mission)));
}

// This just announces the closing; the quest slots are not changed here.
void TPlayer::RevQuestClosed(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t mission = p.U16(2);
  if (p.Short("24/14")) return;
  if (mf::Known(mission)) WhiteNotice(rtl::Format(B5("任務 %s 關閉中..."), mf::Name(mission)));
}

int TPlayer::FindDailyCountSlot(uint16_t Key) const {
  // Key 0 marks a free record, so looking it up would return an empty one as a match.
  if (Key == 0) return 0;
  for (int i = 1; i <= kDailyRecords; ++i)
    if (DailyCounts[size_t(i)].Key == Key) return i;
  return 0;
}

int TPlayer::FirstFreeDailySlot() const {
  for (int i = 1; i <= kDailyRecords; ++i)
    if (DailyCounts[size_t(i)].Key == 0) return i;
  return 0;
}

uint8_t TPlayer::DailyCount(uint16_t Key) const {
  const int slot = FindDailyCountSlot(Key);
  return slot ? uint8_t(DailyCounts[size_t(slot)].Count) : 0;
}

void TPlayer::RevDailyCounts(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t n = p.U8(2);
  if (p.Short("24/15")) return;
  for (size_t k = 0; k < n; ++k) {
    // Entries are three bytes, a key and a count: entry 0 starts at 3 and entry 2 at 9. Those
    // stored before a missing entry stay in place.
    const size_t at = 3 + 3 * k;
    if (!p.Has(at, 3)) {
      Memo1.Add("24/15: " + std::to_string(n) + " entries announced, " + std::to_string(k) + " sent");
      return;
    }
    const uint16_t key = p.U16(at);
    const uint8_t count = p.U8(at + 2);
    // A key that already has a record is updated there, which keeps one from being entered twice.
    // A free record is used only for a new key.
    int slot = FindDailyCountSlot(key);
    if (slot == 0) slot = FirstFreeDailySlot();
    if (slot == 0) return;  // no record left: the rest is dropped
    DailyCounts[size_t(slot)] = {key, count};
  }
}

void TPlayer::RevDailyCount(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t record = p.U8(2);
  const uint16_t key = p.U16(3);
  const uint8_t count = p.U8(5);
  if (p.Short("24/16")) return;
  if (record < 1 || record > kDailyRecords) {
    Memo1.Add("24/16: record " + std::to_string(record) + " dropped");
    return;
  }
  // Here the message names the record itself, so it is overwritten whatever key it held, with no
  // search as in RevDailyCounts.
  DailyCounts[record] = {key, count};
}

void TPlayer::RevDailyCountsReset() {
  DailyCounts = {};
  ResetsToday = 0;
  cs::Call(cs::WorldPlayerHooks.RefreshDailyCounts);
}

// Unknown missions and a limit of 0 are unrestricted. A mission without a record needs a free one,
// or its count could not be kept. With limit 3, a count of 2 still allows it and a count of 3 does
// not.
bool TPlayer::CanDoDailyMission(uint16_t MissionId) const {
  const uint8_t limit = mf::DailyLimit(MissionId);
  if (!mf::Known(MissionId) || limit == 0) return true;
  const int slot = FindDailyCountSlot(MissionId);
  if (slot == 0) return FirstFreeDailySlot() != 0;
  return DailyCounts[size_t(slot)].Count < limit;
}

uint16_t TPlayer::CountMissionsOfKind(uint8_t Kind) const {
  if (Kind == 0) return QuestCount;
  uint16_t count = 0;
  for (int i = 1; i <= kQuestSlots; ++i) {
    const uint16_t id = QuestSlots[size_t(i)].QuestId;
    if (id != 0 && mf::Known(id) && mf::Kind(id) == Kind) ++count;
  }
  return count;
}

// More than a question: while counting, it marks missions of kinds 4 and 15 as done, so the log
// may be shorter afterwards. The rest fall into three groups, with limits of 15 for kind 2, 10 for
// kinds 5 and 7, and 15 for the remaining kinds up to 18.
bool TPlayer::MissionLogFull(uint8_t Kind) {
  int classA = 0, kind2 = 0, classB = 0;
  // Marking a quest done moves the last quest into its slot, so the slot is looked at again.
  for (int i = 1; i <= std::min<int>(QuestCount, kQuestSlots);) {
    const uint16_t id = QuestSlots[size_t(i)].QuestId;
    const uint8_t kind = mf::Kind(id);
    if (id != 0 && (kind == 4 || kind == 15)) {
      const uint16_t before = QuestCount;
      SetQuestDone(id, 1);
      // The slot is repeated only if the log really shrank. Otherwise the loop goes on to the next
      // slot, so a quest that stays cannot hold it forever.
      if (QuestCount < before) continue;
    }
    if (kind == 2) ++kind2;
    if (kind == 5 || kind == 7) ++classB;
    if (kind == 1 || kind == 3 || kind == 6 || (kind >= 8 && kind <= 14) || (kind >= 16 && kind <= 18))
      ++classA;
    ++i;
  }
  if (Kind == 4 || Kind == 15) return false;
  if (Kind == 2) return kind2 >= 15;
  if (Kind == 5 || Kind == 7) return classB >= 10;
  if (Kind == 1 || Kind == 3 || Kind == 6 || (Kind >= 8 && Kind <= 14) || (Kind >= 16 && Kind <= 18))
    return classA >= 15;
  // Kinds outside 1..18 belong to no group and are answered as full.
  return true;
}

// The first matching goal in slot order decides, so a target wanted by two missions gives the
// number of the earlier slot. No match gives 0.
uint8_t TPlayer::GoalCountFor(uint16_t Target, uint8_t Kind) const {
  for (int i = 1; i <= kQuestSlots; ++i) {
    const TQuestSlot& q = QuestSlots[size_t(i)];
    const auto goals = StepGoals(q.QuestId, QuestStep(q));
    for (int g = 1; g <= 3; ++g)
      if (goals[size_t(g)].Kind == Kind && goals[size_t(g)].Target == Target)
        return uint8_t(goals[size_t(g)].Required);
  }
  return 0;
}

bool TPlayer::StepGoalsMet(uint16_t MissionId, uint8_t Step) const {
  const int slot = FindQuestSlot(MissionId);
  // Just the step the player is on can be met; an earlier or later step answers false whatever the
  // counters say.
  if (slot == 0 || QuestStep(QuestSlots[size_t(slot)]) != Step) return false;
  // Without this test a missing record would give goals of kind 0 throughout, and the step would
  // pass as met.
  if (!FMarkStep || FMarkStep->RecordIndex(MissionId) == 0) return false;
  TQuestSlot q = QuestSlots[size_t(slot)];
  const auto goals = StepGoals(MissionId, Step);
  for (int i = 1; i <= 3; ++i) {
    const TGoal& g = goals[size_t(i)];
    switch (g.Kind) {
      case 0:
        break;
      case 1: {
        // One of the four generals with the wanted id is enough, whichever place he holds.
        bool with = false;
        for (int s = 1; s <= 4; ++s)
          if (const TFollowNpc* general = General(s)) with = with || general->Id == g.Target;
        if (!with) return false;
        break;
      }
      case 2:
        if (GoalCounter(q, i) < g.Required) return false;
        break;
      case 3:
        // The target is checked against 16 bits before the cast, as 65537 would be counted as item
        // 1.
        if (g.Target < 0 || g.Target > 65535 || CarriedCount(uint16_t(g.Target)) < g.Required) return false;
        break;
      default:
        // A kind not handled above counts as unmet, so the step cannot pass on it.
        return false;
    }
  }
  return true;
}

// The tests are independent, so one step can trigger several hooks: mission 10104 at step 1 marks
// the equipment entry and, if its StepByte differs from 1, the mission entry too.
void TPlayer::QuestStepHooks(uint16_t MissionId, uint8_t Step) {
  if (MissionId >= 10103 && MissionId <= 10111 && mf::Known(MissionId) && Step != mf::StepByte(MissionId))
    qs::Call(qs::WindowHooks.MarkSystemBar, std::string("任務[CTRL+Q]"));
  if (MissionId == 10104 && Step == 1)
    qs::Call(qs::WindowHooks.MarkSystemBar, std::string("物品裝備[CTRL+I]"));
  if (MissionId == 10107 && Step == 3) {
    // The guide step needs item 19674 in the bag, while the equipment entry is marked either way.
    if (CarriedCount(19674) > 0) qs::Call(qs::WindowHooks.GuideStep, MissionId, Step);
    qs::Call(qs::WindowHooks.MarkSystemBar, std::string("物品裝備[CTRL+I]"));
  }
  if ((MissionId == 10126 && Step == 1) || (MissionId == 10147 && Step == 2))
    qs::Call(qs::WindowHooks.GuideStep, MissionId, Step);
}
