// The stage challenge's boss tables and its scripted talk bubble (92/30).
#include <gtest/gtest.h>

#include <memory>

#include "MissionFixture.h"
#include "minigames/NBTalkMsgForm.h"
#include "platform/Clock.h"
#include "runtime/MemoLines.h"
#include "tables/NewBossMgr.h"

namespace missions_test {
namespace {

// Writes the lowest byte first and drops what does not fit: 3001 in two bytes becomes 0xB9, 0x0B.
// Width must not exceed 4, the size of Value.
void Put(std::string& Out, uint32_t Value, size_t Width) {
  for (size_t i = 0; i < Width; ++i) Out.push_back(char((Value >> (8 * i)) & 0xFF));
}

// Count is not compared with Records, so the caller has to pass the true number.
std::string Counted(uint32_t Count, const std::string& Records) {
  std::string out;
  Put(out, Count, 4);
  return out + Records;
}

// A 101-byte boss record: the id, then zeros, with the first list's entries as given.
std::string Boss(uint16_t Id, std::initializer_list<std::pair<int32_t, uint16_t>> FirstList = {}) {
  std::string r;
  Put(r, Id, 2);
  // The first list begins at byte 31 and takes 7 bytes per entry, so ten entries fill the record;
  // the resize to 101 pads a shorter list and would cut a longer one.
  r.resize(31, '\0');
  for (const auto& [value, key] : FirstList) {
    Put(r, uint32_t(value), 4);
    Put(r, key, 2);
    Put(r, 1, 1);
  }
  r.resize(101, '\0');
  return r;
}

std::string Behaviour(uint16_t Id, uint8_t Kind) {
  std::string r;
  Put(r, Id, 2);
  Put(r, Kind, 1);
  for (int i = 0; i < 10; ++i) Put(r, 100 + i, 2);
  return r;
}

std::string Position(uint16_t Stage, uint16_t FirstBoss) {
  std::string r;
  Put(r, Stage, 2);
  Put(r, FirstBoss, 2);
  r.resize(22, '\0');
  return r;
}

// The only record here of varying size: 8 bytes of header, the last two being the text's length,
// then the text. A reader finds the next record only through that length.
std::string Talk(uint16_t Stage, uint16_t Id, uint16_t Npc, const std::string& Text) {
  std::string r;
  Put(r, Stage, 2);
  Put(r, Id, 2);
  Put(r, Npc, 2);
  Put(r, uint32_t(Text.size()), 2);
  return r + Text;
}

TEST(NewBossTables, BossesPositionsAndTalksKeepWhatTheTablesCanUse) {
  TNewBossMgr m;
  // 0 and 3001 fall outside the accepted ids and 3000 is the last one inside. A refused record
  // still has to use up its 101 bytes, or boss 12 would be read from the wrong place.
  m.LoadBosses(Counted(4, Boss(0) + Boss(3001) + Boss(12, {{0x10000, 5}, {7, 6}}) + Boss(3000)));
  EXPECT_EQ(m.GetBossInfo(0), nullptr);
  EXPECT_EQ(m.GetBossInfo(3001), nullptr);
  ASSERT_NE(m.GetBossInfo(12), nullptr);
  // The first entry's low 16 bits are 0: skipped, though the next one is filled.
  ASSERT_EQ(m.GetBossInfo(12)->FirstList.size(), 1u);
  EXPECT_EQ(m.GetBossInfo(12)->FirstList[0].Value, 7);
  EXPECT_NE(m.GetBossInfo(3000), nullptr);
  m.LoadBehaviours(Counted(3, Behaviour(3001, 1) + Behaviour(12, 2) + Behaviour(3000, 0)));
  EXPECT_EQ(m.GetBossInfo(12)->Behaviour, 2);
  EXPECT_EQ(m.GetBossInfo(12)->BehaviourValues[9], 109);
  EXPECT_EQ(m.GetBossInfo(3000)->Behaviour, 0);
  // The second row for stage 7 is ignored: boss 12 stays and 99 does not enter, which leaves
  // stages 7 and 8.
  m.LoadPositions(Counted(3, Position(7, 12) + Position(7, 99) + Position(8, 1)));
  ASSERT_NE(m.FindStageInfo(7), nullptr);
  EXPECT_EQ(m.FindStageInfo(7)->BossAtPosition[0], 12);
  EXPECT_EQ(m.Stages.size(), 2u);
  EXPECT_EQ(m.FindStageInfo(0), nullptr);
  // Talks are kept only for stages already known, so the positions must be loaded first. Stage 9
  // has none and its line is dropped, while the line after it is still read.
  m.LoadTalks(Counted(3, Talk(7, 1, 25018, "a") + Talk(9, 1, 25018, "b") + Talk(7, 2, 25018, "c")));
  ASSERT_NE(m.FindTalk(7, 2), nullptr);
  EXPECT_EQ(m.FindTalk(7, 2)->Text, "c");
  EXPECT_EQ(m.FindTalk(9, 1), nullptr);
  EXPECT_TRUE(TNewBossMgr::IsBossLevelValid(10));
  EXPECT_FALSE(TNewBossMgr::IsBossLevelValid(11));
}

TEST(NewBossTables, ACutTalkFileIsNamedAndKeepsTheLinesBeforeTheCut) {
  TNewBossMgr m;
  m.LoadPositions(Counted(1, Position(7, 12)));
  Memo1.Clear();
  std::string talks = Counted(2, Talk(7, 1, 25018, "first") + Talk(7, 2, 25018, "second"));
  // The second record still announces 6 letters but now has only "seco", so it cannot be
  // completed.
  talks.resize(talks.size() - 2);
  m.LoadTalks(talks);
  EXPECT_NE(m.FindTalk(7, 1), nullptr);
  EXPECT_EQ(m.FindTalk(7, 2), nullptr);
  const auto lines = Memo1.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("Read \\Data\\NewBossTalk_C.dat Error"), std::string::npos) << lines.back();
}

// Gives the bubble a clock that moves only when a test advances it, and a global boss manager with
// one stage, 7, and one line, 1.
class NBTalkTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    platform::InstallClock(&clock);
    NewBossMgr = std::make_unique<TNewBossMgr>();
    NewBossMgr->LoadPositions(Counted(1, Position(7, 12)));
    NewBossMgr->LoadTalks(Counted(1, Talk(7, 1, 25018, "line")));
    bubble = std::make_unique<TNBTalkMsgForm>();
  }
  void TearDown() override {
    bubble.reset();
    NewBossMgr.reset();
    // The clock is a member of the fixture, so its pointer is withdrawn before the fixture goes.
    platform::InstallClock(nullptr);
    MissionTest::TearDown();
  }
  platform::FakeClock clock;
  std::unique_ptr<TNBTalkMsgForm> bubble;
};

TEST_F(NBTalkTest, UnknownLinesShowNothing) {
  bubble->ShowTalk(7, 5, true);
  bubble->ShowTalk(8, 1, true);
  EXPECT_FALSE(bubble->Visible);
  EXPECT_TRUE(sent.empty());
}

TEST_F(NBTalkTest, OnlyTheDrivingBubbleMovesTheTalkOnOnceAfterFiveSeconds) {
  bubble->ShowTalk(7, 1, false);
  ASSERT_TRUE(bubble->Visible);
  EXPECT_EQ(bubble->Speaker.Id, 25018);
  bubble->LeftMouseUp(0, bubble->X + 5, bubble->Y + 5);
  clock.Advance(6000);
  bubble->Paint();
  EXPECT_TRUE(bubble->Visible);
  EXPECT_TRUE(sent.empty());
  // Showing the line again starts a new five seconds: the 6000 ms already gone do not count, and
  // the talk moves on at 5000 but not at 4999. The time is looked at while painting.
  bubble->ShowTalk(7, 1, true);
  clock.Advance(4999);
  bubble->Paint();
  EXPECT_TRUE(sent.empty());
  clock.Advance(1);
  bubble->Paint();
  // A further Paint must add nothing, as the request may go out only once for each line.
  bubble->Paint();
  EXPECT_FALSE(bubble->Visible);
  EXPECT_EQ(bubble->TalkMode, 2);
  EXPECT_EQ(sent, std::vector<std::string>{"92/30"});
}

}  // namespace
}  // namespace missions_test
