/*
 * Runs small skill scripts through TSkillPlayer and checks the lights they start: where a picture
 * appears, whom it follows, when a wait on it ends, and how random groups fire. The fixture
 * supplies a light pack with two pictures, a clock that moves only when a test moves it, and a
 * back buffer whose pixels can be read. Most tests build a script in memory with Spark and
 * OneStep, hand it to Setup and advance it with Tick or Frame; the last one reads a script from
 * table bytes instead.
 */
#include "RoundFixture.h"
#include "fight/SkillPlayer.h"
#include "map/CombineBitmapManage.h"
#include "map/PictureS.h"
#include "render/FigureServices.h"
#include "support/LightPackWriter.h"
#include "tables/FSkillMaker.h"
#include "tables/TableWriter2.h"

namespace fight_test {
namespace {

using TScript = TSkillPlayer::TScript;

constexpr uint16_t kSpark = 500;  // four frames of 100 ms

// The round fixture with a light pack (the spark and the status flash) and a back buffer.
class LightStepTest : public RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    // Effects read the fixture's own tick count, so a picture changes frames only when a test lets
    // time pass.
    effect_clock::Ticks = [this] { return ticks; };
    std::vector<light_pack::Picture> pictures;
    for (const auto& [number, frames] : {std::pair<uint16_t, uint8_t>{kSpark, 4}, {12006, 13}}) {
      light_pack::Picture p;
      p.Number = number;
      // Palette entry 1 is 0xFFFF and the back buffer starts at 0, so a drawn picture shows up as
      // a pixel that is not zero.
      p.Palette[1] = 0xFFFF;
      for (uint8_t i = 0; i < frames; ++i) p.Frames.push_back(light_pack::Solid(i, 4, 4, 1));
      pictures.push_back(p);
    }
    CombineBitmapManage = std::make_unique<TCombineBitmapManage>();
    CombineBitmapManage->MergePack(TLightPackSource::FromBytes(light_pack::Write(pictures, 1)));
    back.Width = 800;
    back.Height = 600;
    // Bytes in a row: 800 pixels of 2 bytes each.
    back.Pitch = 1600;
    back.Pixels = pixels.data();
    figure_services::BackBuffer = &back;
  }
  void TearDown() override {
    figure_services::BackBuffer = nullptr;
    RoundTest::TearDown();
    CombineBitmapManage.reset();
    // The clock function captures the fixture, so it must not outlive it.
    effect_clock::Ticks = nullptr;
  }
  // A spark in slot 6 at the screen point (X, Y), played once.
  static TLightRecord Spark(int32_t X = 100, int32_t Y = 200) {
    TLightRecord r = TLightRecord::Default();
    r.Picture = kSpark;
    r.PictureSlot = 6;
    r.Time = 1000;
    r.Last = 4;
    // Coordinates are stored with 2000 added: 2100 means 100 px from the anchor and 2000 means no
    // offset. Anchor 0 is the screen itself.
    r.From = {0, 2000 + X, 2000 + Y};
    r.To = r.From;
    return r;
  }
  // One step with one light; the script holds after it (as a status script does) so its lights stay.
  static TScript OneStep(const TLightRecord& Light, uint8_t Area = 1) {
    TScript s;
    s.Looping = 1;
    s.Id = 15000;
    s.Area = Area;
    s.Hits = 1;
    s.StepCount = 1;
    // Steps and lights are counted from 1 here, so index 0 is left unused.
    s.Steps[1].LightCount = 1;
    s.Steps[1].Lights[1] = Light;
    return s;
  }
  int EnemySlot() { return FightField->FighterAt(0, 2); }
  // One frame: time passes, the player steps and every light is drawn.
  void Frame(TSkillPlayer& p, uint32_t Ms = 20) {
    // The clock moves before the script, so the step sees the new time, and the drawing then goes
    // from the lowest layer to the upper ones.
    Tick(Ms);
    p.Tick();
    p.DrawLowerLayer();
    for (int s = 0; s < TFightField::kSlots; ++s) p.DrawOnFighter(s);
    p.DrawUpperLayers();
  }

  std::vector<uint16_t> pixels = std::vector<uint16_t>(800 * 600, 0);
  rSurface16 back{};
};

TEST_F(LightStepTest, ARecordStartsOnlyForItsSideAndItsSpreadMovesThePoint) {
  const uint8_t own = Own().Side, other = own == 1 ? 2 : 1;
  struct {
    uint8_t filter;
    uint16_t spread;
    bool shown;
    int32_t x;
  } cases[] = {
      {0, 0, true, 100},     // any side, no spread
      {own, 1, true, 100},   // Random(1) - 0
      {own, 4, true, 98},    // Random(4) - 2 with Random giving 0
      {other, 0, false, 0},  // not the actor's side
  };
  for (const auto& c : cases) {
    TLightRecord r = Spark();
    r.SideFilter = c.filter;
    r.Spreads[0] = c.spread;
    r.Spreads[1] = c.spread;
    TSkillPlayer p(*FightField, 0);
    p.Setup(OneStep(r), EnemySlot());
    p.Tick();
    const TPictureS* picture = p.Own().Picture(6);
    ASSERT_EQ(picture != nullptr, c.shown) << int(c.filter);
    if (!picture) continue;
    EXPECT_EQ(picture->X, c.x);
    // Y gets the same spread as X. With spread 4 both move by 0 - 2, so the point (100, 200)
    // becomes (98, 198) and Y stays 100 above X in value.
    EXPECT_EQ(picture->Y, c.x + 100);
  }
}

TEST_F(LightStepTest, PerTargetLightsGoToEveryTargetOfTheArea) {
  TLightRecord r = Spark();
  r.PerTarget = 1;
  TSkillPlayer p(*FightField, 0);
  p.Setup(OneStep(r, 8), EnemySlot());
  p.Tick();
  ASSERT_EQ(p.TargetCount, 2);
  for (int i = 0; i < p.TargetCount; ++i) {
    const TLightInfoProcess* lights = p.TargetLights(p.Targets[static_cast<size_t>(i)]);
    ASSERT_NE(lights, nullptr);
    EXPECT_NE(lights->Picture(6), nullptr);
  }
  // A per-target light lives in the lists of the targets, and the actor's own list must not get a
  // copy.
  EXPECT_EQ(p.Own().Picture(6), nullptr);
  Frame(p);
  // Row 200, column 101 of the buffer, one pixel right of the spark's point (100, 200).
  EXPECT_NE(pixels[200 * 800 + 101], 0);  // drawn in front of the fighters
}

TEST_F(LightStepTest, AFollowingPictureMovesWithItsFighter) {
  TLightRecord r = Spark();
  r.Motion = 1;
  r.Order = 1;  // loops
  r.Follow = 1;
  r.From = {1, 2000, 2000};              // on the actor
  for (int i = 0; i < 200; ++i) Tick();  // the entry run is over
  TSkillPlayer p(*FightField, 0);
  p.Setup(OneStep(r), EnemySlot());
  p.Tick();
  const TPictureS* picture = p.Own().Picture(6);
  ASSERT_NE(picture, nullptr);
  const int32_t x = picture->X, y = picture->Y, ownX = Own().ScreenX, ownY = Own().ScreenY;
  Own().SetMoveSpeed(0.36);
  Own().StartRun(Own().ScreenX - 200, Own().ScreenY - 100, false);
  for (int i = 0; i < 5; ++i) Frame(p);
  // The actor must really have moved, or the two comparisons below would hold with 0 on both
  // sides.
  EXPECT_NE(Own().ScreenX, ownX);
  EXPECT_EQ(picture->X - x, Own().ScreenX - ownX);
  EXPECT_EQ(picture->Y - y, Own().ScreenY - ownY);
}

TEST_F(LightStepTest, WaitsOnPicturesEndOnTheirFrames) {
  struct {
    uint8_t kind;
    uint16_t param;
    uint8_t picture;
    bool ends;
  } cases[] = {
      {4, 0, 6, true},    // the last frame
      {5, 0, 6, true},    // stopped
      {6, 3, 6, true},    // frame 3
      {4, 0, 7, false},   // no picture in slot 7
      {4, 0, 12, false},  // no such slot
  };
  for (const auto& c : cases) {
    TScript s = OneStep(Spark());
    // A looping script holds after its last step and would never finish, whatever the wait does.
    s.Looping = 0;
    s.StepCount = 2;
    s.Steps[2].WaitKind = c.kind;
    s.Steps[2].WaitParam = c.param;
    s.Steps[2].WaitPicture = c.picture;
    TSkillPlayer p(*FightField, 0);
    p.Setup(s, EnemySlot());
    // Sixty frames of 50 ms make 3000 ms, far beyond the spark's 400, so a script still running by
    // then is stuck on its wait.
    for (int i = 0; i < 60 && !p.Finished; ++i) Frame(p, 50);
    EXPECT_EQ(p.Finished, c.ends) << int(c.kind) << " " << int(c.picture);
  }
}

TEST_F(LightStepTest, AFlaggedStatusScriptStartsWithTheFlash) {
  TScript s = OneStep(TLightRecord{});
  Own().FlashStatus = 1;
  TSkillPlayer p(*FightField, 0);
  p.Setup(s, 0);
  // Setup uses up the mark: the flash goes into slot 5 once and the flag falls back to 0. The
  // script that does not loop, further down, leaves the flag at 1.
  EXPECT_EQ(Own().FlashStatus, 0);
  const TPictureS* flash = p.Own().Picture(5);
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->Number, 12006);
  EXPECT_EQ(flash->LastFrame, 13);
  EXPECT_EQ(flash->Y, Own().ScreenY + 30);
  s.Looping = 0;  // a skill does not flash
  Own().FlashStatus = 1;
  TSkillPlayer q(*FightField, 0);
  q.Setup(s, 0);
  EXPECT_EQ(q.Own().Picture(5), nullptr);
  EXPECT_EQ(Own().FlashStatus, 1);
}

TEST_F(LightStepTest, RandomGroupsFireTheirTimesOnePerInterval) {
  TScript s = OneStep(TLightRecord{});
  TScript::TGroup& g = s.Groups[2];
  g.From = 1;
  g.Times = 3;
  g.IntervalMs = 100;
  g.Count = 1;
  g.Lights[1] = Spark();
  g.Lights[1].PerTarget = 1;
  TSkillPlayer p(*FightField, 0);
  p.Setup(s, EnemySlot());
  std::vector<size_t> counts;
  // Each frame lasts exactly one interval, so the group fires once per frame, starting with the
  // first, and stays at 3 when its Times are used up.
  for (int i = 0; i < 5; ++i) {
    Frame(p, 100);
    counts.push_back(p.GroupFired[2]);
  }
  EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 3, 3, 3}));
  p.Stop();
  EXPECT_EQ(p.GroupFired[2], 3);
}

TEST_F(LightStepTest, LightsOfAScriptAreReadAndBadOnesLeftOutWithAMemoLine) {
  TLightRecord badSlot = Spark(), badAnchor = Spark(), group = Spark(7, 8);
  badSlot.PictureSlot = 10;
  badAnchor.To.Anchor = 7;
  table_writer::TSkillScriptSource source;
  source.general = std::string("\x98\x3a\x01\x01\x01\x00\x00", 7);
  table_writer::TSkillScriptStep step;
  step.blockA = std::string(5, '\0');
  for (const TLightRecord& r : {TLightRecord{}, Spark(), badSlot, badAnchor})
    step.subEntries.push_back(r.Bytes());
  source.steps.push_back(step);
  source.tails.push_back(std::string(11, '\0'));
  source.small[1] = std::string("\x01\x02\x64\x00\x00", 5);
  source.groups[1].push_back(group.Bytes());
  std::string bytes, error;
  ASSERT_TRUE(table_writer::WriteSkillScript(source, bytes, error)) << error;
  TFSkillMaker table("");
  ASSERT_TRUE(table.LoadSkillScriptFromBytes(bytes));
  // Emptied after loading, so the count below covers only the lines FromTable writes.
  Memo1.Clear();
  const TScript s = TSkillPlayer::FromTable(table);
  // Four entries were written, but the first one becomes index 0 and is not counted.
  ASSERT_EQ(s.Steps[1].LightCount, 3);
  EXPECT_EQ(s.Steps[1].Lights[1].Picture, kSpark);
  EXPECT_EQ(s.Steps[1].Lights[1].From.X, 2100);
  EXPECT_EQ(s.Steps[1].Lights[1].Last, 4);
  // A refused light, here one with slot 10 and one with anchor 7, keeps its position with Picture
  // 0. The lights after it do not move up, and each of the two leaves one memo line.
  EXPECT_EQ(s.Steps[1].Lights[2].Picture, 0);
  EXPECT_EQ(s.Steps[1].Lights[3].Picture, 0);
  EXPECT_EQ(Memo1.Count(), 2);
  // The writer's groups count from 0 and the script's from 1, so what was put in groups[1] comes
  // back as Groups[2].
  EXPECT_EQ(s.Groups[2].Count, 1);
  EXPECT_EQ(s.Groups[2].Times, 2);
  EXPECT_EQ(s.Groups[2].IntervalMs, 100);
  EXPECT_EQ(s.Groups[2].Lights[1].From.Y, 2008);
}

}  // namespace
}  // namespace fight_test
