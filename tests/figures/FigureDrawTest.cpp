/*
 * Writes small sprite files, draws figures from them and reads back pixels, hover flags and the
 * figure's own fields. Frames are small and their palettes known, so edges and colours can be
 * worked out by hand: an unscaled frame without offsets starts at ScreenX minus half its width,
 * rounded down, and its bottom row is at ScreenY - 1. Drawing also tests the mouse point in the
 * shared world state. Mouse, fight and map settings therefore stay in force for later draws until
 * a test changes them.
 */
#include "figures/FigureFixture.h"

namespace figures_test {
namespace {

constexpr uint16_t P(int r, int g, int b) {
  // Keeps the top 5, 6 and 5 bits and loses the rest, so a grey of 100 becomes 12, 25, 12.
  return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

class FigureDrawTest : public FigureTest {
 protected:
  // The figure stands at (100, 150) unless a test moves it.
  TSpriteFigure Figure() {
    TSpriteFigure f;
    f.ScreenX = 100;
    f.ScreenY = 150;
    f.PickIndex = 5;
    return f;
  }
  bool Draw(Trole_show& set, TSpriteFigure& f, int32_t id = 1000, int action = 0, int layer = 0) {
    // Both counters start at 0 in each call, so no animation progress passes from one draw to the
    // next. The result tells whether the mouse picked the figure.
    uint8_t count = 0, frame = 0;
    return set.DrawFigure(id, action, count, frame, f, 255, 1, 255, 0, layer);
  }
  // A frame of the given rows of indices, standing on its anchor.
  static fa::Frame Rows(std::vector<std::vector<uint8_t>> rows) {
    // SolidFrame supplies the size and the anchor, then the pixels are replaced. There must be at
    // least one row, and all rows must share the first one's length, which sets the width.
    fa::Frame f = fa::SolidFrame(int32_t(rows[0].size()), int32_t(rows.size()), 0);
    f.Indices.clear();
    for (const auto& r : rows) f.Indices.insert(f.Indices.end(), r.begin(), r.end());
    return f;
  }
  void Aim(int x, int y) {
    world.MouseX = x;
    world.MouseY = y;
  }
};

TEST_F(FigureDrawTest, PaletteKeepsBlackAndMakesGreenBlueAndIndexZeroTransparent) {
  fa::Figure f = OneAction(1000, {Rows({{0, 5, 6, 7, 8}})});
  // Pure black comes out as 0x0020, with just the lowest green bit set, while pure green and pure
  // blue leave the background showing.
  fa::SetColour(f.Colours, 5, 0, 0, 0);
  fa::SetColour(f.Colours, 6, 0, 255, 0);
  fa::SetColour(f.Colours, 7, 0, 0, 255);
  fa::SetColour(f.Colours, 8, 200, 100, 50);
  Write("002", {f});
  auto set = Set("002", 21);
  TSpriteFigure fig = Figure();
  Draw(*set, fig);
  // The 5-wide frame starts at 100 - 5 / 2 and its one row sits on the anchor.
  const uint16_t expected[] = {kBackground, 0x0020, kBackground, kBackground, P(200, 100, 50)};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(At(98 + i, 149), expected[i]) << i;
}

TEST_F(FigureDrawTest, DyeDigitsShiftTheirRangesAndHiddenBodiesShowOnlyTheOutlineColours) {
  fa::Figure base = OneAction(1000, {Rows({{5, 16, 32, 70, 71, 255}})});
  fa::SetColour(base.Colours, 5, 0, 0, 0);
  fa::SetColour(base.Colours, 16, 200, 60, 100);
  fa::SetColour(base.Colours, 32, 2, 255, 3);
  fa::SetColour(base.Colours, 70, 100, 100, 100);
  fa::SetColour(base.Colours, 71, 100, 100, 100);
  fa::SetColour(base.Colours, 255, 80, 80, 80);
  fa::Figure kept = base;
  kept.Id = 1171;
  constexpr uint16_t B = kBackground;
  struct Case {
    const char* set;
    int32_t id;
    bool hideBody;
    uint16_t expected[6];
  };
  // Digit 4 leaves a channel alone, 9 raises it and 0 lowers it, and dyed results are held to
  // 5..250: (200, 60, 100) with 9, 0, 4 becomes (250, 5, 100). Entry 70 is the last of its range
  // and falls to 5, while 71 is untouched. Figure 1171 is not dyed at all, so its 2, 255 and 3 are
  // not even clamped.
  const Case cases[] = {
      // Digits 9, 0, 4 on the first range; 4 elsewhere only clamps; 0 on the 64..70 range.
      {"002", 1000, false, {0x0020, P(250, 5, 100), P(5, 250, 5), P(5, 5, 5), P(100, 100, 100), B}},
      {"002", 1171, false, {0x0020, P(200, 60, 100), P(2, 255, 3), P(100, 100, 100), P(100, 100, 100), B}},
      {"002", 1000, true, {0x0020, B, B, B, B, 0xFFE1}},
      {"001w", 1000, true, {0x0020, B, B, B, B, B}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.set) + " " + std::to_string(c.id) + (c.hideBody ? " hidden" : ""));
    Write(c.set, {base, kept});
    auto set = Set(c.set, 21);
    TSpriteFigure fig = Figure();
    fig.DyeDigits[0] = 9;
    fig.DyeDigits[1] = 0;
    fig.DyeDigits[2] = 4;
    // Each range takes three digits in a row, for red, green and blue.
    fig.DyeDigits[9] = fig.DyeDigits[10] = fig.DyeDigits[11] = 0;
    // With the body hidden, the black entry 5 remains in both sets. Entry 255 turns yellow for 002
    // but stays blank for 001w.
    fig.HideBodyColours = c.hideBody;
    Clear();
    Draw(*set, fig, c.id);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(At(97 + i, 149), c.expected[i]) << i;
  }
}

// One set keeps dyed palettes between frames: a change of dye or of hidden body colours (which also
// marks entry 255) draws what a fresh set draws, and so does going back to an earlier dye.
TEST_F(FigureDrawTest, AKeptPaletteFollowsTheDyeAndHiddenColours) {
  fa::Figure f = OneAction(1000, {Rows({{16, 17, 32, 255}})});
  fa::SetColour(f.Colours, 16, 200, 60, 100);
  fa::SetColour(f.Colours, 17, 10, 20, 30);
  fa::SetColour(f.Colours, 32, 90, 90, 90);
  fa::SetColour(f.Colours, 255, 80, 80, 80);
  Write("002", {f});
  struct State {
    uint8_t digit0, digit3;
    bool hidden;
  };
  const State states[] = {{4, 4, false}, {9, 4, false}, {9, 0, false}, {9, 0, true}};
  // This one set lives through both passes, while a new set for each state supplies the expected
  // pixels. The second pass returns to dyes the kept set has already drawn.
  auto kept = Set("002", 21);
  const auto draw = [&](Trole_show& set, const State& s) {
    TSpriteFigure fig = Figure();
    fig.DyeDigits[0] = s.digit0;
    fig.DyeDigits[3] = s.digit3;
    fig.HideBodyColours = s.hidden;
    Clear();
    Draw(set, fig);
    return std::vector<uint16_t>{At(98, 149), At(99, 149), At(100, 149), At(101, 149)};
  };
  // Empty at first, so the first comparison passes. The comparison matters because a stale palette
  // would go unnoticed if two neighbouring states looked alike.
  std::vector<uint16_t> previous;
  for (int pass = 0; pass < 2; ++pass)
    for (const State& s : states) {
      SCOPED_TRACE(::testing::Message() << "pass " << pass << " dye " << int(s.digit0) << "/" << int(s.digit3)
                                        << (s.hidden ? " hidden" : ""));
      auto fresh = Set("002", 21);
      const std::vector<uint16_t> expected = draw(*fresh, s);
      fresh.reset();
      const std::vector<uint16_t> got = draw(*kept, s);
      EXPECT_EQ(got, expected);
      EXPECT_NE(got, previous);  // every state differs from the one before on these pixels
      previous = got;
    }
}

TEST_F(FigureDrawTest, ScalesComeFromTheMapTheFightAndTheHold) {
  Write("002", {OneAction(1000, {fa::SolidFrame(100, 100, 9)})});
  auto set = Set("002", 21);
  struct Case {
    const char* what;
    uint8_t mapKind, figureMapKind, kind, scaleA, scaleB, hold;
    bool inFight;
    uint8_t status;
    int width, height;
  };
  // Sizes work in tenths of the 100-pixel frame. Kind 22 adds to the map's scale, 5 + 4 = 9 giving
  // 90, but the fighter statuses multiply: 1.4 turns 10 and 5 into 140 and 70, and 0.6 gives 60.
  // In a fight ScaleA sets the width and ScaleB the height, and map kind 0 no longer halves. The
  // hold uses ScaleA for both, so 8 and 10 give 80 by 80, and kind 22 adds nothing.
  const Case cases[] = {
      {"full size", 1, 0, 0, 10, 10, 0, false, 0, 100, 100},
      {"map kind 0 halves", 0, 0, 0, 10, 10, 0, false, 0, 50, 50},
      {"the figure keeps full size", 0, 255, 0, 10, 10, 0, false, 0, 100, 100},
      {"kind 22 adds 4", 0, 0, 22, 10, 10, 0, false, 0, 90, 90},
      {"the fight's scale bytes", 0, 0, 0, 10, 5, 0, true, 0, 100, 50},
      {"shrunk fighter", 1, 0, 0, 10, 10, 0, true, 136, 60, 60},
      {"grown fighter", 1, 0, 0, 10, 5, 0, true, 63, 140, 70},
      {"the hold takes the scale bytes", 0, 0, 22, 8, 10, 3, false, 0, 80, 80},
      {"a zero scale draws nothing", 1, 0, 0, 0, 10, 0, true, 0, 0, 0},
  };
  // Reports one chosen status, which lets a case select the shrunk (136) or the grown (63) fighter
  // without a real fight.
  struct Fighter : TSpriteFigure {
    uint8_t status = 0;
    bool HasStatus(uint8_t s) const override { return s == status; }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.LocalMapKind = c.mapKind;
    world.InFight = c.inFight;
    world.HoldState = c.hold;
    Fighter fig;
    fig.ScreenX = 100;
    fig.ScreenY = 180;
    fig.MapKind = c.figureMapKind;
    fig.Kind = c.kind;
    fig.ScaleA = c.scaleA;
    fig.ScaleB = c.scaleB;
    fig.status = c.status;
    Clear();
    Draw(*set, fig);
    const Box box = Drawn();
    EXPECT_EQ(box.Width(), c.width);
    EXPECT_EQ(box.Height(), c.height);
    if (c.width != 0) {
      EXPECT_EQ(box.Bottom, 179);  // standing on the anchor
    }
  }
}

TEST_F(FigureDrawTest, PickingReadsOneByteOfThePaddedRows) {
  // 10 wide: rows of 12 bytes. Only row 1, column 0 is opaque; an unpadded reading would find
  // row 0's padding there instead.
  fa::Frame frame = fa::SolidFrame(10, 3, 0);
  // Index 10 is row 1, column 0, because the fixture's list holds 10 bytes a row; the padding
  // exists only in the written file.
  frame.Indices[10] = 9;
  frame.OffsetX = 4;
  Write("002", {OneAction(1000, {frame})});
  auto set = Set("002", 21);
  TSpriteFigure fig = Figure();
  fig.ScreenY = 100;
  fig.Kind = 22;  // 1.4 times: the frame's left edge falls at 98.6, its top at 95.8
  world.LocalMapKind = 1;
  // (99 - 98.6) / 1.4 gives column 0, and (98 - 95.8) / 1.4 = 1.57 gives row 1, the opaque pixel.
  // One line higher, 1.2 / 1.4 = 0.86 gives row 0.
  Aim(99, 98);
  EXPECT_TRUE(Draw(*set, fig));
  EXPECT_TRUE(set->Hovered);
  EXPECT_EQ(hoverPicks, std::vector<int32_t>{5});
  Aim(99, 97);  // row 0
  EXPECT_FALSE(Draw(*set, fig));
  Aim(101, 98);  // column 2
  EXPECT_FALSE(Draw(*set, fig));
}

TEST_F(FigureDrawTest, HoverSpreadsWithinTheGroupsOnly) {
  const std::vector<std::string> names = {"001",  "001w", "002", "002h", "002l",
                                          "002m", "002f", "003", "003w", "003l"};
  std::map<std::string, std::unique_ptr<Trole_show>> sets;
  for (const auto& n : names) {
    Write(n, {OneAction(1000, {fa::SolidFrame(10, 10, 9)})});
    sets[n] = Set(n, 21);
  }
  auto groupHovered = [&] {
    std::string out;
    for (const auto& n : names)
      if (sets[n]->GroupHovered) out += n + " ";
    return out;
  };
  TSpriteFigure fig = Figure();
  Aim(100, 145);
  // Set 002 leads 002h, and a hit on the member marks the leader as well. Sets 001 and 001w, and
  // 003 and 003w, pair up in the same way.
  EXPECT_TRUE(Draw(*sets["002h"], fig));
  EXPECT_EQ(groupHovered(), "002 002h ");
  EXPECT_EQ(fig.GroupHoverMark, 1);

  Aim(10, 10);
  Draw(*sets["002l"], fig);  // in no group: nothing spreads
  EXPECT_EQ(groupHovered(), "002 002h ");
  Draw(*sets["002h"], fig);  // missed: copies the leader, still hovered
  EXPECT_FALSE(sets["002h"]->Hovered);
  EXPECT_EQ(groupHovered(), "002 002h ");
  EXPECT_EQ(fig.GroupHoverMark, 1);
  // The leader goes first: its own miss clears its flag, and then the member copies the cleared
  // one. In the other order the member would stay marked until its next draw, as it did just
  // above.
  Draw(*sets["002"], fig);
  Draw(*sets["002h"], fig);
  EXPECT_EQ(groupHovered(), "");
  EXPECT_EQ(fig.GroupHoverMark, 0);

  Aim(100, 145);
  Draw(*sets["001w"], fig);
  Draw(*sets["003w"], fig);
  EXPECT_EQ(groupHovered(), "001 001w 003 003w ");
  Draw(*sets["002m"], fig);  // hovered itself, spreading to no other set
  EXPECT_EQ(groupHovered(), "001 001w 002m 003 003w ");
}

TEST_F(FigureDrawTest, AZeroIndexUnderTheMouseKeepsBothFlags) {
  fa::Frame frame = fa::SolidFrame(10, 10, 9);
  // Makes the right half transparent. The frame starts at 95, so x 97 is column 2, opaque, and x
  // 102 is column 7.
  for (int y = 0; y < 10; ++y)
    for (int x = 5; x < 10; ++x) frame.Indices[size_t(y) * 10 + size_t(x)] = 0;
  Write("002", {OneAction(1000, {frame})});
  auto set = Set("002", 21);
  TSpriteFigure fig = Figure();
  Aim(97, 145);
  EXPECT_TRUE(Draw(*set, fig));
  Aim(102, 145);  // inside the frame, on a transparent pixel
  // The draw reports no hit, yet neither flag is cleared, unlike a miss outside the frame.
  EXPECT_FALSE(Draw(*set, fig));
  EXPECT_TRUE(set->Hovered);
  EXPECT_TRUE(set->GroupHovered);
  // The mouse goes back to the opaque point that was picked before, so only the covering window
  // can account for the cleared flags.
  world.MouseOverElement = true;  // a window covers the figure
  Aim(97, 145);
  EXPECT_FALSE(Draw(*set, fig));
  EXPECT_FALSE(set->Hovered);
  EXPECT_FALSE(set->GroupHovered);
}

TEST_F(FigureDrawTest, PointTargetsAreNotDrawnAndPickNearTheirPoint) {
  Write("002", {OneAction(1000, {fa::SolidFrame(40, 40, 9)})});
  auto set = Set("002", 21);
  TSpriteFigure fig = Figure();
  fig.ClassByte = 23;
  struct Case {
    int x, y;
    bool picked;
  };
  // Near the point, both distances from (100, 150) must be below 10: 9 and 9 count, 10 does not.
  // The frame covers x 80 to 119 and y 110 to 149, so (91, 159) is picked through the point alone
  // and (85, 120) through the frame alone.
  const Case cases[] = {{109, 141, true},
                        {91, 159, true},
                        {110, 150, false},
                        {100, 160, false},
                        {85, 120, true} /* on the frame */,
                        {10, 10, false}};
  for (const Case& c : cases) {
    Aim(c.x, c.y);
    EXPECT_EQ(Draw(*set, fig), c.picked) << c.x << "," << c.y;
  }
  // The picture is not cleared between cases, so this one check covers all six draws.
  EXPECT_EQ(Drawn().Width(), 0);
}

TEST_F(FigureDrawTest, HoveredFiguresGlowUnlessTheyMustNot) {
  fa::Frame frame = fa::SolidFrame(10, 10, 100);
  frame.Indices[0] = 255;
  Write("002", {OneAction(1000, {frame})});
  auto set = Set("002", 21);
  const uint16_t plain = P(100, 100, 100);                     // 12, 25, 12
  // Each channel gains 17/32 of itself, rounded down: 12 + 6 = 18 and 25 + 13 = 38.
  const uint16_t glowing = uint16_t(18 << 11 | 38 << 5 | 18);  // plus 17/32 of itself
  struct Case {
    const char* what;
    int32_t pick;
    uint8_t kind, fighterState;
    bool inFight, onFigure;
    uint16_t body, corner;
  };
  // The mouse is on the body in all cases but the second, so pick indexes -2 and -3 and the kind 6
  // fighter in state 3 stay plain for their own reasons. The corner pixel follows the fight
  // setting and not the glow: it is yellow even for the quiet fighter.
  const Case cases[] = {
      {"hovered", 5, 0, 0, false, true, glowing, kBackground},
      {"not hovered", 5, 0, 0, false, false, plain, kBackground},
      {"never glows (-2)", -2, 0, 0, false, true, plain, kBackground},
      {"never glows (-3)", -3, 0, 0, false, true, plain, kBackground},
      {"quiet fighter", 5, 6, 3, true, true, plain, 0xFFE1},
      {"fighter", 5, 6, 0, true, true, glowing, 0xFFE1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.InFight = c.inFight;
    TSpriteFigure fig = Figure();
    fig.PickIndex = c.pick;
    fig.Kind = c.kind;
    fig.FighterState = c.fighterState;
    Aim(c.onFigure ? 100 : 10, c.onFigure ? 145 : 10);
    Clear();
    Draw(*set, fig);
    EXPECT_EQ(At(100, 145), c.body);
    EXPECT_EQ(At(95, 140), c.corner);  // index 255: the yellow outline in a fight
  }
}

TEST_F(FigureDrawTest, TheReflectingSceneDrawsAMirroredHalfBlendedCopy) {
  Write("002", {OneAction(1000, {Rows({{100, 100}, {200, 200}})})});
  auto set = Set("002", 21);
  world.LocalScene = 59841;
  TSpriteFigure fig = Figure();
  Draw(*set, fig);
  EXPECT_EQ(At(99, 148), P(100, 100, 100));
  EXPECT_EQ(At(99, 149), P(200, 200, 200));
  EXPECT_EQ(fig.BodyHeight, 2);
  // The reflection lies below the anchor with its rows reversed; a blend keeps brighter brighter.
  const uint16_t first = At(99, 182), second = At(99, 183);
  EXPECT_NE(first, kBackground);
  EXPECT_NE(second, kBackground);
  EXPECT_GT(first >> 11, second >> 11);
  // The figure must come back with its own position, pick index and mirror flag; a lasting change
  // would shift or flip it on the next draw.
  EXPECT_EQ(fig.ScreenY, 150);
  EXPECT_EQ(fig.PickIndex, 5);
  EXPECT_FALSE(fig.Mirror);
  // In a fight the same scene draws no reflection.
  world.InFight = true;
  Clear();
  Draw(*set, fig);
  EXPECT_EQ(At(99, 182), kBackground);
}

// Every action a is a + 1 pixels wide and 3 high.
fa::Figure WidthPerAction(int32_t id, int actions) {
  // OneAction supplies the id and the palette, then its action list is replaced. A drawn width of
  // w shows that action w - 1 was used.
  fa::Figure f = OneAction(id, {});
  f.Actions.clear();
  for (int a = 0; a < actions; ++a) f.Actions.push_back({fa::SolidFrame(a + 1, 3, 100)});
  return f;
}

TEST_F(FigureDrawTest, SomeFiguresOfTheFirstSetHaveTheirOwnActionsAndPlaces) {
  Write("001", {WidthPerAction(1756, 30), WidthPerAction(2478, 30), WidthPerAction(1000, 30)});
  auto set = Set("001", 1);
  struct Case {
    int32_t id;
    uint8_t code;
    bool inFight;
    int width, dx, dy;
  };
  // The call asks for action 5, so a width of 6 means the request was followed. Figure 1756 uses
  // action 27 for code 26 and 17 for code 3, and 2478 uses 17 for code 4. In a fight 2478 is also
  // moved by (-40, 80).
  const Case cases[] = {
      {1756, 26, false, 28, 123, 367}, {1756, 3, false, 18, 123, 367}, {2478, 0, false, 6, 0, 0},
      {2478, 0, true, 6, -40, 80},     {2478, 4, false, 18, 0, 0},     {1000, 26, false, 6, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " code " + std::to_string(c.code));
    world.InFight = c.inFight;
    TSpriteFigure fig = Figure();
    // The figure is set back by the expected offset, so the picture must land at (50, 100) in
    // every case.
    fig.ScreenX = 50 - c.dx;
    fig.ScreenY = 100 - c.dy;
    fig.ActionCode = c.code;
    Clear();
    Draw(*set, fig, c.id, 5);
    const Box box = Drawn();
    EXPECT_EQ(box.Width(), c.width);
    EXPECT_EQ(box.Left, 50 - c.width / 2);
    EXPECT_EQ(box.Bottom, 99);
    EXPECT_EQ(fig.ScreenX, 50 - c.dx);  // the fixed offsets are undone
    EXPECT_EQ(fig.ScreenY, 100 - c.dy);
  }
}

TEST_F(FigureDrawTest, Figure1756NeverGlows) {
  Write("001", {WidthPerAction(1756, 30)});
  auto set = Set("001", 1);
  // Pick index 5 glows for other figures, so the plain colour comes from the id 1756. The mouse
  // still picks the figure.
  TSpriteFigure fig = Figure();
  fig.ScreenX = 50 - 123;
  fig.ScreenY = 100 - 367;
  fig.ActionCode = 26;
  Aim(50, 98);
  EXPECT_TRUE(Draw(*set, fig, 1756));
  EXPECT_EQ(At(50, 98), P(100, 100, 100));
}

TEST_F(FigureDrawTest, PosesRidersAndExtraOffsetsMoveTheFigure) {
  Write("002", {WidthPerAction(1000, 6)});
  auto set = Set("002", 21);
  struct Case {
    const char* what;
    void (*setUp)(TSpriteFigure&, figure_services::WorldState&);
    int width, bottom, left;
  };
  // Action 5 is 6 wide and starts at 97. Pose 14 selects action 1, which is 2 wide. A mount lifts
  // the rider by 30, or by 15 on the small map, where MapKind 255 keeps the figure itself at full
  // size. The extra offset moves the figure right by 7 and up by 9.
  const Case cases[] = {
      {"standing", [](TSpriteFigure&, figure_services::WorldState&) {}, 6, 149, 97},
      {"posing uses pose - 13, 40 higher",
       [](TSpriteFigure& f, figure_services::WorldState&) {
         f.ActionCode = 59;
         f.Kind = 1;
         f.Pose = 14;
       },
       2, 109, 99},
      {"riding",
       [](TSpriteFigure& f, figure_services::WorldState&) {
         f.Riding = 1;
         f.HasMount = true;
         f.MountHeight = 30;
       },
       6, 119, 97},
      {"riding on a small map",
       [](TSpriteFigure& f, figure_services::WorldState& w) {
         f.Riding = 1;
         f.HasMount = true;
         f.MountHeight = 30;
         f.MapKind = 255;
         w.LocalMapKind = 0;
       },
       6, 134, 97},
      {"dismounted",
       [](TSpriteFigure& f, figure_services::WorldState&) {
         f.Riding = 1;
         f.Dismounted = 1;
         f.HasMount = true;
         f.MountHeight = 30;
       },
       6, 149, 97},
      {"extra offset",
       [](TSpriteFigure& f, figure_services::WorldState&) {
         f.ExtraOffsetFlags[0] = f.ExtraOffsetFlags[1] = 1;
         f.ExtraOffsetX = 7;
         f.ExtraOffsetY = 9;
       },
       6, 140, 104},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from the default world; the small map would otherwise carry over to the
    // cases after it.
    world = {};
    TSpriteFigure fig = Figure();
    c.setUp(fig, world);
    Clear();
    Draw(*set, fig, 1000, 5);
    const Box box = Drawn();
    EXPECT_EQ(box.Width(), c.width);
    EXPECT_EQ(box.Bottom, c.bottom);
    EXPECT_EQ(box.Left, c.left);
  }
}

TEST_F(FigureDrawTest, HiddenAppearancesAndUnknownActionsDrawNothing) {
  Write("002", {OneAction(1000, {fa::SolidFrame(4, 4, 9)})});
  auto set = Set("002", 21);
  struct Case {
    uint8_t state, counter;
    bool forced;
    int action;
    bool drawn;
  };
  // State 4 is drawn from counter 20 and state 5 from 3, while state 6 is still hidden at 99. The
  // forced flag shows a figure even at counter 0. The last case asks for action 1 of a figure that
  // has only action 0.
  const Case cases[] = {{0, 0, false, 0, true},   {4, 19, false, 0, false}, {4, 20, false, 0, true},
                        {4, 0, true, 0, true},    {5, 2, false, 0, false},  {5, 3, false, 0, true},
                        {6, 99, false, 0, false}, {7, 0, true, 0, true},    {0, 0, false, 1, false}};
  for (const Case& c : cases) {
    TSpriteFigure fig = Figure();
    fig.AppearanceState = c.state;
    fig.AppearanceCounter = c.counter;
    fig.AppearanceForced = c.forced;
    Clear();
    Draw(*set, fig, 1000, c.action);
    EXPECT_EQ(Drawn().Width() != 0, c.drawn) << int(c.state) << " " << int(c.counter) << " " << c.action;
  }
}

TEST_F(FigureDrawTest, TheTallestFrameBecomesTheBodyHeight) {
  Write("002", {OneAction(1000, {fa::SolidFrame(4, 30, 9)})});
  Write("001w", {OneAction(1000, {fa::SolidFrame(4, 30, 9)})});
  auto body = Set("002", 21);
  auto weapon = Set("001w", 3);
  struct Case {
    const char* what;
    Trole_show* set;
    int layer;
    bool inFight;
    uint8_t kind, code, fightState;
    uint16_t before, after;
  };
  // The 30-high frame raises a lower height and leaves 40 alone. The kind 3 set and layer 6 do not
  // count. A kind 6 figure outside a fight takes the height only when it has none, and in a fight
  // it is taken with action code 16 and FightState 255.
  const Case cases[] = {
      {"lower", body.get(), 0, false, 0, 0, 255, 10, 30},
      {"already taller", body.get(), 0, false, 0, 0, 255, 40, 40},
      {"kind 3 set", weapon.get(), 0, false, 0, 0, 255, 10, 10},
      {"layer 6", body.get(), 6, false, 0, 0, 255, 10, 10},
      {"kind 6 outside a fight", body.get(), 0, false, 6, 0, 255, 10, 10},
      {"kind 6 without height", body.get(), 0, false, 6, 0, 255, 0, 30},
      {"fight, standing", body.get(), 0, true, 0, 16, 255, 10, 30},
      {"fight, other action", body.get(), 0, true, 0, 17, 255, 10, 10},
      {"fight, fight state", body.get(), 0, true, 0, 16, 1, 10, 10},
  };
  for (const Case& c : cases) {
    TSpriteFigure fig = Figure();
    fig.Kind = c.kind;
    fig.ActionCode = c.code;
    fig.FightState = c.fightState;
    fig.BodyHeight = c.before;
    world.InFight = c.inFight;
    Draw(*c.set, fig, 1000, 0, c.layer);
    EXPECT_EQ(fig.BodyHeight, c.after) << c.what;
  }
}

TEST_F(FigureDrawTest, TheHoveredFigureIsReportedToItsManager) {
  Write("002", {OneAction(1000, {fa::SolidFrame(10, 10, 9)})});
  auto set = Set("002", 21);
  TSpriteFigure fig = Figure();
  fig.PickIndex = 1802;
  Aim(100, 145);
  Draw(*set, fig);
  world.InFight = true;
  fig.PickIndex = 3;
  Draw(*set, fig);
  Aim(10, 10);
  Draw(*set, fig);
  // A hit outside a fight goes to one list and a hit in a fight to the other; the missed draw adds
  // to neither.
  EXPECT_EQ(hoverPicks, std::vector<int32_t>{1802});
  EXPECT_EQ(hoverFighters, std::vector<int32_t>{3});
}

}  // namespace
}  // namespace figures_test
