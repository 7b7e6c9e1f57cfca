/*
 * Feeds hand-built server messages to the handlers of HumManage and the local player and checks
 * the figures, lights and chat lines that result. Msg assembles the bytes, Other puts a second
 * player on the map, and chat lines are caught through a hook as "channel:text". Many cases send
 * ids that are not on the map, numbers out of range or lists that are too short, which must change
 * nothing.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CharacterFixtures.h"
#include "characters/Light.h"
#include "characters/WorldPlayerSeams.h"
#include "runtime/Big5Text.h"

namespace {

using characters_test::CharacterTest;
namespace cs = character_seams;

// Messages are handed over from the sub-code on, as the dispatcher does.
struct Msg {
  explicit Msg(uint8_t sub) : bytes(1, char(sub)) {}
  Msg& B(int v) {
    bytes += char(uint8_t(v));
    return *this;
  }
  // Numbers go out low byte first: W(300) appends 0x2C, then 0x01.
  Msg& W(int v) { return B(v & 0xFF).B(v >> 8 & 0xFF); }
  Msg& I(int32_t v) { return W(v & 0xFFFF).W(int(uint32_t(v) >> 16)); }
  std::string bytes;
};

class NoticeTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    // The heal report names players by id, so the local player needs a known one to appear as the
    // target.
    Player->Id = 1;
    cs::WorldPlayerHooks.AddChatLine = [this](int32_t, const std::string& text, uint8_t channel) {
      chat.push_back(std::to_string(channel) + ":" + text);
    };
  }
  void TearDown() override {
    cs::WorldPlayerHooks = {};
    CharacterTest::TearDown();
  }
  TPlayers& Other(int32_t id) {
    TPlayers* p = HumManage->ShowPlayer(id);
    EXPECT_NE(p, nullptr);
    return *p;
  }
  std::vector<std::string> chat;
};

TEST_F(NoticeTest, OneFireworkRisesFiveTimesWithFiveBursts) {
  HumManage->RevFireworks(Msg(54).W(300).W(200).bytes);
  ASSERT_EQ(HumManage->Fireworks.size(), 2u);
  // Every rise goes up one pixel left of and above the last, so a burst is known by where it starts
  // (a freed light's address can come back for the next burst and names nothing).
  int32_t draws = 0;
  // Alternating 0 and 1 replaces chance, so the flight is the same on every run.
  cs::Clocks.Random = [&draws](int32_t) { return draws++ % 2; };
  std::vector<uint32_t> rockets;
  std::set<std::pair<int32_t, int32_t>> bursts;
  // The step limit keeps the test from hanging if the fireworks do not burn out; 2000 steps of 50
  // ms cover 100 seconds.
  for (int step = 0; step < 2000 && !HumManage->Fireworks.empty(); ++step) {
    for (const auto& f : HumManage->Fireworks) {
      if (!f->Rocket)
        bursts.insert({f->StartX, f->StartY});
      else if (rockets.empty() || rockets.back() != f->Light->DelayMs)
        rockets.push_back(f->Light->DelayMs);
    }
    ticks += 50;
    HumManage->UpdateFireworks();
  }
  EXPECT_TRUE(HumManage->Fireworks.empty());
  EXPECT_EQ(rockets, (std::vector<uint32_t>{80, 79, 78, 77, 76}));
  EXPECT_EQ(bursts.size(), 5u);
  HumManage->RevFireworks(Msg(54).W(1).W(2).W(3).bytes);  // a short second entry is not read
  EXPECT_EQ(HumManage->Fireworks.size(), 2u);
  HumManage->ClearHumans();
  EXPECT_TRUE(HumManage->Fireworks.empty());
}

TEST_F(NoticeTest, PlayerFireworksTakeAtMostThreeBytes) {
  TPlayers& p = Other(40);
  // Four values are one too many, and the whole message is dropped instead of being cut to three.
  HumManage->RevPlayerFireworks(Msg(55).I(40).B(7).B(8).B(9).B(10).bytes);
  EXPECT_FALSE(p.FireworkLights[1]);
  HumManage->RevPlayerFireworks(Msg(55).I(40).B(7).B(250).B(9).bytes);
  EXPECT_TRUE(p.FireworkLights[1]);
  EXPECT_EQ(p.FireworkValue[1], 7);
  EXPECT_FALSE(p.FireworkLights[2]);
  EXPECT_FALSE(p.FireworkLights[3]);
}

TEST_F(NoticeTest, BodyChangesSkipNumberZeroAndPosesReachOtherPlayers) {
  TPlayers& p = Other(40);
  p.BodySet = 1;
  p.BodyId = 7;
  HumManage->RevBodyChange(Msg(5).I(40).W(0).bytes);
  EXPECT_EQ(p.BodySet, 1);
  EXPECT_EQ(p.FormId, 0);
  HumManage->RevBodyChange(Msg(5).I(40).W(12).bytes);
  EXPECT_EQ(p.BodySet, 0);
  EXPECT_EQ(p.FormId, 12);

  // The list holds an id and a row per entry. Player 99 is not on the map, and his entry must not
  // disturb that of player 40.
  HumManage->RevPoses(Msg(2).I(40).B(27).I(99).B(30).bytes);
  EXPECT_EQ(p.SpriteRow, 27);
  EXPECT_EQ(p.Action, THuman::SpriteRowAction(27));
}

TEST_F(NoticeTest, TitlesSkipPlayersNotOnTheMapAndShortListsAreDropped) {
  cs::PlayerHooks.TitleSwitch = [] { return true; };
  TPlayers& p = Other(40);
  // Player 77 is unknown, but his two titles still have to be stepped over, or the entry of player
  // 40 would be read from the wrong place.
  Player->RevTitles(Msg(12).W(2).I(77).W(5).W(6).I(40).W(8).W(9).bytes);
  EXPECT_EQ(p.TitleId1, 8);
  EXPECT_EQ(p.TitleId2, 9);
  // Three entries are announced and one is there. Not even that complete one is applied, so the
  // titles stay 8 and 9.
  Player->RevTitles(Msg(12).W(3).I(40).W(1).W(2).bytes);
  EXPECT_EQ(p.TitleId1, 8);
  cs::PlayerHooks.TitleSwitch = [] { return false; };
  Player->RevTitles(Msg(12).W(1).I(40).W(1).W(2).bytes);
  EXPECT_EQ(p.TitleId1, 8);
}

TEST_F(NoticeTest, NpcEmotesAndActionsStayInsideTheNpcTable) {
  TMapNpc npc(3000);
  HumManage->MapNpcs[100] = &npc;
  HumManage->RevNpcEmote(Msg(7).W(100).B(5).bytes);
  EXPECT_EQ(npc.EmoteCode, 105);
  // The table runs from 1 to 100, so these are the numbers just outside it and the largest a
  // two-byte field can carry.
  for (int number : {0, 101, 65535}) {
    HumManage->RevNpcEmote(Msg(7).W(number).B(9).bytes);
    HumManage->RevNpcAction(Msg(8).W(number).B(26).bytes);
  }
  EXPECT_EQ(npc.EmoteCode, 105);
  npc.SpriteRow = 12;
  npc.Action = 8;
  HumManage->RevNpcAction(Msg(8).W(100).B(26).bytes);  // the figure lacks the row
  EXPECT_EQ(npc.SpriteRow, 12);
  EXPECT_EQ(npc.Action, 8);
  // The table holds a plain pointer to a local figure, which must be taken out before the figure
  // is destroyed.
  HumManage->MapNpcs[100] = nullptr;
}

TEST_F(NoticeTest, ChatBansPickTheirTextAndTheWaitingSignFollowsTheState) {
  std::vector<int> bans;
  cs::PlayerHooks.ChatBan = [&](uint8_t kind) { bans.push_back(kind); };
  for (int kind : {0, 2, 4, 5}) Player->RevChatBan(Msg(7).B(kind).bytes);
  EXPECT_EQ(bans, (std::vector<int>{2, 4}));
  ASSERT_EQ(chat.size(), 2u);
  EXPECT_EQ(chat[0], "0:" + B5("被GM禁言中"));

  TPlayers& p = Other(40);
  HumManage->RevWaitSign(Msg(44).I(40).B(1).bytes);
  EXPECT_EQ(p.WaitSignOn, 1);
  HumManage->RevWaitSign(Msg(44).I(40).B(2).bytes);
  EXPECT_EQ(p.WaitSignOn, 0);
}

TEST_F(NoticeTest, HealReportsNameHealerAndTarget) {
  Player->Name = "Me";
  Player->HP = 50;
  Player->MaxHP = 90;
  TPlayers& p = Other(40);
  p.Name = "Doc";
  // The healer comes first, then the target and the amount. The line adds the target's own HP and
  // maximum, hence 20(50/90).
  Player->RevHealReport(Msg(37).I(40).I(1).W(20).W(0).bytes);
  Player->RevHealReport(Msg(37).I(1).I(1).W(0).W(0).bytes);     // nothing healed: no line
  Player->RevHealReport(Msg(37).I(40).I(77).W(20).W(0).bytes);  // unknown target
  ASSERT_EQ(chat.size(), 1u);
  EXPECT_EQ(chat[0], "10:Doc " + B5("幫") + " Me " + B5("恢復") + "HP:20(50/90)");
}

}  // namespace
