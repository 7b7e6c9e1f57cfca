/*
 * Checks siege engines, their seats, troops, camp battles and garrison posts by handing message
 * bytes straight to the HumManage handlers, without the routes. The fixture replaces the outward
 * hooks with recorders that append short strings to one list, so a case compares notices,
 * questions and requests in the order they came. Engines are made through the same record reader
 * the game uses, then changed directly to reach the state a case needs. Troop and post cases
 * derive their fixtures from the siege one and add a map grid or a battle scene.
 */
#include <string>
#include <vector>

#include "CharacterFixtures.h"
#include "characters/SiegeSeams.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "tables/FNpc.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"

using characters_test::CharacterTest;
namespace cs = character_seams;

namespace {

// Little-endian message bytes, starting with the sub-code (the handlers' payload).
struct Bytes {
  std::string s;
  Bytes& B(uint8_t v) {
    s.push_back(static_cast<char>(v));
    return *this;
  }
  // Low byte first, so 300 is written as 2C 01. Each writer returns the object, which lets a
  // message be built in one chain.
  Bytes& W(uint16_t v) { return B(uint8_t(v)).B(uint8_t(v >> 8)); }
  // Going through uint32_t makes the shift well defined for negatives: -4 becomes FC FF FF FF.
  Bytes& D(int32_t v) { return W(uint16_t(uint32_t(v))).W(uint16_t(uint32_t(v) >> 16)); }
  // The length is a single byte, so a text may have at most 255 bytes.
  Bytes& T(const std::string& t) {
    B(uint8_t(t.size()));
    s += t;
    return *this;
  }
};

// One 41/1 record: slot, NPC number, HP, army, position, name, camp byte.
Bytes& EngineRecord(Bytes& m, uint8_t slot, int32_t npc, uint16_t hp, int32_t army, int32_t x, int32_t y,
                    const std::string& name, uint8_t camp) {
  return m.B(slot).D(npc).W(hp).D(army).D(x).D(y).T(name).B(camp);
}

// The row stores the body plus 1000, so body 1484 is written as 2484. The body decides the engine
// kind: 701 gives kind 2, 702 kind 11, 703 kind 13 and 706 kind 16.
std::string NpcRow(uint16_t number, uint16_t body) {
  using namespace tables_test;
  std::string r = Record(table_rows::kNpc, number);
  PutText(r, 0, "Engine");
  PutU16(r, 18, static_cast<uint16_t>(body + 1000));
  // Five colour fields, at 22, 26, 30, 34 and 38. The repeated 4 shows up as DyeDigits[0] == 4 on
  // an engine that is not dyed.
  for (size_t at = 22; at <= 38; at += 4) PutU32(r, at, 444444444);  // neutral colours
  return r;
}

// Base of the siege, troop and post cases. The player stands at (1000, 1000) in army 50 with a war
// in city 2, which matches the defaults of AddEngine, so a plain engine is in reach and belongs to
// his army.
class SiegeTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    FNpc = std::make_unique<TFNpc>();
    FNpc->LoadFromBytes(tables_test::WriteFile(
        table_rows::kNpc, {NpcRow(701, 1484), NpcRow(702, 1480), NpcRow(703, 1478), NpcRow(706, 1604)}));
    cs::HudHooks.MessageBox = [this](const std::string& t, uint32_t) { calls.push_back("box " + t); };
    cs::HudHooks.CursorMode = [this] { return cursor; };
    // The question is not answered here. Its confirm action is kept in lastOk, and a case runs it
    // to play the player saying yes.
    cs::SiegeHooks.Ask = [this](const THuman* who, const std::string& t, std::function<void()> ok,
                                std::function<void()>) {
      calls.push_back("ask " + t);
      asked = who;
      lastOk = std::move(ok);
    };
    cs::SiegeHooks.RisingNotice = [this](const std::string& t) { calls.push_back("notice " + t); };
    cs::SiegeHooks.ChatNotice = [this](const std::string& t) { calls.push_back("chat " + t); };
    cs::SiegeHooks.SendCityRequest = [this](uint8_t sub, uint8_t slot) {
      calls.push_back("send 41/" + std::to_string(sub) + " " + std::to_string(slot));
    };
    LatestDataFlag = 1;  // no data-set warning on a walk
    Player->Id = 1;
    Player->ArmyId = 50;
    Player->WarCityNo = 2;
    Player->MapX = Player->TargetX = 1000;
    Player->MapY = Player->TargetY = 1000;
  }
  // The hooks capture this fixture, so they are emptied before it goes away.
  void TearDown() override {
    cs::SiegeHooks = {};
    cs::CityHooks = {};
    FNpc.reset();
    CharacterTest::TearDown();
  }
  // Goes through the 41/1 reader, so the engine gets its kind, pick index and state as in play.
  // The reference holds only until another record replaces the engine in that slot.
  TGarNpc& AddEngine(uint8_t slot, int32_t npc, uint16_t hp = 100, int32_t army = 50, int32_t x = 1000,
                     int32_t y = 1000) {
    Bytes m;
    m.B(1);
    EngineRecord(m, slot, npc, hp, army, x, y, "Cart", 0);
    HumManage->RevEngines(m.s);
    return *HumManage->Engines[slot];
  }
  // Setting HP is not enough: UpdateState turns the engine into a wreck and enters it in the wreck
  // list.
  void Wreck(TGarNpc& g) {
    g.HP = 0;
    g.UpdateState();
  }
  // Clears the record first, so the expected list covers this click alone.
  void Click(int32_t slot) {
    HumManage->ClickSlot = slot;
    calls.clear();
    HumManage->ClickEngine();
  }

  uint8_t cursor = 0;
  const THuman* asked = nullptr;
  std::function<void()> lastOk;
};

// Numbers between the listed bodies are tested too: 744 and 1479 lie beside known ones and still
// fall to kind 14.
TEST(EngineKind, FollowsTheBodyTable) {
  const std::pair<uint16_t, uint8_t> cases[] = {
      {743, 15},  {745, 15},  {1478, 13}, {1480, 11}, {1481, 12}, {1482, 10}, {1483, 3},
      {1484, 2},  {1485, 7},  {1486, 4},  {1487, 5},  {1488, 6},  {1489, 8},  {1604, 16},
      {1605, 16}, {1653, 16}, {0, 14},    {744, 14},  {1479, 14}, {1490, 14}, {1654, 14},
  };
  for (auto [body, kind] : cases) EXPECT_EQ(TGarNpc::KindForBody(body), kind) << body;
}

// The bad slots 0 and 201 carry whole records, which must be read past for slot 4 to come out
// right. Slot 5 stops after the NPC number and creates nothing.
TEST_F(SiegeTest, EngineRecordsAreReadWholeAndBadSlotsAreDropped) {
  // Camp 7 counts as side 2, the attackers, and any other camp as side 1.
  cs::CityHooks.WarSideOf = [](uint8_t camp, int32_t) { return camp == 7 ? uint8_t{2} : uint8_t{1}; };
  Bytes m;
  m.B(1);
  EngineRecord(m, 3, 701, 80, 9, 400, 500, "Ram", 7);
  EngineRecord(m, 0, 701, 80, 9, 400, 500, "Zero", 7);
  EngineRecord(m, 201, 701, 80, 9, 400, 500, "Far", 7);
  EngineRecord(m, 4, 702, 0, 9, 100, 200, "Post", 1);
  m.B(5).D(701);  // cut short
  HumManage->RevEngines(m.s);

  const TGarNpc& ram = *HumManage->Engines[3];
  EXPECT_EQ(ram.PickIndex, 3 + 1904);
  EXPECT_EQ(ram.EngineName, "Ram");
  EXPECT_EQ(ram.HP, 80);
  EXPECT_EQ(ram.EngineArmyId, 9);
  EXPECT_EQ(ram.MapX, 400);
  EXPECT_EQ(ram.MapY, 500);
  EXPECT_EQ(ram.EngineSide, 7);
  EXPECT_EQ(ram.EngineKind, 2);
  EXPECT_EQ(ram.NameColour, 2);  // the attackers' engines are dyed
  EXPECT_EQ(ram.DyeDigits[0], 9);
  EXPECT_EQ(ram.DyeDigits[1], 1);
  EXPECT_EQ(ram.DyeDigits[2], 0);
  EXPECT_EQ(ram.EngineState, TGarNpc::kNormal);
  const TGarNpc& post = *HumManage->Engines[4];
  EXPECT_EQ(post.EngineKind, 11);
  EXPECT_EQ(post.NameColour, 1);
  EXPECT_EQ(post.DyeDigits[0], 4);
  EXPECT_EQ(post.EngineState, TGarNpc::kWreck);
  // An engine that arrives with HP 0 is a wreck at once. The list is used from index 1.
  EXPECT_EQ(HumManage->WreckList[1], 4);
  EXPECT_FALSE(HumManage->Engines[0]);
  EXPECT_FALSE(HumManage->Engines[5]);
  EXPECT_EQ(HumManage->HighestEngineSlot, 4);
}

// Engine pick indexes lie behind those of the ground objects: 7 + 3 + 1904 = 1914. FigureAt must
// undo the same sum.
TEST_F(SiegeTest, TheEnginePickIndexMovesWithTheGroundObjects) {
  AddGroundObjects(3);
  TGarNpc& g = AddEngine(7, 701, 0);
  EXPECT_EQ(g.PickIndex, 7 + 3 + 1904);
  EXPECT_EQ(HumManage->FigureAt(g.PickIndex), &g);
  EXPECT_EQ(HumManage->WreckList[1], 7);
}

TEST_F(SiegeTest, ANewEngineInAnOccupiedSlotReplacesItAndTheSeatFollowsTheSlot) {
  AddEngine(2, 701);
  Bytes seat;
  // Sub-code 2, then pairs of player id and engine slot.
  seat.B(2).D(1).B(2);
  HumManage->RevTakeSeats(seat.s);
  ASSERT_TRUE(Player->Seated);
  TGarNpc& fresh = AddEngine(2, 702);
  EXPECT_EQ(fresh.EngineKind, 11);
  EXPECT_FALSE(fresh.Occupied);
  // The seat remembers a slot number, so looking it up gives the new engine, although that engine
  // itself starts unoccupied.
  EXPECT_EQ(HumManage->Engine(Player->SeatLink->Engine), &fresh);
}

TEST_F(SiegeTest, SeatsAreTakenOnlyOnFreePresentEngines) {
  TPlayers* other = HumManage->ShowPlayer(77);
  AddEngine(1, 701);
  Bytes first;
  first.B(2).D(77).B(1);
  HumManage->RevTakeSeats(first.s);
  ASSERT_TRUE(other->Seated);
  EXPECT_EQ(HumManage->Engines[1]->GarrisonId, 77);

  // A second rider on the same engine, then an unknown player ends the list.
  Bytes second;
  // Player 1 asks for the engine that 77 holds and is refused, leaving the garrison as it was.
  second.B(2).D(1).B(1).D(999).B(1);
  HumManage->RevTakeSeats(second.s);
  EXPECT_FALSE(Player->Seated);
  EXPECT_EQ(HumManage->Engines[1]->GarrisonId, 77);

  // Slots beyond the table and missing engines are passed over.
  Bytes bad;
  // Slot 250 lies outside the table, and slot 9 is inside it but empty.
  bad.B(2).D(1).B(250).D(1).B(9);
  HumManage->RevTakeSeats(bad.s);
  EXPECT_FALSE(Player->Seated);
}

TEST_F(SiegeTest, LeavingSeatsNeedsWholeIds) {
  TGarNpc& g = AddEngine(1, 701);
  Bytes seat;
  seat.B(2).D(1).B(1);
  HumManage->RevTakeSeats(seat.s);
  ASSERT_TRUE(Player->Seated);
  // Three of the four id bytes. Filled up with zero they would name player 1, so he must stay
  // seated.
  HumManage->RevLeaveSeats(Bytes{}.B(3).B(1).B(0).B(0).s);
  EXPECT_TRUE(Player->Seated);
  EXPECT_TRUE(g.Occupied);
  HumManage->RevLeaveSeats(Bytes{}.B(3).D(1).s);
  EXPECT_FALSE(Player->Seated);
  EXPECT_FALSE(Player->SeatLink);
  EXPECT_FALSE(g.Occupied);
  // A garrison id of -1 means nobody, since it is reset when the rider leaves.
  EXPECT_EQ(g.GarrisonId, -1);
}

// Leaving a post of kind 11 moves its rider 200 down the scale, from 700 to 500, in map, target
// and screen position alike. The leader's party list decides who comes along, and the local player
// is in it by id 1.
TEST_F(SiegeTest, LeavingAHighPostBringsTheRiderAndItsPartyDown) {
  TPlayers* leader = HumManage->ShowPlayer(77);
  TPlayers* member = HumManage->ShowPlayer(78);
  TGarNpc& post = AddEngine(1, 702, 100, 50, 600, 700);
  leader->TeamMembers[1] = {78, member->PickIndex};
  leader->TeamMembers[2] = {1, 0};  // the local player
  leader->TakeSeat(1);
  EXPECT_EQ(leader->MapY, 700);  // a fixed post carries its rider
  // Taking the seat is checked to carry the leader only, so the others are put at the post's
  // height by hand.
  member->MapY = member->TargetY = member->ScreenY = 700;
  Player->MapY = Player->TargetY = Player->ScreenY = 700;
  leader->LeaveSeat();
  for (const THuman* f :
       {static_cast<THuman*>(leader), static_cast<THuman*>(member), static_cast<THuman*>(Player.get())}) {
    EXPECT_EQ(f->MapY, 500);
    EXPECT_EQ(f->TargetY, 500);
    EXPECT_EQ(f->ScreenY, 500);
  }
  EXPECT_EQ(post.SpriteRow, 11);
}

// The reverse of the high post: the cart leaves (600, 700) for the driver's (1000, 1000) and takes
// over his sprite row.
TEST_F(SiegeTest, AMovableEngineTakesItsDriversPlace) {
  TGarNpc& cart = AddEngine(1, 701, 100, 50, 600, 700);
  Player->SpriteRow = 5;
  Player->TakeSeat(1);
  EXPECT_EQ(cart.MapX, 1000);
  EXPECT_EQ(cart.MapY, 1000);
  EXPECT_EQ(cart.SpriteRow, 5);
  EXPECT_EQ(Player->SeatLink->SeatKind, 2);
}

TEST_F(SiegeTest, StatesUpdateOrFreeTheirEngines) {
  TGarNpc& a = AddEngine(1, 701);
  AddEngine(2, 701);
  a.HP = 0;
  // Pairs of slot and state. State 1 refreshes engine 1, whose HP is 0 by now, and state 0 frees
  // engine 2. Slot 240 does not exist, and the final 9 has no state byte.
  HumManage->RevEngineStates(Bytes{}.B(7).B(1).B(1).B(2).B(0).B(240).B(0).B(9).s);
  EXPECT_EQ(a.EngineState, TGarNpc::kWreck);
  EXPECT_FALSE(HumManage->Engines[2]);
  // Freeing the last engine lowers the upper bound to the highest slot still in use.
  EXPECT_EQ(HumManage->HighestEngineSlot, 1);
}

TEST_F(SiegeTest, EngineAttributesApplyOnlyOnACityMap) {
  TGarNpc& g = AddEngine(1, 701, 100);
  const std::string m = Bytes{}.B(4).B(1).B(kAttrHP).D(30).s;
  // Without the CityOfScene hook the scene belongs to no city, so the same message that works
  // below changes nothing.
  HumManage->RevEngineAttr(m);
  EXPECT_EQ(g.HP, 100);
  cs::CityHooks.CityOfScene = [](uint16_t, uint8_t) { return uint8_t{2}; };
  HumManage->RevEngineAttr(m);
  EXPECT_EQ(g.HP, 30);
  HumManage->RevEngineAttr(Bytes{}.B(4).B(222).B(kAttrHP).D(1).s);  // no such slot
  HumManage->RevEngineAttr(Bytes{}.B(4).B(1).B(kAttrHP).s);         // short
  EXPECT_EQ(g.HP, 30);
}

// The list has room for 50 wrecks. The 51st makes one fade, and since kind 13 is passed over the
// choice falls on slot 2.
TEST_F(SiegeTest, AFullWreckListMakesTheOldestFadeAndFreesItsSlotLater) {
  // Slot 1 is a kind-13 wreck, never faded through the list; slot 2 the oldest that may fade.
  Wreck(AddEngine(1, 703));
  for (uint8_t slot = 2; slot <= 50; ++slot) Wreck(AddEngine(slot, 701));
  ASSERT_EQ(HumManage->CountWrecks(), 50);
  Wreck(AddEngine(51, 701));
  EXPECT_FALSE(HumManage->Engines[1]->Blinking);
  TGarNpc& oldest = *HumManage->Engines[2];
  EXPECT_TRUE(oldest.Blinking);
  // The newcomer takes the last entry, so the entries behind the fading one have moved up.
  EXPECT_EQ(HumManage->WreckList[50], 51);
  const int32_t blinking = [&] {
    int32_t n = 0;
    for (int i = 1; i <= 51; ++i) n += HumManage->Engines[i]->Blinking;
    return n;
  }();
  EXPECT_EQ(blinking, 1);

  // The fade lasts 2000 ms: at 1999 the engine is still there, one millisecond later it is not.
  ticks += 1999;
  oldest.DrawOnMap();
  EXPECT_TRUE(oldest.Present);
  ticks += 1;
  oldest.DrawOnMap();
  EXPECT_FALSE(oldest.Present);
  // Drawing the engine only marks it as gone. The slot is emptied during the next pass over the
  // scene, so the object outlives its own draw call.
  HumManage->BuildDrawList();
  HumManage->DrawScene();
  EXPECT_FALSE(HumManage->Engines[2]);
  EXPECT_TRUE(HumManage->Engines[1]);
}

TEST_F(SiegeTest, ARepairedWreckLeavesTheListAndADoubleEntryFadesOnce) {
  TGarNpc& g = AddEngine(1, 701);
  Wreck(g);
  ASSERT_EQ(HumManage->WreckList[1], 1);
  g.HP = 10;
  g.UpdateState();
  EXPECT_EQ(g.EngineState, TGarNpc::kNormal);
  // Repair must remove the entry, or an intact engine could later be chosen to fade.
  EXPECT_EQ(std::count(HumManage->WreckList.begin(), HumManage->WreckList.end(), 1), 0);

  Wreck(g);
  HumManage->WreckList[2] = 1;  // listed twice
  HumManage->FadeOldestWreck();
  HumManage->FadeOldestWreck();
  EXPECT_TRUE(g.Blinking);
  // Fading zeroes the entry and does not close the gap, which is why the second entry is still at
  // index 2.
  EXPECT_EQ(HumManage->WreckList[1], 0);
  EXPECT_EQ(HumManage->WreckList[2], 1);  // the second entry stays: the engine fades already
}

// Either condition is enough alone: a contribution of 20000 without a rank, or rank 4 without a
// contribution. With neither hook set the player is refused.
TEST_F(SiegeTest, BoardingAnEngineNeedsRankOrContribution) {
  AddEngine(1, 701);
  Click(1);
  EXPECT_EQ(calls, std::vector<std::string>{"notice " + B5("權限不足，無法使用攻城器械！")});

  cs::SiegeHooks.ArmyContribution = [] { return 20000; };
  Click(1);
  EXPECT_EQ(calls, std::vector<std::string>{"ask " + B5("是否要乘坐?")});
  EXPECT_EQ(asked, HumManage->Engines[1].get());
  // The confirm runs after the click has ended, so the slot is set once more before it.
  HumManage->ClickSlot = 1;
  lastOk();
  EXPECT_EQ(Player->SiegeRideRequest, 1);
  EXPECT_EQ(calls.back(), "send 41/3 1");

  cs::SiegeHooks.ArmyContribution = nullptr;
  cs::SiegeHooks.ArmyRank = [] { return uint8_t{4}; };
  Click(1);
  EXPECT_EQ(calls, std::vector<std::string>{"ask " + B5("是否要乘坐?")});
}

// Rank 1 lets the player pass the permission check, so that each row meets its own refusal. An
// empty expected list means the click is dropped silently.
TEST_F(SiegeTest, EngineClicksRefuseByStateAndPlace) {
  cs::SiegeHooks.ArmyRank = [] { return uint8_t{1}; };
  // One side for everybody, so the other army's engine is an ally's and not an enemy's.
  cs::CityHooks.WarSideOf = [](uint8_t, int32_t) { return uint8_t{2}; };
  struct Case {
    const char* what;
    std::function<void(TGarNpc&)> set;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"own seat",
       [](TGarNpc& g) {
         g.Occupied = true, Player->Seated = 1, Player->SeatLink = std::make_unique<TGar>(),
         Player->SeatLink->Engine = 1;
       },
       {"ask " + B5("是否要離開?")}},
      {"already seated", [](TGarNpc&) { Player->Seated = 1; }, {"box " + B5("不可重複駐紮!")}},
      {"far away", [](TGarNpc& g) { g.MapX = 1251; }, {}},
      {"same side, other army",
       [](TGarNpc& g) { g.EngineArmyId = 51; },
       {"box " + B5("非本團器械不可使用!")}},
      {"fighting", [](TGarNpc& g) { g.FightState = 1; }, {"box " + B5("該器械正在交戰中")}},
      {"no war", [](TGarNpc&) { Player->WarCityNo = 0; }, {}},
      {"fixed kind 12", [](TGarNpc& g) { g.EngineKind = 12; }, {}},
  };
  for (const Case& c : cases) {
    // A fresh record in slot 1 replaces the engine and with it the changes of the row before. The
    // player's fields have no such reset and are restored by hand.
    AddEngine(1, 701);
    Player->Seated = 0;
    Player->SeatLink.reset();
    Player->WarCityNo = 2;
    c.set(*HumManage->Engines[1]);
    Click(1);
    EXPECT_EQ(calls, c.expected) << c.what;
  }
}

// Mode 1 places a member relative to the leader's screen position and mode 2 puts him back. For
// kind 6, direction 2, place 3 he goes to (300 + 50, 400 + 40) = (350, 440).
TEST_F(SiegeTest, SeatedMembersSitAtTheirPlaceOnTheLeadersEngine) {
  struct Case {
    uint8_t kind, dir;
    int32_t position;
    int32_t dx, dy;
    bool turned;
  };
  const Case cases[] = {
      {2, 0, 0, 0, -50, false}, {6, 0, 0, 0, -140, false},   {6, 2, 3, 50, 40, true},
      {8, 0, 4, 40, -20, true}, {11, 3, 1, -170, -50, true}, {11, 5, 4, 240, -120, true},
      {11, 4, 2, 0, 0, true},   {15, 5, 0, 200, -54, true},  {16, 5, 3, -80, 50, true},
      {9, 5, 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    THuman leader(-1), member(-1);
    leader.ScreenX = 300;
    leader.ScreenY = 400;
    leader.SpriteRow = c.dir;
    leader.Idle = 0;
    // The position differs from any expected one, so an untouched member can be told from a placed
    // one.
    member.ScreenX = 10;
    member.ScreenY = 20;
    member.SpriteRow = 60;
    member.Action = 8;
    member.Idle = 1;
    member.SeatOffset(c.kind, c.position, leader, 1);
    const bool moved = member.ScreenX != 10 || member.ScreenY != 20;
    if (c.dx || c.dy) {
      EXPECT_EQ(member.ScreenX, 300 + c.dx) << int(c.kind) << "/" << c.position;
      EXPECT_EQ(member.ScreenY, 400 + c.dy) << int(c.kind) << "/" << c.position;
    } else {
      // Offsets of 0, 0 mean not moved at all, and not moved onto the leader. Kind 11 with
      // direction 4 shows that such a member may still turn.
      EXPECT_FALSE(moved) << int(c.kind) << "/" << c.position;
    }
    // A turned member keeps his action 8 and takes the leader's direction, so direction 3 gives
    // row 11 in place of 60.
    EXPECT_EQ(member.SpriteRow == c.dir + 8, c.turned) << int(c.kind) << "/" << c.position;
    member.SeatOffset(c.kind, c.position, leader, 2);
    EXPECT_EQ(member.ScreenX, 10);
    EXPECT_EQ(member.ScreenY, 20);
  }
}

// Sorting uses the place on the seat, not the stored position. On kind 11 the player sorts at 400
// - 10 - 180 = 210 and the member at 400 + 30 - 180 = 250. The generals take their places from the
// player's 400 too, but without the 180.
TEST_F(SiegeTest, FiguresOnAHighPostAndTheOwnersGeneralsSortWhereTheirSeatPutsThem) {
  const auto sortY = [](uint8_t kind, int32_t index, int16_t owner = 0) {
    for (int i = 0; i < HumManage->DrawCount; ++i)
      if (const auto& e = HumManage->DrawList[i]; e.Kind == kind && e.Index == index && e.Owner == owner)
        return e.SortY;
    // -1 tells a missing entry from one sorted at a valid position.
    return -1;
  };
  Player->ScreenX = 300;
  Player->ScreenY = 400;
  Player->SpriteRow = 3;  // facing direction 3
  Player->Seated = 1;
  Player->SeatLink = std::make_unique<TGar>();
  for (int i = 1; i <= 2; ++i) {
    Player->Generals[i] = std::make_unique<TFollowNpc>(1900 + i);
    Player->Generals[i]->Id = 90 + i;
    Player->Generals[i]->ScreenX = 500;
    Player->Generals[i]->ScreenY = 500;
  }
  TPlayers* member = HumManage->ShowPlayer(7);
  const int32_t memberSlot = HumManage->FindHumanSlot(7);
  member->PartyRole = 2;
  member->TeamLeaderId = Player->Id;
  // Place 2 in the member's own list gives him the second seat position.
  member->TeamMembers[2] = {7, 5};
  member->ScreenY = 650;
  struct Case {
    uint8_t kind;
    int32_t player, general1, general2, member;
  };
  const Case cases[] = {
      {11, 400 - 10 - 180, 400 - 50, 400 + 30, 400 + 30 - 180},  // places by direction 3, 180 px higher
      {2, 400, 500, 500, 650},                                   // a cart turns the generals but moves nobody
      {8, 400, 500, 500, 650},                                   // no seat offset for the draw list
  };
  for (const Case& c : cases) {
    Player->SeatLink->SeatKind = c.kind;
    HumManage->BuildDrawList();
    EXPECT_EQ(sortY(kKindLocalPlayer, Player->PickIndex), c.player) << int(c.kind);
    EXPECT_EQ(sortY(kKindGeneral, 1), c.general1) << int(c.kind);
    EXPECT_EQ(sortY(kKindGeneral, 2), c.general2) << int(c.kind);
    EXPECT_EQ(sortY(kKindPlayer, memberSlot), c.member) << int(c.kind);
    // Measured, then put back.
    EXPECT_EQ(Player->ScreenX, 300);
    EXPECT_EQ(Player->ScreenY, 400);
    EXPECT_EQ(Player->Generals[1]->ScreenY, 500);
    EXPECT_EQ(member->ScreenY, 650);
  }
}

}  // namespace

namespace {

// Adds what troop movement needs: a recorded screen, a 250 x 250 grid and random numbers fixed at
// 0, so routes and positions repeat exactly.
class TroopTest : public SiegeTest {
 protected:
  void SetUp() override {
    SiegeTest::SetUp();
    RecordDrawing();  // an 800 x 600 screen
    Map->Columns = Map->Rows = 250;
    cs::Clocks.Random = [](int32_t) { return 0; };
  }
  // Planner cell (c, r) is attribute cell (c + 1, r + 1).
  void SetCell(int c, int r, uint8_t value) {
    // Cells are stored column by column, so the column is multiplied by the stride.
    Map->Cells[size_t(c + 1) * kGridStride + size_t(r + 1)] = value;
  }
  // Cells are 20 units wide and a figure stands at (2, 15) inside its cell: cell (13, 10) is the
  // point (262, 215).
  static std::pair<int32_t, int32_t> Point(int c, int r) { return {c * 20 + 2, r * 20 + 15}; }
  TForeignNpc& Troop(uint8_t slot) { return *HumManage->ForeignNpcs[slot]; }
};

// A record is 1 + 4 + 2 + 2 + 1 = 10 bytes. Slots 11 and 0 are out of range, but their bytes are
// still passed over.
TEST_F(TroopTest, TroopRecordsComeInTensAndBadSlotsAreDropped) {
  Bytes m;
  m.B(20).B(2).D(706).W(200).W(300).B(1);
  m.B(11).D(706).W(200).W(300).B(0);
  m.B(0).D(706).W(200).W(300).B(0);
  m.B(4).D(706).W(200);  // the rest of a record: ignored
  HumManage->RevForeignNpcs(m.s);
  const TForeignNpc& t = Troop(2);
  EXPECT_EQ(t.PickIndex, 2 + 2104);
  EXPECT_EQ(t.MapX, 200);
  EXPECT_EQ(t.MapY, 300);
  EXPECT_EQ(t.TargetX, 200);
  EXPECT_EQ(t.FightState, 1);
  EXPECT_TRUE(t.InFight());
  EXPECT_EQ(t.Kind, kKindForeignNpc);
  EXPECT_FALSE(HumManage->ForeignNpcs[4]);
  EXPECT_FALSE(HumManage->ForeignNpcs[0]);
  // This is the highest slot in use and not a number of troops: one troop in slot 2 gives 2, and
  // removing it gives 0.
  EXPECT_EQ(HumManage->ForeignCount, 2);

  HumManage->RevForeignNpcGone(Bytes{}.B(22).B(2).s);
  HumManage->RevForeignNpcGone(Bytes{}.B(22).B(200).s);
  EXPECT_FALSE(HumManage->ForeignNpcs[2]);
  EXPECT_EQ(HumManage->ForeignCount, 0);
}

// The obstacles cover columns 0 to 12 of row 10 and the rally point is at column 20. Searching
// that way from column 5, the first free cell is 13.
TEST_F(TroopTest, ATroopOnAnObstacleMovesTowardTheRallyPoint) {
  cs::SiegeHooks.RallyPoint = [](uint8_t city, int32_t& x, int32_t& y) {
    if (city != 2) return false;
    x = 20 * 20 + 2;
    y = 10 * 20 + 15;
    return true;
  };
  for (int c = 0; c <= 12; ++c) SetCell(c, 10, kCellObstacle);
  const auto [x, y] = Point(5, 10);
  HumManage->RevForeignNpcs(Bytes{}.B(20).B(1).D(706).W(uint16_t(x)).W(uint16_t(y)).B(0).s);
  EXPECT_EQ(std::pair(Troop(1).MapX, Troop(1).MapY), Point(13, 10));
  // The target moves along with the position, or the troop would walk back onto the obstacle.
  EXPECT_EQ(std::pair(Troop(1).TargetX, Troop(1).TargetY), Point(13, 10));
}

TEST_F(TroopTest, MovesJumpFarTargetsAndWalkNearOnes) {
  const auto [x, y] = Point(10, 10);
  HumManage->RevForeignNpcs(Bytes{}.B(20).B(1).D(706).W(uint16_t(x)).W(uint16_t(y)).B(0).s);
  TForeignNpc& t = Troop(1);

  // Beyond the area around the view: there at once.
  HumManage->RevForeignNpcMove(Bytes{}.B(21).B(1).W(1300).W(300).s);
  EXPECT_EQ(t.MapX, 1300);
  EXPECT_EQ(t.MapY, 300);
  EXPECT_EQ(t.RouteLength, 0);

  // Near and in the clear: a straight two-point route that ticks bring it along.
  t.PlaceAt(x, y);
  const auto [tx, ty] = Point(14, 10);
  HumManage->RevForeignNpcMove(Bytes{}.B(21).B(1).W(uint16_t(tx)).W(uint16_t(ty)).s);
  EXPECT_EQ(t.RouteLength, 2);
  // 100 steps of 16 ms give 1.6 seconds for 80 units, enough to arrive.
  for (int i = 0; i < 100; ++i) {
    ticks += 16;
    HumManage->TickAll();
  }
  EXPECT_EQ(std::pair(t.MapX, t.MapY), Point(14, 10));

  // Around a wall: a route of turns.
  for (int r = 5; r <= 15; ++r) SetCell(16, r, kCellObstacle);
  const auto [wx, wy] = Point(18, 10);
  HumManage->RevForeignNpcMove(Bytes{}.B(21).B(1).W(uint16_t(wx)).W(uint16_t(wy)).s);
  EXPECT_GT(t.RouteLength, 2);
  // Route points count from 1, so the one at index RouteLength is the destination.
  EXPECT_EQ(std::pair(t.RoutePoints[size_t(t.RouteLength)][0], t.RoutePoints[size_t(t.RouteLength)][1]),
            Point(18, 10));

  // A short move message and an empty slot do nothing.
  HumManage->RevForeignNpcMove(Bytes{}.B(21).B(1).W(5).s);
  HumManage->RevForeignNpcMove(Bytes{}.B(21).B(7).W(5).W(5).s);
  // Neither message may touch troop 1, so it keeps the target of the route before.
  EXPECT_EQ(t.TargetX, wx);
}

// The player is at x 1000: a troop 200 away can be joined, one 251 away gives the distance box.
TEST_F(TroopTest, JoiningATroopFightNeedsReach) {
  HumManage->RevForeignNpcs(Bytes{}.B(20).B(1).D(706).W(1200).W(1000).B(2).s);
  cs::SiegeHooks.JoinForeignNpcFight = [this](int32_t slot) {
    calls.push_back("join " + std::to_string(slot));
  };
  cursor = 4;
  HumManage->ClickSlot = 1;
  HumManage->JoinForeignNpcFightAt();
  Troop(1).MapX = 1251;
  HumManage->JoinForeignNpcFightAt();
  EXPECT_EQ(calls, (std::vector<std::string>{"join 1", "box " + B5("距離太遠")}));
}

// The count says five but four records of 17 bytes follow, so reading must stop at the end of the
// data. Slots -4 and 300 are dropped without losing the place of slot 6 behind them.
TEST_F(SiegeTest, CampEnginesAreReadAsFarAsTheMessageGoes) {
  Bytes m;
  m.B(8).D(5);
  m.D(3).D(702).D(100).D(200).B(2);
  m.D(-4).D(702).D(100).D(200).B(2);
  m.D(300).D(702).D(100).D(200).B(1);
  m.D(6).D(702).D(100).D(200).B(1);
  HumManage->PlaceCampEngines(m.s);  // five counted, four sent
  const TGarNpc& g = *HumManage->Engines[3];
  // Positions are shifted on arrival: x by 11 (100 to 111) and y by 15 (200 to 215).
  EXPECT_EQ(g.MapX, 111);
  EXPECT_EQ(g.MapY, 215);
  EXPECT_EQ(g.CampEngineSide, 2);
  // The colour number is the opposite of the side: side 2 gets 1 and side 1 gets 2.
  EXPECT_EQ(g.NameColour, 1);
  EXPECT_EQ(g.SpriteRow, 13);
  EXPECT_EQ(g.EngineKind, 11);
  EXPECT_EQ(HumManage->Engines[6]->NameColour, 2);
  EXPECT_EQ(HumManage->HighestEngineSlot, 6);

  TPlayers* other = HumManage->ShowPlayer(77);
  // The count is 3 and two pairs of player id and side follow; both are applied.
  HumManage->SetCampSides(Bytes{}.B(13).W(3).D(77).B(2).D(1).B(1).s);
  EXPECT_EQ(other->Side, 2);
  EXPECT_EQ(Player->Side, 1);
}

// Kinds 3 and 7 report success for the reader's own side and kinds 4 and 8 the other side's, so 3
// for side 1 and 4 for side 2 give the same line. The time warnings of kinds 2 and 6 do not depend
// on the side. A null text means no chat line.
TEST_F(SiegeTest, CampNoticesReadBySide) {
  struct Case {
    uint8_t kind, detail, side;
    const char* text;
  };
  const Case cases[] = {
      {3, 0, 1, "在曹軍努力攻擊下，成功地燒掉了袁軍的糧倉"},
      {4, 0, 1, "在袁軍努力防守下，成功地守住了袁軍的糧倉"},
      {3, 0, 2, "在袁軍努力防守下，成功地守住了袁軍的糧倉"},
      {4, 0, 2, "在曹軍努力攻擊下，成功地燒掉了袁軍的糧倉"},
      {7, 0, 1, "在法海軍努力攻擊下，成功地奪取了屈原軍的神粽"},
      {8, 0, 1, "在屈原軍努力防守下，成功地守住了屈原軍的神粽"},
      {2, 3, 0, "戰鬥時間只剩下五分鐘，請雙方再加緊努力！"},
      {6, 3, 0, "戰鬥時間只剩下五分鐘，請雙方再加緊努力！"},
      {6, 1, 0, "戰鬥時間只剩下一分鐘，請攻方再加緊努力將神粽打下，請守方努力撐過這一分鐘！"},
      {3, 0, 0, nullptr},
      {2, 4, 1, nullptr},
      {9, 0, 1, nullptr},
  };
  for (const Case& c : cases) {
    calls.clear();
    Player->Side = c.side;
    HumManage->OnCampBattleNotice(Bytes{}.B(12).B(c.kind).B(c.detail).s);
    const std::vector<std::string> expected =
        c.text ? std::vector<std::string>{"chat " + B5(c.text)} : std::vector<std::string>{};
    EXPECT_EQ(calls, expected) << int(c.kind) << "/" << int(c.detail) << "/" << int(c.side);
  }
}

TEST_F(SiegeTest, OnlyATransformedAttackerAttacksACampEngine) {
  // With the shift of 11 and 15 the engine stands at (1000, 1000), right where the player is.
  HumManage->PlaceCampEngines(Bytes{}.B(8).D(1).D(1).D(702).D(989).D(985).B(2).s);
  cs::SiegeHooks.AttackCampGarNpc = [this](int32_t slot) {
    calls.push_back("attack " + std::to_string(slot));
  };
  cursor = 1;
  Player->Side = 1;
  HumManage->ClickSlot = 1;
  HumManage->AttackClickedEngine();
  // Side and cursor already fit here, so the missing transformation alone holds the attack back.
  EXPECT_TRUE(calls.empty());
  Player->TransformId = 5;
  HumManage->AttackClickedEngine();
  EXPECT_EQ(calls, std::vector<std::string>{"attack 1"});
}

TEST_F(SiegeTest, OnlyACampEngineInAFightReachesTheFightsHook) {
  HumManage->PlaceCampEngines(Bytes{}.B(8).D(1).D(1).D(702).D(989).D(985).B(2).s);
  AddEngine(2, 701);
  cs::SiegeHooks.GarNpcHook = [this](int32_t slot) { calls.push_back("hook " + std::to_string(slot)); };
  // Slot 1 holds a camp engine, slot 2 a normal one and slot 3 nothing. Each is tried before and
  // after the fight state is set.
  for (int slot : {1, 2, 3}) {
    HumManage->ClickSlot = slot;
    HumManage->ClickedEngineInFight();  // not fighting, or no engine
    if (TGarNpc* g = HumManage->Engine(slot)) g->FightState = 2;
    HumManage->ClickedEngineInFight();
  }
  EXPECT_EQ(calls, std::vector<std::string>{"hook 1"});  // engine 2 is no camp engine
}

// The reach includes its limit: at 300 away the menu opens, at 301 the distance box appears.
TEST_F(SiegeTest, RightClickOnAMapNpcOpensItsMenuOnlyWithinReach) {
  TMapNpc npc(1801);
  // A pointer to a local object, taken out again at the end of the test.
  HumManage->MapNpcs[1] = &npc;
  HumManage->MapNpcCount = 1;
  cs::SiegeHooks.ShowNpcMenu = [this] { calls.push_back("npc menu"); };
  for (auto [x, expected] : {std::pair{1300, "npc menu"}, std::pair{1301, "box"}}) {
    calls.clear();
    npc.MapX = x;
    npc.MapY = 1000;
    HumManage->SetHoverPick(1801);
    HumManage->RightClickHovered();
    ASSERT_EQ(calls.size(), 1u);
    // Compares just the beginning, since the box entry goes on with its text.
    EXPECT_EQ(calls[0].substr(0, std::string(expected).size()), expected) << x;
    EXPECT_TRUE(npc.Clicked);
  }
  EXPECT_EQ(calls[0], "box " + B5("距離太遠"));
  HumManage->MapNpcs[1] = nullptr;
  HumManage->MapNpcCount = 0;
}

// Army 50 is side 1 and army 60 side 2, so 77 is an enemy. His menu stays shut until he is in a
// fight.
TEST_F(SiegeTest, RightClickOnARivalDuringAnArmyBattleNeedsAFight) {
  cs::SiegeHooks.ShowPlayerMenu = [this] { calls.push_back("player menu"); };
  cs::SiegeHooks.SideOfArmy = [](int32_t army) { return army == 50 ? uint8_t{1} : uint8_t{2}; };
  TPlayers* rival = HumManage->ShowPlayer(77);
  rival->ArmyId = 60;
  Player->ArmyBattleScene = 1;
  HumManage->SetHoverPick(rival->PickIndex);
  HumManage->RightClickHovered();
  EXPECT_TRUE(calls.empty());
  rival->FightState = 2;
  HumManage->RightClickHovered();
  EXPECT_EQ(calls, std::vector<std::string>{"player menu"});
}

// Posts of the army battle scene. Their side comes from the army id through SideOfArmy, and a
// change of ground picture is recorded as a call.
class OrganPostTest : public SiegeTest {
 protected:
  void SetUp() override {
    SiegeTest::SetUp();
    Player->SceneNumber = 47103;
    cs::SiegeHooks.SideOfArmy = [](int32_t army) { return army == 50 ? uint8_t{1} : uint8_t{2}; };
    cs::SiegeHooks.GroundObjectPicture = [this](int32_t object, const std::string& name) {
      calls.push_back("object " + std::to_string(object) + " " + name);
    };
  }
  void Post(uint8_t slot, int32_t army, uint16_t hp = 100) {
    // Unlike a 41/1 record, this one ends with the name and has no camp byte.
    HumManage->RevOrganPosts(Bytes{}.B(52).B(slot).D(702).W(hp).D(army).D(1000).D(1000).T("Post").s);
  }
};

// Both posts name NPC 702, whose row gives body 1480, yet they end up with bodies 743 and 745.
// Post 1 finds object 31 among the 32 present, so it gets its picture.
TEST_F(OrganPostTest, PostsTakeTheirSideAndAnimateOnlyExistingGroundObjects) {
  AddGroundObjects(32);
  Post(1, 60);
  Post(3, 50);  // object 35 is missing
  Post(201, 50);
  const TGarNpc& p = *HumManage->Engines[1];
  EXPECT_EQ(p.BodyId, 743);
  EXPECT_EQ(p.EngineKind, 15);
  EXPECT_EQ(p.NameColour, 2);
  EXPECT_EQ(p.SpriteRow, 13);
  EXPECT_EQ(p.PickIndex, 1 + 32 + 1904);
  EXPECT_EQ(HumManage->Engines[3]->BodyId, 745);
  EXPECT_EQ(calls, std::vector<std::string>{"object 31 54000304"});
  EXPECT_EQ(HumManage->HighestEngineSlot, 3);
  // A message without records leaves the existing posts in place.
  HumManage->RevOrganPosts(Bytes{}.B(52).s);
  EXPECT_EQ(HumManage->HighestEngineSlot, 3);
}

// Post 1 belongs to the enemy and post 2 to the player's army. A player with BattleSide 1 may not
// attack the first, and one who is already seated may not garrison the second.
TEST_F(OrganPostTest, PostClicksRefuseAlliesAndSecondGarrisons) {
  Post(1, 60);
  Post(2, 50);
  HumManage->ClickSlot = 1;
  cursor = 1;
  Player->BattleSide = 1;
  HumManage->ClickOrganPost();
  EXPECT_EQ(calls, std::vector<std::string>{"box " + B5("盟軍不可主動攻擊據點")});

  calls.clear();
  cursor = 0;
  Player->BattleSide = 0;
  HumManage->ClickSlot = 2;
  HumManage->ClickGarrisonPost();
  EXPECT_EQ(calls, std::vector<std::string>{"ask " + B5("是否要駐紮?")});
  lastOk();
  EXPECT_EQ(calls.back(), "send 41/1 2");

  calls.clear();
  Player->Seated = 1;
  HumManage->ClickGarrisonPost();
  EXPECT_EQ(calls, std::vector<std::string>{"box " + B5("不可重複駐紮!")});
}

}  // namespace

namespace {

// NPC 706 has body 1604 and so kind 16. The first text drawn must carry the colour of the engine's
// side, so the recorded texts are cleared before each engine.
TEST_F(SiegeTest, CampEnginesOfKindSixteenNameTheirSideInColour) {
  RecordDrawing();
  HumManage->PlaceCampEngines(
      Bytes{}.B(8).D(2).D(1).D(706).D(389).D(285).B(2).D(2).D(706).D(489).D(285).B(1).s);
  for (auto [slot, colour] : {std::pair{1, 0xF8E059u}, std::pair{2, 0x0007FFu}}) {
    texts.clear();
    TGarNpc& g = *HumManage->Engines[size_t(slot)];
    ASSERT_EQ(g.EngineKind, 16);
    g.DrawNameOverlay();
    ASSERT_FALSE(texts.empty()) << slot;
    EXPECT_EQ(texts.front().Colour, colour) << slot;
  }
}

}  // namespace
