/*
 * Tests of the local player's quest log, done bits, timers, kill counters and daily counts, run
 * against small tables built in memory. The suite fills the globals FMark, FMarkStep and FNpc once
 * for its tests to share, while the flash messages are created anew around each test. Some tests
 * call the player's methods directly; others hand raw message bytes to its Rev methods or to a
 * wired TFConnect. Results are read back from the slots, the flash messages and the recorded
 * message boxes. Quest slots, timers and daily records are numbered from 1, so a slot result of 0
 * means refused or not found.
 */
#include <algorithm>
#include <cstring>

#include "CharacterFixtures.h"
#include "characters/QuestSeams.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "shell/ProtocolWiring.h"
#include "tables/FMark.h"
#include "tables/FMarkStep.h"
#include "tables/FNpc.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "tables/TableRows2.h"
#include "tables/TableWriter2.h"
#include "widgets/CY_MsgFlash.h"

using characters_test::CharacterTest;

// The tests copy the whole slot table and compare it later, which needs an == for its elements.
// Both operators stay outside the unnamed namespace so that argument-dependent lookup from the
// container's own comparison can find them.
bool operator==(const TPlayer::TQuestSlot& a, const TPlayer::TQuestSlot& b) {
  return a.QuestId == b.QuestId && a.Counters == b.Counters;
}
bool operator==(const TPlayer::TDailyCount& a, const TPlayer::TDailyCount& b) {
  return a.Key == b.Key && a.Count == b.Count;
}

namespace {

namespace cs = character_seams;
namespace qs = quest_seams;
using tables_test::PutU16;
using tables_test::PutU8;

// Missions of the fixture: id, kind, time limit in minutes, daily limit.
struct Mission {
  uint16_t Id;
  uint8_t Kind;
  uint16_t Minutes = 0;
  uint8_t Daily = 0;
};

constexpr uint16_t kBandits = 10009;  // kind 1; step 1: kill 5 of NPC 500, carry 2 of item 700
constexpr uint16_t kBanditNpc = 500;

// The local player over a mission table, a step table with one step of goals and one NPC.
class QuestTest : public CharacterTest {
 protected:
  // The tables are built once: the step table alone is some megabytes.
  static void SetUpTestSuite() {
    std::vector<Mission> missions = {{10001, 1},    {10002, 1, 30}, {10003, 3}, {10004, 13},
                                     {10005, 4},    {10006, 5},     {10007, 7}, {10008, 2, 0, 2},
                                     {kBandits, 1}, {10153, 1},     {10200, 15}};
    // These blocks feed the limit tests. Forty quests of kind 6 fill the whole log, 16 of kind 1
    // and 11 of kind 3 are one more than the log takes of each, and the last 12 alternate between
    // kind 5 (even i) and kind 7 (odd i), which share a limit of ten.
    for (uint16_t i = 0; i < 40; ++i) missions.push_back({uint16_t(11001 + i), 6});
    for (uint16_t i = 0; i < 16; ++i) missions.push_back({uint16_t(11101 + i), 1});
    for (uint16_t i = 0; i < 11; ++i) missions.push_back({uint16_t(11201 + i), 3});
    for (uint16_t i = 0; i < 12; ++i) missions.push_back({uint16_t(11301 + i), uint8_t(i % 2 ? 7 : 5)});
    std::vector<std::string> records;
    for (const Mission& m : missions) {
      std::string r = tables_test::Record(table_rows::kMark, m.Id);
      tables_test::PutText(r, 0, "Q" + std::to_string(m.Id));
      PutU8(r, 255, m.Kind);
      PutU16(r, 530, m.Minutes);
      PutU8(r, 273, m.Daily);
      records.push_back(r);
    }
    FMark = std::make_unique<TFMark>();
    FMark->LoadFromBytes(tables_test::WriteFile(table_rows::kMark, records));

    std::string entry(TFMarkStep::kEntrySize, '\0');
    PutU8(entry, 0, 1);
    PutU16(entry, 1, kBandits);
    PutU8(entry, 3, 1);  // step number 1
    // Goals are numbered from 1, so goal 1 starts at byte 170 (163 + 7): kind at 170, four-byte
    // target from 171, two-byte count from 175. Goal 2 then starts at 177.
    const size_t goals = 3 + 160;
    const auto goal = [&](int i, uint8_t kind, uint32_t target, uint16_t count) {
      PutU8(entry, goals + 7 * i, kind);
      tables_test::PutU32(entry, goals + 7 * i + 1, target);
      PutU16(entry, goals + 7 * i + 5, count);
    };
    goal(1, 2, kBanditNpc, 5);
    goal(2, 3, 700, 2);
    std::string steps, error;
    EXPECT_TRUE(table_writer::WriteMarkStep({entry}, tables_test::Keys(table_rows::kMarkStep), steps, error));
    FMarkStep = std::make_unique<TFMarkStep>();
    FMarkStep->LoadFromBytes(steps);

    std::string npc = tables_test::Record(table_rows::kNpc, kBanditNpc);
    // Stored as Big5 bytes because the kill notices repeat this name and are compared with B5
    // text.
    tables_test::PutText(npc, 0, B5("盜匪"));
    FNpc = std::make_unique<TFNpc>();
    FNpc->LoadFromBytes(tables_test::WriteFile(table_rows::kNpc, {npc}));
  }
  // The tables live in globals, so they are released here and do not reach a suite that runs
  // later.
  static void TearDownTestSuite() {
    FNpc.reset();
    FMarkStep.reset();
    FMark.reset();
  }
  void SetUp() override {
    CharacterTest::SetUp();
    MsgFlash = std::make_unique<TCY_MsgFlash>();
    // A box is kept as its text, a slash and its duration, so one shown for two seconds ends in
    // "/2000".
    cs::HudHooks.MessageBox = [this](const std::string& text, uint32_t ms) {
      boxes.push_back(text + "/" + std::to_string(ms));
    };
  }
  void TearDown() override {
    MsgFlash.reset();
    // The hooks are globals too. Without this, a fixed clock set through ServerNow in one test
    // would still be in force in the next.
    qs::WindowHooks = {};
    qs::ActionHooks = {};
    CharacterTest::TearDown();
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const rMsgFlash& m : MsgFlash->Messages) out.push_back(m.Text);
    return out;
  }
  // A failed ASSERT leaves this helper but not the test that called it; the streamed id tells
  // which quest was refused.
  void Take(uint16_t id, uint8_t count = 1) { ASSERT_NE(Player->AddQuestCount(id, count), 0) << id; }
  // Relies on the log being packed: the quests occupy slots 1 to QuestCount, in slot order rather
  // than in the order they were taken.
  std::vector<uint16_t> ActiveIds() const {
    std::vector<uint16_t> ids;
    for (int i = 1; i <= Player->QuestCount; ++i) ids.push_back(Player->QuestSlots[size_t(i)].QuestId);
    return ids;
  }

  std::vector<std::string> boxes;
};

TEST_F(QuestTest, CountersStartGrowShrinkAndCloseTheGap) {
  Take(10001, 3);
  Take(10003, 1);
  Take(kBandits, 250);
  EXPECT_EQ(ActiveIds(), (std::vector<uint16_t>{10001, 10003, kBandits}));
  // Adding to a quest already in the log raises its count and returns its slot: 3 + 2 gives 5 in
  // slot 1.
  EXPECT_EQ(Player->AddQuestCount(10001, 2), 1);
  EXPECT_EQ(TPlayer::QuestStep(Player->QuestSlots[1]), 5);
  // The count is one byte. 250 + 10 would be 260, so the call is refused as a whole and the count
  // stays at 250 instead of wrapping or stopping at 255.
  EXPECT_EQ(Player->AddQuestCount(kBandits, 10), 0) << "past 255";
  EXPECT_EQ(TPlayer::QuestStep(Player->QuestSlots[3]), 250);
  EXPECT_EQ(Player->AddQuestCount(60000, 1), 0) << "not in the mission table";

  EXPECT_EQ(Player->SubQuestCount(10001, 6), 0) << "below the count";
  // Taking away exactly the whole count removes the quest. Slot 1 becomes free and the quest from
  // slot 3 moves into it, so a slot number held across a removal may then name another quest.
  EXPECT_EQ(Player->SubQuestCount(10001, 5), 1);
  EXPECT_EQ(ActiveIds(), (std::vector<uint16_t>{kBandits, 10003})) << "the last quest fills the gap";
  EXPECT_EQ(Player->RemoveQuest(10003), 2);
  EXPECT_EQ(ActiveIds(), (std::vector<uint16_t>{kBandits}));
  // The vacated last slot is cleared as well, not just cut off by the lower QuestCount.
  EXPECT_EQ(Player->QuestSlots[2].QuestId, 0);
}

// Three limits are reached in turn: 40 quests in all, 15 of kind 1 and 10 of kind 3. The refused
// id is in the mission table and not yet taken, so the limit is what stops it, and the refusal
// must leave every slot as it was.
TEST_F(QuestTest, FullLogsRefuseANewQuest) {
  const struct {
    uint16_t first;
    int taken;
    uint16_t refused;
  } cases[] = {{11001, 40, 10001}, {11101, 15, 11116}, {11201, 10, 11211}};
  for (const auto& c : cases) {
    Player->Reset();
    for (int i = 0; i < c.taken; ++i) Take(uint16_t(c.first + i));
    const auto before = Player->QuestSlots;
    EXPECT_EQ(Player->AddQuestCount(c.refused, 1), 0) << c.refused;
    EXPECT_EQ(Player->QuestCount, c.taken);
    EXPECT_TRUE(before == Player->QuestSlots);
    EXPECT_EQ(Player->FindQuestSlot(c.refused), 0);
  }
}

// The bit index is id - 10001, lowest bit first. 10009 gives 8, which is byte 1, bit 0x01; 13200
// gives 3199, which is byte 399, bit 0x80. The ids just outside, 10000 and 13201, must neither set
// a bit nor read as done.
TEST_F(QuestTest, DoneBitsHoldOnlyTheirIdRange) {
  const struct {
    uint16_t id;
    int byte;  // -1: not stored
    uint8_t bit;
  } cases[] = {{10000, -1, 0},   {10001, 0, 0x01},   {10008, 0, 0x80},
               {10009, 1, 0x01}, {13200, 399, 0x80}, {13201, -1, 0}};
  for (const auto& c : cases) {
    Player->QuestDoneBits = {};
    Player->SetQuestDone(c.id, 1);
    // Counting the nonzero bytes shows that an id outside the range did not land in some other
    // byte, which a look at one expected byte would miss.
    const auto set = std::count_if(Player->QuestDoneBits.begin(), Player->QuestDoneBits.end(),
                                   [](uint8_t b) { return b != 0; });
    if (c.byte < 0) {
      EXPECT_EQ(set, 0) << c.id;
      EXPECT_EQ(Player->QuestDone(c.id), 0) << c.id;
      continue;
    }
    EXPECT_EQ(set, 1) << c.id;
    EXPECT_EQ(Player->QuestDoneBits[size_t(c.byte)], c.bit) << c.id;
    EXPECT_EQ(Player->QuestDone(c.id), 1) << c.id;
    Player->SetQuestDone(c.id, 0);
    EXPECT_EQ(Player->QuestDone(c.id), 0) << c.id;
  }
}

TEST_F(QuestTest, FinishingAQuestRemovesItAndSaysSo) {
  Take(10001);
  Take(10002);
  Player->SetQuestDone(10001, 1);
  EXPECT_EQ(ActiveIds(), (std::vector<uint16_t>{10002}));
  EXPECT_EQ(Notices(), (std::vector<std::string>{B5("任務 Q10001 完成")}));
  EXPECT_EQ(Player->AddQuestCount(10001, 1), 0) << "a done quest is not taken again";
  Player->SetQuestDone(10006, 1);  // kind 5 finishes quietly
  EXPECT_EQ(Notices().size(), 1u);
  // Quest 10153 answers through message boxes: setting its done bit shows one with duration 0, and
  // clearing the bit shows another for 2000 ms.
  Player->SetQuestDone(10153, 1);
  Player->SetQuestDone(10153, 0);
  EXPECT_EQ(boxes, (std::vector<std::string>{B5("電腦撮合中.....") + "/0", B5("取消撮合中.....") + "/2000"}));
}

TEST_F(QuestTest, TimedQuestsAndTimers) {
  Take(10002);  // a 30-minute limit starts a timer
  ASSERT_EQ(Player->FindQuestTimer(10002), 1);
  ticks += 60000;
  EXPECT_EQ(Player->QuestTimerLeftMs(10002), 30 * 60000 - 60000);
  // By now 3,660,000 ms have passed against a limit of 1,800,000, and the time left stops at 0
  // instead of going negative.
  ticks += 3600000;
  EXPECT_EQ(Player->QuestTimerLeftMs(10002), 0);

  std::string records;
  for (int i = 0; i < 60; ++i) {
    const uint16_t id = uint16_t(11001 + i);
    // Six bytes a record: the id, low byte first, then the limit in milliseconds as four bytes,
    // here 0x2710 = 10000.
    records += std::string{char(id & 0xFF), char(id >> 8), 0x10, 0x27, 0, 0};
  }
  // Sixty records and two stray bytes arrive, but there is room for 50 timers. Loading starts
  // again from timer 1 and replaces the one of 10002, so the last kept is 11001 + 49 = 11050. That
  // id is not in the mission table, which loading does not require.
  Player->LoadQuestTimers(records + "\x01\x02");
  EXPECT_EQ(Player->QuestTimerCount, 50);
  EXPECT_EQ(Player->QuestTimers[50].QuestId, 11050);
  EXPECT_EQ(Player->QuestTimers[50].LimitMs, 10000);

  // These times are counted in days. Sixty minutes are 60 / 1440 = 0.0417 days, so a start at
  // 99.99 seen from 100.0 leaves about 0.0317 days, or 45.6 minutes.
  qs::ActionHooks.ServerNow = [] { return 100.0; };
  std::string times = {char(0x12), char(0x27), 60, 0};  // 10002, 60 minutes
  const double start = 99.99;
  times.append(reinterpret_cast<const char*>(&start), 8);
  Player->SetQuestTimes(times);
  EXPECT_NEAR(Player->QuestTimeLeft(10002), 99.99 + 60 / 1440.0 - 100.0, 1e-9);
  Player->ClearQuestTime(std::string{char(0x12), char(0x27)});
  EXPECT_EQ(Player->FindTimedQuestSlot(10002), 0);
  EXPECT_EQ(Player->QuestTimeLeft(10002), 0.0);
}

TEST_F(QuestTest, KillCountersShowTheirProgress) {
  Take(kBandits, 1);
  const auto counters = [&](uint8_t a, uint8_t b, uint8_t c) {
    // Message 0x0C names quest slot 1 and carries its three goal counters, the first for the kills
    // and the second for the item.
    Player->RevQuestCounters(std::string{0x0C, 0x01, char(a), char(b), char(c)});
  };
  counters(4, 0, 0);
  counters(5, 0, 0);
  counters(5, 0, 0);  // the stored counters again
  counters(5, 1, 0);  // an item goal counts silently
  EXPECT_EQ(Notices(), (std::vector<std::string>{B5("盜匪  4 / 5  "), B5("擊殺 盜匪  5 / 5   完成")}));
  EXPECT_TRUE(Player->StepGoalsMet(kBandits, 1) == false) << "two of item 700 are not carried";
  // 188 + 2 * 256 is item 700, and the last 2 is how many are carried. An item goal is judged by
  // the bag: its counter still stands at 1 of 2 when the step becomes complete.
  Player->BagItems[3].Record = {188, 2, 2};
  EXPECT_TRUE(Player->StepGoalsMet(kBandits, 1));
  // The step table has no step 2 for this mission, and a step without an entry does not count as
  // met.
  EXPECT_FALSE(Player->StepGoalsMet(kBandits, 2));
  EXPECT_EQ(Player->GoalCountFor(kBanditNpc, 2), 5);
  EXPECT_EQ(Player->GoalCountFor(700, 3), 2);
  // The kind must match as well as the target: 700 is a goal of kind 3, so asking for kind 2 finds
  // nothing.
  EXPECT_EQ(Player->GoalCountFor(700, 2), 0);
}

// Slots and records outside the tables are dropped without writing anything.
TEST_F(QuestTest, OutOfRangeSlotsAreDropped) {
  const auto quests = Player->QuestSlots;
  const auto daily = Player->DailyCounts;
  // Slots 0 and 0x29 = 41 lie on either side of the 40 quest slots, and 0xFF is far beyond them.
  // The explicit lengths are needed because some messages contain a zero byte, which would end a
  // plain literal early.
  for (const std::string& m : {std::string("\x0C\x00\x01\x01\x01", 5), std::string("\x0C\x29\x01\x01\x01", 5),
                               std::string("\x0D\x00\x07", 3), std::string("\x0D\xFF\x07", 3)}) {
    if (m[0] == 0x0C)
      Player->RevQuestCounters(m);
    else
      Player->RevQuestState(m);
  }
  Player->RevDailyCount(std::string("\x10\x00\x01\x00\x05", 5));
  // 0x97 is 151, one past the last daily record.
  Player->RevDailyCount(std::string("\x10\x97\x01\x00\x05", 5));
  Player->RevQuestCounters(std::string("\x0C\x01", 2));  // short
  EXPECT_TRUE(quests == Player->QuestSlots);
  EXPECT_TRUE(daily == Player->DailyCounts);
}

TEST_F(QuestTest, DailyCountsFillFreeRecordsUntilNoneIsLeft) {
  for (int i = 1; i <= 148; ++i) Player->DailyCounts[size_t(i)] = {20000 + i, 1};
  // Four entries: 20001 is found, two take the free records 149 and 150, the fourth finds none.
  std::string m = {0x0F, 4};
  for (const auto& [key, count] :
       std::vector<std::pair<uint16_t, uint8_t>>{{20001, 7}, {30001, 2}, {30002, 3}, {30003, 4}})
    m += std::string{char(key & 0xFF), char(key >> 8), char(count)};
  Player->RevDailyCounts(m);
  EXPECT_EQ(Player->DailyCount(20001), 7);
  EXPECT_EQ(Player->DailyCount(30002), 3);
  EXPECT_EQ(Player->FindDailyCountSlot(30003), 0);
  EXPECT_FALSE(Player->CanDoDailyMission(10008)) << "no record of its own and none free";
  EXPECT_TRUE(Player->CanDoDailyMission(10001)) << "no daily limit";
  Player->RevDailyCountsReset();
  EXPECT_EQ(Player->DailyCount(20001), 0);
  EXPECT_TRUE(Player->CanDoDailyMission(10008));
  // Mission 10008 may be done twice a day, so a count of 2 already uses up the limit.
  Player->DailyCounts[7] = {10008, 2};
  EXPECT_FALSE(Player->CanDoDailyMission(10008));
}

// MissionLogFull finishes a kind-4 quest it meets, and the last quest moves into that slot. With
// ten quests of kinds 5 and 7 behind it, 11310 lands in slot 1; moving on without looking at the
// slot again would count nine and report room.
TEST_F(QuestTest, MissionLogLimitsCountTheQuestThatMovesIntoAFinishedSlot) {
  const struct {
    int classB;     // quests of kinds 5 and 7
    bool leading4;  // a kind-4 quest in slot 1, finished while counting
    bool full;
  } cases[] = {{9, false, false}, {10, false, true}, {10, true, true}, {9, true, false}};
  for (const auto& c : cases) {
    Player->Reset();
    // Clears done bits between cases, since a finished 10005 would be refused when the next case
    // takes it.
    Player->QuestDoneBits = {};
    if (c.leading4) Take(10005);
    for (int i = 0; i < c.classB; ++i) Take(uint16_t(11301 + i));
    EXPECT_EQ(Player->MissionLogFull(5), c.full) << c.classB << " " << c.leading4;
    EXPECT_EQ(Player->FindQuestSlot(10005), 0);
  }
  EXPECT_FALSE(Player->MissionLogFull(4));
  // A kind for which the log has no place reads as full, even though only nine quests are held
  // here.
  EXPECT_TRUE(Player->MissionLogFull(19));
}

// 24/1 and 24/5 reach the prompts after the player's own step.
TEST_F(QuestTest, QuestMessagesRunThePlayerFirstThenThePrompts) {
  TFConnect connect;
  WireProtocol(connect);
  // Installed after WireProtocol so that this recorder is the one in place, whatever hooks the
  // wiring sets.
  cs::HudHooks.MessageBox = [this](const std::string& text, uint32_t ms) {
    boxes.push_back(text + "/" + std::to_string(ms));
  };
  std::vector<std::string> seen;
  connect.Routes().Register("TLH_Prompt.ShowDuePrompts", [&](const TRouteCall&) {
    // Notes the quest's slot and done bit at the moment the prompts run. "1:0" shows the quest
    // already in slot 1, and "0:1" shows it already removed and marked done.
    seen.push_back(std::to_string(Player->FindQuestSlot(10001)) + ":" +
                   std::to_string(Player->QuestDone(10001)));
  });
  connect.Routes().Dispatch(24, std::string("\x01\x11\x27\x02", 4));
  connect.Routes().Dispatch(24, std::string("\x05\x11\x27\x01", 4));
  // Message 24/3 shows a box and runs no prompts, which is why seen keeps two entries.
  connect.Routes().Dispatch(24, std::string("\x03", 1));
  EXPECT_EQ(seen, (std::vector<std::string>{"1:0", "0:1"}));
  EXPECT_EQ(boxes, (std::vector<std::string>{B5("任務容量已滿..") + "/2000"}));
  // Daily record 2 gets key 0x2711 = 10001, low byte first, and count 4.
  connect.Routes().Dispatch(24, std::string("\x10\x02\x11\x27\x04", 5));
  EXPECT_EQ(Player->DailyCounts[2].Key, 10001);
  EXPECT_EQ(Player->DailyCounts[2].Count, 4);
}

// 24/18 names a mission the table holds; an unknown one or a short message shows nothing.
TEST_F(QuestTest, ATakenMissionIsAnnouncedByName) {
  TFConnect connect;
  WireProtocol(connect);
  const struct {
    std::string Payload;
    std::vector<std::string> Notices;
  } cases[] = {
      {std::string("\x12\x11\x27", 3), {B5("您已取得 Q10001 任務")}},
      {std::string("\x12\x10\x27", 3), {}},  // 10000: not in the table
      {std::string("\x12\x11", 2), {}},
  };
  for (const auto& c : cases) {
    // Messages pile up in MsgFlash, so the list is emptied before each case to keep the previous
    // notice out of the comparison.
    MsgFlash->Messages.clear();
    connect.Routes().Dispatch(24, c.Payload);
    EXPECT_EQ(Notices(), c.Notices) << c.Payload.size();
  }
  connect.Routes().Dispatch(24, std::string("\x12\x11\x27", 3));
  ASSERT_EQ(MsgFlash->Messages.size(), 1u);
  EXPECT_EQ(MsgFlash->Messages[0].FontSize, 24);
  EXPECT_EQ(MsgFlash->Messages[0].Color, 0xFFFFu);
}

}  // namespace
