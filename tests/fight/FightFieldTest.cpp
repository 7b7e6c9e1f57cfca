/*
 * Checks the fight field itself: where the places lie on the screen, who stands on them, which
 * fighters an area skill reaches, and in what order and with what overlays a frame is drawn. Most
 * tests build the field from a start message and then call its methods directly, moving the fake
 * clock by hand. The drawing tests lend the renderer a pixel buffer of their own and read it back.
 * Globals they set up beyond the fixture are released at the end of the same test, after the field
 * that uses them.
 */
#include "FightFixture.h"
#include "fight/FightGeometry.h"
#include "render/Se_CachePicDB.h"
#include "support/JpegFixtures.h"
#include "support/PictureFixtures.h"
#include "widgets/CL_Font.h"

namespace fight_test {
namespace {

class FightFieldTest : public FightTest {
 protected:
  void Start(uint8_t field, const std::vector<Rec>& recs) { Send(StartMessage(field, recs)); }
};

TEST_F(FightFieldTest, PlacesFollowTheScreenWidthAndField111KeepsItsTable) {
  // For field 101 the grid moves by half the extra screen size: from 800 x 600 to 1024 x 768 that
  // is 112 and 84, so (340, 180) becomes (452, 264). Field 111 has coordinates of its own.
  const struct {
    uint16_t width, height;
    uint8_t field;
    int column, row;
    int32_t x, y;
  } cases[] = {
      {800, 600, 101, 0, 0, 340, 180},  {800, 600, 101, 3, 4, 473, 521},
      {1024, 768, 101, 0, 0, 452, 264}, {1024, 768, 101, 2, 0, 452 + 134 + 200, 264 + 70 + 104},
      {800, 600, 111, 3, 4, 590, 539},  {1024, 768, 111, 0, 0, 530, 78},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " field " << int(c.field) << " place " << c.column << ","
                                    << c.row);
    // The old field goes and the screen size is set before the start message, so that each case
    // lays out a new field for its own size.
    FightField.reset();
    ScreenWidth = c.width;
    ScreenHeight = c.height;
    Start(c.field, {});
    ASSERT_TRUE(FightField);
    // The layout is computed again every frame.
    FightField->Draw();
    EXPECT_EQ(FightField->Place(c.column, c.row).X, c.x);
    EXPECT_EQ(FightField->Place(c.column, c.row).Y, c.y);
    // This is -112 on a screen 800 wide and 0 on one 1024 wide.
    EXPECT_EQ(FightField->OriginX, c.width / 2 - 512);
  }
}

TEST_F(FightFieldTest, Field111TakesItsBackgroundFromThePictureFolder) {
  pictures_test::TempFolder folder;
  const auto jpeg = pictures_test::MakeJpeg(128, 64, 3, [](int, int, int) { return 90; });
  folder.Write("pic/FField111.jpg", jpeg);
  Se_CachePicDB = std::make_unique<TSe_CachePicDB>(800, 600, folder.root());
  Start(111, {});
  ASSERT_TRUE(FightField);
  EXPECT_EQ(FightField->BackPicture, Se_CachePicDB->FindJpg("FField111"));
  EXPECT_GE(FightField->BackPicture, 0);
  EXPECT_EQ(FightField->BackRect.Right, 128);
  EXPECT_EQ(FightField->BackRect.Bottom, 64);
  // The fixture's TearDown does not free the picture store, so it is done here, with the field
  // first. The temporary folder is declared above and goes last.
  FightField.reset();
  Se_CachePicDB.reset();
}

// A kind-14 fight draws its stage number like the countdown, centred on the point (half width, 50).
TEST_F(FightFieldTest, TheStageNumberIsCentredOnTheMiddleColumnAtY50) {
  using pictures_test::Rgb;
  pictures_test::TempFolder folder;
  // Font 6, "Num_MYN": eleven 8 x 6 digit cells one under the other, each opaque in columns 1..6.
  std::vector<Rgb> strip;
  for (int y = 0; y < 66; ++y)
    for (int x = 0; x < 8; ++x) strip.push_back(x >= 1 && x <= 6 ? Rgb{248, 0, 0} : Rgb{0, 255, 0});
  folder.Write("menu/skins/default/Num_MYN.bmp", pictures_test::MakeBmp24(8, 66, strip));
  constexpr int kW = 800, kH = 600;
  // Every pixel starts as 0xFFFF, a value the red digits cannot produce, so any other value counts
  // as drawn.
  std::vector<uint16_t> pixels(size_t(kW) * kH, 0xFFFF);
  rSurface16 screen{kW, kH, kW * kH * 2, kW * 2, pixels.data(), kW * kH};
  Se_CachePicDB = std::make_unique<TSe_CachePicDB>(kW, kH, folder.root());
  Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
  Se_CachePicDB->SetTargetDraw(&screen);
  Se_CachePicDB->SetTargetBuffer(pixels.data());
  StripFont = std::make_unique<TCL_Font>([](const std::string&) {});
  ScreenWidth = kW;
  ScreenHeight = kH;
  Start(101, {});
  ASSERT_TRUE(FightField);
  FightField->FightKind = 14;
  FightField->StageNumber = 7;
  FightField->DrawStageNumber();
  // The bounds start inside out, so the first drawn pixel sets all four. If nothing is drawn they
  // stay that way and the checks fail.
  int top = kH, bottom = -1, left = kW, right = -1;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (pixels[size_t(y) * kW + x] != 0xFFFF) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
  // A cell is 6 pixels high, so centring on 50 covers 50 - 3 = 47 up to 52.
  EXPECT_EQ(top, 47);
  EXPECT_EQ(bottom, 52);
  // Across the screen the check is looser: the drawn box has to reach the middle from both sides.
  EXPECT_LE(left, kW / 2);
  EXPECT_GE(right, kW / 2 - 1);
  FightField.reset();
  StripFont.reset();
  Se_CachePicDB.reset();
}

TEST_F(FightFieldTest, FighterAtAnswersMinusOneOutsideAndOnFreePlaces) {
  Start(101, {{1, 6, 3001, 0, 0, 1, 2}});
  // Slot 0 is kept for the player's own fighter, so the first other fighter takes slot 1 even when
  // the player is not on the field.
  EXPECT_EQ(FightField->FighterAt(1, 2), 1);
  // The grid is 4 columns by 5 rows. The first four pairs lie one step outside it; (0, 0) is
  // inside but nobody stands there.
  for (auto [c, r] : {std::pair{4, 0}, {0, 5}, {-1, 0}, {0, -1}, {0, 0}})
    EXPECT_EQ(FightField->FighterAt(c, r), -1);
}

TEST_F(FightFieldTest, TwentyPlacedTakeAnotherOnlyWhenOneFleesOrLeaves) {
  std::vector<Rec> recs;
  // i / 5 and i % 5 run through all 20 places, and the fighters take slots 1 to 20.
  for (int i = 0; i < 20; ++i) recs.push_back({1, 6, 3000 + i, 0, 0, uint8_t(i / 5), uint8_t(i % 5)});
  Start(101, recs);
  ASSERT_EQ(FightField->PlacedCount, 20);
  const TFighterStats stats{100, 10, 100, 10, 5, 0, 0};
  uint8_t state = 1;
  EXPECT_EQ(FightField->PlaceFromNpcTable(4000, 0, 0, 6, 0, false, stats, state), TFightField::kNoSlot);
  // Move type 7 is enough to give slot 5 up, although its fighter has not been removed yet. The
  // newcomer overwrites it in the same slot.
  FightField->Fighter(5).SetMoveType(7);  // fleeing
  const uint8_t slot = FightField->PlaceFromNpcTable(4000, 1, 0, 6, 0, false, stats, state);
  EXPECT_EQ(slot, 5);
  EXPECT_EQ(FightField->Fighter(5).Id, 4000);
}

TEST_F(FightFieldTest, TwoFightersOnOnePlaceLeaveTheOtherAsOccupantWhicheverGoesFirst) {
  for (const int firstGone : {1, 2}) {
    SCOPED_TRACE(firstGone);
    FightField.reset();
    Start(101, {{1, 6, 3001, 0, 0, 1, 2}, {1, 6, 3002, 0, 0, 1, 2}});
    // The later record wins the place. Removing slot 1 must leave slot 2 there, and removing slot
    // 2 must hand the place back to slot 1, which was hidden under it.
    ASSERT_EQ(FightField->FighterAt(1, 2), 2);
    FightField->RemoveFighter(firstGone);
    const int other = firstGone == 1 ? 2 : 1;
    EXPECT_EQ(FightField->FighterAt(1, 2), other);
    EXPECT_EQ(FightField->Place(1, 2).OccupantId, 3000 + other);
    FightField->RemoveFighter(other);
    EXPECT_EQ(FightField->FighterAt(1, 2), -1);
    EXPECT_EQ(FightField->PlacedCount, 0);
  }
}

TEST_F(FightFieldTest, AreaEightSweepsTheTargetsSideColumnByColumn) {
  std::vector<Rec> recs;
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 5; ++r) recs.push_back({1, 6, 3000 + c * 10 + r, 0, 0, uint8_t(c), uint8_t(r)});
  // This fighter stands in column 2, on the other side, and must not be among the ten.
  recs.push_back({1, 6, 3100, 0, 0, 2, 2});
  Start(101, recs);
  const int target = FightField->FighterAt(0, 3);
  const auto t = fight_geometry::TargetsByArea(8, target);
  ASSERT_EQ(t.Count, 10);
  // Column 1 comes before column 0, and each column is read from its middle row outwards: 2, 1, 3,
  // 0, 4. The target's own row, 3, has no influence.
  const int want[10][2] = {{1, 2}, {1, 1}, {1, 3}, {1, 0}, {1, 4}, {0, 2}, {0, 1}, {0, 3}, {0, 0}, {0, 4}};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(t.Slots[i], FightField->FighterAt(want[i][0], want[i][1])) << i;
  // Area 2 takes the target's row on its side, again with column 1 first. Area 3 stays in the
  // target's column and gives three fighters, with the neighbour in row 2 second.
  const auto row = fight_geometry::TargetsByArea(2, target);
  ASSERT_EQ(row.Count, 2);
  EXPECT_EQ(row.Slots[0], FightField->FighterAt(1, 3));
  EXPECT_EQ(fight_geometry::TargetsByArea(4, target).Count, 0);
  const auto column = fight_geometry::TargetsByArea(3, target);
  ASSERT_EQ(column.Count, 3);
  EXPECT_EQ(column.Slots[1], FightField->FighterAt(0, 2));
}

TEST_F(FightFieldTest, SceneryFightersGoFirstAtTheirPointWithoutChangingTheOrderOfTheRest) {
  Start(101, {{1, 6, 3001, 0, 0, 1, 4},
              {1, 6, 35831, 0, 0, 1, 0},
              {1, 6, 3002, 0, 0, 0, 0},
              {1, 6, 35683, 0, 0, 0, 1}});
  FightField->DrawFighters();
  std::vector<int32_t> order;
  for (const TFightHum* f : FightField->DrawList)
    if (f->Present) order.push_back(f->Id);
  // The two scenery ids lead in slot order, 2 before 4. The others follow by their place on the
  // screen, so 3002 in row 0 comes before 3001 in row 4.
  EXPECT_EQ(order, (std::vector<int32_t>{35831, 35683, 3002, 3001}));
  EXPECT_EQ(FightField->Fighter(2).ScreenX, 120);
  EXPECT_EQ(FightField->Fighter(2).ScreenY, 280);
  const TFightHum& a = FightField->Fighter(2);
  const TFightHum& b = FightField->Fighter(4);
  // Exactly one of two scenery fighters may come first. A comparison that answered true both ways
  // would break the ordering a sort relies on.
  EXPECT_NE(TFightField::DrawsBefore(a, b), TFightField::DrawsBefore(b, a));
}

TEST_F(FightFieldTest, MovementLandsOnTheTargetAndPoseUntilSetsThePoseRightAfterTheStamp) {
  Start(101, {{1, 6, 3001, 0, 0, 1, 2}});
  TFightHum& f = FightField->Fighter(1);
  const int32_t x = f.ScreenX, y = f.ScreenY;
  f.StartRun(x + 10, y - 7, false);
  // The step of 14 px is cut to the remaining 10 and 7, so the fighter stops on the target and
  // does not run past it.
  ticks += 20;  // 0.72 px per ms: 14 px, more than both distances
  f.MoveTowardTarget();
  EXPECT_EQ(f.ScreenX, x + 10);
  EXPECT_EQ(f.ScreenY, y - 7);
  f.StartRun(x + 110, y, false);
  // 10 ms at 0.72 px per ms is 7.2, cut to 7 whole pixels.
  ticks += 10;
  f.MoveTowardTarget();
  EXPECT_EQ(f.ScreenX, x + 10 + 7);
  // With this body the next 10 ms move nothing: the position stays at x + 17.
  f.BodyId = 1478;
  ticks += 10;
  f.MoveTowardTarget();
  EXPECT_EQ(f.ScreenX, x + 17);

  f.MoveTick = ticks;
  EXPECT_FALSE(f.PoseUntil(30, 500));
  EXPECT_EQ(f.Action, 30);
  ticks += 500;
  // Once the 500 ms are over, PoseUntil answers true and leaves the action alone. The 16 set here
  // would otherwise turn back into 30.
  f.SetAction(16);
  EXPECT_TRUE(f.PoseUntil(30, 500));
  EXPECT_EQ(f.Action, 16);
}

TEST_F(FightFieldTest, AFadeWhoseTargetIsItsStartBlendsThatAlphaEveryFrame) {
  Start(101, {});
  std::vector<uint16_t> pixels(800 * 600, 0);
  rSurface16 back{};
  back.Width = 800;
  back.Height = 600;
  back.Pitch = 1600;
  back.Pixels = pixels.data();
  // A global pointer to local objects: it has to be cleared before this test returns.
  figure_services::BackBuffer = &back;
  FightField->StartFadeLight(128, 128, 10);
  for (int frame = 0; frame < 3; ++frame) {
    // The buffer is blanked before each frame, so a pixel that is not zero was blended in this
    // frame and not left over from the last.
    std::fill(pixels.begin(), pixels.end(), uint16_t{0});
    FightField->DrawFighters();
    EXPECT_EQ(FightField->FadeLevel, 128);
    EXPECT_NE(pixels[1234], 0) << frame;
  }
  // The level goes 200, 100, 0 and then 50: the second step of 100 runs past the target, and the
  // draw after it settles on the target.
  FightField->StartFadeDark(200, 50, 100);
  FightField->Draw();
  EXPECT_EQ(FightField->FadeLevel, 100);
  FightField->Draw();
  EXPECT_EQ(FightField->FadeLevel, 0);
  FightField->Draw();
  EXPECT_EQ(FightField->FadeLevel, 50);
  figure_services::BackBuffer = nullptr;
}

TEST_F(FightFieldTest, OnlyAFighterWithNoHpLeftCountsAsFallenForItsAura) {
  Start(101, {});
  const struct {
    int32_t hp;
    bool fallen;
  } cases[] = {{0, true}, {1, false}, {100, false}};
  uint8_t row = 0;
  for (const auto& c : cases) {
    const TFighterStats stats{100, 10, c.hp, 10, 5, 0, 0};
    uint8_t state = 1;
    // Each case takes the next row, so the three fighters stand on places of their own.
    const uint8_t slot = FightField->PlaceFromNpcTable(4000, 0, row++, 6, 0, false, stats, state);
    ASSERT_NE(slot, TFightField::kNoSlot);
    const THuman& figure = FightField->Fighter(slot);
    EXPECT_EQ(figure.IsFallenFighter(), c.fallen) << c.hp;
  }
  THuman walker(5);
  walker.HP = 0;
  EXPECT_FALSE(walker.IsFallenFighter()) << "a figure outside the fight";
}

}  // namespace
}  // namespace fight_test
