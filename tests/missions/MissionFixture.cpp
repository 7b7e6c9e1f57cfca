/*
 * Builds the surroundings of the mission tests: a connected player, small NPC and item tables, and
 * recorders for message boxes and sent packets. SetUp and TearDown do this around each test,
 * whereas LoadMissions fills the global mission and step tables, which stay until FreeMissions, so
 * a suite has to call both itself. Tests then place missions in the player's slots with Hold and
 * read the outcome from boxes, sent and Notices. Records are written at fixed byte offsets, which
 * have to agree with the layouts the table classes read.
 */
#include "MissionFixture.h"

#include "characters/QuestSeams.h"
#include "missions/MissionHooks.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "tables/FItem.h"
#include "tables/FMark.h"
#include "tables/FMarkStep.h"
#include "tables/FNpc.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "tables/TableRows2.h"
#include "tables/TableWriter2.h"
#include "widgets/CY_MsgFlash.h"

namespace missions_test {

std::string PlainFile(const std::vector<std::string>& Records) {
  std::string f(4, '\0');
  tables_test::PutU32(f, 0, uint32_t(Records.size()));
  for (const auto& r : Records) f += r;
  return f;
}

using tables_test::PutU16;
using tables_test::PutU32;
using tables_test::PutU8;

void MissionTest::SetUp() {
  CharacterTest::SetUp();
  MsgFlash = std::make_unique<TCY_MsgFlash>();
  // A box is recorded as its text, a slash and its duration, so one string comparison checks both.
  character_seams::HudHooks.MessageBox = [this](const std::string& text, uint32_t ms) {
    boxes.push_back(text + "/" + std::to_string(ms));
  };
  FConnect = std::make_unique<TFConnect>();
  FConnect->SendQueue = [this](const std::string& m) {
    // A packet becomes its first two bytes with a slash between them, then the rest in decimal.
    // Deleting mission 10009 at step 3 gives "24/3 25 39 3", since 25 + 39 * 256 = 10009. The
    // casts keep bytes above 127 from printing as negative numbers.
    std::string line = std::to_string(uint8_t(m[0])) + "/" + std::to_string(uint8_t(m[1]));
    for (size_t i = 2; i < m.size(); ++i) line += " " + std::to_string(uint8_t(m[i]));
    sent.push_back(line);
  };
  SendGate = 1;
  // NPC 500 and item 700 are the sole rows of their tables, so a test can use any other id as an
  // unknown one.
  std::string npc = tables_test::Record(table_rows::kNpc, 500);
  tables_test::PutText(npc, 0, B5("盜匪"));
  FNpc = std::make_unique<TFNpc>();
  FNpc->LoadFromBytes(tables_test::WriteFile(table_rows::kNpc, {npc}));
  std::string item = tables_test::Record(table_rows::kItem, 700);
  tables_test::PutText(item, 0, B5("藥草"));
  FItem = std::make_unique<TFItem>();
  FItem->LoadFromBytes(tables_test::WriteFile(table_rows::kItem, {item}));
}

void MissionTest::TearDown() {
  FConnect.reset();
  SendGate = 0;
  FItem.reset();
  FNpc.reset();
  MsgFlash.reset();
  // Tests put lambdas in here that refer to their own locals, so the hooks must not outlive the
  // test.
  MissionHooks = {};
  quest_seams::WindowHooks = {};
  CharacterTest::TearDown();
}

void MissionTest::FreeMissions() {
  FMarkStep.reset();
  FMark.reset();
}

// Texts are made from the ids, so a test can tell where a shown string came from: "Q10009" is a
// mission's name, "S10009.1" the text of its step 1.
void MissionTest::LoadMissions(const std::vector<TMission>& Missions, const std::vector<TStep>& Steps) {
  std::vector<std::string> records;
  for (const TMission& m : Missions) {
    std::string r = tables_test::Record(table_rows::kMark, m.Id);
    tables_test::PutText(r, 0, "Q" + std::to_string(m.Id));
    PutU8(r, 255, m.Kind);
    PutU8(r, 258, 1);
    PutU16(r, 259, m.Level);
    PutU16(r, 261, uint16_t(m.StartScene));
    PutU32(r, 263, uint32_t(m.StartX));
    PutU32(r, 267, uint32_t(m.StartY));
    PutU16(r, 271, uint16_t(m.StartNpc));
    PutU8(r, 273, m.Daily);
    tables_test::PutText(r, 275, "D" + std::to_string(m.Id));
    PutU16(r, 530, m.TimeLimit);
    PutU8(r, 533, m.TimerKind);
    PutU8(r, 534, m.TeamFlags);
    records.push_back(r);
  }
  FMark = std::make_unique<TFMark>();
  FMark->LoadFromBytes(tables_test::WriteFile(table_rows::kMark, records));

  std::vector<std::string> entries;
  // The steps of a mission share one entry, with the step count in byte 0 and the mission id in
  // bytes 1 and 2. The entry pointer is looked up anew for each step, because adding an entry can
  // move the others.
  for (const TStep& s : Steps) {
    std::string* entry = nullptr;
    for (std::string& e : entries)
      if (uint16_t(uint8_t(e[1]) | uint8_t(e[2]) << 8) == s.Mission) entry = &e;
    if (!entry) {
      entries.emplace_back(TFMarkStep::kEntrySize, '\0');
      entry = &entries.back();
      PutU16(*entry, 1, s.Mission);
    }
    // Steps are placed in the order given, not by their number: the first at byte 3, the second at
    // 193.
    const size_t at = 3 + 190 * uint8_t((*entry)[0]);
    (*entry)[0] = char((*entry)[0] + 1);
    PutU8(*entry, at, s.Number);
    tables_test::PutText(*entry, at + 1, "S" + std::to_string(s.Mission) + "." + std::to_string(s.Number));
    // Each point takes 11 bytes: map 2, X 4, Y 4 and tag 1, which is why the second follows at 48.
    for (const auto& [p, offset] : {std::pair{s.Go, 37}, std::pair{s.Back, 48}}) {
      PutU16(*entry, at + offset, uint16_t(p.Map));
      PutU32(*entry, at + offset + 2, uint32_t(p.X));
      PutU32(*entry, at + offset + 6, uint32_t(p.Y));
      PutU8(*entry, at + offset + 10, p.Tag);
    }
    tables_test::PutText(*entry, at + 59, "H" + std::to_string(s.Mission));
    // The three goals start 167, 174 and 181 bytes into the step; further ones are dropped.
    for (size_t g = 0; g < s.Goals.size() && g < 3; ++g) {
      const size_t goal = at + 160 + 7 * (g + 1);
      PutU8(*entry, goal, s.Goals[g].Kind);
      PutU32(*entry, goal + 1, uint32_t(s.Goals[g].Id));
      PutU16(*entry, goal + 5, s.Goals[g].Count);
    }
  }
  std::string steps, error;
  EXPECT_TRUE(table_writer::WriteMarkStep(entries, tables_test::Keys(table_rows::kMarkStep), steps, error));
  FMarkStep = std::make_unique<TFMarkStep>();
  FMarkStep->LoadFromBytes(steps);
}

// Clears the slot first, so holding again drops old counts. Goal counters start at 1. QuestCount
// rises to the highest slot used, not to the number of missions held: filling slot 2 alone makes
// it 2.
void MissionTest::Hold(int Slot, uint16_t Mission, uint8_t Step, std::initializer_list<uint8_t> Counts) {
  TPlayer::TQuestSlot& q = Player->QuestSlots[size_t(Slot)];
  q = {};
  q.QuestId = Mission;
  TPlayer::QuestStep(q) = Step;
  int g = 1;
  for (uint8_t c : Counts) TPlayer::GoalCounter(q, g++) = c;
  Player->QuestCount = uint16_t(std::max<int>(Player->QuestCount, Slot));
}

std::vector<std::string> MissionTest::Notices() const {
  std::vector<std::string> out;
  for (const rMsgFlash& m : MsgFlash->Messages) out.push_back(m.Text);
  return out;
}

}  // namespace missions_test
