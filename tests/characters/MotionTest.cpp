/*
 * Checks how figures walk, turn, animate, jump and pose. Tests set the fields of a figure, move
 * the shared clock by hand and make a single call, so elapsed times and the distances that follow
 * from them are exact. Most are tables of inputs and expected results. The pose test for the local
 * player also records what is sent to the server and which message boxes appear.
 */
#include "CharacterFixtures.h"

using characters_test::CharacterTest;

TEST_F(CharacterTest, AStepArrivesWhenTheDistanceCoversTheGap) {
  struct {
    double speed;  // with 100 ms elapsed: d = 1000 x speed / 10
    int32_t x;
    uint8_t idle;
  } cases[] = {{0.12, 10, 1}, {0.09, 9, 0}};
  for (auto c : cases) {
    TMapNpc npc(1801);
    npc.Idle = 0;
    npc.TargetX = 10;
    npc.Speed = c.speed;
    // Starting the step at the current time makes the elapsed time exactly 100 ms. Speed 0.12 then
    // covers 12 px, more than the gap of 10, and the figure stops on the target; 0.09 covers 9 and
    // it keeps walking.
    npc.MoveTick = ticks;
    ticks += 100;
    npc.Tick();
    EXPECT_EQ(npc.MapX, c.x) << c.speed;
    EXPECT_EQ(npc.Idle, c.idle) << c.speed;
    EXPECT_EQ(npc.MapY, 0);
  }
}

TEST_F(CharacterTest, AStepStraightDownMovesOnlyY) {
  TMapNpc npc(1801);
  npc.Idle = 0;
  // Only y differs, the case in which a slope cannot be formed by dividing by the x distance.
  npc.TargetY = 100;
  npc.MoveTick = ticks;
  ticks += 50;  // d = 8
  npc.Tick();
  EXPECT_EQ(npc.StepX, 0);
  EXPECT_EQ(npc.StepY, 8);
}

// Directions run from 0 for up, through 2 for left and 4 for down, to 6 for right, with the
// diagonals between them. A flat slope such as 40, 10 snaps to 6 and a steep one such as 10, 21 to
// 4. With no distance at all the current row comes back whole, 13 here.
TEST_F(CharacterTest, DirectionsFollowTheSlopeAndKeepTheRowWhenStill) {
  THuman h(5);
  h.SpriteRow = 13;
  struct {
    int32_t dx, dy;
    uint8_t dir;
  } cases[] = {{0, -10, 0}, {-10, -10, 1}, {-10, 0, 2}, {-10, 10, 3}, {0, 10, 4}, {10, 10, 5},
               {10, 0, 6},  {10, -10, 7},  {40, 10, 6}, {10, 21, 4},  {0, 0, 13}};
  for (auto c : cases) EXPECT_EQ(h.DirectionTo(0, 0, c.dx, c.dy), c.dir) << c.dx << "," << c.dy;
}

TEST_F(CharacterTest, SetActionCarriesTheDirectionAcrossGroups) {
  THuman h(5);
  h.Action = 0;
  h.SpriteRow = 3;
  struct {
    uint8_t action, row;
  } steps[] = {{8, 11}, {16, 16}, {8, 9}, {8, 9}};
  // Each step starts from the row the last one left. Row 3 becomes 8 + 3 = 11, but group 16 has
  // too few rows for eight directions, so returning from 16 gives 9 and not 11. Repeating an
  // action keeps the row.
  for (auto s : steps) {
    h.SetAction(s.action);
    EXPECT_EQ(h.SpriteRow, s.row) << int(s.action);
  }
  struct {
    uint8_t fromAction, fromRow, action, row;
  } cases[] = {{16, 17, 8, 13}, {8, 13, 46, 48}, {46, 48, 8, 12}, {46, 48, 46, 48},
               {8, 13, 58, 58}, {8, 13, 26, 27}, {26, 27, 50, 55}};
  // These rows set their own start. Row 13 is direction 5 of group 8; it becomes 48 in group 46,
  // and the way back gives 12, direction 4.
  for (auto c : cases) {
    h.Action = c.fromAction;
    h.SpriteRow = c.fromRow;
    h.SetAction(c.action);
    EXPECT_EQ(h.SpriteRow, c.row) << int(c.fromRow) << "->" << int(c.action);
  }
}

TEST_F(CharacterTest, FramesAdvanceOnTheirDelay) {
  struct {
    uint16_t body;
    uint8_t idle;
    uint8_t action;
    uint32_t delay;
  } cases[] = {{1, 1, 8, 230}, {1, 0, 0, 100}, {1, 0, 38, 110}, {756, 0, 0, 200}, {756, 1, 8, 200}};
  for (auto c : cases) {
    THuman h(5);
    h.BodyId = c.body;
    h.Idle = c.idle;
    h.Action = c.action;
    h.FrameCount = 4;
    h.FrameTick = ticks;
    uint8_t frame = 0;
    // One millisecond short of the delay the frame must stay; the next one moves it on.
    ticks += c.delay - 1;
    // 255 stands for no forced frame; a smaller value, as in the next test, replaces the computed
    // one.
    EXPECT_EQ(h.StepFrame(frame, 255), 0) << c.body << " " << c.delay;
    ticks += 1;
    EXPECT_EQ(h.StepFrame(frame, 255), 1) << c.body << " " << c.delay;
  }
}

TEST_F(CharacterTest, ARowOfGroupTwentySixHoldsItsLastFrameOutsideFights) {
  THuman h(5);
  h.SetAction(26);
  h.FrameCount = 3;
  uint8_t frame = 2;
  ticks += 1000;
  // Frame 2 is the last of three, so it holds here, and wraps to 0 once the figure is in a fight.
  EXPECT_EQ(h.StepFrame(frame, 255), 2);
  EXPECT_EQ(h.HoldFrame, 2);
  h.FightState = 1;
  ticks += 1000;
  EXPECT_EQ(h.StepFrame(frame, 255), 0);
  EXPECT_EQ(h.StepFrame(frame, 1), 1);  // a forced frame wins
}

TEST_F(CharacterTest, AJumpLiftsAlongItsArc) {
  THuman h(5);
  h.Jumping = 1;
  h.JumpLength = 200;
  h.TargetX = 200;
  h.ScreenY = 300;
  struct {
    int32_t x, lift;
  } cases[] = {{0, 0}, {100, 83}, {200, 0}};
  for (auto c : cases) {
    h.MapX = c.x;
    h.ScreenY = 300;
    // The first phase lifts ScreenY for drawing and the second puts it back, so the two calls must
    // be paired. Halfway through the jump of 200 px the lift is 83; at both ends it is 0.
    h.DrawPhase(true);
    EXPECT_EQ(h.ScreenY, 300 - c.lift) << c.x;
    h.DrawPhase(false);
    EXPECT_EQ(h.ScreenY, 300);
  }
}

TEST_F(CharacterTest, PosesFixTheRowUntilTheyEnd) {
  TMapNpc npc(1801);
  npc.MapX = 40;
  npc.TargetX = 90;
  npc.Idle = 0;
  npc.StartPose(46);
  EXPECT_EQ(npc.Posing, 1);
  // The target falls back to where the figure stands, which drops the walk to 90.
  EXPECT_EQ(npc.TargetX, 40);
  EXPECT_EQ(npc.StandRow, npc.SpriteRow);
  npc.EndPose();
  EXPECT_EQ(npc.Posing, 0);
  EXPECT_EQ(npc.Action, 0);
}

TEST(MapKind, FollowsTheMapNumber) {
  struct {
    int32_t map;
    uint8_t kind;
  } cases[] = {{12804, 2}, {12801, 3}, {10801, 1}, {12501, 2}, {12601, 2}, {12101, 1}, {12000, 0}};
  // 12804 and 12801 share their hundreds yet differ in kind, so the hundreds alone do not decide
  // it.
  for (auto c : cases) EXPECT_EQ(THuman::ApplyMapKindFor(c.map), c.kind) << c.map;
}

TEST_F(CharacterTest, OnlyEvenCellAttributesReachAWalkingFigure) {
  Map->Columns = 10;
  Map->Rows = 10;
  struct {
    uint8_t cell, kept;
  } cases[] = {{1, 4}, {2, 2}, {6, 6}};
  for (auto c : cases) {
    Map->Cells.fill(c.cell);
    TMapNpc npc(1801);
    // The starting value 4 differs from every cell value used, which shows whether the cell was
    // taken over: 1 is ignored, 2 and 6 replace it.
    npc.CellAttr = 4;
    npc.MapX = npc.MapY = 30;
    npc.TargetX = 150;
    npc.TargetY = 30;
    npc.Idle = 0;
    npc.MoveTick = ticks;
    ticks += 100;
    npc.Tick();
    EXPECT_EQ(npc.CellAttr, c.kept) << int(c.cell);
  }
}

TEST_F(CharacterTest, TheLocalPlayerPosesOnlyWhereItMayAndTellsTheServer) {
  std::vector<std::string> sent;
  character_seams::WorldHooks.SendPose = [&](uint8_t sub, uint8_t row) {
    sent.push_back(std::to_string(sub) + "/" + std::to_string(row));
  };
  character_seams::HudHooks.MessageBox = [&](const std::string& t, uint32_t ms) {
    calls.push_back(t + "/" + std::to_string(ms));
  };
  struct {
    uint8_t cell;
    uint16_t map;
    uint8_t action, gathering;
    bool posed;
  } cases[] = {
      {0, 100, 46, 0, true},   {2, 100, 46, 0, false},   {2, 57401, 46, 0, true},
      {2, 57401, 26, 0, true}, {2, 57401, 16, 0, false}, {0, 100, 46, 1, false},
  };
  // Cell attribute 2 blocks a pose on map 100 but not on 57401, where 46 and 26 are allowed and 16
  // is still refused. Gathering refuses too, and is the one refusal that shows a message.
  for (const auto& c : cases) {
    sent.clear();
    calls.clear();
    Player = std::make_unique<TPlayer>();
    Player->CellAttr = c.cell;
    Player->MapNo = c.map;
    Player->Gathering = c.gathering;
    Player->Idle = 0;  // walking: a pose stops the walk
    Player->SpriteRow = 4;
    EXPECT_EQ(Player->StartPose(c.action), c.posed) << int(c.cell) << "/" << c.map << "/" << int(c.action);
    EXPECT_EQ(Player->Posing, c.posed ? 1 : 0);
    EXPECT_EQ(Player->Idle, c.posed ? 1 : 0);
    const std::vector<std::string> expected =
        c.posed ? std::vector<std::string>{"2/" + std::to_string(Player->SpriteRow)}
                : std::vector<std::string>{};
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(calls.size(), c.gathering ? 1u : 0u);
  }
  // The last row left the player gathering, which would refuse the pose needed here.
  Player->Gathering = 0;
  ASSERT_TRUE(Player->StartPose(46));
  sent.clear();
  Player->EndPose();
  Player->EndPose();  // only once: the pose has ended
  EXPECT_EQ(sent, std::vector<std::string>{"3/0"});
  TMapNpc npc(1801);
  npc.StartPose(46);
  npc.EndPose();
  EXPECT_EQ(sent.size(), 1u);  // other figures send nothing
}
