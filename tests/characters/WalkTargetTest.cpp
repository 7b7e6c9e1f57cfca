/*
 * Checks how a walk starts from a target point or a map point, and which points a city war closes
 * to the player. SetUp swaps the outgoing hooks for lambdas that append to vectors and the city
 * hooks for answers read from the fixture's own fields, so a case sets fields, calls the player
 * and compares what was recorded. After Stand, position and target are one point, so an accepted
 * walk shows as a moved target and a report in moves. The later tests cover production, free cells
 * on a line, pose rows and the arrow key wiring.
 */
#include "CharacterFixtures.h"
#include "map/MoveController.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "shell/MainInputHooks.h"
#include "shell/WalkWiring.h"

using characters_test::CharacterTest;

namespace {

namespace cs = character_seams;

struct Move {
  uint8_t Sub;
  int32_t X, Y;
};

}  // namespace

// A free 250 x 250 map on a 1024 x 768 screen; the player stands at a cell point; the city
// manager and the boundary lines are fakes the cases set.
class WalkTargetTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    Map->Columns = Map->Rows = 250;
    Map->MapWidth = Map->MapHeight = 5000;
    MoveController = std::make_unique<TMoveController>();
    cs::DrawHooks.ScreenSize = [](int32_t& w, int32_t& h) { w = 1024, h = 768; };
    cs::WorldHooks.SendMove = [this](uint8_t sub, uint8_t, int32_t x, int32_t y, int32_t, uint16_t) {
      moves.push_back({sub, x, y});
    };
    cs::WorldHooks.SendMessage = [this](uint8_t f, uint8_t s) {
      messages.push_back(std::to_string(f) + "/" + std::to_string(s));
    };
    cs::HudHooks.MessageBox = [this](const std::string& text, uint32_t ms) {
      boxes.push_back(text + "@" + std::to_string(ms));
    };
    cs::ShellHooks.GmKindOf = [this](int32_t) { return gmKind; };
    cs::CityHooks.WarSideOf = [this](uint8_t, int32_t) { return side; };
    // Gives the case's city for scene kind 3 and 0, no city, for other kinds, so a query with
    // another kind looks like a scene without a war.
    cs::CityHooks.CityOfScene = [this](uint16_t, uint8_t kind) { return kind == 3 ? city : uint8_t{0}; };
    cs::CityHooks.GateByte = [this](uint8_t) { return gateByte; };
    cs::CityHooks.BeyondLine = [this](int32_t, int32_t, int32_t, int32_t line) {
      return (pastLines >> line & 1) != 0;
    };
    Stand(10, 10);
  }
  void TearDown() override {
    // The city hooks are global and their lambdas hold this fixture, so they are emptied before it
    // is destroyed.
    cs::CityHooks = {};
    MoveController.reset();
    CharacterTest::TearDown();
  }
  // Setting target and position together leaves nothing to walk: cell (10, 10) is the point (202,
  // 215). Idle and the route keep their values.
  void Stand(int c, int r) {
    Player->MapX = Player->TargetX = c * 20 + 2;
    Player->MapY = Player->TargetY = r * 20 + 15;
  }
  // Planner cell (c, r) is attribute cell (c + 1, r + 1).
  void SetCell(int c, int r, uint8_t value) {
    // The column is the outer index, so planner cell (20, 10) is written at 21 * kGridStride + 11.
    Map->Cells[size_t(c + 1) * kGridStride + size_t(r + 1)] = value;
  }
  void Box(int c0, int r0, int c1, int r1, uint8_t value) {
    // Both corners are included: columns 20 to 24 fill five cells of a row.
    for (int c = c0; c <= c1; ++c)
      for (int r = r0; r <= r1; ++r) SetCell(c, r, value);
  }
  void SetGate(int32_t hp) {
    // The cases use war city 2 and put the gate in engine slot 2; an empty slot stands for no gate
    // post.
    HumManage->Engines[2] = std::make_unique<TGarNpc>(-1);
    HumManage->Engines[2]->HP = hp;
  }
  static std::pair<int32_t, int32_t> Point(int c, int r) { return {c * 20 + 2, r * 20 + 15}; }
  std::pair<int32_t, int32_t> Position() const { return {Player->MapX, Player->MapY}; }
  std::pair<int32_t, int32_t> Target() const { return {Player->TargetX, Player->TargetY}; }

  uint8_t gmKind = 0, side = 0, city = 0, gateByte = 0;
  uint32_t pastLines = 0;  // bit n: the point lies past line n
  std::vector<Move> moves;
  std::vector<std::string> messages, boxes;
};

TEST_F(WalkTargetTest, CityWarLinesDecideByGameMasterWarSideGateAndSiegeSide) {
  struct Case {
    const char* name;
    uint8_t gm, war, side;
    int32_t gateHp;  // -1: no gate post
    uint8_t siegeSide;
    uint32_t past;
    bool allowed;
  };
  // Each line is its own bit, so a mask need not be a real position. With the gate standing and
  // siege side 0, 0b01000 is refused because bit 2 is clear, although bit 3 is set. Siege side 1
  // needs bit 3 set and bit 2 clear, so 0b01000 passes while 0b01100 and 0 fail.
  const Case cases[] = {
      {"a game master walks past every line", 3, 2, 1, 100, 0, 0b11110, true},
      {"GM kind 1 is an ordinary player", 1, 2, 1, 100, 0, 0b00100, false},
      {"no city war limits nobody", 0, 0, 1, 100, 0, 0b11110, true},
      {"defenders stay inside line 2", 0, 2, 1, 100, 0, 0b00010, true},
      {"defenders refused past line 2", 0, 2, 1, 100, 0, 0b00100, false},
      {"attackers with the gate down: past line 3", 0, 2, 2, -1, 0, 0b01000, true},
      {"attackers with the gate down: short of line 3", 0, 2, 2, -1, 1, 0b00100, false},
      {"a gate post without HP is down", 0, 2, 2, 0, 1, 0b01100, true},
      {"gate standing, siege side 0: past line 2", 0, 2, 2, 100, 0, 0b00100, true},
      {"gate standing, siege side 0: short of line 2", 0, 2, 2, 100, 0, 0b01000, false},
      {"gate standing, siege side 1: past 3, short of 2", 0, 2, 2, 100, 1, 0b01000, true},
      {"gate standing, siege side 1: past 2", 0, 2, 2, 100, 1, 0b01100, false},
      {"gate standing, siege side 1: short of 3", 0, 2, 2, 100, 1, 0b00000, false},
      {"gate standing, another siege side", 0, 2, 2, 100, 7, 0b00000, true},
  };
  for (const Case& c : cases) {
    gmKind = c.gm;
    side = c.side;
    pastLines = c.past;
    Player->WarCityNo = c.war;
    Player->SiegeSide = c.siegeSide;
    // Removes the gate of the case before; without this a case with gateHp -1 would still find a
    // post.
    HumManage->Engines[2].reset();
    if (c.gateHp >= 0) SetGate(c.gateHp);
    // The coordinates are arbitrary, since the answer comes from the mask in pastLines.
    EXPECT_EQ(Player->CityWarAllowsPoint(500, 500), c.allowed) << c.name;
  }
}

TEST_F(WalkTargetTest, ItemUseDuringACityWarFollowsTheSideAndTheGateByte) {
  struct Case {
    const char* name;
    uint8_t city, side, gate;
    uint32_t past;
    bool allowed;
  };
  const Case cases[] = {
      {"no city on this scene", 0, 1, 0, 0b11110, true},
      {"defenders, gate byte 0, inside line 2", 1, 1, 0, 0b01000, true},
      {"defenders, gate byte 0, past line 2", 1, 1, 0, 0b00100, false},
      {"defenders, gate byte 1, past line 2 only", 1, 1, 1, 0b00100, true},
      {"defenders, gate byte 1, past line 3", 1, 1, 1, 0b01000, false},
      {"defenders, another gate byte", 1, 1, 2, 0, false},
      {"attackers past line 1", 1, 2, 0, 0b00010, true},
      {"attackers short of line 1", 1, 2, 0, 0b11100, false},
      {"no side", 1, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    city = c.city;
    side = c.side;
    gateByte = c.gate;
    pastLines = c.past;
    EXPECT_EQ(Player->CityWarAllowsHere(), c.allowed) << c.name;
  }
}

TEST_F(WalkTargetTest, AKeyboardTargetWalksAndReportsOnceAndARefusedOneShowsTheBox) {
  Player->TargetX = Point(20, 14).first;
  Player->TargetY = Point(20, 14).second;
  Player->WalkToTarget();
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].Sub, 1);
  EXPECT_EQ(std::make_pair(moves[0].X, moves[0].Y), Point(20, 14));
  EXPECT_EQ(Player->Idle, 0);

  Stand(10, 10);
  // Stand does not touch Idle, and the first walk left it at 0.
  Player->Idle = 1;
  Player->WarCityNo = 2;
  side = 1;
  pastLines = 0b00100;
  Player->TargetX = Point(30, 10).first;
  Player->WalkToTarget();
  EXPECT_EQ(moves.size(), 1u);
  // A refused walk puts the target back on the player's position, so the motion has nothing to
  // follow.
  EXPECT_EQ(Target(), Point(10, 10));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], B5("無法過去") + "@1500");
}

TEST_F(WalkTargetTest, AGuestOrABusyPlayerDoesNotWalk) {
  Player->CityWarOut = 1;
  const auto at = Position();
  // The unary plus turns each lambda into a plain function pointer. Without it the two would have
  // different types and the braced list could not be deduced.
  for (auto walk : {+[] { Player->WalkToMapPoint(Point(20, 10).first, Point(20, 10).second); },
                    +[] {
                      Player->TargetX = Point(14, 10).first;
                      Player->WalkToTarget();
                    }}) {
    walk();
    // The motion follows the target: one left at the guest's feet moves nothing.
    EXPECT_EQ(Target(), at);
    EXPECT_EQ(Player->RouteLength, 0);
  }
  EXPECT_TRUE(moves.empty());
  Player->CityWarOut = 0;
  Stand(10, 10);
  cs::WorldHooks.CanMoveNow = [] { return false; };
  Player->WalkToMapPoint(Point(20, 10).first, Point(20, 10).second);
  EXPECT_EQ(Target(), Point(10, 10));
  EXPECT_TRUE(moves.empty());
}

TEST_F(WalkTargetTest, AMapPointFarAwayTakesTheLongRouteToTheFreeCellBeforeAWall) {
  Box(100, 0, 102, 60, 1);  // the goal lies inside a wall; the first free cell back is column 99
  // The goal is 91 columns away, at (2022, 215).
  Player->WalkToMapPoint(101 * 20 + 2, 10 * 20 + 15);
  ASSERT_GE(Player->RouteLength, 2);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(Target().first / 20, 99);
  EXPECT_EQ(Target().second / 20, 10);
  // The bound of 2000 ticks ends the loop if the route never finishes; the check after it then
  // fails.
  for (int t = 0; t < 2000 && !(Player->RouteIndex == Player->RouteLength && Position() == Target()); ++t) {
    ticks += 50;
    Player->Tick();
  }
  EXPECT_EQ(Position(), Target());
}

TEST_F(WalkTargetTest, CanWalkToAnswersWithoutMovingThePlayer) {
  // The walls leave columns 31 to 33 of rows 6 to 8 free, so (32, 7) is a free cell that has no
  // way in.
  Box(30, 5, 34, 5, 1);  // a closed room around (32, 7)
  Box(30, 9, 34, 9, 1);
  Box(30, 6, 30, 8, 1);
  Box(34, 6, 34, 8, 1);
  struct Case {
    const char* name;
    int c, r;
    bool reachable;
  };
  const Case cases[] = {{"open ground", 20, 12, true}, {"inside the closed room", 32, 7, false}};
  for (const Case& c : cases) {
    Stand(10, 10);
    EXPECT_EQ(Player->CanWalkTo(c.c * 20 + 5, c.r * 20 + 5), c.reachable) << c.name;
    EXPECT_EQ(Position(), Point(10, 10)) << c.name;
    EXPECT_EQ(Target(), Point(10, 10)) << c.name;
    EXPECT_EQ(Player->RouteLength, 0) << c.name;
  }
  EXPECT_TRUE(moves.empty());
}

TEST_F(WalkTargetTest, PlanningARouteEndsTheProductionJobOnce) {
  Player->ProductionJob = 3;
  Player->TargetX = Point(15, 10).first;
  Player->WalkToTarget();
  EXPECT_EQ(Player->ProductionJob, 0);
  // The walk has already set the job to 0 and sent 39/50, so this second stop must send nothing
  // more.
  Player->StopProduction();
  EXPECT_EQ(messages, std::vector<std::string>{"39/50"});
}

TEST_F(WalkTargetTest, TheFirstFreeCellOnALineIsCountedFromZero) {
  Box(20, 10, 24, 10, 1);  // attribute columns 21..25 of row 11
  struct Case {
    const char* name;
    int32_t ax, ay, bx, by;
    bool found;
    int32_t rx, ry;
  };
  // Inputs are attribute cells counted from 1 and a found cell is returned as a planner cell
  // counted from 0. From (22, 11) to the right, the first free attribute cell is (26, 11),
  // returned as (25, 10). When nothing is found the end point comes back unconverted, as (25, 11)
  // does in the last case.
  const Case cases[] = {
      {"the same cell", 22, 11, 22, 11, false, 22, 11},
      {"out of the wall to the right", 22, 11, 40, 11, true, 25, 10},
      {"out of the wall upward", 22, 11, 22, 2, true, 21, 9},
      {"a free start is its own answer", 5, 5, 9, 5, true, 4, 4},
      {"only wall along the line", 21, 11, 25, 11, false, 25, 11},
  };
  for (const Case& c : cases) {
    // The end point is passed by reference and overwritten with the result, so each case works on
    // copies.
    int32_t bx = c.bx, by = c.by;
    EXPECT_EQ(TBasePlayer::FirstFreeCellOnLine(c.ax, c.ay, bx, by), c.found) << c.name;
    EXPECT_EQ(std::make_pair(bx, by), std::make_pair(c.rx, c.ry)) << c.name;
  }
}

TEST_F(WalkTargetTest, PosesAndCutSceneFiguresTurnWithinTheirActionsDirections) {
  struct Case {
    const char* name;
    uint8_t action, startRow;
    int32_t x, y;  // screen point; the player stands at (100, 100)
    uint8_t row;
  };
  // Every start row differs from the expected one, so a call that turns nothing fails. Eight-way
  // rows are the action plus the direction: right is 6, giving 8 + 6 = 14.
  const Case cases[] = {
      {"stand, eight ways: right", 8, 8, 200, 100, 14}, {"stand, eight ways: down-left", 8, 12, 0, 200, 11},
      {"four ways: down", 46, 46, 100, 200, 48},        {"four ways: right", 46, 47, 200, 100, 49},
      {"two ways: left half", 30, 31, 0, 100, 30},      {"two ways: right half", 30, 30, 200, 100, 31},
  };
  for (const Case& c : cases) {
    Player->ScreenX = Player->ScreenY = 100;
    Player->Action = c.action;
    Player->SpriteRow = c.startRow;
    Player->TurnPoseToward(c.x, c.y);
    EXPECT_EQ(Player->SpriteRow, c.row) << c.name;
    EXPECT_EQ(Player->Posing, 1) << c.name;
  }
  struct Facing {
    uint8_t row, dir, expected;
  };
  // Four-way poses halve the direction, so 46 with 6 gives 46 + 3 = 49, while 9 is added whole and
  // gives 55. Two-way poses split between 3 and 4: 26 stays 26 for direction 3 and becomes 27 for
  // 4.
  const Facing facings[] = {{8, 5, 13}, {46, 6, 49}, {46, 9, 55}, {26, 3, 26}, {26, 4, 27}, {58, 6, 59}};
  for (const Facing& f : facings) {
    THuman actor(-1);
    actor.SpriteRow = f.row;
    actor.FaceDirection(f.dir);
    EXPECT_EQ(actor.SpriteRow, f.expected) << int(f.row) << "/" << int(f.dir);
  }
}

TEST_F(WalkTargetTest, ArrowKeysAndTheProductionQuestionReachThePlayerThroughTheWiring) {
  TFConnect connect;
  std::vector<std::string> out;
  connect.SendQueue = [&](const std::string& p) { out.push_back(p); };
  const uint8_t gate = SendGate;
  SendGate = 1;
  WireWalkTargets(connect);
  // Cleared after the wiring, so the walk below queues no packet and out holds just the production
  // stop.
  cs::WorldHooks.SendMove = nullptr;
  const auto [px, py] = MainInputHooks.PlayerPosition();
  // 80 pixels are four cells: 202 + 80 = 282, the x of cell 14.
  MainInputHooks.WalkToward(px + 80, py);
  EXPECT_EQ(Player->TargetX, Point(14, 10).first);
  EXPECT_EQ(Player->Idle, 0);
  // Set after the walk, because planning a route ends a production job.
  Player->ProductionJob = 2;
  EXPECT_TRUE(MainInputHooks.PlayerProducing());
  MainInputHooks.StopProduction();
  // Restored before the ASSERT, which leaves the test at once when it fails.
  SendGate = gate;
  ASSERT_EQ(out.size(), 1u);
  // 0x27 and 0x32 are 39 and 50, the pair the production test sees as "39/50".
  EXPECT_EQ(out[0], std::string("\x27\x32", 2));
  MainInputHooks = {};
}
