/*
 * Drives the party messages of family 13 through their routes and checks the party state held by
 * each figure: role, leader id and a one-based member table. The local player has id 10, others
 * are put on the map by Other, and parties are usually formed with List before a leave, join or
 * leader change is sent. What the player would see lands in boxes, chat or flashes, requests going
 * out land in sent, and roster redraws are counted. The join test works the other way round,
 * starting from a click and ending in a request or a refusal.
 */
#include <string>
#include <vector>

#include "RoutedFixture.h"
#include "characters/CY_TeamManage.h"
#include "characters/TeamSeams.h"
#include "hud/Se_InputBar.h"
#include "runtime/Big5Text.h"
#include "tables/FSceneSet.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"

using characters_test::I32;
using characters_test::RoutedTest;
using characters_test::U16;

namespace {

namespace cs = character_seams;

// The party messages through the routes, with the local player (id 10) and other players on the
// map; what the checks refuse and what goes out recorded.
class TeamTest : public RoutedTest {
 protected:
  // The base set-up runs first, then the team manager and hooks are put in place. The hooks
  // capture this fixture, which is why TearDown clears them.
  void SetUp() override {
    RoutedTest::SetUp();
    CY_TeamManage = std::make_unique<TCY_TeamManage>();
    Player->SetId(10);
    Player->Name = "Me";
    cs::PlayerHooks.RefreshPartyWindow = [this] { ++refreshes; };
    // Requests are recorded as sub-code, colon and player id, so "1:20" is sub-code 1 sent for
    // player 20.
    cs::TeamHooks.SendRequest = [this](uint8_t sub, int32_t id) {
      sent.push_back(std::to_string(sub) + ":" + std::to_string(id));
    };
    cs::HudHooks.CursorMode = [this] { return cursor; };
  }
  void TearDown() override {
    cs::TeamHooks = {};
    CY_TeamManage.reset();
    FSceneSet.reset();
    RoutedTest::TearDown();
  }
  // The manager keeps the figure; the returned reference lets a test change it or inspect it after
  // messages have been handled.
  TPlayers& Other(int32_t id, const std::string& name) {
    TPlayers* p = HumManage->ShowPlayer(id);
    p->Name = name;
    return *p;
  }
  // 13/6 with one group: leader, then its members.
  void List(int32_t leader, const std::vector<int32_t>& members) {
    // The payload is the sub-code, the leader's id, a one-byte count and then that many four-byte
    // ids. Further groups may follow directly.
    std::string m = "\x06" + I32(leader) + char(members.size());
    for (const int32_t id : members) m += I32(id);
    Send(13, m);
  }
  // The last byte tells a kick from a voluntary leave and picks the wording of the notice.
  void Leave(int32_t id, bool kicked = false) { Send(13, "\x04" + I32(id) + char(kicked ? 1 : 0)); }
  std::vector<int32_t> Members(const TBasePlayer& p) {
    std::vector<int32_t> ids;
    // Entry 0 of the table is skipped; members sit at 1 to TeamMemberCount, with the id first in
    // each pair.
    for (int k = 1; k <= p.TeamMemberCount; ++k) ids.push_back(p.TeamMembers[size_t(k)].first);
    return ids;
  }
  void Click(const TPlayers& p) {
    // A click is a kind plus a slot, not an id, so both must be set and the player must already be
    // on the map.
    HumManage->ClickKind = kKindPlayer;
    HumManage->ClickSlot = HumManage->FindHumanSlot(p.Id);
  }

  int refreshes = 0;
  uint8_t cursor = 0;
  std::vector<std::string> sent;
};

TEST_F(TeamTest, AListMakesOnePartyOfEveryKnownFigureAndHidesTheirGenerals) {
  TPlayers& a = Other(20, "A");
  Other(21, "B");
  List(20, {10, 21, 99});  // 99 is not on the map: skipped, never held as the local player's slot
  EXPECT_EQ(a.PartyRole, 1);
  EXPECT_EQ(Members(a), (std::vector<int32_t>{10, 21}));
  EXPECT_EQ(Player->PartyRole, 2);
  EXPECT_EQ(Player->TeamLeaderId, 20);
  // Leader and members hold the same table, so a party can be read from whichever figure is at
  // hand.
  EXPECT_EQ(Members(*Player), Members(a));
  EXPECT_EQ(Player->General(1)->ShowName, 0);
  EXPECT_EQ(a.General(2)->ShowName, 0);
  EXPECT_EQ(refreshes, 1);

  // A leader that is not on the map, and a group of five: nothing changes for their members.
  TPlayers& c = Other(30, "C");
  List(77, {30});
  std::string five = "\x06" + I32(30) + char(5);
  for (int32_t id = 40; id < 45; ++id) five += I32(id);
  // The oversized group is skipped as a whole, 4 + 1 + 5 * 4 = 25 bytes, so reading resumes at the
  // group of player 20. That group replaces the former party, leaving 21 as its only member.
  Send(13, five + I32(20) + char(1) + I32(21));  // the group after it still counts
  EXPECT_EQ(c.PartyRole, 0);
  EXPECT_EQ(c.TeamMemberCount, 0);
  EXPECT_EQ(Members(a), std::vector<int32_t>{21});
}

TEST_F(TeamTest, MembersLeavingShiftTheTableAndTheLastDissolvesIt) {
  TPlayers& a = Other(20, "A");
  TPlayers& b = Other(21, "B");
  Other(22, "C");
  Player->PartyRole = 0;
  List(10, {20, 21, 22});
  // Member 20 held the first place, so 21 and 22 move up by one in the leader's table and in the
  // remaining member's copy. The leaver's generals get their names back.
  Leave(20);
  EXPECT_EQ(Members(*Player), (std::vector<int32_t>{21, 22}));
  EXPECT_EQ(Members(b), (std::vector<int32_t>{21, 22}));
  EXPECT_EQ(a.PartyRole, 0);
  EXPECT_EQ(a.General(1)->ShowName, 1);
  EXPECT_EQ(boxes, std::vector<std::string>{B5("A離開隊伍") + "/1200"});
  Leave(21, true);
  EXPECT_EQ(boxes.back(), B5("已成功踢除 B！") + "/1200");
  Leave(50);  // nobody known: nothing
  EXPECT_EQ(Player->TeamMemberCount, 1);
  Leave(22);
  EXPECT_EQ(Player->PartyRole, 0) << "the last member leaving dissolves the leader's state";
  EXPECT_EQ(Player->TeamLeaderId, 0);
  // One chat line for each of the three real departures; the unknown player 50 added none.
  EXPECT_EQ(chat.size(), 3u);
}

TEST_F(TeamTest, LeavingThePartyTakesTheChatInputOffThePartyChannel) {
  Se_InputBar = std::make_unique<TSe_InputBar>();
  struct {
    int32_t channel;
    int32_t leaver;
    int32_t after;
  } cases[] = {
      {5, 30, 5},  // another party dissolves: the local player's state is unchanged
      {5, 20, 2},  // the own party dissolves
      {3, 20, 3},  // another channel stays
  };
  for (const auto& c : cases) {
    // Both parties are formed anew for each row, because the leader's departure in the row before
    // dissolved one of them.
    Other(20, "A");
    Other(30, "C");
    Other(31, "D");
    List(20, {10});
    List(30, {31});
    // The channel is set after the lists and just before the departure, so a change can only come
    // from the message under test.
    Se_InputBar->CurrentChannel = c.channel;
    Leave(c.leaver);
    EXPECT_EQ(Se_InputBar->CurrentChannel, c.after) << c.channel << " " << c.leaver;
    // In the first row the local player's own party is still standing and has to be dissolved
    // before the next round.
    Leave(20);
  }
  Se_InputBar.reset();
}

TEST_F(TeamTest, AMovingLeaderSendsEachMemberToItsPointOfTheTrail) {
  TPlayers& a = Other(20, "A");
  TPlayers& b = Other(21, "B");
  List(10, {20, 21});
  // Trail entry k belongs to member k: 20 is first in the list and walks to (500, 600), 21 is
  // second and walks to (520, 640).
  Player->FollowTrail[1] = {500, 600};
  Player->FollowTrail[2] = {520, 640};
  Player->Idle = 1;
  Player->MoveTowardTarget();
  EXPECT_EQ(a.RouteLength, 0) << "a standing leader sends nobody";
  Player->Idle = 0;
  Player->MoveTowardTarget();
  // The route has two points, and the trail point is its last one.
  EXPECT_EQ(a.RouteLength, 2);
  EXPECT_EQ(a.RoutePoints[2], (std::array<int32_t, 2>{500, 600}));
  EXPECT_EQ(b.RoutePoints[2], (std::array<int32_t, 2>{520, 640}));
}

TEST_F(TeamTest, ALeaderLeavingClearsItsPartyAndOnlyThatPartyIsTold) {
  TPlayers& a = Other(20, "A");
  TPlayers& b = Other(21, "B");
  TPlayers& c = Other(30, "C");
  Other(31, "D");
  List(20, {21, 10});
  List(30, {31});
  // The local player belongs to the party of 20, so the end of 30's party clears that party's
  // state without a notice.
  Leave(30);
  EXPECT_TRUE(boxes.empty()) << "another party's dissolve is not shown";
  EXPECT_EQ(c.PartyRole, 0);
  Leave(20);
  EXPECT_EQ(boxes, std::vector<std::string>{B5("A解散隊伍") + "/1200"});
  // The casts give the list one element type; pointers of different classes would not deduce to a
  // common one.
  for (const TBasePlayer* p : {static_cast<TBasePlayer*>(&a), static_cast<TBasePlayer*>(&b),
                               static_cast<TBasePlayer*>(Player.get())}) {
    EXPECT_EQ(p->PartyRole, 0);
    EXPECT_EQ(p->TeamMemberCount, 0);
  }
}

TEST_F(TeamTest, AJoinTakesTheJoinerToItsLeaderUnlessThePartyIsFull) {
  TPlayers& a = Other(20, "A");
  a.MapX = 400;
  a.MapY = 300;
  // The leader's id comes first, then the joiner's. Player 20 led nobody before, so the first join
  // also makes it a leader.
  Send(13, "\x05" + I32(20) + I32(10));
  EXPECT_EQ(a.PartyRole, 1);
  EXPECT_EQ(Player->PartyRole, 2);
  // The joiner is put on the leader's position, and its walking target is moved along with it.
  EXPECT_EQ(Player->MapX, 400);
  EXPECT_EQ(Player->TargetY, 300);
  EXPECT_EQ(boxes, std::vector<std::string>{B5("歡迎 [Me] 加入本隊伍中") + "/2000"});
  // Player 10 is already the first member. Ids 21 to 23 bring the count to four, so 24 is the one
  // turned away.
  for (int32_t id = 21; id <= 24; ++id) {
    Other(id, "P");
    Send(13, "\x05" + I32(20) + I32(id));
  }
  EXPECT_EQ(a.TeamMemberCount, 4);
  EXPECT_EQ(HumManage->PlayerById(24)->PartyRole, 0) << "a fifth member is ignored";
  Send(13, "\x05" + I32(20) + I32(88));
  EXPECT_EQ(a.TeamMemberCount, 4);
}

TEST_F(TeamTest, TheNewLeaderTakesTheBlockAndTheFormerLeaderStopsNavigating) {
  TPlayers& a = Other(20, "A");
  TPlayers& b = Other(21, "B");
  a.MapX = 700;
  List(10, {20, 21});
  Player->Navigating = 1;
  // The payload names the former leader and then the new one. They swap places: 10 takes the table
  // entry that 20 had, so {20, 21} becomes {10, 21}.
  Send(13, "\x0E" + I32(10) + I32(20));
  EXPECT_EQ(a.PartyRole, 1);
  EXPECT_EQ(a.TeamLeaderId, 20);
  EXPECT_EQ(Members(a), (std::vector<int32_t>{10, 21}));
  EXPECT_EQ(Player->PartyRole, 2);
  // The former leader is moved to the new leader's position, as a joiner is.
  EXPECT_EQ(Player->MapX, 700);
  EXPECT_EQ(Members(b), Members(a));
  EXPECT_EQ(b.TeamLeaderId, 20);
  EXPECT_EQ(Player->Navigating, 0);
  EXPECT_EQ(boxes.back(), B5("A 成為新隊長") + "/2000");
  // A change naming a player outside the party, or a non-leader, changes nothing.
  Send(13, "\x0E" + I32(21) + I32(10));
  Send(13, "\x0E" + I32(20) + I32(99));
  EXPECT_EQ(a.PartyRole, 1);
}

TEST_F(TeamTest, RefusalsOfRanksShowOnlyOnTheirMaps) {
  struct Case {
    uint16_t Map;
    uint8_t Code;
    const char* Text;  // empty: nothing shown
  };
  // Code 4 speaks on map 10991 and code 5 on map 12934, but code 4 is silent on 12920 and code 5
  // on 1001. Code 2 speaks on the ordinary map 1001, and the unknown code 9 shows nothing.
  const Case cases[] = {
      {10991, 4, "不可與戰勝場次比自己多的玩家組隊喔!/2000"},
      {12934, 5, "對方在試煉之塔挑戰的樓層低於本隊伍，因此無法入隊。/2000"},
      {12920, 4, ""},
      {1001, 5, ""},
      {1001, 2, "本隊人數己滿/1200"},
      {1001, 9, ""},
  };
  for (const Case& c : cases) {
    boxes.clear();
    Player->MapNo = c.Map;
    Send(13, std::string{'\x0D', char(c.Code)});
    // The text is cut at its last slash, so only the wording is converted to Big5 and the
    // milliseconds are appended as written.
    const std::vector<std::string> want =
        *c.Text ? std::vector<std::string>{B5(std::string(c.Text).substr(0, std::string(c.Text).rfind('/'))) +
                                           std::string(c.Text).substr(std::string(c.Text).rfind('/'))}
                : std::vector<std::string>{};
    EXPECT_EQ(boxes, want) << c.Map << "/" << int(c.Code);
  }
}

TEST_F(TeamTest, AJoinGoesToTheClickedMembersLeaderAfterTheChecks) {
  TPlayers& a = Other(20, "A");
  TPlayers& b = Other(21, "B");
  // The leader stands exactly where the player stands, so distance cannot be what decides the
  // outcomes below.
  a.MapX = a.TargetX = Player->MapX;
  a.MapY = a.TargetY = Player->MapY;
  List(20, {21});
  cursor = 2;
  // The click is on a plain member, yet the request must go to 20, the leader that the member's
  // state names.
  Click(b);
  CY_TeamManage->JoinClickedTeam();
  EXPECT_EQ(sent, std::vector<std::string>{"1:20"});

  // The leader is not on the map: silently nothing.
  sent.clear();
  b.TeamLeaderId = 55;
  CY_TeamManage->JoinClickedTeam();
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(boxes.empty());

  // A scene whose rules forbid parties: a rising notice; a stall: the message box.
  FSceneSet = std::make_unique<TFSceneSet>();
  std::string record = tables_test::Record(table_rows::kSceneSet, 1001);
  tables_test::PutU16(record, 34, 1001);
  record[44] = 16;
  FSceneSet->LoadFromBytes(tables_test::WriteFile(table_rows::kSceneSet, {record}));
  Player->SceneNumber = 1001;
  Click(a);
  // The scene forbids parties from here on, yet the stall is reported and no rising notice
  // appears: the leader's own state is checked before the scene's rules.
  a.ItemStallOpen = 1;
  CY_TeamManage->JoinClickedTeam();
  EXPECT_EQ(boxes, std::vector<std::string>{B5("擺攤中,不可組隊") + "/1500"});
  EXPECT_TRUE(Flashes().empty());
  a.ItemStallOpen = 0;
  a.FightState = 4;
  CY_TeamManage->JoinClickedTeam();
  EXPECT_EQ(boxes.back(), B5("對方在觀戰中,無法加入") + "/1500");
  // Takes the second box off again, so the later size checks can show that the scene refusal adds
  // none.
  boxes.pop_back();
  a.FightState = 0;
  CY_TeamManage->JoinClickedTeam();
  EXPECT_EQ(Flashes(), std::vector<std::string>{B5("此地不可以組隊")});
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(sent.empty());
  cursor = 16;
  CY_TeamManage->JoinClickedTeam();
  EXPECT_EQ(boxes.size(), 1u) << "the join acts only in its own cursor mode";
}

// The small party answers family 13 carries besides the party changes.
TEST_F(TeamTest, BusyAndJoinAnswersShowOnlyForTheirRequest) {
  Other(20, "A");
  // Sets up the manager as if player 20 had just been asked; answers naming another player are
  // ignored.
  CY_TeamManage->TargetId = 20;
  CY_TeamManage->LastTargetSlot = HumManage->FindHumanSlot(20);
  // In sub-code 2 a zero byte means not busy and stays silent. In sub-code 3 the answer code comes
  // before the id, and an unknown code such as 7 still shows the bare name.
  struct Case {
    std::string Payload;
    std::vector<std::string> Boxes;
  } cases[] = {
      {std::string("\x02\x01", 2), {B5("對方忙碌中") + "/2000"}},
      {std::string("\x02\x00", 2), {}},
      {std::string("\x02", 1), {}},  // short: dropped
      {std::string("\x03\x01", 2) + I32(20), {B5("A同意你的加入") + "/1000"}},
      {std::string("\x03\x02", 2) + I32(20), {B5("A拒絕你的加入") + "/1000"}},
      {std::string("\x03\x03", 2) + I32(20), {B5("A無回應") + "/1000"}},
      {std::string("\x03\x07", 2) + I32(20), {"A/1000"}},
      {std::string("\x03\x01", 2) + I32(21), {}},  // not the player asked
      {std::string("\x03\x01\x14\x00", 4), {}},    // short: dropped
  };
  for (const Case& c : cases) {
    boxes.clear();
    Send(13, c.Payload);
    EXPECT_EQ(boxes, c.Boxes) << int(c.Payload[0]) << "/" << c.Payload.size();
  }
}

TEST_F(TeamTest, TheMarkedMemberIsSetAndClearedWithARosterRefresh) {
  Send(13, "\x07" + I32(21));
  EXPECT_EQ(Player->MarkedMemberId, 21);
  EXPECT_EQ(refreshes, 1);
  // One byte follows the sub-code where the id needs four, so neither the mark nor the refresh
  // count may change.
  Send(13, "\x07\x01");  // short: dropped, the mark stays
  EXPECT_EQ(Player->MarkedMemberId, 21);
  EXPECT_EQ(refreshes, 1);
  // Clearing the mark takes no id, just the sub-code, and asks for a redraw like setting it.
  Send(13, "\x08");
  EXPECT_EQ(Player->MarkedMemberId, 0);
  EXPECT_EQ(refreshes, 2);
}

}  // namespace
