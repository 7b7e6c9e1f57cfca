/*
 * Feeds messages of family 53 to a running fight and checks what they leave on the fighters:
 * statuses, moves, readiness, loot and speeches. A separate fixture covers the reward lines, which
 * come from comparing a snapshot taken by SnapshotRewards with the player's values when
 * ShowRewards runs. Effect sounds, speech boxes and the random draw are replaced by recorders or
 * fixed values, so every result can be read back at once. The status holders are also tested
 * alone, without a fight.
 */
#include "RoundFixture.h"
#include "characters/FollowNpc.h"
#include "tables/Calculator.h"
#include "tables/FormulaFixture.h"
#include "widgets/CY_MsgFlash.h"

namespace fight_test {
namespace {

TEST(StatusHolderTest, SetsReplacesIgnoresAndChoosesItsScript) {
  TBaseStatus single(3);
  single.Set(700, 2, 3);
  EXPECT_EQ(single.ScriptName, "700Me.skl");
  single.CountDown();
  EXPECT_EQ(single.RoundsLeft, 2);
  // Level and skill match the running status, so it is the zero in the rounds that empties the
  // holder.
  single.Set(700, 2, 0);  // 0 rounds takes it off with its animation
  EXPECT_EQ(single.SkillId, 0);
  EXPECT_EQ(single.ScriptName, "");

  TStrongFaintStatus both(3);
  both.SetStrong(800, 1, 2);
  both.SetStrong(800, 3, 4);  // the same skill again replaces its entry
  EXPECT_EQ(both.Strong[0].Level, 3);
  EXPECT_EQ(both.Strong[1].SkillId, 0);
  EXPECT_EQ(both.ScriptName, "16001Me.skl");
  // Six skills are offered, 900 to 905, and the five entries take 900 to 904. The loss of 905 is
  // silent.
  for (uint16_t s = 900; s < 906; ++s) both.SetFaint(s, 1, 2);
  EXPECT_EQ(both.Faint[4].SkillId, 904);  // a sixth faint status finds no room
  // The script follows from which lists are in use: 16001 for strong entries alone, 16002 for
  // faint entries alone and 16003 for both together.
  EXPECT_EQ(both.ScriptName, "16003Me.skl");
  both.SetStrong(800, 3, 0);
  EXPECT_EQ(both.ScriptName, "16002Me.skl");
  both.CountDown();
  EXPECT_EQ(both.Faint[0].RoundsLeft, 1);
  both.Clear();
  // Skill 30106 brings a script of its own in place of the shared 16002. Clear comes first so that
  // no earlier entry has a say in the choice.
  both.SetFaint(30106, 1, 1);
  EXPECT_EQ(both.ScriptName, "30106Me.skl");
}

class FightEventsTest : public RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    DialogBox = std::make_unique<testsupport::RecordingBox>();
    fight_seams::Shell.PlayEffect = [this](const std::string& f) { sounds.push_back(f); };
  }
  void TearDown() override {
    DialogBox.reset();
    RoundTest::TearDown();
  }
  void Event(uint8_t sub, const std::string& body) { Send(std::string(1, char(sub)) + body, 53); }
  // One status entry is five bytes: kind, skill as 16 bits, level, rounds. Messages 53/1 and 53/9
  // share it and differ in how they give the place.
  static std::string Status(uint8_t kind, uint16_t skill, uint8_t level, uint8_t rounds) {
    return std::string(1, char(kind)) + C::WriteU16(skill) + char(level) + char(rounds);
  }
  TFightHum& Other() { return FightField->Fighter(FightField->FighterAt(1, 1)); }
  const std::vector<std::string>& Spoken() {
    return static_cast<testsupport::RecordingBox&>(*DialogBox).shown;
  }
  std::vector<std::string> sounds;
};

TEST_F(FightEventsTest, StatusRecordsReachTheHolderOfTheirKind) {
  // 53/1: kinds 1..8 in order; kind 9 and the free place (2, 0) are skipped.
  std::string records;
  // All nine records name place (0, 2). The kind is not the number of the holder: 3 goes to the
  // faint list and 5 to the strong list, so kind 4 lands in Status3 and kinds 6 to 8 in Status4 to
  // Status6.
  for (uint8_t kind = 1; kind <= 9; ++kind)
    records += std::string{char(0), char(2)} + Status(kind, 600 + kind, 1, 3);
  records += std::string{char(2), char(0)} + Status(1, 700, 1, 3);
  Event(1, records);
  const TFightHum& e = Enemy();
  EXPECT_EQ(e.Status1->SkillId, 601);
  EXPECT_EQ(e.Status2->SkillId, 602);
  EXPECT_EQ(e.FaintStatus->Faint[0].SkillId, 603);
  EXPECT_EQ(e.Status3->SkillId, 604);
  EXPECT_EQ(e.FaintStatus->Strong[0].SkillId, 605);
  EXPECT_EQ(e.Status4->SkillId, 606);
  EXPECT_EQ(e.Status5->SkillId, 607);
  EXPECT_EQ(e.Status6->SkillId, 608);

  // 53/9: a free place's block is stepped over whole; the next block still lands.
  std::string lists{char(2)};
  lists += std::string{char(2), char(0), char(2)} + Status(1, 700, 1, 3) + Status(6, 701, 1, 3);
  lists += std::string{char(1), char(1), char(2)} + Status(9, 702, 1, 3) + Status(7, 703, 2, 4);
  Event(9, lists);
  EXPECT_EQ(Other().Status5->SkillId, 703);
  EXPECT_EQ(Other().Status5->RoundsLeft, 4);
  EXPECT_EQ(Other().Status1->SkillId, 0);

  // Each 52/1 lowers the rounds of every holder.
  Send(std::string{char(1), char(20)}, 52);
  EXPECT_EQ(e.Status1->RoundsLeft, 2);
  EXPECT_EQ(e.FaintStatus->Strong[0].RoundsLeft, 2);
  EXPECT_EQ(Other().Status5->RoundsLeft, 3);
}

TEST_F(FightEventsTest, FighterMovesFleesTurnsReadyAndDrops) {
  const int enemy = FightField->FighterAt(0, 2);
  // From place (0, 2) to place (1, 3). The fighter keeps its slot, so the old place answers -1 and
  // the new one gives the same number.
  Event(7, std::string{char(0), char(2), char(1), char(3)});
  EXPECT_EQ(FightField->FighterAt(0, 2), -1);
  EXPECT_EQ(FightField->FighterAt(1, 3), enemy);
  EXPECT_EQ(FightField->Fighter(enemy).ScreenX, FightField->Place(1, 3).X);

  FightField->Fighter(enemy).Ready = 0;
  Event(5, std::string{char(1), char(3)});
  EXPECT_EQ(FightField->Fighter(enemy).Ready, 1);

  // Loot for a free place is dropped; a fighter's loot flies once it lies still.
  Event(4, std::string{char(0), char(2), char(3), char(2)} + C::WriteU16(5000));
  Event(4, std::string{char(1), char(3), char(3), char(2)} + C::WriteU16(5000));
  EXPECT_EQ(FightField->Fighter(enemy).PendingThrows.size(), 1u);
  TFightHum& f = FightField->Fighter(enemy);
  // No HP, move type 8 and frame 3 together stand for a body at rest. The next Update then turns
  // the waiting throw into a flying item.
  f.HP = 0;
  f.SetMoveType(8);
  f.HoldFrame = 3;
  FightField->Update();
  EXPECT_TRUE(f.PendingThrows.empty());
  EXPECT_EQ(FightField->ThrownItems.size(), 1u);

  Event(3, std::string{char(1), char(1)});
  EXPECT_EQ(Other().MoveType, 7);
}

TEST_F(FightEventsTest, HelpSpeechesSpeakForTwoSeconds) {
  const auto speech = [&](uint8_t mode, int32_t ally) {
    return std::string(1, char(mode)) + C::WriteI32(ally) + C::WriteI32(3001);
  };
  Player->Name = B5("勇者");
  const struct {
    int32_t random;
    const char* text;
  } cases[] = {{0, "勇者,我來幫你"}, {1, "Shit 誰推我"}, {2, "啊!我跳錯邊了!"}, {3, "啊!我跳錯邊了!"}};
  for (const auto& c : cases) {
    // The lambda may outlive its pass of the loop, but c refers to an element of cases, which
    // lives to the end of the test.
    character_seams::Clocks.Random = [&c](int32_t) { return c.random; };
    Event(6, speech(0, 0));
    EXPECT_EQ(Spoken().back(), B5(c.text));
  }
  // Mode 1 has its own line; the draw is still fixed at 3 from the last case above.
  Event(6, speech(1, 0));
  EXPECT_EQ(Spoken().back(), B5("想嬴,沒那麼容易"));
  EXPECT_EQ(static_cast<testsupport::RecordingBox&>(*DialogBox).durations.back(), 2000);
}

class FightRewardsTest : public RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    Formula = std::make_unique<TFormula>();
    Formula->LoadFromBytes(formula_test::StoredFile(formula_test::DistinctBlock()));
    Calculator = std::make_unique<TCalculator>();
    MsgFlash = std::make_unique<TCY_MsgFlash>();
    fight_seams::Shell.PlayEffect = [this](const std::string& f) { sounds.push_back(f); };
    Player->Name = B5("勇者");
  }
  // Released in the reverse order of creation, so none of them outlives an object made before it.
  void TearDown() override {
    MsgFlash.reset();
    Calculator.reset();
    Formula.reset();
    RoundTest::TearDown();
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto& l : TalkMsgForm->Messages()) out.push_back(l.Text);
    return out;
  }
  std::vector<std::string> sounds;
};

TEST_F(FightRewardsTest, GainsLossesLevelsAndLoyalty) {
  TalkMsgForm->ShowFightMessages = true;
  ASSERT_TRUE(Player->SetGeneral(1, 3001));
  TFollowNpc& general = *Player->General(1);
  general.SetId(3001);  // no NPC table here to give it its number and presence
  general.Present = 1;
  general.Name = B5("關羽");
  general.Loyalty = 50;
  Player->SetFightingGeneral(3001);
  Player->Experience = 500;
  Player->Attr37 = 40;
  // From here on the gains are counted against these values, so everything set above is the
  // starting point and not a reward.
  FightManage->SnapshotRewards();
  EXPECT_EQ(FightManage->ExpBefore[2], -1);  // an empty general slot

  // A loss shows a positive number; points lost give no line; a general's level-up is silent.
  Player->Experience = 380;
  Player->Attr37 = 30;
  general.Experience = 2000;
  general.Loyalty = 47;
  FightManage->ShowRewards();
  EXPECT_EQ(Lines(), (std::vector<std::string>{B5("勇者 損失經驗值:120"), B5("關羽 得到經驗值:2000"),
                                               B5("關羽 等級升到第 2 級"), B5("關羽 忠誠度 下降 3")}));
  EXPECT_TRUE(sounds.empty());

  // The player's own level-up plays its sound; a general who joined mid-fight gets no lines.
  TalkMsgForm->ClearLog();
  // The new snapshot holds 380 and 30, so 1500 and 35 give gains of 1120 and 5. General 2 is added
  // after it and has no earlier values to compare with, which keeps his loyalty of 9 out of the
  // log.
  FightManage->SnapshotRewards();
  Player->Experience = 1500;
  Player->Attr37 = 35;
  ASSERT_TRUE(Player->SetGeneral(2, 3002));
  Player->General(2)->SetId(3002);
  Player->General(2)->Present = 1;
  Player->General(2)->Loyalty = 9;
  FightManage->ShowRewards();
  EXPECT_EQ(Lines(), (std::vector<std::string>{B5("勇者 得到經驗值:1120"), B5("勇者 得到武點:5"),
                                               B5("勇者 等級升到第 2 級")}));
  EXPECT_EQ(Player->Level, 2);
  EXPECT_EQ(sounds, std::vector<std::string>{"sound\\WA0013.ogg"});
}

// A reward always rises as a notice; the chat window takes it only while it shows system lines.
TEST_F(FightRewardsTest, TheChatLogTakesRewardsOnlyWithItsOption) {
  for (const bool shown : {true, false}) {
    // Both lists are emptied on each pass, since the checks below expect exactly one notice and an
    // exact log.
    TalkMsgForm->ClearLog();
    MsgFlash->Messages.clear();
    TalkMsgForm->ShowFightMessages = shown;
    Player->Experience = 500;
    FightManage->SnapshotRewards();
    Player->Experience = 600;
    FightManage->ShowRewards();
    ASSERT_EQ(MsgFlash->Messages.size(), 1u) << shown;
    EXPECT_EQ(MsgFlash->Messages[0].Text, B5("勇者 得到經驗值:100"));
    EXPECT_EQ(Lines(),
              shown ? std::vector<std::string>{B5("勇者 得到經驗值:100")} : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace fight_test
