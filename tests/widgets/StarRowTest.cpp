/*
 * Tests a row of up to ten stars whose lit count follows a target level, at once or through gain
 * and loss animations. The row gets its lights from a factory hook, which the fixture points at
 * fakes that log their calls instead of drawing. A test sets the levels, paints once per animation
 * frame and reads which stars were drawn, where and at what scale. The bases under the stars are
 * real pictures and are checked as pixels.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "widgets/CL_StarLight.h"
#include "widgets/PeripheryHooks.h"
#include "widgets/WidgetFixture.h"

namespace widgets_test {
namespace {

struct Drawn {
  int star;
  int x;
  double scale;
};

// Lights that record what the row asks of them.
struct LightLog {
  std::vector<std::string> started;  // picture per start, of light 1
  std::vector<int> frames;           // the frame each light was set to
  std::vector<Drawn> drawn;          // this paint
};

// Place and SetScale store their values and Draw logs them, so an entry shows what the row had set
// by the time it drew. The log is held by reference and must outlive the lights.
class FakeLight final : public TStarLightSprite {
 public:
  FakeLight(LightLog& log, int star) : log_(log), star_(star) {}
  void Start(const std::string& picture) override {
    // Limited to light 1, so a picture change adds one entry however many lights are started.
    if (star_ == 1) log_.started.push_back(picture);
  }
  void SetFrame(uint8_t frame) override { log_.frames.push_back(frame); }
  void Place(int32_t x, int32_t) override { x_ = x; }
  void SetScale(double scale) override { scale_ = scale; }
  void Draw() override { log_.drawn.push_back({star_, x_, scale_}); }

 private:
  LightLog& log_;
  int star_;
  int x_ = 0;
  double scale_ = 0;
};

// A star row at (10, 40) on the white screen with a 3 x 3 red "firebase".
class StarRow : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Picture("firebase", 3, 3, [](int, int) { return Rgb{255, 0, 0}; });
    // Must be in place before the row is built, because its constructor makes the lights. Counting
    // up first numbers them from 1.
    PeripheryHooks.MakeStarLight = [this]() -> std::unique_ptr<TStarLightSprite> {
      return std::make_unique<FakeLight>(log, ++made);
    };
    row = std::make_unique<TCL_StarLight>();
    row->SetPosition(10, 40);
  }
  void TearDown() override {
    // The lights refer to the fixture's log and the hook to the fixture itself, so both go before
    // the fixture does.
    row.reset();
    PeripheryHooks = TPeripheryHooks{};
    WidgetTest::TearDown();
  }
  std::vector<Drawn> Paint() {
    log.drawn.clear();
    row->Paint();
    return log.drawn;
  }
  static std::vector<int> Stars(const std::vector<Drawn>& drawn) {
    std::vector<int> stars;
    for (const Drawn& d : drawn) stars.push_back(d.star);
    return stars;
  }

  LightLog log;
  int made = 0;
  std::unique_ptr<TCL_StarLight> row;
};

TEST_F(StarRow, TenLightsSparkleOutOfStep) {
  EXPECT_EQ(made, 10);
  // Light n starts on frame 6 - (n - 1) % 6, so the seventh is back at 6 and the tenth is at 3.
  EXPECT_EQ(log.frames, (std::vector<int>{6, 5, 4, 3, 2, 1, 6, 5, 4, 3}));
  EXPECT_EQ(log.started, (std::vector<std::string>{"L10001"}));
}

TEST_F(StarRow, WithoutAnimationTheTargetIsShownAtOnceWithItsLevelsLight) {
  row->TargetLevel = 3;
  EXPECT_EQ(Stars(Paint()), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(log.started.back(), "L10001");
  row->TargetLevel = 7;
  const std::vector<Drawn> drawn = Paint();
  EXPECT_EQ(drawn.size(), 7u);
  EXPECT_EQ(log.started.back(), "L11001");
  // Stars are 17 px apart: the seventh light is at 10 + 102 + 9 = 121. The bases are drawn up to
  // the tenth place although seven stars are lit.
  EXPECT_EQ(drawn[6].x, 10 + 17 * 6 + 9);
  EXPECT_EQ(At(10 - 1, 40 - 2), 0xF800) << "the first base";
  EXPECT_EQ(At(10 + 17 * 9 - 1, 40 - 2), 0xF800) << "the tenth base";
}

TEST_F(StarRow, EachLevelHasItsLightPicture) {
  const struct {
    uint8_t level;
    const char* picture;
  } cases[] = {{0, "L10001"}, {4, "L10001"}, {5, "L11001"},  {7, "L11001"},
               {8, "L11002"}, {9, "L11002"}, {10, "L11003"}, {11, "L10001"}};
  for (const auto& c : cases) EXPECT_STREQ(TCL_StarLight::LightPictureOf(c.level), c.picture);
}

TEST_F(StarRow, AGainedStarPopsUpOverThreeFrames) {
  row->Animate = true;
  // Settles the row at three stars first, so the jump to 5 is a gain of two.
  row->TargetLevel = 3;
  row->DisplayedLevel = 3;
  row->StartedLevel = 3;
  row->TargetLevel = 5;
  std::vector<double> scales;
  for (int frame = 1; frame <= 8; ++frame) {
    const std::vector<Drawn> drawn = Paint();
    // A light beyond the displayed level is the one popping up. Six of the eight paints have one,
    // three for each star, and the scale rises well past full size before the star counts as
    // displayed.
    if (drawn.size() > static_cast<size_t>(row->DisplayedLevel)) scales.push_back(drawn.back().scale);
  }
  EXPECT_EQ(row->DisplayedLevel, 5);
  ASSERT_EQ(scales.size(), 6u);
  const double expected[] = {0.26, 1.60, 1.86, 0.26, 1.60, 1.86};
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(scales[i], expected[i], 0.01) << i;
}

TEST_F(StarRow, LostStarsShrinkAwayOneAfterTheOtherUnlessTheyDropAtOnce) {
  row->Animate = true;
  row->DisplayedLevel = 5;
  row->TargetLevel = 2;
  std::vector<int> shrinking;
  for (int frame = 0; frame < 18; ++frame) {
    const std::vector<Drawn> drawn = Paint();
    // A star takes six frames to shrink, so frames 0, 6 and 12 catch the start of each loss. The
    // shrinking star is the last one drawn.
    if (row->State == TCL_StarLight::kLosing && frame % 6 == 0) shrinking.push_back(drawn.back().star);
  }
  EXPECT_EQ(shrinking, (std::vector<int>{5, 4, 3}));
  EXPECT_EQ(row->DisplayedLevel, 2);
  EXPECT_NEAR(TCL_StarLight::AnimationScale(TCL_StarLight::kLosing, 40), 0.56, 0.01);

  row->DisplayedLevel = 5;
  // Skips the shrinking even though Animate is still on: a single paint goes from 5 to 2.
  row->InstantDrop = true;
  Paint();
  EXPECT_EQ(row->DisplayedLevel, 2);
}

TEST_F(StarRow, AFixedCountShowsItsStarsWhateverTheLevel) {
  row->FixedCount = true;
  row->LitCount = 1;
  row->DrawBases = false;
  row->TargetLevel = 9;
  EXPECT_EQ(Stars(Paint()), (std::vector<int>{1}));
  // This pixel belongs to the first base in the other tests; white shows that the bases are off.
  EXPECT_EQ(At(9, 38), 0xFFFF);
}

TEST_F(StarRow, LevelsAboveTenNeverReachAnEleventhLight) {
  row->TargetLevel = 14;
  EXPECT_EQ(Paint().size(), 10u);
  row->Animate = true;
  row->TargetLevel = 15;
  // The row is in its gaining state with a target past the end, and the star being gained must not
  // index a light beyond the tenth.
  const std::vector<Drawn> drawn = Paint();
  EXPECT_EQ(row->State, TCL_StarLight::kGaining);
  EXPECT_EQ(drawn.size(), 10u);
}

TEST_F(StarRow, WithoutLightsOnlyTheBasesAreDrawn) {
  // Cleared before the row is built, so its constructor gets no lights. Painting must still bring
  // the displayed level to the target.
  PeripheryHooks.MakeStarLight = nullptr;
  TCL_StarLight bare;
  bare.TargetLevel = 4;
  bare.Paint();
  EXPECT_EQ(bare.DisplayedLevel, 4);
}

}  // namespace
}  // namespace widgets_test
