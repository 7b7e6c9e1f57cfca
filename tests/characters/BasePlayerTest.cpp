/*
 * Covers what players share: generals in their slots, mounts, team marks, titles, chat bubbles,
 * fireworks and stalls, and the local player's presence reply. A small NPC table is built in
 * memory, so SetGeneral and Mount copy known names, bodies and horse figures from it. Many tests
 * run the same call on the local player and on another one, because only the local player resets
 * values, reports through hooks or keeps extra state. Random numbers come from a hook and are 0
 * unless a test replaces it.
 */
#include "CharacterFixtures.h"
#include "characters/Horse.h"
#include "characters/Light.h"
#include "runtime/Big5Text.h"
#include "tables/FNpc.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "widgets/VenderItem.h"

using characters_test::CharacterTest;

namespace {

// An NPC-table record: name, body figure, height over the saddle and speed factor (percent).
std::string Npc(uint16_t number, const std::string& name, uint16_t body, uint16_t height = 0,
                uint16_t speed = 0) {
  using namespace tables_test;
  std::string r = Record(table_rows::kNpc, number);
  PutText(r, 0, name);
  // The table stores the body 1000 higher than the figure uses it: 11 is written as 1011 and read
  // back as 11.
  PutU16(r, 18, static_cast<uint16_t>(body + 1000));
  PutU16(r, 67, speed);
  PutU16(r, 113, height);
  return r;
}

class BasePlayerTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    FNpc = std::make_unique<TFNpc>();
    // Three generals and one horse. Id 900 has body 40, height 35 and speed 150, which the
    // mounting test reads back as a factor of 1.5.
    FNpc->LoadFromBytes(tables_test::WriteFile(
        table_rows::kNpc,
        {Npc(501, "Guan", 11), Npc(502, "Zhang", 12), Npc(503, "Zhao", 13), Npc(900, "Horse", 40, 35, 150)}));
    character_seams::Clocks.Random = [](int32_t) { return 0; };
  }
  void TearDown() override {
    FNpc.reset();
    CharacterTest::TearDown();
  }
};

}  // namespace

TEST_F(BasePlayerTest, GeneralsTakeFreeSlotsAndRefuseDuplicatesAndBadSlots) {
  int32_t next = 0;
  // Counts upwards instead of returning 0, so the trail points can differ and the position check
  // below means something.
  character_seams::Clocks.Random = [&](int32_t n) { return next++ % n; };
  TPlayers* p = HumManage->ShowPlayer(77);
  ASSERT_NE(p, nullptr);
  // Fills the follow trail, from which a new general takes its place.
  p->PlaceGeneralsAround(1000, 600);
  ASSERT_TRUE(p->SetGeneral(2, 501));
  ASSERT_TRUE(p->SetGeneral(4, 502));
  const TFollowNpc& g = *p->General(4);
  EXPECT_EQ(g.Name, "Zhang");
  EXPECT_EQ(g.BodyId, 12);
  EXPECT_EQ(g.OwnerId, 77);
  EXPECT_EQ(g.OwnerSlot, 1);
  EXPECT_EQ(g.PickIndex, -1);
  // Order counts the generals as they join and is separate from the slot: the one in slot 4 came
  // second.
  EXPECT_EQ(g.Order, 2);
  // Order 2 follows trail point 2.
  EXPECT_EQ(g.MapX, p->FollowTrail[2][0]);
  EXPECT_EQ(g.MapY, p->FollowTrail[2][1]);
  EXPECT_EQ(p->GeneralCount, 2);

  // General 501 is already in slot 2, and slot 5 lies past the last one. Neither attempt may
  // change a slot or the count.
  for (auto [slot, id] : {std::pair{3, 501}, std::pair{5, 503}}) {
    EXPECT_FALSE(p->SetGeneral(slot, id)) << slot;
    EXPECT_EQ(p->General(3)->Id, 0);
    EXPECT_EQ(p->GeneralCount, 2);
  }
  EXPECT_EQ(p->FreeGeneralSlot(), 1);
  EXPECT_EQ(p->FindGeneralById(502), 4);
  // Only the low 16 bits are compared: 66038 - 65536 = 502.
  EXPECT_EQ(p->FindGeneralByWordId(502 + 65536), 4);
  EXPECT_EQ(p->FindGeneralByOrder(2), 4);
  EXPECT_EQ(p->FirstGeneralOrder(), 1);
  EXPECT_EQ(p->PresentGeneralCount(), 2);

  // The orders close up behind the removed general while the slots stay put, so slot 4 moves from
  // order 2 to 1. Looking for order 2 then gives 0, meaning none.
  p->RemoveGeneral(2);
  EXPECT_EQ(p->General(2)->Id, 0);
  EXPECT_EQ(p->General(4)->Order, 1);
  EXPECT_EQ(p->GeneralCount, 1);
  EXPECT_EQ(p->FindGeneralByOrder(2), 0);
}

TEST_F(BasePlayerTest, ANewGeneralOfTheLocalPlayerStartsFreshAndAnotherPlayersKeepsItsValues) {
  TPlayers* other = HumManage->ShowPlayer(77);
  ASSERT_NE(other, nullptr);
  // The casts give the list one element type, since the two pointers are of different classes.
  for (TBasePlayer* p : {static_cast<TBasePlayer*>(Player.get()), static_cast<TBasePlayer*>(other)}) {
    // Values are left in the still empty slot to show whether SetGeneral overwrites them. It does
    // for the local player, with level 1 and loyalty 60, and leaves them for another player.
    TFollowNpc& g = *p->General(1);
    g.Level = 30;
    g.Loyalty = 5;
    g.Attr37 = 9;
  }
  ASSERT_TRUE(Player->SetGeneral(1, 501));
  ASSERT_TRUE(other->SetGeneral(1, 501));
  const TFollowNpc& mine = *Player->General(1);
  EXPECT_EQ(mine.Level, 1);
  EXPECT_EQ(mine.Loyalty, 60);
  EXPECT_EQ(mine.Attr48, 4);
  EXPECT_EQ(mine.Attr37, 0);
  const TFollowNpc& theirs = *other->General(1);
  EXPECT_EQ(theirs.Level, 30);
  EXPECT_EQ(theirs.Loyalty, 5);
  EXPECT_EQ(theirs.Attr37, 9);
}

TEST_F(BasePlayerTest, TheLocalPlayerHearsOfItsGeneralsComingAndGoing) {
  std::vector<std::string> said;
  character_seams::PlayerHooks.RecalcGeneralBonus = [&](TFollowNpc& g, bool bare) {
    said.push_back("bonus" + std::to_string(g.Id) + (bare ? "-" : "+"));
  };
  character_seams::HudHooks.MessageBox = [&](const std::string& t, uint32_t ms) {
    said.push_back(t + "/" + std::to_string(ms));
  };
  character_seams::PlayerHooks.PlaySound = [&](const std::string& s) { said.push_back(s); };
  // The local player's slots have pick indexes of 1900 plus the slot, even while empty. Generals
  // of other players get -1.
  EXPECT_EQ(Player->General(1)->PickIndex, 1901);
  ASSERT_TRUE(Player->SetGeneral(1, 501));
  ASSERT_TRUE(Player->SetGeneral(2, 502));
  Player->SetFightingGeneral(502);
  EXPECT_EQ(Player->FightingGeneralSlot, 2);
  // Drops what joining and choosing the fighter reported, so the list below holds the removal
  // alone.
  said.clear();
  // Removing the fighting general clears the fighting general first.
  Player->RemoveGeneral(2);
  EXPECT_EQ(Player->FightingGeneralId, 0);
  // The bonus is recalculated while the general still has its id 502, then come the message and
  // the sound. Emptying the slot first would lose the id and the name.
  EXPECT_EQ(said, (std::vector<std::string>{"bonus502-", "Zhang" + B5("離開你的隊伍") + "/1500",
                                            "sound\\WA0014.ogg"}));
  // An emptied slot must get its pick index back.
  EXPECT_EQ(Player->General(2)->PickIndex, 1902);
}

TEST_F(BasePlayerTest, MountingLoadsTheHorseAndDismountingKeepsTheWalk) {
  struct {
    uint8_t idle, action;
  } cases[] = {{0, 0}, {1, 8}};
  for (const auto& c : cases) {
    TPlayers p(3);
    p.Mount(900);
    ASSERT_TRUE(p.Horse);
    EXPECT_EQ(p.Action, 18);
    EXPECT_EQ(p.Riding, 1);
    EXPECT_EQ(p.Horse->BodyId, 40);
    EXPECT_EQ(p.Horse->HorseHeight, 35);
    EXPECT_DOUBLE_EQ(p.Horse->HorseSpeedFactor, 1.5);
    EXPECT_EQ(p.MountHeight, 35);
    // Dismount chooses the pose by this flag: a walking figure, 0, returns to action 0 and a
    // standing one, 1, to action 8.
    p.Idle = c.idle;
    p.Dismount();
    EXPECT_FALSE(p.Horse);
    EXPECT_EQ(p.Riding, 0);
    EXPECT_EQ(p.Action, c.action) << int(c.idle);
  }
}

TEST_F(BasePlayerTest, DismountingClearsOnlyTheLocalPlayersRidingState) {
  // Set by hand, so that any change by the other player's dismount would show.
  Player->RidingState = 1;
  TPlayers other(3);
  other.Mount(900);
  other.Dismount();
  EXPECT_EQ(Player->RidingState, 1) << "another player's dismount";
  Player->Mount(900);
  Player->Dismount();
  EXPECT_EQ(Player->RidingState, 0);
}

TEST_F(BasePlayerTest, TeamMarksReachTheLocalPartyOnly) {
  int refreshed = 0;
  character_seams::PlayerHooks.RefreshPartyWindow = [&] { ++refreshed; };
  Player->SetId(10);
  TPlayers p(3);
  p.Id = 20;
  // The player is marked, but its list lacks the local id 10, so the local player notes nothing.
  p.SetTeamMarker();  // not in the local player's party
  EXPECT_EQ(p.TeamMarked, 1);
  EXPECT_EQ(Player->MarkedMemberId, 0);
  // Membership is looked up in the marked player's own list. Once id 10 is there, marking and
  // clearing both reach the local player, which makes the two refreshes counted below.
  p.TeamMembers[2] = {10, 0};
  p.SetTeamMarker();
  EXPECT_EQ(Player->MarkedMemberId, 20);
  p.ClearTeamMarker();
  EXPECT_EQ(Player->MarkedMemberId, 0);
  EXPECT_EQ(refreshed, 2);
  EXPECT_EQ(p.FindTeamMember(10), 2);
  EXPECT_EQ(p.OwnPartyPosition(), 0);
}

TEST_F(BasePlayerTest, TitlesJoinTwoNamesAndCutToEighteenBytes) {
  character_seams::PlayerHooks.TitleRecord = [](int16_t id) { return uint16_t(id == 9 ? 0 : id); };
  // Record n is named by n copies of the nth letter, so 3 gives "ccc" and the length shows where a
  // title was cut.
  character_seams::PlayerHooks.TitleName = [](uint16_t rec) { return std::string(rec, 'a' + rec - 1); };
  struct {
    int16_t first, second;
    std::string text;
  } cases[] = {
      {3, 0, "ccc"}, {3, 2, "cccbb"}, {12, 11, "llllllllllllkkkkkk"},  // 23 bytes joined, cut to 18
      {9, 2, ""},                                                      // no record for the first title
      {0, 2, ""},
  };
  for (const auto& c : cases) {
    TPlayers p(3);
    // The first title decides: if it has no record, the text stays empty even when the second has
    // one. The ids are kept all the same, as the check on TitleId1 shows.
    p.SetTitles(c.first, c.second);
    EXPECT_EQ(p.TitleText, c.text) << c.first << "/" << c.second;
    EXPECT_EQ(p.TitleId1, c.first);
  }
}

TEST_F(BasePlayerTest, BubbleLinesFitTwentyColumnsAndSetTheWidth) {
  const std::string chinese5 = B5("你好嗎朋友");  // 10 columns
  struct {
    std::string text;
    std::vector<std::string> lines;
    int32_t width, height;
  } cases[] = {
      {"hello", {"hello"}, 80, 20},
      {chinese5, {chinese5}, 80, 20},
      {std::string(15, 'x'), {std::string(15, 'x')}, 120, 20},
      {std::string(20, 'x'), {std::string(20, 'x')}, 160, 20},
      {std::string(25, 'x'), {std::string(20, 'x'), "xxxxx"}, 160, 40},
      // A two-byte character starting in the last column stays on its line, as in the chat log.
      {std::string(19, 'x') + B5("你"), {std::string(19, 'x') + B5("你")}, 160, 20},
      {std::string(20, 'x') + B5("你"), {std::string(20, 'x'), B5("你")}, 160, 40},
  };
  for (const auto& c : cases) {
    TPlayers p(3);
    p.SetChatBubble(c.text);
    std::vector<std::string> lines;
    // Lines are numbered from 1 to 6, and those not needed are empty.
    for (size_t i = 1; i <= 6; ++i)
      if (!p.ChatBubbleLines[i].empty()) lines.push_back(p.ChatBubbleLines[i]);
    EXPECT_EQ(lines, c.lines) << c.text;
    int32_t w = 0, h = 0;
    p.ChatBubbleSize(w, h);
    EXPECT_EQ(w, c.width) << c.text;
    EXPECT_EQ(h, c.height) << c.text;
  }
  TPlayers p(3);
  // At 20 columns a line this text would need ten lines, so the last four are dropped.
  p.SetChatBubble(std::string(200, 'y'));  // six lines at most
  EXPECT_EQ(p.ChatBubbleLines[6], std::string(20, 'y'));
}

TEST_F(BasePlayerTest, AFireworkRunsItsStagesAndOnlyThenTakesTheNext) {
  TPlayers p(3);
  p.MapX = 500;
  p.MapY = 400;
  // Place 4 is refused, while place 2 below is accepted.
  EXPECT_FALSE(p.LaunchFirework(4, 1));
  ASSERT_TRUE(p.LaunchFirework(2, 3));
  TLight& light = *p.FireworkLights[2];
  EXPECT_EQ(light.Number, 10251);
  EXPECT_EQ(light.X, 500);
  EXPECT_EQ(light.Y, 420);
  EXPECT_FALSE(p.LaunchFirework(2, 1));  // still rising
  std::vector<int> stages;
  // The light is released when the show is over, which ends the loop. The limit of 400 frames
  // stops a firework that never finishes from hanging the test.
  for (int frame = 0; frame < 400 && p.FireworkLights[2]; ++frame) {
    ticks += 70;
    p.StepFirework(2);
    // Notes a stage only when it changes, so the list shows the order and not how long each one
    // lasted.
    if (stages.empty() || stages.back() != p.FireworkState[2]) stages.push_back(p.FireworkState[2]);
    if (p.FireworkState[2] < 5) {
      EXPECT_FALSE(p.LaunchFirework(2, 1));
    }
  }
  EXPECT_EQ(stages, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_FALSE(p.FireworkLights[2]);  // the value has been shown
  EXPECT_TRUE(p.LaunchFirework(2, 1));
  p.ClearFireworks();
  // State 0 is also the first stage of a running firework, so only the missing light tells that
  // the place is free.
  EXPECT_EQ(p.FireworkState[2], 0);
  EXPECT_FALSE(p.FireworkLights[2]);
}

TEST_F(BasePlayerTest, StallsOpenWithTheirTitleAndCloseEmpty) {
  TPlayers p(3);
  p.Id = 44;
  // The title is 20 bytes long in Big5 and is cut to 14, which is seven whole characters.
  p.OpenItemStall(B5("賣便宜的好東西喔快來"), 1);
  EXPECT_EQ(p.ItemStallOpen, 1);
  EXPECT_EQ(p.StallTitle, B5("賣便宜的好東西"));  // 14 bytes
  ASSERT_TRUE(p.StallItems);
  EXPECT_EQ(p.StallItems->OwnerId, 44);
  // Closing also gives up the item list and the title, so a closed stall keeps nothing from the
  // last one.
  p.CloseItemStall();
  EXPECT_EQ(p.ItemStallOpen, 0);
  EXPECT_TRUE(p.StallTitle.empty());
  EXPECT_FALSE(p.StallItems);
}

TEST_F(BasePlayerTest, ListedFormsAndThePresenceReply) {
  TPlayers p(3);
  for (uint16_t form : {16003, 16005, 22011, 22012, 25005, 25006, 35500, 35501, 35502, 35503}) {
    p.FormId = form;
    EXPECT_TRUE(p.HasListedForm()) << form;
  }
  // 16004 lies between two listed forms, which shows that the forms are looked up one by one and
  // not as a range.
  for (uint16_t form : {0, 16004, 35504}) {
    p.FormId = form;
    EXPECT_FALSE(p.HasListedForm()) << form;
  }
  std::vector<int> sent;
  bool before = false;
  character_seams::PlayerHooks.BeforeWorldEntry = [&] { return before; };
  character_seams::PlayerHooks.SendPresence = [&](uint8_t v) { sent.push_back(v); };
  // The hook says the player is past world entry, so this query gets no answer. Only the second
  // one is sent and remembered.
  Player->AnswerPresenceQuery(1);  // already in the world
  before = true;
  Player->AnswerPresenceQuery(1);
  EXPECT_EQ(sent, std::vector<int>{1});
  EXPECT_EQ(Player->PresenceReply, 1);
}
