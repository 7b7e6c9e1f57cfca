/*
 * Feeds hand-built server payloads through the message routes and checks what they change: the
 * question box, the player's mentor and escort records, and the monster figures placed on the map.
 * The fixture's Send takes the message family and a payload that starts with the sub-code; replies
 * gather in out, and notices in boxes, chat and Flashes(). Tests set up the global player, tables
 * and figures first, since the handlers read them. Many cases put a bad place, slot or length
 * beside a good one to show that only the good one takes effect.
 */
#include <cstring>

#include "RoutedFixture.h"
#include "characters/MapNpc.h"
#include "characters/MapNpcFigures.h"
#include "characters/MapNpcManage.h"
#include "characters/PartySeams.h"
#include "characters/WorldPlayerSeams.h"
#include "map/EventRecords.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "shell/EventWiring.h"
#include "shell/ProtocolWiring.h"
#include "tables/FNpc.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_TalkMsgFormPlus.h"

using characters_test::I32;
using characters_test::RoutedTest;
using characters_test::U16;

namespace {

namespace cs = character_seams;

// Builds the wire form of a string: one length byte, then the bytes, so "Ann" becomes 3, A, n, n.
// The length must fit in that single byte.
std::string Text(const std::string& t) {
  return char(t.size()) + t;
}

// The party questions, mentor records, escorts and placed figures through the routes start-up
// registers, with what goes out recorded.
class PartyTest : public RoutedTest {
 protected:
  void BeforeWiring() override {
    TeamAskBox = std::make_unique<TLH_TalkMsgFormPlus>();
    TeamAskBox->Visible = false;
  }
  void SetUp() override {
    RoutedTest::SetUp();
    // Both hooks capture this fixture, so TearDown clears them before it goes away.
    cs::PartyHooks.RefreshFriendList = [this] { ++friendRefreshes; };
    cs::PartyHooks.RefreshEscortItems = [this] { ++escortRefreshes; };
    Player->SetId(10);
    Player->Name = "Me";
  }
  void TearDown() override {
    cs::PartyHooks = {};
    TeamAskBox.reset();
    RoutedTest::TearDown();
  }

  int friendRefreshes = 0, escortRefreshes = 0;
};

TEST_F(PartyTest, QuestionsAskOnlyWithASpeakerAndAnswerWithTheirOwnCode) {
  // A member whose leader is not on the map, and a player in no party: nothing shown or sent.
  for (const int32_t leader : {77, 0}) {
    Player->TeamLeaderId = leader;
    Send(20, "\x30" + U16(5) + I32(10));
    EXPECT_FALSE(TeamAskBox->Visible) << leader;
  }
  EXPECT_TRUE(out.empty());

  // ShowPlayer puts player 77 on the map, which is what the same question lacked in the loop
  // above.
  TPlayers* leader = HumManage->ShowPlayer(77);
  ASSERT_TRUE(leader);
  leader->Name = "Lead";
  Player->TeamLeaderId = 77;
  Send(20, "\x30" + U16(5) + I32(10));
  EXPECT_TRUE(TeamAskBox->Visible);
  EXPECT_EQ(TeamAskBox->Speaker.Id, 77);
  // OkClick sends the answer and Hide follows it. The box must not take that hide for a second
  // answer, so out holds one message.
  TeamAskBox->OkClick();
  TeamAskBox->Hide();
  ASSERT_EQ(out.size(), 1u) << "yes once; the hide after it asks nothing";
  // The explicit length 3 states the whole reply. Its second byte tells the questions apart, 1 for
  // the party's and 2 for the map NPC's; the third is 1 after OkClick and 2 after CancelClick.
  EXPECT_EQ(out[0], std::string("\x15\x01\x01", 3));
  EXPECT_EQ(Player->TeamAnswer, 0);

  // The map NPC's question: number 0 does nothing at all; an unknown number asks without a look.
  out.clear();
  Send(20, "\x34" + U16(5) + U16(0) + I32(10));
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(TeamAskBox->Visible);
  Send(20, "\x34" + U16(5) + U16(9) + I32(10));
  EXPECT_TRUE(TeamAskBox->Visible);
  EXPECT_EQ(TeamAskBox->Speaker.Id, 0);
  TeamAskBox->CancelClick();
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0], std::string("\x15\x02\x02", 3));
  Send(20, std::string("\x35", 1));
  EXPECT_FALSE(TeamAskBox->Visible);
}

TEST_F(PartyTest, MentorRecordsKeepLinesOfThoseWhoStay) {
  Send(14, "\x10" + U16(27) + std::string(27, '\x01'));
  EXPECT_EQ(friendRefreshes, 0) << "a length other than 28 is ignored";
  std::string block(28, '\0');
  block[0] = 2;
  std::memcpy(block.data() + 9, "\x4D\x00\x00\x00", 4);  // partner 77
  // Set to a value other than 0 so that the reset by the accepted block can be seen.
  Player->MentorStatus = 3;
  Send(14, "\x10" + U16(28) + block);
  EXPECT_EQ(Player->MentorBlock[0], 2);
  EXPECT_EQ(Player->MentorStatus, 0);
  EXPECT_EQ(friendRefreshes, 1);

  HumManage->ShowPlayer(77)->Name = "Pupil";
  // This message carries no player id. The pupil's name has to come through partner 77, stored by
  // the block above, so the order of the two sends matters.
  Send(14, std::string("\x12\x01", 2));
  const std::string made = B5("恭喜 Pupil 玩家順利拜 Me 玩家為師");
  EXPECT_EQ(chat, std::vector<std::string>{"10:" + made});
  EXPECT_EQ(boxes, std::vector<std::string>{made + "/2000"});

  Player->MasterRecord = {5, "M", 3};
  Player->ApprenticeRecords[1] = {21, "A", 4};
  Player->ApprenticeRecords[2] = {22, "B", 6};
  std::string list = "\x13" + I32(5) + Text("Master") + char(7);
  // Seven apprentices, 22 to 28, for five places: 22 to 26 fill places 1 to 5, and 27 and 28 find
  // no room.
  for (int32_t id = 22; id < 29; ++id) list += I32(id) + Text("P" + std::to_string(id));
  Send(14, list);
  EXPECT_EQ(Player->MasterRecord.Name, "Master");
  EXPECT_EQ(Player->MasterRecord.Line, 3);
  EXPECT_EQ(Player->ApprenticeRecords[1].Id, 22);
  EXPECT_EQ(Player->ApprenticeRecords[1].Line, 6) << "B stays";
  EXPECT_EQ(Player->ApprenticeRecords[5].Id, 26) << "the sixth and seventh are dropped";
  for (size_t i = 2; i <= 5; ++i) EXPECT_EQ(Player->ApprenticeRecords[i].Line, 0);

  // Two entries, each an id and two texts. Player 999 was never put on the map here, so only 77 is
  // checked.
  Send(14, "\x11" + U16(2) + I32(77) + Text("Sworn") + Text("Teacher") + I32(999) + Text("x") + Text("y"));
  EXPECT_EQ(HumManage->PlayerById(77)->CustomTitle, "Sworn");
  EXPECT_EQ(HumManage->PlayerById(77)->MasterName, "Teacher");
}

TEST_F(PartyTest, EscortPlacesStayInsideTheirTable) {
  std::string item(40, '\0');
  item[0] = 9;  // item 9
  item[2] = 1;  // count 1
  // An entry is the sender's text, a place byte and a 40-byte item. The lambda holds item by
  // reference, so a later change to item shows in the entries built after it.
  const auto entry = [&](const std::string& sender, uint8_t place) {
    return Text(sender) + char(place) + item;
  };
  // Place 26 is outside the table, yet its entry must still be read to its end, or Cid's entry for
  // place 25 would start at the wrong byte.
  Send(73, std::string("\x01\x03", 2) + entry("Ann", 1) + entry("Bob", 26) + entry("Cid", 25));
  EXPECT_EQ(Player->EscortNames[1], "Ann");
  EXPECT_EQ(Player->EscortNames[25], "Cid");
  EXPECT_EQ(Player->EscortItems[25][0], 9);
  for (const uint8_t place : {0, 26}) Send(73, std::string{0x02, char(place)});
  EXPECT_EQ(escortRefreshes, 1) << "places 0 and 26 are ignored";
  Send(73, std::string("\x02\x01", 2));
  EXPECT_TRUE(Player->EscortNames[1].empty());
  EXPECT_EQ(escortRefreshes, 2);

  // A message that empties a place leaves fewer filled places than before: it stands alone.
  Send(73, std::string("\x01\x01", 2) + entry("Dan", 3));
  // Count 0 makes Eve's entry one that empties its place. Dan, from the earlier message, must go,
  // while Eve's name is still recorded at 25.
  item[2] = 0;
  Send(73, std::string("\x01\x01", 2) + entry("Eve", 25));
  EXPECT_TRUE(Player->EscortNames[3].empty());
  EXPECT_EQ(Player->EscortNames[25], "Eve");

  Send(73, std::string("\x03\x06\x03", 3) + "Fay");
  // Sub-code 3 with 9 flashes nothing, so the list below holds only Fay's notice from the message
  // with 6.
  Send(73, std::string("\x03\x09", 2));
  EXPECT_EQ(Flashes(), std::vector<std::string>{B5("Fay 託鏢給你，請至鏢局領取")});
}

std::string MonsterRow(uint16_t number, int32_t hp, int32_t sp) {
  using namespace tables_test;
  std::string r = Record(table_rows::kNpc, number);
  PutText(r, 0, "Wolf");
  PutU32(r, 51, uint32_t(hp));
  PutU32(r, 55, uint32_t(sp));
  return r;
}

TEST_F(PartyTest, TheMonsterListCountsFiguresWithATriggerRange) {
  FNpc = std::make_unique<TFNpc>();
  FNpc->LoadFromBytes(tables_test::WriteFile(table_rows::kNpc, {MonsterRow(301, 120, 30)}));
  MapNpcFigures = std::make_unique<TMapNpcFigures>();
  for (int slot = 1; slot <= 4; ++slot) {
    TMapNpc& n = MapNpcFigures->Enter(slot, TRole{}, 0, 0);
    n.SetId(301);
    // All four figures share number 301, but slot 4 has no trigger range. The list therefore has
    // one entry with a count of 3, not 4.
    n.RoleHasTriggerRange = slot != 4;
  }
  TMapNpcManage list;
  list.Rebuild();
  rMapMonsterInfo info;
  list.GetEntry(1, info);
  EXPECT_EQ(info.Id, 301);
  EXPECT_EQ(info.Count, 3);
  EXPECT_EQ(info.HP, 120);
  EXPECT_EQ(info.SP, 30);
  // Entries count from 1, so 2 is past the end. As info still holds the first entry, an Id of 0
  // shows that GetEntry overwrites it.
  list.GetEntry(2, info);
  EXPECT_EQ(info.Id, 0);
  MapNpcFigures.reset();
  FNpc.reset();
}

TEST_F(PartyTest, PlacedFiguresKeepTheirKindUnlessTheKindMessageSetsIt) {
  // One record is 11 bytes: a slot byte, a two-byte number and two four-byte coordinates. The
  // 22/15 message adds a kind byte after it.
  const auto record = [](uint8_t slot, int32_t x, int32_t y) {
    return char(slot) + U16(0) + I32(x) + I32(y);
  };
  Send(22, std::string("\x0B\x02", 2) + record(3, 500, 600) + record(101, 1, 1));
  ASSERT_TRUE(HumManage->PlacedFigures[3]);
  TMapNpc& f = *HumManage->PlacedFigures[3];
  EXPECT_EQ(f.Kind, kKindMonster);
  EXPECT_EQ(f.MapX, 500);
  EXPECT_EQ(HumManage->FigureAt(THumManage::kPlacedPick + 3), &f);
  Send(22, std::string("\x0F\x01", 2) + record(3, 700, 600) + char(22));
  EXPECT_EQ(f.Kind, 22);
  EXPECT_EQ(f.MapX, 700);
  Send(22, std::string("\x0B\x01", 2) + record(3, 800, 600));
  EXPECT_EQ(f.Kind, 22) << "22/11 leaves the kind";
  EXPECT_EQ(HumManage->PlacedFigures[3].get(), &f) << "the slot's figure is reused";
  ASSERT_TRUE(cs::SceneHooks.Monster);
  EXPECT_EQ(cs::SceneHooks.Monster(3), &f);
}

// 22/15 sets the kind byte of a placed map figure to anything, a player's or an engine's too: the
// rules and the drawing ask the object's class before they read a player's or an engine's fields.
TEST_F(PartyTest, APlacedFigureWithAPlayersOrAnEnginesKindIsStillAMapFigure) {
  for (const uint8_t kind : {kKindLocalPlayer, kKindPlayer, kKindEngine}) {
    SCOPED_TRACE(int(kind));
    Send(22, std::string("\x0F\x01", 2) + char(0) + U16(1) + I32(560) + I32(600) + char(kind));
    ASSERT_TRUE(HumManage->PlacedFigures[0]);
    TMapNpc& f = *HumManage->PlacedFigures[0];
    ASSERT_EQ(f.Kind, kind);
    EXPECT_EQ(f.SpeedBonus(), f.RidingBonus());
    EXPECT_TRUE(f.MayStandAtPathEnd());
    EXPECT_TRUE(f.IsNotTransformed());
    // The drawing is run in a fight state too. It goes to 255 afterwards because the next kind is
    // sent to the same slot 0.
    f.FightState = 1;
    f.Draw(1, 255, 0);
    f.FightState = 255;
  }
}

TEST_F(PartyTest, MonsterMessagesWalkHideAndStatePlacedFigures) {
  FNpc = std::make_unique<TFNpc>();
  FNpc->LoadFromBytes(tables_test::WriteFile(table_rows::kNpc, {MonsterRow(301, 120, 30)}));
  WireEvents(connect.Routes());
  Send(22, std::string("\x0B\x01", 2) + char(3) + U16(301) + I32(500) + I32(600));
  ASSERT_TRUE(HumManage->PlacedFigures[3]);
  TMapNpc& f = *HumManage->PlacedFigures[3];
  // The walk message has a two-byte slot and two-byte coordinates, unlike the placing message.
  // Route points count from 1, so with a length of 2 the target x of 640 is in point 2.
  Send(22, std::string("\x0C", 1) + U16(3) + U16(640) + U16(600));
  EXPECT_EQ(f.RouteLength, 2) << "22/12 walks the placed figure";
  EXPECT_EQ(f.RoutePoints[2][0], 640);
  Send(22, std::string("\x0E", 1) + U16(3) + char(1));
  EXPECT_TRUE(f.Hidden()) << "22/14 with state 1 hides it";
  Send(22, std::string("\x0C", 1) + U16(101) + U16(1) + U16(1));  // past the list: dropped
  Send(22, std::string("\x0C", 1) + U16(7) + U16(1) + U16(1));    // an empty slot: dropped
  MapNpcFigures.reset();
  FNpc.reset();
}

}  // namespace
