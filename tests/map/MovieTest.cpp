/*
 * Plays small cut-scene scripts against a fake clock and checks what the player does with them. A
 * test builds a script from steps, packs it with Scripts, starts it with PlayMovie and then moves
 * the clock and the player in turn. The player reaches its surroundings through MovieHooks, which
 * the fixture ties to its own fields, so the movie state, the music and the drawn text can be read
 * back. Tests that need actors, lights or a back buffer set further globals and clear them before
 * they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "MapFixtures.h"
#include "characters/BmpLightInfoProcess.h"
#include "characters/MovieHuman.h"
#include "fight/LightInfoProcess.h"
#include "map/CombineBitmapManage.h"
#include "map/EventManage.h"
#include "map/EventSeams.h"
#include "map/FMovieData.h"
#include "map/FMoviePlayer.h"
#include "map/FT_EffectManage.h"
#include "platform/Clock.h"
#include "render/FigureServices.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "support/JpegFixtures.h"
#include "support/LightPackWriter.h"
#include "support/MovieScriptWriter.h"
#include "tables/FTalk.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows2.h"
#include "widgets/CL_TalkMsgForm.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace ms = movie_script;

namespace map_test {
namespace {

// Step 0 of a script is the set-up that PlayMovie applies at once. The steps that wait for a start
// begin at 1, which is why NextStep is 1 after PlayMovie.
ms::Step SetUpStep() {
  ms::Step s;
  s.Camera = ms::CameraRecord(3, 400, 300);
  return s;
}

// The kind decides when a step starts: 0 at the next Advance, 3 once wait milliseconds have passed
// since the step before, 5 not at all. Tests end a script with kind 5, or with a long wait, to
// keep the scene running. The weather is switched on here so that a test can see a step clear it.
ms::Step WaitStep(uint8_t kind, uint16_t wait = 0) {
  ms::Step s;
  s.Head = ms::StepHead(kind, wait);
  s.Weather = {1, 0x04};
  return s;
}

class MovieTest : public MapPackTest {
 protected:
  void SetUp() override {
    MapPackTest::SetUp();
    clock.SetTickCount(50000);
    // The clock is a member of the fixture and is installed by address, so TearDown has to take it
    // out again before the fixture goes away.
    platform::InstallClock(&clock);
    MovieHooks = {};
    MovieHooks.ProgramFolder = [this] { return folder.root(); };
    MovieHooks.MovieState = [this] { return state; };
    MovieHooks.SetMovieState = [this](uint8_t s) { state = s; };
    MovieHooks.MusicPlaying = [this] { return !music.empty(); };
    MovieHooks.MusicFile = [this] { return music; };
    MovieHooks.MusicPosition = [this] { return position; };
    MovieHooks.PlayMusic = [this](const std::string& file) {
      // A different file starts from the beginning while the same file plays on. The player must
      // therefore set a remembered position after it has started the music, or the position would
      // be lost.
      if (file != music) position = 0;
      music = file;
    };
    MovieHooks.SetMusicPosition = [this](int32_t p) { position = p; };
    MovieHooks.DrawText = [this](int32_t, int32_t, const std::string& text, int) { drawn.push_back(text); };
    FT_EffectManage = std::make_unique<TFT_EffectManage>();
  }
  void TearDown() override {
    FTalk.reset();
    FT_EffectManage.reset();
    // The hooks hold a pointer to this fixture and must not outlive it.
    MovieHooks = {};
    MusicInfo = {};
    platform::InstallClock(nullptr);
    MapPackTest::TearDown();
  }
  // Packs the scripts under their names as Data/Movie.MMG. The tests call it before they make the
  // player that reads the pack.
  void Scripts(const std::vector<std::pair<std::string, ms::Script>>& scripts) {
    std::vector<mappack::Entry> entries;
    for (const auto& [name, script] : scripts) entries.push_back({name, ms::Write(script)});
    folder.Write("Data/Movie.MMG", mappack::EncodePack(entries));
  }
  // Frames of the player in states 1 and 3, 16 ms apart, until it stops or the count runs out.
  int Run(TFMoviePlayer& player, int frames) {
    // Counts the frames that were advanced, including the one in which the scene ends, so a scene
    // that stops at its first Advance gives 1. The clock moves after the drawing, so frame n sees
    // a time of (n - 1) * 16 ms.
    int n = 0;
    for (; n < frames && player.Playing(); ++n) {
      player.Advance();
      player.DrawFrame();
      clock.Advance(16);
    }
    return n;
  }

  platform::FakeClock clock;
  // The movie state as the shell would hold it. 1 and 3 are a running cut-scene and 4 is the
  // looped backdrop. The player sets 2 when a scene ends, or 5 when it ends with a transition.
  uint8_t state = 3;
  std::string music;
  int32_t position = 0;
  std::vector<std::string> drawn;
  // A line of the talk table; the speaker-side byte 1 puts the speaker on the right.
  void Talk(uint16_t id, const std::string& text, uint8_t side = 0) {
    // The table is rebuilt from the kept records on each call, so lines added earlier stay, and a
    // second call with the same id replaces its text.
    talks[id] = tables_test::TalkRecord(side, id, text);
    std::vector<std::string> records;
    for (const auto& [key, record] : talks) records.push_back(record);
    FTalk = std::make_unique<TFTalk>();
    FTalk->LoadFromBytes(tables_test::WriteFile(table_rows::kTalk, records));
  }

  std::map<uint16_t, std::string> talks;  // records by id
};

}  // namespace

TEST_F(MovieTest, StoredSizesFillTheSlotsAndLeaveTheirTails) {
  ms::Script s;
  s.Steps = {SetUpStep(), WaitStep(0)};
  // The writer counts party actors from 0 and the loaded script counts them from 1, so this record
  // comes back as Party[1].
  for (uint8_t& b : s.Steps[1].Party[0].Record) b = 0xAA;
  s.Steps[1].Party[0].Applies = 1;
  ms::Sizes z;
  // With one actor of 30 bytes stored, the remaining 13 bytes of the 43-byte slot must read 0. The
  // other party actors are not in the data at all and take their defaults, which differ between
  // step 0 and later steps: Record[1] is 3 in the first and 0 afterwards.
  z.W[3] = 1;  // one party actor stored per step
  z.W[4] = 30;
  TFMovieData data(folder.root());
  ASSERT_TRUE(data.Parse(ms::Write(s, z)));
  const auto& r = data.Script->Steps[1].Party[1].Record;
  EXPECT_EQ(r[29], 0xAA);
  for (size_t i = 30; i < 43; ++i) EXPECT_EQ(r[i], 0) << i;  // no sequence, no loop
  EXPECT_EQ(data.Script->Steps[1].Party[1].Applies, 1);
  // Records the script does not store keep their defaults.
  EXPECT_EQ(data.Script->Steps[1].Party[2].Record[15], 5);
  EXPECT_EQ(data.Script->Steps[0].Party[2].Record[1], 3);
  EXPECT_EQ(data.Script->Steps[1].Party[2].Record[1], 0);
}

TEST_F(MovieTest, ScriptsThatCannotBeHeldAreRefused) {
  // A word or step count of -1 leaves that part of the script as it is, and cut takes bytes off
  // the end, so one thing is wrong in each case. Several values are one past what fits, such as 44
  // for an actor slot of 43 bytes and 85 for a caption list of 84.
  struct {
    const char* what;
    int word;
    uint16_t value;
    int steps;
    size_t cut;
  } cases[] = {
      {"header above 56 bytes", 0, 58, -1, 0},
      {"six party actors", 3, 6, -1, 0},
      {"actor record above its slot", 4, 44, -1, 0},
      {"caption list above its slot", 15, 85, -1, 0},
      {"101 steps", -1, 0, 101, 0},
      {"data ends early", -1, 0, -1, 10},
  };
  for (const auto& c : cases) {
    ms::Script s;
    s.Steps = {SetUpStep(), WaitStep(0)};
    s.StepCountOverride = c.steps;
    ms::Sizes z;
    if (c.word >= 0) z.W[size_t(c.word)] = c.value;
    std::vector<uint8_t> bytes = ms::Write(s, z);
    if (c.cut) bytes.resize(bytes.size() - c.cut);
    TFMovieData data(folder.root());
    EXPECT_FALSE(data.Parse(bytes)) << c.what;
    // Not even the defaults survive.
    EXPECT_EQ(data.Script->Steps[0].Camera[0], 0) << c.what;
    EXPECT_EQ(data.Script->Steps[0].Party[1].Record[0], 0) << c.what;
  }
}

TEST_F(MovieTest, NamesAreLookedUpWithoutTheirFolders) {
  ms::Script s;
  s.Steps = {SetUpStep()};
  Scripts({{"1000104.ctn", s}});
  TFMovieData data(folder.root());
  // The pack entry is stored under the bare file name, so the folders have to be cut off before
  // the lookup.
  EXPECT_TRUE(data.LoadMovie("movie\\story\\1000104.ctn"));
  EXPECT_TRUE(data.LoadMovie("1000104.ctn"));
  EXPECT_FALSE(data.LoadMovie("1000105.ctn"));
}

TEST_F(MovieTest, ASetUpOnlyScriptEndsAtTheFirstFrame) {
  ms::Script s;
  s.Steps = {SetUpStep()};
  s.Steps[0].Weather = {1, 0x02};
  Scripts({{"7.ctn", s}});
  TFMoviePlayer player;
  player.PlayMovie("7.ctn");
  ASSERT_TRUE(player.Playing());
  // There is no step 1 to wait for, so the first Advance ends the scene and moves the state from 3
  // to 2.
  EXPECT_EQ(Run(player, 10), 1);
  EXPECT_EQ(state, 2);
}

TEST_F(MovieTest, StepsStartByTheirKinds) {
  // Step 1 waits 2000 ms (kind 3); step 2 never starts (kind 5).
  ms::Script s;
  s.Steps = {SetUpStep(), WaitStep(3, 2000), WaitStep(5)};
  Scripts({{"8.ctn", s}});
  TFMoviePlayer player;
  player.PlayMovie("8.ctn");
  Run(player, 124);  // 1984 ms
  EXPECT_EQ(player.NextStep, 1);
  // The last of the 124 frames advanced at 123 * 16 = 1968 ms. These two advance at 1984 and at
  // 2000 ms, and the second one starts step 1.
  Run(player, 2);
  EXPECT_EQ(player.NextStep, 2);
  // Another 500 frames are 8 seconds. A step of kind 5 still holds the scene open after them.
  Run(player, 500);
  EXPECT_TRUE(player.Playing());
  EXPECT_EQ(player.NextStep, 2);
}

TEST_F(MovieTest, ALastTimedStepEndsTheSceneWhenItsWaitIsOver) {
  ms::Script s;
  s.Steps = {SetUpStep(), WaitStep(0), WaitStep(3, 2000)};
  Scripts({{"9.ctn", s}});
  TFMoviePlayer player;
  player.PlayMovie("9.ctn");
  player.Advance();  // step 1 starts now
  // The wait of step 2 counts from the Advance that started step 1, so the time is taken here.
  // With ticks of 10 ms the end falls on exactly 2000. The 5000 ms limit stops the loop if the
  // scene does not end.
  const uint32_t started = clock.TickCount();
  while (player.Playing() && clock.TickCount() - started < 5000) {
    clock.Advance(10);
    player.Advance();
  }
  EXPECT_EQ(clock.TickCount() - started, 2000u);
  EXPECT_EQ(state, 2);
}

TEST_F(MovieTest, AClickCountsOnlyForTheStepThatWaitsForIt) {
  ms::Script s;
  s.Steps = {SetUpStep(), WaitStep(3, 100), WaitStep(0)};
  // Step 2 is of kind 0 and would start at the next Advance. The click flag holds it back until a
  // click arrives.
  s.Steps[2].Click = 1;
  Scripts({{"10.ctn", s}});
  TFMoviePlayer player;
  player.PlayMovie("10.ctn");
  // If this early click were remembered, step 2 would start without a new one and the scene would
  // be over at the second Advance below.
  player.ClickContinue();  // step 1 is next: not a click step
  clock.Advance(100);
  player.Advance();
  EXPECT_EQ(player.NextStep, 2);
  EXPECT_TRUE(player.WaitsForClick());
  player.Advance();
  EXPECT_EQ(player.NextStep, 2);
  drawn.clear();
  player.DrawFrame();
  ASSERT_FALSE(drawn.empty());
  // The prompt to press the left button is the last text of the frame, and it is compared in Big5,
  // as it is drawn.
  EXPECT_NE(drawn.back().find(B5("按左鍵")), std::string::npos);
  player.ClickContinue();
  player.Advance();
  EXPECT_FALSE(player.Playing());
}

TEST_F(MovieTest, AStepWithoutWeatherClearsIt) {
  ms::Script s;
  s.Steps = {SetUpStep(), WaitStep(0), WaitStep(3, 100), WaitStep(3, 5000)};
  // The first byte says whether the step has weather and the second holds the bits. With the flag
  // at 0 the bits 0x04 must be ignored and the weather of step 1 cleared.
  s.Steps[2].Weather = {0, 0x04};
  Scripts({{"11.ctn", s}});
  TFMoviePlayer player;
  player.PlayMovie("11.ctn");
  player.Advance();
  EXPECT_EQ(FT_EffectManage->WeatherBits, 0x04);
  clock.Advance(100);
  player.Advance();
  EXPECT_EQ(FT_EffectManage->WeatherBits, 0);
}

TEST_F(MovieTest, TalkShakeAndTheFrameKeptForTheClosingTransition) {
  // Step 1: the party leader says talk 7 for 1500 ms and the screen shakes; step 2 ends the scene
  // with a transition.
  ms::Script s;
  s.Steps = {SetUpStep(), WaitStep(0), WaitStep(3, 100)};
  // The talk bytes are two 16-bit numbers, low byte first: the id 7 and the time 0x05DC, which is
  // 1500 ms.
  s.Steps[1].Party[0].Talk = {7, 0, 0xDC, 0x05};
  s.Steps[1].Shake = {1, 6};
  s.EndsWithTransition = 1;
  Talk(7, "hello");
  Scripts({{"12.ctn", s}});
  std::vector<std::pair<std::string, uint32_t>> said;
  int shaken = 0, frozen = 0, hidden = 0;
  MovieHooks.ShowTalk = [&said](const std::string& t, uint32_t ms, const rMovieSpeaker*) {
    said.push_back({t, ms});
  };
  MovieHooks.HideTalk = [&hidden] { ++hidden; };
  // The hook hands back the offset for one frame. The player keeps it in ShakeX and ShakeY, and
  // asks for it only while a started step shakes the screen, so the frame drawn before step 1
  // leaves the count at 0.
  MovieHooks.ShakeFrame = [&shaken](int32_t& x, int32_t& y) {
    ++shaken;
    x = 3;
    y = -2;
  };
  MovieHooks.FreezeFrame = [&frozen] { ++frozen; };
  state = 1;
  TFMoviePlayer player;
  player.PlayMovie("12.ctn");
  player.DrawFrame();
  EXPECT_EQ(shaken, 0);
  player.Advance();
  EXPECT_EQ(said, (std::vector<std::pair<std::string, uint32_t>>{{"hello", 1500}}));
  player.DrawFrame();
  EXPECT_EQ(shaken, 1);
  EXPECT_EQ(player.ShakeX, 3);
  clock.Advance(100);
  // The talk box may already have been hidden on the way here. Counting from 0 shows that the end
  // of the scene hides it exactly once.
  hidden = 0;
  player.Advance();
  // Step 2 is the last step, so starting it ends the scene. Because of the transition the frame is
  // kept first, and the state becomes 5 instead of 2.
  EXPECT_EQ(frozen, 1);
  EXPECT_FALSE(player.Playing());
  EXPECT_EQ(state, 5);
  EXPECT_EQ(hidden, 1);
}

TEST_F(MovieTest, LightsStartAtTheirStepAndRepeatsFireTheirCount) {
  // Step 1 starts a light in layer 3, one in layer 0 (never drawn), a bitmap light in layer 6 and
  // a light in layer 5 that fires twice more, 100 ms apart; step 2 (after 1 s) starts one in layer
  // 4. Nothing is drawn, so nothing ends.
  ms::Script s;
  s.Steps = {SetUpStep(), WaitStep(0), WaitStep(3, 1000), WaitStep(3, 5000)};
  ms::Light repeating = ms::LightEffect(1, 5, 500, 300, 300);
  // Two more firings, 100 ms apart, come on top of the one made when step 1 starts.
  ms::Repeats(repeating, 2, 100);
  s.Lights = {ms::LightEffect(1, 3, 500, 300, 300), ms::LightEffect(2, 4, 500, 300, 300),
              ms::LightEffect(1, 0, 500, 300, 300), repeating};
  s.BmpLights = {ms::BitmapLight(1, 6, "LGold", 300, 300, 4, true, 2)};
  Scripts({{"12.ctn", s}});
  TFMoviePlayer player;
  // The kept lights by layer: "L3x1" a light in layer 3, "B6x1" a bitmap light in layer 6.
  const auto sizes = [&player] {
    std::string out;
    for (int layer = 0; layer < TFMoviePlayer::kLightLayers; ++layer) {
      const size_t lights = player.LightLists[size_t(layer)].size();
      const size_t bitmaps = player.BmpLightLists[size_t(layer)].size();
      if (lights) out += " L" + std::to_string(layer) + "x" + std::to_string(lights);
      if (bitmaps) out += " B" + std::to_string(layer) + "x" + std::to_string(bitmaps);
    }
    return out;
  };
  player.PlayMovie("12.ctn");
  EXPECT_EQ(sizes(), "");
  player.Advance();
  EXPECT_EQ(sizes(), " L3x1 L5x1 B6x1");
  EXPECT_TRUE(player.Repeats[0].Used);
  const struct {
    uint32_t Ms;
    const char* Sizes;
    bool RepeatLeft;
  } frames[] = {
      {60, " L3x1 L5x1 B6x1", true},    // not yet due
      {50, " L3x1 L5x2 B6x1", true},    // the first extra firing
      {100, " L3x1 L5x3 B6x1", false},  // the second and last: the slot is free again
      {100, " L3x1 L5x3 B6x1", false},
  };
  for (const auto& f : frames) {
    clock.Advance(f.Ms);
    player.Advance();
    EXPECT_EQ(sizes(), f.Sizes) << f.Ms;
    EXPECT_EQ(player.Repeats[0].Used, f.RepeatLeft) << f.Ms;
  }
  // This brings the time since step 1 to 1010 ms, past the 1000 ms that step 2 waits, and its
  // light appears in layer 4.
  clock.Advance(700);
  player.Advance();
  EXPECT_EQ(sizes(), " L3x1 L4x1 L5x3 B6x1");

  // The backdrop starts no bitmap lights.
  state = 4;
  TFMoviePlayer backdrop;
  backdrop.PlayMovie("12.ctn");
  backdrop.AdvanceLooped();
  for (const auto& list : backdrop.BmpLightLists) EXPECT_TRUE(list.empty());
  EXPECT_EQ(backdrop.LightLists[3].size(), 1u);

  // The repeat slots are taken in rotation: a 21st repeating light takes the first slot again.
  ms::Script many;
  many.Steps = {SetUpStep(), WaitStep(0), WaitStep(3, 5000)};
  // The lights carry the numbers 601 to 621, with a repeat so late that none fires and frees its
  // slot. Lights 1 to 20 fill slots 0 to 19. The last one, 621, goes into slot 0, slot 1 still
  // holds 602, and the next slot to use is 1.
  for (uint16_t i = 1; i <= 21; ++i) {
    ms::Light l = ms::LightEffect(1, 2, uint16_t(600 + i), 300, 300);
    ms::Repeats(l, 1, 5000);
    many.Lights.push_back(l);
  }
  Scripts({{"13.ctn", many}});
  state = 3;
  TFMoviePlayer rotating;
  rotating.PlayMovie("13.ctn");
  rotating.Advance();
  EXPECT_EQ(rotating.NextRepeat, 1);
  EXPECT_EQ(movie_fields::U16(rotating.Repeats[0].Light.Record.data(), 2), 621);
  EXPECT_EQ(movie_fields::U16(rotating.Repeats[1].Light.Record.data(), 2), 602);
}

TEST_F(MovieTest, LayerOneLiesUnderTheActorsTheOthersOverThemUntilTheirEndStep) {
  // A red light in layer 1 and a green one in layer 3 at the same scene point, both playing over
  // until step 2 starts; the shown party actor paints the whole screen blue.
  constexpr uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F;
  std::vector<light_pack::Picture> pictures;
  for (const auto& [number, colour] : {std::pair<uint16_t, uint16_t>{500, kRed}, {501, kGreen}}) {
    light_pack::Picture p;
    p.Number = number;
    // The frames are filled with palette index 1, so this entry gives the whole picture its
    // colour.
    p.Palette[1] = colour;
    p.Frames = {light_pack::Solid(0, 8, 8, 1), light_pack::Solid(1, 8, 8, 1)};
    pictures.push_back(p);
  }
  CombineBitmapManage = std::make_unique<TCombineBitmapManage>();
  CombineBitmapManage->MergePack(TLightPackSource::FromBytes(light_pack::Write(pictures, 1)));
  std::vector<uint16_t> pixels(800 * 600, 0);
  rSurface16 back{};
  back.Width = 800;
  back.Height = 600;
  // The pitch is in bytes: 800 pixels of 2 bytes each.
  back.Pitch = 1600;
  back.Pixels = pixels.data();
  figure_services::BackBuffer = &back;

  ms::Script s;
  s.Steps = {SetUpStep(), WaitStep(0), WaitStep(3, 500), WaitStep(3, 5000)};
  // The actor has to be shown for DrawActor to be called at all. Its blue paint over the whole
  // screen is what separates lights drawn before the actors from those drawn after them.
  s.Steps[0].Party[0].Applies = 1;
  s.Steps[0].Party[0].Record = ms::ActorRecord(1, 3, 100, 100);
  ms::Light under = ms::LightEffect(1, 1, 500, 300, 300, 1, 2);
  ms::Light over = ms::LightEffect(1, 3, 501, 300, 300, 1, 2);
  ms::UntilStep(under, 2);
  ms::UntilStep(over, 2);
  s.Lights = {under, over};
  Scripts({{"12.ctn", s}});
  MovieHooks.DrawActor = [&pixels](bool, int, rMovieMover&, int32_t, int32_t, int32_t, int32_t) {
    std::fill(pixels.begin(), pixels.end(), uint16_t{kBlue});
  };
  const auto count = [&pixels](uint16_t colour) { return std::count(pixels.begin(), pixels.end(), colour); };
  TFMoviePlayer player;
  player.PlayMovie("12.ctn");
  player.Advance();
  player.DrawFrame();
  // No red is left because layer 1 was painted over, while the green of layer 3 came after the
  // actor and stays.
  EXPECT_EQ(count(kRed), 0);
  EXPECT_GT(count(kGreen), 0);
  // Long after their pictures played once they still play; step 2 ends them.
  clock.Advance(400);
  player.Advance();
  player.DrawFrame();
  EXPECT_GT(count(kGreen), 0);
  // The picture of the layer 1 light is hidden under the blue, so the list has to show that it is
  // still playing at 400 ms. At 600 ms step 2 has started and both lists are empty.
  EXPECT_EQ(player.LightLists[1].size(), 1u);
  clock.Advance(200);
  player.Advance();
  player.DrawFrame();
  EXPECT_EQ(count(kGreen), 0);
  EXPECT_TRUE(player.LightLists[1].empty());
  EXPECT_TRUE(player.LightLists[3].empty());
  // The back buffer is a global that points at a local surface, so it is cleared before the test
  // returns.
  figure_services::BackBuffer = nullptr;
  CombineBitmapManage.reset();
}

TEST_F(MovieTest, AnActorDrawnAsOnePieceSpeaksItsOwnLine) {
  // Talk 7 stands on the right, talk 8 on the left. The party actor took a layered look.
  Talk(7, "right", 1);
  Talk(8, "left", 0);
  ms::Script s;
  s.NpcIds = {0, 0};
  s.Steps = {SetUpStep(), WaitStep(0)};
  // The talk is id 7 for 0x03E8 = 1000 ms.
  s.Steps[1].Party[0].Talk = {7, 0, 0xE8, 0x03};
  s.Steps[1].Actors = {ms::Actor{}, ms::Actor{}};
  s.Steps[1].Actors[0].Talk = {7, 0, 0xE8, 0x03};
  s.Steps[1].Actors[1].Talk = {8, 0, 0xE8, 0x03};
  Scripts({{"12.ctn", s}});
  // The hook stands in for the actor loading and gives party actor 1 a layered body. Such an
  // actor's line is shown without a speaker, so who is null for it, while the scripted actors are
  // passed on with slot and side.
  MovieHooks.PrepareActors = [](const uint16_t* ids, int count) {
    MovieActors = std::make_unique<TMovieActors>();
    MovieActors->Prepare(ids, count);
    MovieActors->Party(1)->BodySet = 1;
    return 0;
  };
  std::vector<std::string> said;
  MovieHooks.ShowTalk = [&said](const std::string& text, uint32_t ms, const rMovieSpeaker* who) {
    std::string line = text + " " + std::to_string(ms);
    if (who)
      line += std::string(who->Party ? " party " : " actor ") + std::to_string(who->Slot) +
              (who->OnRight ? " right" : " left");
    said.push_back(line);
  };
  TFMoviePlayer player;
  player.PlayMovie("12.ctn");
  player.Advance();
  EXPECT_EQ(said,
            (std::vector<std::string>{"right 1000", "right 1000 actor 1 right", "left 1000 actor 2 left"}));
  player.StopMovie();
  MovieActors.reset();
}

TEST_F(MovieTest, ShownActorsAreDrawnFromTheTopDown) {
  // Party actor 1 and scripted actors 1..3 (NPCs 31, 32, 33); scripted actor 2 is not shown, and
  // actor 3 stands level with the party actor.
  ms::Script s;
  s.NpcIds = {31, 32, 33};
  s.Steps = {SetUpStep(), WaitStep(0)};
  auto actor = [](int32_t x, int32_t y, uint8_t shown) {
    ms::Actor a;
    a.Applies = 1;
    a.Record = ms::ActorRecord(1, 3, x, y, 360, shown);
    return a;
  };
  s.Steps[0].Party[0] = actor(100, 300, 1);
  s.Steps[0].Actors = {actor(200, 250, 1), actor(300, 100, 0), actor(400, 300, 1)};
  Scripts({{"12.ctn", s}});
  std::vector<uint16_t> prepared;
  int freed = 0;
  MovieHooks.PrepareActors = [&prepared](const uint16_t* ids, int count) {
    // The ids are passed as an array counted from 1, so copying starts one element in.
    prepared.assign(ids + 1, ids + 1 + count);
    return 0;
  };
  std::vector<std::string> order;
  int32_t viewSeen = -1;
  MovieHooks.DrawActor = [&order, &viewSeen](bool party, int slot, const rMovieMover& m, int32_t viewX,
                                             int32_t, int32_t, int32_t) {
    order.push_back((party ? "P" : "A") + std::to_string(slot) + "@" + std::to_string(m.X));
    viewSeen = viewX;
  };
  MovieHooks.FreeActors = [&freed] { ++freed; };
  TFMoviePlayer player;
  player.PlayMovie("12.ctn");
  EXPECT_EQ(prepared, (std::vector<uint16_t>{31, 32, 33}));
  player.DrawFrame();
  // Actors are drawn by rising y, so those further down cover the ones above. Actor 1 at y = 250
  // comes first. The party actor and actor 3 share y = 300, where the party goes first. Actor 2 at
  // y = 100 is not shown and is left out.
  EXPECT_EQ(order, (std::vector<std::string>{"A1@200", "P1@100", "A3@400"}));
  EXPECT_EQ(viewSeen, player.ViewX);
  player.StopMovie();
  EXPECT_GE(freed, 1);
}

TEST_F(MovieTest, FrameSequencesStepByTheirDelayAndJumpsEndOnArrival) {
  ms::Script s;
  s.NpcIds = {31, 32};
  s.Steps = {SetUpStep(), WaitStep(0), WaitStep(5)};  // the last step never starts
  ms::Actor a;
  a.Applies = 1;
  a.Record = ms::ActorRecord(1, 3, 100, 100);
  a.Record[16] = 2;  // two pairs: (row 3, frame 1), (row 4, frame 2), 100 ms apart, no loop
  a.Record[19] = 3;
  a.Record[20] = 1;
  a.Record[21] = 4;
  a.Record[22] = 2;
  // The delay between pairs is a 16-bit number at byte 39. Byte 16 holds the number of pairs,
  // which follow from byte 19 as row and frame.
  ms::PutU16(a.Record, 39, 100);
  ms::Actor placed;
  placed.Applies = 1;
  placed.Record = ms::ActorRecord(1, 3, 100, 100);
  s.Steps[0].Actors = {a, placed};
  ms::Actor jump;
  jump.Applies = 1;
  jump.Record = ms::ActorRecord(1, 2, 130, 140, 1000);
  // The first entry does not apply, so the actor with the frame sequence is left alone when step 1
  // starts. Only the second actor gets the jump.
  s.Steps[1].Actors = {ms::Actor{}, jump};
  Scripts({{"12.ctn", s}});
  TFMoviePlayer player;
  player.PlayMovie("12.ctn");
  const rMovieMover& m = player.Actors[1];
  const rMovieMover& j = player.Actors[2];
  EXPECT_EQ(m.SpriteRow, 3);
  EXPECT_EQ(m.HoldFrame, 1);
  player.Advance();  // the first pair at once; the jump starts with step 1
  EXPECT_EQ(m.SeqIndex, 2);
  EXPECT_TRUE(j.Jumping);
  // The jump goes from (100, 100) to (130, 140): 30 across and 40 down make a length of 50.
  EXPECT_EQ(j.JumpLength, 50);
  clock.Advance(100);
  player.Advance();
  EXPECT_EQ(m.SpriteRow, 4);
  EXPECT_EQ(m.HoldFrame, 2);
  clock.Advance(100);
  player.Advance();  // past its end without a loop: the last pair stays
  EXPECT_EQ(m.SpriteRow, 4);
  // The jump is over 200 ms after it began. The check follows a drawn frame, after which the actor
  // is idle again.
  player.DrawFrame();
  EXPECT_TRUE(j.Idle);
  EXPECT_FALSE(j.Jumping);
}

TEST_F(MovieTest, LetterboxBarsOnlyOnTheLargeScreen) {
  ms::Script s;
  s.Steps = {SetUpStep(), WaitStep(5)};
  s.Letterbox = 1;
  Scripts({{"12.ctn", s}});
  TFMoviePlayer player;
  player.PlayMovie("12.ctn");
  SetScreen(1024, 768);
  // The bar is half of what the screen has beyond 600 lines: (768 - 600) / 2 = 84. The same player
  // gives 0 at 800 x 600, so the height follows the screen size at the time of the call.
  EXPECT_EQ(player.LetterboxHeight(), 84);
  SetScreen(800, 600);
  EXPECT_EQ(player.LetterboxHeight(), 0);
}

TEST_F(MovieTest, TheBackdropShowsNoPrompt) {
  ms::Script s;
  s.Steps = {SetUpStep(), WaitStep(5)};
  Scripts({{"10000.ctn", s}});
  state = 4;
  TFMoviePlayer player;
  player.PlayMovie("10000.ctn");
  player.AdvanceLooped();
  player.DrawFrame();
  EXPECT_TRUE(drawn.empty());
  state = 3;
  // Player and script are unchanged. The state alone decides whether the prompt is drawn.
  player.DrawFrame();
  EXPECT_EQ(drawn.size(), 1u);
}

TEST_F(MovieTest, CaptionsAreCutAtTheLineFeedOrAfterSixtyBytes) {
  // The line feed stays at the end of the first line. The second line is limited to 60 bytes as
  // well, so of 130 bytes the last 10 are not shown.
  struct {
    std::string text, first, second;
  } cases[] = {
      {"short", "short", ""},
      {"one\ntwo", "one\n", "two"},
      {std::string(70, 'a'), std::string(60, 'a'), std::string(10, 'a')},
      {std::string(130, 'b'), std::string(60, 'b'), std::string(60, 'b')},
  };
  for (const auto& c : cases) {
    Talk(5, c.text);
    ms::Script s;
    s.Steps = {SetUpStep(), WaitStep(5)};
    // The second number of a caption entry is the talk id. The caption belongs to step 0, so its
    // lines can be read right after PlayMovie.
    s.Steps[0].Captions = {{1000, 5}};
    Scripts({{"13.ctn", s}});
    TFMoviePlayer player;
    player.PlayMovie("13.ctn");
    std::string first, second;
    player.CaptionLines(first, second);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
  }
}

TEST_F(MovieTest, EscapeFromTheStoryPlaysItsEndThenTheEarlierMusic) {
  ms::Script story;
  story.Steps = {SetUpStep(), WaitStep(5)};
  story.Steps[0].Music = "WC0009";
  ms::Script end;
  end.Steps = {SetUpStep(), WaitStep(3, 100)};
  end.Steps[0].Music = "WC0010";
  Scripts({{"1000104.ctn", story}, {"1000105.ctn", end}});
  music = "town.ogg";
  position = 1234;
  TFMoviePlayer player;
  player.PlayMovie("1000104.ctn");
  Run(player, 3);
  EXPECT_NE(music, "town.ogg");
  // Stopping the story does not end the playback but starts 1000105.ctn in its place, so the state
  // stays at 3.
  player.StopMovie();  // Esc
  EXPECT_EQ(player.Name, "1000105.ctn");
  EXPECT_TRUE(player.Playing());
  EXPECT_EQ(state, 3);
  Run(player, 20);
  EXPECT_FALSE(player.Playing());
  EXPECT_EQ(state, 2);
  // The music to return to must be the one from before the story. Had it been noted again when the
  // end scene started, the story's own music would come back. The position shows that it was set
  // after the file was started, since a change of file resets it to 0.
  EXPECT_EQ(music, "town.ogg");
  EXPECT_EQ(position, 1234);
}

TEST_F(MovieTest, AMissingScriptBringsTheServerListBack) {
  int shown = 0;
  MovieHooks.ShowServerList = [&shown] { ++shown; };
  state = 4;
  // In state 4 a script that fails to load leaves the state alone and brings up the server list,
  // as there is no backdrop to show. In state 1 the player reports the scene as ended with state 2
  // and leaves the list alone.
  TFMoviePlayer player;
  player.PlayMovie("10000.ctn");
  EXPECT_FALSE(player.Playing());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(state, 4);
  // Any other cut-scene that does not load ends.
  state = 1;
  player.PlayMovie("20001.ctn");
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(state, 2);
}

// The backdrop drawn only on the ticks it says changed shows, on every tick, the frame the plain
// path (moved and drawn every tick) shows: the camera drifts by rounded steps, snow and leaves fall
// and sway, new flakes start under the letterbox bars.
TEST_F(MovieTest, TheBackdropDrawnOnlyWhenItChangedShowsWhatDrawingEveryTickShows) {
  SetScreen(1024, 768);  // letterbox bars of 84 pixels, side bars of 112
  const auto strip = [this](const char* name, int size, int frames) {
    std::vector<pictures_test::Rgb> pixels(size_t(size) * size * frames, {0, 0, 0});
    // The frames lie one below the other in a single picture. With size 12, row 6 of frame 1 is
    // picture row 18 and starts at pixel 216. Each frame holds a diamond one pixel larger and a
    // little different in colour, so a wrong frame changes the hash.
    for (int f = 0; f < frames; ++f)
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
          if (std::abs(x - size / 2) + std::abs(y - size / 2) <= 2 + f)
            pixels[size_t(f * size + y) * size + x] = {uint8_t(200 + 10 * f), 240, 250};
    folder.Write(std::string("menu/skins/default/") + name + ".bmp",
                 pictures_test::MakeBmp24(size, size * frames, pixels));
  };
  strip("icon_Snow1", 12, 4);
  strip("icon_Snow2", 12, 4);
  strip("icon_leaves", 16, 5);
  Se_CachePicDB = std::make_unique<TSe_CachePicDB>(1024, 768, folder.root());
  Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
  Se_CachePicDB->LoadJpgFromStream(pictures_test::GradientJpeg(1280, 1024), "sky");
  std::vector<uint16_t> pixels(size_t(1024) * 768);
  rSurface16 screen{1024, 768, 1024 * 768 * 2, 1024 * 2, pixels.data(), 1024 * 768};
  // The picture cache and the figure services are pointed at the same pixels, so the hash covers
  // whatever either of them draws.
  Se_CachePicDB->SetTargetDraw(&screen);
  Se_CachePicDB->SetTargetBuffer(pixels.data());
  figure_services::BackBuffer = &screen;

  // The camera climbs (bringing flakes out from under the top bar), then drifts slowly; the last
  // step waits, so the loop stays on it.
  ms::Script s;
  s.Steps = {SetUpStep(), WaitStep(0), WaitStep(3, 1500), WaitStep(3, 60000)};
  s.Steps[0].Camera = ms::CameraRecord(3, 900, 800);
  s.Steps[0].Background = "sky";
  for (ms::Step& step : s.Steps) step.Weather = {1, TFT_EffectManage::kSnow | TFT_EffectManage::kLeaves};
  s.Steps[1].Camera = ms::CameraRecord(1, 700, 400, 200);
  s.Steps[2].Camera = ms::CameraRecord(1, 400, 300, 25);
  s.Letterbox = 2;
  Scripts({{"10000.ctn", s}});
  state = 4;

  const auto hash = [&pixels] {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(uint16_t)));
  };
  // Ticks of 16 or 17 ms and now and then a late one, so rounded steps move on some and not others.
  const auto tickLength = [](int tick) { return tick % 7 == 3 ? 33u : tick % 3 == 0 ? 17u : 16u; };
  // The ticks add up to 4486 ms: 34 of 33, 68 of 17 and 138 of 16. That takes in the start of step
  // 2 at 1500 ms and stays far from the end of the 60000 ms wait.
  constexpr int kTicks = 240;
  std::vector<size_t> plain;
  {
    // Both passes start from the same seed and the same clock, so they draw the same random
    // numbers and their frames can be compared tick by tick.
    rtl::RandSeed(45);
    clock.SetTickCount(50000);
    TFMoviePlayer player;
    player.PlayMovie("10000.ctn");
    for (int tick = 0; tick < kTicks; ++tick) {
      player.AdvanceLooped();
      player.DrawFrame();
      plain.push_back(hash());
      clock.Advance(tickLength(tick));
    }
  }
  // The particles of the first pass must go. Flakes left over from it would change both the
  // picture and the use of random numbers in the second pass.
  FT_EffectManage = std::make_unique<TFT_EffectManage>();
  rtl::RandSeed(45);
  clock.SetTickCount(50000);
  TFMoviePlayer player;
  player.PlayMovie("10000.ctn");
  int drawnTicks = 0;
  for (int tick = 0; tick < kTicks; ++tick) {
    // When nothing changed, the pixels stay as the last drawn tick left them. They must still
    // match the plain frame of this tick, so a change that goes unreported shows up as a different
    // hash.
    if (player.AdvanceBackdrop()) {
      player.DrawBackdrop();
      ++drawnTicks;
    }
    if (hash() != plain[size_t(tick)]) {
      ADD_FAILURE() << "the frame differs on tick " << tick;
      // Later ticks build on this one, so going on would report the same difference over and over.
      break;
    }
    clock.Advance(tickLength(tick));
  }
  // The bounds are 24 and 216 of the 240 ticks. Drawing on nearly every tick would pass the
  // comparison without testing the skipping, and drawing on very few would mean a scene with
  // hardly any movement.
  EXPECT_GT(drawnTicks, kTicks / 10);
  EXPECT_LT(drawnTicks, kTicks * 9 / 10);
  // The flakes must really have been falling, or the comparison would say nothing about the
  // weather.
  EXPECT_GT(FT_EffectManage->ActiveParticles(TFT_EffectManage::kSnow), 3);
  figure_services::BackBuffer = nullptr;
  Se_CachePicDB.reset();
}

TEST_F(MovieTest, CutSceneTextsTakeThePlayersMarkersAndTheBoxesFollowThePlayback) {
  namespace es = event_engine_seams;
  EventManage = std::make_unique<TEventManage>();
  DialogBox = std::make_unique<TSe_TalkMsgFormPlus>();
  // The markers are filled from this view of the player: #001 becomes the name, and #002 becomes a
  // form of address chosen by Sex, which is 姑娘 for 2.
  es::Figures.Player = [] {
    es::TPlayerView v;
    v.Name = "Lu";
    v.Sex = 2;
    return v;
  };
  Talk(5, "#001 sees");
  Talk(7, "#002, #001!");
  ms::Script s;
  s.Steps = {SetUpStep(), WaitStep(0), WaitStep(5)};  // the last step holds the scene
  s.Steps[0].Captions = {{1000, 5}};
  s.Steps[1].Party[0].Talk = {7, 0, 0xE8, 0x03};
  Scripts({{"14.ctn", s}});
  std::vector<std::string> said;
  MovieHooks.ShowTalk = [&said](const std::string& text, uint32_t, const rMovieSpeaker*) {
    said.push_back(text);
  };
  TFMoviePlayer player;
  player.PlayMovie("14.ctn");
  // Starting a cut-scene widens the dialog box to 80, and stopping it sets the width back to 52.
  EXPECT_EQ(DialogBox->WrapWidth, 80);
  std::string first, second;
  player.CaptionLines(first, second);
  EXPECT_EQ(first, "Lu sees");
  player.Advance();
  EXPECT_EQ(said, std::vector<std::string>{B5("姑娘") + ", Lu!"});
  TeamQuestionBox = std::make_unique<TCL_TalkMsgForm>();
  TeamQuestionBox->ShowQuestion(
      "join?", [] {}, [] {});
  ASSERT_TRUE(TeamQuestionBox->Visible);
  // An open team question is closed along with the scene, so it does not stay on screen after the
  // stop.
  player.StopMovie();
  EXPECT_EQ(DialogBox->WrapWidth, 52);
  EXPECT_FALSE(TeamQuestionBox->Visible);
  TeamQuestionBox.reset();
  // The figure hooks and the boxes are globals, so they are cleared here and do not carry over
  // into the next test.
  es::Figures = {};
  DialogBox.reset();
  EventManage.reset();
}

}  // namespace map_test
