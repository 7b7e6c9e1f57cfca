/*
 * Steps the main form's screen transitions and its click marker by hand and reads the result from
 * the back buffer's pixels. StartTransition sets the kind and its first step, and each Transition
 * call then works one step on the frame the test has just drawn, until the kind returns to 0 and
 * the completion runs. A completion has to be set after StartTransition, because that call runs
 * and clears the one still pending. StillBuffer holds a frozen frame, and StillShown tells whether
 * it stands in for the live scene. Time comes from a fake clock, and the tile and shake tests
 * install a fixed random source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "characters/Player.h"
#include "map/Map.h"
#include "platform/NullPlatform.h"
#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/RunTime.h"
#include "shell/Form1.h"
#include "support/PictureFixtures.h"
#include "support/ShellFixture.h"

namespace {

// A main form with an 800 x 600 back buffer of its own, no start-up.
class Transitions : public ::testing::Test {
 protected:
  void SetUp() override {
    platform = platform::CreateNullPlatform("/nonexistent/");
    form = std::make_unique<TForm1>(*platform);
    Resize(800, 600);
    // 1572880 bytes are 786440 pixels, enough for 1024 x 768 (786432), the largest size these
    // tests use.
    form->StillBuffer.assign(1572880 / 2, 0);
    Player = std::make_unique<TPlayer>();
  }
  void TearDown() override {
    Player.reset();
    form.reset();
  }
  // The surface keeps a bare pointer into the vector, and assign may move the vector's memory, so
  // the two are always renewed together. At 800 x 600 the surface has 960000 bytes and 1600 bytes
  // per row.
  void Resize(int w, int h) {
    form->BackBufferPixels.assign(size_t(w) * h, 0);
    form->BackBuffer = rSurface16{w, h, w * h * 2, w * 2, form->BackBufferPixels.data(), w * h};
  }
  uint16_t& At(int x, int y) { return form->BackBufferPixels[size_t(y) * form->BackBuffer.Width + x]; }
  // A different value at every pixel, as a drawn scene.
  void DrawScene() {
    // Neighbouring pixels differ by 7, and the 16-bit value comes round again only after 65536
    // pixels, about 82 rows at a width of 800, so a slightly shifted picture does not match.
    for (size_t i = 0; i < form->BackBufferPixels.size(); ++i)
      form->BackBufferPixels[i] = uint16_t(i * 7 + 1);
  }
  // Zero stands for "not drawn" in the pixel checks.
  void Clear() { std::fill(form->BackBufferPixels.begin(), form->BackBufferPixels.end(), 0); }
  // Rows holding any drawn pixel.
  std::vector<int> DrawnRows() {
    std::vector<int> rows;
    for (int y = 0; y < form->BackBuffer.Height; ++y)
      for (int x = 0; x < form->BackBuffer.Width; ++x)
        if (At(x, y) != 0) {
          rows.push_back(y);
          break;
        }
    return rows;
  }
  bool AnyDrawn() { return !DrawnRows().empty(); }
  // Runs ticks as the main tick does: the live scene while no still is shown, then one step, then
  // the present's clear. Returns how many steps ran until the transition ended.
  int RunToEnd(int limit = 40) {
    // The limit is twice the longest run of 20 steps, so a transition that never ends gives a
    // wrong count and not an endless loop.
    int steps = 0;
    while (form->TransitionKind != 0 && steps < limit) {
      if (!form->StillShown) DrawScene();
      form->Transition();
      ++steps;
      // The picture of the last step is left in the buffer.
      if (form->TransitionKind != 0) Clear();
    }
    return steps;
  }
  // Gets the expected colour from the blend routine itself, on a surface of one pixel with a
  // two-byte row. The tests therefore pin the darkness level and not the blend's arithmetic.
  static uint16_t Darkened(uint16_t pixel, int level) {
    uint16_t p = pixel;
    BlendColorRect16(1, 1, &p, 2, 0, 0, 1, 1, MakeARGB(uint32_t(level), 0, 0, 0), false);
    return p;
  }

  std::unique_ptr<platform::Platform> platform;
  // Built on *platform and declared after it, so it is also destroyed before it.
  std::unique_ptr<TForm1> form;
};

TEST_F(Transitions, EveryKindRunsItsStepsAndEndsWithOneCompletion) {
  struct Case {
    int kind;
    int firstStep;
    int steps;
    bool stillAfter;
  };
  // Odd kinds count up from 1, even kinds count down from 15 or 20, and every kind ends at step 0.
  // Only kind 1 leaves the still on the screen.
  const Case cases[] = {{1, 1, 15, true},   {2, 15, 15, false},  {3, 1, 20, false},  {4, 20, 20, false},
                        {5, 1, 20, false},  {6, 20, 20, false},  {7, 1, 20, false},  {8, 20, 20, false},
                        {9, 1, 20, false},  {10, 20, 20, false}, {11, 1, 20, false}, {12, 20, 20, false},
                        {13, 1, 20, false}, {14, 20, 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    int done = 0;
    form->StartTransition(c.kind);
    form->OnTransitionDone = [&] { ++done; };
    EXPECT_EQ(form->TransitionStep, c.firstStep);
    EXPECT_EQ(RunToEnd(), c.steps);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(form->OnTransitionDone);
    EXPECT_EQ(form->TransitionStep, 0);
    EXPECT_EQ(form->StillShown, c.stillAfter);
    EXPECT_FALSE(form->GridAllocated());
    // Kind 1 leaves this set, and RunToEnd draws no scene while it is true.
    form->StillShown = false;
  }
}

TEST_F(Transitions, SnapshotAndTileKindsFreezeTheFrameOnTheirFirstStep) {
  for (int kind = 3; kind <= 14; ++kind) {
    SCOPED_TRACE(kind);
    form->StartTransition(kind);
    DrawScene();
    const std::vector<uint16_t> scene = form->BackBufferPixels;
    form->Transition();
    EXPECT_TRUE(form->StillShown);
    // Kinds 7 to 14 cut the frame into tiles, while 3 to 6 keep it whole in StillBuffer, packed
    // from the first pixel at the screen's own width.
    EXPECT_EQ(form->GridAllocated(), kind >= 7);
    if (kind <= 6) {
      EXPECT_TRUE(std::equal(scene.begin(), scene.end(), form->StillBuffer.begin()));
    }
    form->StartTransition(2);  // replaced: its tiles go
    EXPECT_FALSE(form->GridAllocated());
    form->TransitionKind = 0;
  }
}

TEST_F(Transitions, DarkeningLevelsAndTheUndarkenedMap) {
  // Kind 2 over a shown still brings the live scene back at once, 180 on its first tick, 12 on its last.
  form->StillShown = true;
  form->StartTransition(2);
  EXPECT_FALSE(form->StillShown);
  std::vector<uint16_t> seen;
  while (form->TransitionKind != 0) {
    // Each tick starts from a fresh white frame, so the levels do not add up from one step to the
    // next.
    std::fill(form->BackBufferPixels.begin(), form->BackBufferPixels.end(), 0xFFFF);
    form->Transition();
    seen.push_back(At(400, 300));
  }
  ASSERT_EQ(seen.size(), 15u);
  // Both ends fit 12 per step: 15 * 12 = 180 on the first tick and 1 * 12 = 12 on the last.
  EXPECT_EQ(seen.front(), Darkened(0xFFFF, 180));
  EXPECT_EQ(seen.back(), Darkened(0xFFFF, 12));
  EXPECT_NE(seen.front(), seen.back());

  // Kind 1 on map 10993 darkens nothing, runs its completion before the snapshot, then freezes.
  Player->MapNo = 10993;
  // Starts as true, so the later false proves both that the completion ran and that no still was
  // shown at that moment.
  bool stillWhenDone = true;
  form->StartTransition(1);
  form->OnTransitionDone = [&] { stillWhenDone = form->StillShown; };
  for (int i = 0; i < 15; ++i) {
    std::fill(form->BackBufferPixels.begin(), form->BackBufferPixels.end(), 0x1234);
    form->Transition();
    EXPECT_EQ(At(10, 10), 0x1234);
  }
  EXPECT_FALSE(stillWhenDone);
  EXPECT_TRUE(form->StillShown);
  EXPECT_EQ(form->StillBuffer[0], 0x1234);
}

TEST_F(Transitions, LastStepsOfTheLineKinds) {
  struct Case {
    int kind;
    int width;
    int height;
    std::vector<int> rows;  // rows drawn on the last step
    int firstColumn;
    int columns;
  };
  // Rows 300 to 468 make 169.
  std::vector<int> band169;
  for (int y = 300; y < 469; ++y) band169.push_back(y);
  std::vector<int> all768;
  for (int y = 0; y < 768; ++y) all768.push_back(y);
  const Case cases[] = {
      {3, 800, 600, {300}, 0, 800},      // a one-row band (0, 300)-(800, 301)
      {3, 1024, 768, band169, 0, 1024},  // fixed distances leave 169 rows
      {5, 800, 600, {}, 0, 0},           // inverted rectangle: nothing
      {5, 1024, 768, all768, 400, 223},  // a band 223 pixels wide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " at " << c.width);
    Resize(c.width, c.height);
    form->StartTransition(c.kind);
    DrawScene();
    // The scene is drawn once, before the first step freezes it. The buffer is cleared after each
    // of the first 19 steps, so what the 20th leaves was drawn by that step alone, out of the
    // frozen frame.
    for (int i = 0; i < 19; ++i) {
      form->Transition();
      Clear();
    }
    form->Transition();
    EXPECT_EQ(form->TransitionKind, 0);
    EXPECT_EQ(DrawnRows(), c.rows);
    // Without rows there is no front() to read and no column to measure.
    if (c.rows.empty()) continue;
    const int y = c.rows.front();
    int first = -1;
    int count = 0;
    for (int x = 0; x < c.width; ++x)
      if (At(x, y) != 0) {
        if (first < 0) first = x;
        ++count;
      }
    EXPECT_EQ(first, c.firstColumn);
    EXPECT_EQ(count, c.columns);
  }
}

// Adds a fixed odd number with 32-bit wrap-around, so each run gives the same sequence and a value
// returns only after 2^32 calls.
class FixedRandom : public rtl::RandomSource {
 public:
  uint32_t NextBits() override { return bits += 0x9E3779B9u; }
  uint32_t bits = 1;
};

TEST_F(Transitions, TileKindsPlaceTheirTiles) {
  FixedRandom random;
  rtl::InstallRandomSource(&random);
  // Kind 13's first step draws every tile in its cell whatever its speed.
  form->StartTransition(13);
  DrawScene();
  const std::vector<uint16_t> scene = form->BackBufferPixels;
  form->Transition();
  // Every seventh pixel each way is enough to notice a misplaced tile without comparing all
  // 480000.
  for (int y = 0; y < 600; y += 7)
    for (int x = 0; x < 800; x += 7) ASSERT_EQ(At(x, y), scene[size_t(y) * 800 + x]) << x << "," << y;
  for (int i = 0; i < 300; ++i) {
    // The speed range falls by 2 with each place in a group of 15: from 30 to 60 at r = 0 down to
    // 2 to 32 at r = 14, so it stays above zero.
    const int r = i % 15;
    EXPECT_GE(form->GridSpeeds[i], 30 - 2 * r);
    EXPECT_LE(form->GridSpeeds[i], 60 - 2 * r);
  }
  // Kind 7's second step: every tile shrinks by two pixels towards its centre.
  form->StartTransition(7);
  DrawScene();
  form->Transition();
  Clear();
  form->Transition();
  EXPECT_EQ(At(41, 41), 0);
  // The remaining pixels keep their own coordinates, so the tile is cropped and not scaled. The
  // scene saved for kind 13 still serves, because DrawScene writes the same values each time.
  EXPECT_EQ(At(42, 42), scene[size_t(42) * 800 + 42]);
  EXPECT_EQ(At(78, 78), scene[size_t(78) * 800 + 78]);
  EXPECT_EQ(At(79, 79), 0);
  // The global source must not go on pointing at a local that is about to be destroyed.
  rtl::InstallRandomSource(nullptr);
}

TEST_F(Transitions, ANewTransitionRunsThePendingCompletionFirst) {
  std::vector<std::string> calls;
  form->StartTransition(9);
  form->OnTransitionDone = [&] { calls.push_back("first"); };
  DrawScene();
  form->Transition();
  // The completion runs inside this call, although kind 9 has done only one of its 20 steps.
  form->StartTransition(2);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  EXPECT_FALSE(form->OnTransitionDone);
  EXPECT_EQ(form->TransitionKind, 2);
  EXPECT_EQ(form->TransitionStep, 15);
}

TEST_F(Transitions, UnknownKindsEndOnTheirFirstStep) {
  // 0 is also the value for "no transition", and 256 has a low byte of 0, so neither may be stored
  // as an idle kind.
  for (int kind : {0, 15, 255, 256}) {
    SCOPED_TRACE(kind);
    int done = 0;
    form->StartTransition(kind);
    form->OnTransitionDone = [&] { ++done; };
    EXPECT_NE(form->TransitionKind, 0);  // the tick still gives it its step
    DrawScene();
    form->Transition();
    EXPECT_EQ(form->TransitionKind, 0);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(form->StillShown);
  }
}

TEST_F(Transitions, ShakeDrawsTheStillWithinFivePixels) {
  FixedRandom random;
  rtl::InstallRandomSource(&random);
  // Values run from 1 to 61 and are never 0, so a pixel left undrawn cannot pass for one of the
  // still.
  for (size_t i = 0; i < 800 * 600; ++i) form->StillBuffer[i] = uint16_t(i % 61 + 1);
  for (int n = 0; n < 20; ++n) {
    Clear();
    // 99 lies outside the allowed range, so an offset that is never written fails the checks.
    int32_t dx = 99;
    int32_t dy = 99;
    form->shakeStillBuf(dx, dy);
    ASSERT_GE(dx, -5);
    ASSERT_LE(dx, 4);
    ASSERT_GE(dy, -5);
    ASSERT_LE(dy, 4);
    EXPECT_EQ(At(400 + dx, 300 + dy), form->StillBuffer[300 * 800 + 400]);
  }
  rtl::InstallRandomSource(nullptr);
}

}  // namespace

namespace {

TEST_F(Transitions, ClickMarkerShowsThreeFramesOf120MsThenEnds) {
  auto& clock = platform::FakeClockOf(*platform);
  clock.SetTickCount(10000);
  form->StartClickMarker(500, 400);
  std::vector<int> frames;
  for (uint32_t t = 10000; t <= 10000 + 480; t += 40) {
    clock.SetTickCount(t);
    form->MouseArrowPlay();
    // 0 stands for a marker that has ended. With samples 40 ms apart, each frame is seen three
    // times: frame 2 at 10000, 10040 and 10080, frame 3 from 10120, frame 4 from 10240, and
    // nothing from 10360.
    frames.push_back(form->ClickMarker.Active ? form->ClickMarker.Frame : 0);
  }
  // Frame 2 at once, 3 and 4 after 120 ms each, gone 120 ms after frame 4.
  EXPECT_EQ(frames, (std::vector<int>{2, 2, 2, 3, 3, 3, 4, 4, 4, 0, 0, 0, 0}));
  // A click while it runs starts it again from frame 1.
  form->StartClickMarker(10, 10);
  clock.SetTickCount(20000);
  // The click was at 10480, so 9520 ms have passed, yet one call moves on by only one frame.
  form->MouseArrowPlay();
  EXPECT_EQ(form->ClickMarker.Frame, 2);
  form->StartClickMarker(10, 10);
  EXPECT_EQ(form->ClickMarker.Frame, 1);
}

TEST_F(Transitions, ClickMarkerPicturesAreCentredOnThePoint) {
  testsupport::TempFolder folder;
  const pictures_test::Rgb colours[] = {{255, 0, 0}, {0, 0, 255}, {255, 255, 255}};
  for (int n = 2; n <= 4; ++n)
    pictures_test::WriteFile(folder.Path() + "menu/skins/default/Arrow" + std::to_string(n) + ".bmp",
                             pictures_test::SolidBmp24(64, 64, colours[n - 2]));
  Se_CachePicDB = std::make_unique<TSe_CachePicDB>(800, 600, folder.Path());
  // The backslash names must lead to the files written above with forward slashes.
  Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
  Se_CachePicDB->SetTargetDraw(&form->BackBuffer);
  Se_CachePicDB->SetTargetBuffer(form->BackBuffer.Pixels);
  Map = std::make_unique<TMap>(folder.Path());
  Map->ViewX = 1000;
  Map->ViewY = 2000;
  auto& clock = platform::FakeClockOf(*platform);
  clock.SetTickCount(5000);
  form->StartClickMarker(1400, 2300);  // screen point (400, 300)
  // Red, blue and white in 16 bits with 5, 6 and 5 bits per colour, in the order of Arrow2 to
  // Arrow4.
  const uint16_t expected[] = {0xF800, 0x001F, 0xFFFF};
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    Clear();
    form->MouseArrowPlay();
    // A 64 x 64 picture centred on (400, 300) starts 32 pixels before it and covers columns 368 to
    // 431 and rows 268 to 331. The pixels just outside must stay empty.
    EXPECT_EQ(At(368, 268), expected[frame]);
    EXPECT_EQ(At(431, 331), expected[frame]);
    EXPECT_EQ(At(367, 268), 0);
    EXPECT_EQ(At(432, 331), 0);
    clock.SetTickCount(clock.TickCount() + 120);
  }
  Clear();
  form->MouseArrowPlay();
  EXPECT_FALSE(AnyDrawn());
  Map.reset();
  // The cache was given pointers into the form's back buffer, so it goes before TearDown releases
  // the form.
  Se_CachePicDB.reset();
}

}  // namespace
