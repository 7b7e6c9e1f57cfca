/*
 * Checks walking by mouse from the click to the last step: which cell a click ends on, the points
 * of the route, the report that leaves for the server and the ticks that carry the player along.
 * ClickCell turns a cell into a mouse position, which the player reads through the ReadWorld hook,
 * and the SendMove hook collects the reports in sent. The player does not move until a test adds
 * to ticks and calls Tick, so several clicks in a row start from the same cell. The last two tests
 * replace the recording hook with the real wiring and read the packets themselves.
 */
#include "CharacterFixtures.h"
#include "characters/WorldPlayerSeams.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "render/FigureServices.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "shell/LookWiring.h"
#include "shell/MainInputHooks.h"
#include "shell/WorldWiring.h"
#include "support/Bytes.h"
#include "support/OwnRecord.h"

using characters_test::CharacterTest;

namespace {

struct Sent {
  uint8_t Sub, Row;
  int32_t X, Y;
};

}  // namespace

// A 250 x 250 free map seen from (ViewX, ViewY) on a 1024 x 768 screen, the player at a cell point.
class WalkTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    Map->Columns = Map->Rows = 250;
    Map->MapWidth = Map->MapHeight = 5000;
    character_seams::DrawHooks.ScreenSize = [](int32_t& w, int32_t& h) { w = 1024, h = 768; };
    character_seams::WorldHooks.SendMove = [this](uint8_t sub, uint8_t row, int32_t x, int32_t y, int32_t,
                                                  uint16_t) {
      sent.push_back({sub, row, x, y});
    };
    figure_services::ReadWorld = [this](figure_services::WorldState& w) {
      w.MouseX = mouseX;
      w.MouseY = mouseY;
    };
    PlaceAt(10, 10);
  }
  void TearDown() override {
    // This hook and SendMove hold the fixture, so both are emptied before it is destroyed.
    figure_services::ReadWorld = nullptr;
    character_seams::WorldHooks = {};
    CharacterTest::TearDown();
  }
  // The screen point is worked out from the view at this moment; a test that changes ViewX
  // afterwards leaves it as it was.
  void PlaceAt(int c, int r) {
    Player->MapX = Player->TargetX = c * 20 + 2;
    Player->MapY = Player->TargetY = r * 20 + 15;
    Player->ScreenX = Player->MapX - Map->ViewX;
    Player->ScreenY = Player->MapY - Map->ViewY;
  }
  // Planner cell (c, r) is attribute cell (c + 1, r + 1).
  void SetCell(int c, int r, uint8_t value) {
    Map->Cells[size_t(c + 1) * kGridStride + size_t(r + 1)] = value;
  }
  void ClickCell(int c, int r) {
    // The view is taken off because the mouse is a screen point. Cell (20, 14) with the view at 0
    // gives (405, 285), while the walk ends on the cell's own point (402, 295).
    mouseX = c * 20 + 5 - Map->ViewX;
    mouseY = r * 20 + 5 - Map->ViewY;
    Player->WalkToMouse();
  }
  std::pair<int32_t, int32_t> Target() const { return {Player->TargetX, Player->TargetY}; }
  static std::pair<int32_t, int32_t> Point(int c, int r) { return {c * 20 + 2, r * 20 + 15}; }

  int32_t mouseX = 0, mouseY = 0;
  std::vector<Sent> sent;
};

TEST_F(WalkTest, AClickBeyondFortyCellsSendsNothingAndKeepsThePlayerWhereItIs) {
  // Cell 51 lies at x 1025, outside the 1024-pixel screen; with the view at 600 the click falls at
  // 425.
  Map->ViewX = 600;
  ClickCell(51, 10);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Target(), Point(10, 10));
  // Forty columns from cell 10 is the last distance accepted; the click on 51 was forty-one.
  ClickCell(50, 10);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Target(), Point(50, 10));
}

TEST_F(WalkTest, AClearLineWalksTwoPointsAndRepeatedClicksReportOnce) {
  ClickCell(20, 14);
  // A straight walk has two route points, the start and the goal.
  EXPECT_EQ(Player->RouteLength, 2);
  EXPECT_EQ(Target(), Point(20, 14));
  ClickCell(20, 14);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Sub, 1);
  EXPECT_EQ(sent[0].X, Point(20, 14).first);
  EXPECT_EQ(sent[0].Row, 5);  // down-right
}

TEST_F(WalkTest, AClickOnAWallEndsOnTheNearestReachedCellBackTowardThePlayer) {
  for (int r = 0; r <= 30; ++r)
    for (int c = 20; c <= 22; ++c) SetCell(c, r, 1);
  ClickCell(21, 10);
  EXPECT_EQ(Target(), Point(19, 10));
  ASSERT_EQ(sent.size(), 1u);
}

TEST_F(WalkTest, RoutesGoAroundWallsThroughTurnPoints) {
  for (int r = 0; r <= 20; ++r) SetCell(15, r, 1);  // a wall with its end at row 20
  // The wall fills column 15 from row 0 to 20, so the way from column 10 to 20 has to pass below
  // it and needs at least one turn point between start and goal.
  ClickCell(20, 10);
  ASSERT_GE(Player->RouteLength, 3);
  EXPECT_EQ(Target(), Point(20, 10));
  // Every leg of the route stays off the wall.
  for (int i = 1; i < Player->RouteLength; ++i) {
    // Route points count from 1, so the legs run from point 1 to point RouteLength.
    const auto& a = Player->RoutePoints[size_t(i)];
    const auto& b = Player->RoutePoints[size_t(i + 1)];
    // Dividing by 20 gives the planner cell, and the + 1 turns it into the attribute cell that the
    // map line test reads.
    EXPECT_TRUE(MapLineClear(Map->Cells, a[0] / 20 + 1, a[1] / 20 + 1, b[0] / 20 + 1, b[1] / 20 + 1)) << i;
  }
  // The player walks it to the end.
  for (int t = 0; t < 400 && !(Player->RouteIndex == Player->RouteLength && Player->Idle); ++t) {
    // Walking advances with the clock, so each Tick needs ticks moved on first. 400 rounds bound
    // the loop if the player gets stuck.
    ticks += 50;
    Player->Tick();
  }
  EXPECT_EQ(std::make_pair(Player->MapX, Player->MapY), Point(20, 10));
}

TEST_F(WalkTest, ASecondLevelAreaFarAwayEndsAtItsEdge) {
  for (int r = 0; r <= 40; ++r)
    for (int c = 30; c <= 45; ++c) SetCell(c, r, 2);
  ClickCell(48, 10);  // beyond the far edge: level 0 again, reached only through level 2
  // The player is still on column 10, 30 columns away, so the walk stops on column 29, the last
  // cell before the area.
  ClickCell(40, 10);
  EXPECT_EQ(Target(), Point(29, 10));
  // A level-2 cell within 15 steps is walked into.
  PlaceAt(25, 10);
  // From column 25 the goal is 10 steps away, so the same kind of cell is now accepted.
  ClickCell(35, 10);
  EXPECT_EQ(Target(), Point(35, 10));
}

TEST_F(WalkTest, MoveLockStopsAWalkOnceAndTheServerLockHolds) {
  ClickCell(20, 10);
  ASSERT_EQ(Player->Idle, 0);
  // With 0 the running walk is ended: the target returns to the player's position and a report
  // with sub-code 2 follows the sub-code 1 of the start.
  Player->SetMoveLock(0);
  EXPECT_EQ(Player->Idle, 1);
  EXPECT_EQ(Target(), Point(10, 10));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].Sub, 2);
  // The player already stands still, so this sends no second stop and the count stays at 2.
  Player->SetMoveLock(1);
  EXPECT_EQ(Player->MoveLock, 1);
  ClickCell(20, 10);  // locked: no walk
  EXPECT_EQ(sent.size(), 2u);
  // A 0 does not lift a lock that is already 1.
  Player->SetMoveLock(0);
  EXPECT_EQ(Player->MoveLock, 1);
}

TEST_F(WalkTest, OldDataWarnsOnceAndTheWalkGoesOn) {
  std::vector<std::string> boxes;
  character_seams::HudHooks.MessageBox = [&](const std::string& t, uint32_t ms) {
    boxes.push_back(t + " " + std::to_string(ms));
  };
  const uint8_t latest = LatestDataFlag;
  LatestDataFlag = 0;
  // The flag is static and outlives a player, so it is cleared here; otherwise a warning shown by
  // an earlier test would suppress this one.
  TPlayer::WalkWarningShown = false;
  ClickCell(20, 10);
  ClickCell(22, 10);
  LatestDataFlag = latest;
  EXPECT_EQ(boxes, std::vector<std::string>{B5("未安裝最新資料片\r畫面顯示及音樂撥放會異常!") + " 5000"});
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(Target(), Point(22, 10));
}

TEST_F(WalkTest, ARouteKeepsAtMostSeventyPoints) {
  // Points 71 to 75 are dropped and the first 70 stay, the last of them at index 70 because
  // counting starts at 1.
  for (int i = 1; i <= 75; ++i) Player->AddRoutePoint(i, i);
  EXPECT_EQ(Player->RouteLength, 70);
  EXPECT_EQ(Player->RoutePoints[70][0], 70);
}

TEST_F(WalkTest, OtherPlayersPlanAroundWallsAndStandFacingTheirRow) {
  for (int r = 0; r <= 20; ++r) SetCell(15, r, 1);
  TPlayers* p = HumManage->ShowPlayer(9);
  p->MapX = 10 * 20 + 2;
  p->MapY = 10 * 20 + 15;
  p->SetWalkTarget(20 * 20 + 2, 10 * 20 + 15);
  p->StandRow = 12;
  p->PlanPathTo();
  ASSERT_GE(p->RouteLength, 3);
  for (int t = 0; t < 400 && !(p->RouteIndex == p->RouteLength && p->Idle); ++t) {
    ticks += 50;
    p->Tick();
  }
  // One more tick after arrival, before the standing row is checked.
  p->Tick();
  EXPECT_EQ(std::make_pair(p->MapX, p->MapY), Point(20, 10));
  EXPECT_EQ(p->SpriteRow, 12);
}

TEST_F(WalkTest, TheWalkReportLeavesAsNineBytesOnceForOneTarget) {
  TFConnect connect;
  std::vector<std::string> out;
  connect.SendQueue = [&](const std::string& p) { out.push_back(p); };
  const uint8_t gate = SendGate;
  SendGate = 1;
  WireWorld(connect);
  // Set again after WireWorld, so the mouse position still comes from this test.
  figure_services::ReadWorld = [this](figure_services::WorldState& w) {
    w.MouseX = mouseX;
    w.MouseY = mouseY;
  };
  Player->Id = 1000;
  Player->Level = 20;
  ClickCell(20, 10);
  ClickCell(20, 10);
  SendGate = gate;
  ASSERT_EQ(out.size(), 1u);
  const std::string& m = out[0];
  ASSERT_EQ(m.size(), 9u);
  EXPECT_EQ(uint8_t(m[0]), 6);
  EXPECT_EQ(uint8_t(m[1]), 1);
  EXPECT_EQ(uint8_t(m[2]), 6);  // facing right
  // The coordinates travel low byte first: 402 is 0x92 then 0x01. The casts matter because a plain
  // char may be signed and 0x92 would then turn negative.
  EXPECT_EQ(uint8_t(m[3]) | uint8_t(m[4]) << 8, 20 * 20 + 2);
  EXPECT_EQ(uint8_t(m[5]) | uint8_t(m[6]) << 8, 10 * 20 + 15);
  // 1000 % 97 is 30, and with level 20 the byte is 50.
  EXPECT_EQ(uint8_t(m[7]), (1000 % 97 + 20) % 256);
  // The wiring fills global hooks while connect is local, so they are reset before the test ends.
  reply_seams::ResetAll();
  MainInputHooks = {};
}

// The server puts the player back on its start while it walks to (20, 14): a click on (20, 14) is
// reported again, by the player and by the connection. Without a placement, or when the server
// places another player, the same target is reported once.
TEST_F(WalkTest, APlacementByTheServerMakesTheNextClickReportTheLastTargetAgain) {
  using testsupport::Bytes;
  constexpr int32_t kOwnId = 1000, kOtherId = 2001;
  const int32_t homeX = Point(10, 10).first, homeY = Point(10, 10).second;
  // The own record (without its family byte) on map 1002 at the start point.
  const std::string record = testsupport::OwnRecord(kOwnId, 1002, 1002, uint16_t(homeX), uint16_t(homeY));
  // The sub-code 13 leads the payload; the family 41 is handed to RevMsg separately.
  const auto teleport = [&](int32_t id) {
    return Bytes().U8(13).U32(uint32_t(id)).U32(uint32_t(homeX)).U32(uint32_t(homeY)).U8(0).b;
  };
  const struct {
    const char* what;
    uint8_t family;  // 0: nothing arrives
    std::string payload;
    size_t reports;
  } cases[] = {
      {"no placement", 0, "", 1},
      {"the own record", 3, record, 2},
      {"7 for the own id", 7, Bytes().U32(kOwnId).U16(1002).U16(homeX).U16(homeY).b, 2},
      {"41/13 for the own id", 41, teleport(kOwnId), 2},
      {"41/13 for another player", 41, teleport(kOtherId), 1},
  };
  const uint8_t gate = SendGate;
  SendGate = 1;
  // Gives the other player a figure, so its placement has someone to move.
  HumManage->ShowPlayer(kOtherId);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new player and a new connection each round drop the remembered last target, which would
    // otherwise hide the first report.
    Player = std::make_unique<TPlayer>();
    Player->Id = kOwnId;
    Player->Level = 20;
    Map->ViewX = Map->ViewY = 0;
    PlaceAt(10, 10);
    TFConnect connect;
    std::vector<std::string> out;
    connect.SendQueue = [&](const std::string& p) { out.push_back(p); };
    // Looks up Player when called, so it follows the player made for this round.
    connect.Game.LocalPlayerId = [] { return Player->Id; };
    WireWorld(connect);
    WireLooks(connect);
    figure_services::ReadWorld = [this](figure_services::WorldState& w) {
      w.MouseX = mouseX;
      w.MouseY = mouseY;
    };
    ClickCell(20, 14);
    if (c.family != 0) connect.RevMsg(c.family, c.payload);
    // No tick has run, so the player stands at its start in every case; the cases differ only in
    // whether the last target is forgotten.
    EXPECT_EQ(std::make_pair(Player->MapX, Player->MapY), Point(10, 10));
    ClickCell(20, 14);
    size_t reports = 0;
    for (const std::string& m : out) {
      // Skips other packets the handlers may queue: a walk report has nine bytes and begins with
      // 6.
      if (m.size() != 9 || m[0] != 6) continue;
      ++reports;
      EXPECT_EQ(uint8_t(m[1]), 1);
      EXPECT_EQ(uint8_t(m[3]) | uint8_t(m[4]) << 8, Point(20, 14).first);
      EXPECT_EQ(uint8_t(m[5]) | uint8_t(m[6]) << 8, Point(20, 14).second);
    }
    EXPECT_EQ(reports, c.reports);
  }
  SendGate = gate;
  reply_seams::ResetAll();
  character_seams::RecordHooks = {};
  character_seams::WorldPlayerHooks = {};
  event_seams::ResetAll();
  MainInputHooks = {};
}
