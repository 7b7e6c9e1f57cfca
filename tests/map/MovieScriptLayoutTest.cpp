#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/FMovieData.h"
#include "runtime/MemoLines.h"
#include "support/Bytes.h"

// A cut-scene script assembled byte by byte from the stored layout, not by our script writer: the
// reader must place every field where the player looks for it.
namespace {

namespace mf = movie_fields;

using testsupport::Bytes;

// A short string in a field of Size bytes.
std::string Str(const std::string& s, size_t Size) {
  std::string field(Size, '\0');
  field[0] = char(s.size());
  field.replace(1, s.size(), s);
  return field;
}

// Stored sizes: two party actors per step, actor records of 30 bytes, and one word past W19 that
// the reader ignores.
constexpr uint16_t kSizes[21] = {42, 20, 6, 2,  30, 54, 12, 11, 4, 2,     5,
                                 5,  2,  5, 21, 84, 11, 1,  63, 1, 0xFFFF};

// An actor entry: the applies flag, the first 30 bytes of its record and its talk.
void Actor(Bytes& x, uint8_t applies, uint8_t action, int32_t px, int32_t py, uint16_t talk) {
  x.U8(applies);
  x.U8(action).U8(2).U8(0).U8(1).U16(500).I32(px).I32(py).U8(0).U8(7);  // bytes 0..15
  x.U8(0).Zeros(2).U8(4).U8(5).Zeros(9);                                // 16..29: no sequence
  x.U16(talk).U16(2000);
}

std::vector<uint8_t> HandScript(uint8_t stepCount = 1) {
  Bytes x;
  for (uint16_t w : kSizes) x.U16(w);
  // Movie head: steps, scripted actors, lights, bitmap lights, transition flag.
  x.U8(stepCount).Zeros(15).U8(1).U8(1).U8(1).U8(1);
  x.U16(3456);  // the scripted actor's NPC id
  for (int s = 0; s <= 1; ++s) {
    x.U8(s == 0 ? 0 : 3).U16(1500).U8(0).U8(1).U8(0);  // head: start kind, wait, -, actor - 1
    Actor(x, 1, 4, -100, 200, 77);                     // party actor 1
    Actor(x, 0, 5, 0, 0, 0);                           // party actor 2, left alone
    Actor(x, 1, 12, 300, 400, 0);                      // scripted actor 1
    x.U8(1).U8(1).I32(640).I32(480).U16(250);          // camera
    x.Text(Str("hit", 11));
    x.U8(1).U8(9);                       // shake
    x.U8(1).U8(0).U8(255).U8(15).U8(1);  // fade
    x.Zeros(5);                          // reserved
    x.U8(1).U8(3);                       // weather
    x.Text(Str("bg1", 21));
    x.U16(500).U16(10).U16(600).U16(0).Zeros(84 - 8);  // captions
    x.Text(Str("m01", 7)).I32(12345);                  // music and its position
    x.U8(s);                                           // click flag
    x.Zeros(21);
  }
  // Light effect 1: start step, record, repeat record.
  x.U8(1).U8(0).U8(3).Zeros(9).U8(1).Zeros(27).U8(1).Zeros(12).U16(2);
  x.U8(0).U8(2).U16(700).U8(0);
  x.U8(2).U8(1).Zeros(16);  // letterbox, free camera, ignored bytes
  // Bitmap light 1: start step, record with its flag, layer and end step.
  x.U8(1).Zeros(32).U8(1).Zeros(27).U8(4).U8(1).U8(0);
  return {x.b.begin(), x.b.end()};
}

TEST(MovieScriptLayout, AHandMadeScriptLandsWhereThePlayerReadsIt) {
  TFMovieData data(::testing::TempDir() + "/no-movie-pack");
  ASSERT_TRUE(data.Parse(HandScript()));
  const rMovieScript& s = *data.Script;
  EXPECT_EQ(s.StepCount(), 1);
  EXPECT_EQ(s.ActorCount(), 1);
  EXPECT_EQ(s.LightCount(), 1);
  EXPECT_EQ(s.BmpLightCount(), 1);
  EXPECT_TRUE(s.EndsWithTransition());
  EXPECT_EQ(s.NpcIds[1], 3456);

  const rMovieStep& st = s.Steps[1];
  EXPECT_EQ(st.Head[0], 3);
  EXPECT_EQ(mf::U16(st.Head.data(), 1), 1500);
  EXPECT_EQ(st.Head[4], 1);
  const rMovieActor& p1 = st.Party[1];
  EXPECT_EQ(p1.Applies, 1);
  EXPECT_EQ(p1.Record[0], 4);
  EXPECT_EQ(p1.Record[1], 2);
  EXPECT_EQ(p1.Record[3], 1);
  EXPECT_EQ(mf::U16(p1.Record.data(), 4), 500);
  EXPECT_EQ(mf::I32(p1.Record.data(), 6), -100);
  EXPECT_EQ(mf::I32(p1.Record.data(), 10), 200);
  EXPECT_EQ(p1.Record[15], 7);
  EXPECT_EQ(p1.Record[19], 4);
  EXPECT_EQ(p1.Record[20], 5);
  EXPECT_EQ(mf::U16(p1.Talk.data(), 0), 77);
  EXPECT_EQ(mf::U16(p1.Talk.data(), 2), 2000);
  EXPECT_EQ(st.Party[2].Applies, 0);
  EXPECT_EQ(st.Party[2].Record[0], 5);
  // Party actors the script does not store keep the defaults of a later step.
  EXPECT_EQ(st.Party[3].Record[0], 1);
  EXPECT_EQ(st.Party[3].Record[1], 0);
  EXPECT_EQ(mf::U16(st.Party[3].Record.data(), 4), 360);
  EXPECT_EQ(st.Party[3].Record[15], 5);
  EXPECT_EQ(st.Actors[1].Record[0], 12);
  EXPECT_EQ(mf::I32(st.Actors[1].Record.data(), 10), 400);

  EXPECT_EQ(st.Camera[0], 1);
  EXPECT_EQ(st.Camera[1], 1);
  EXPECT_EQ(mf::I32(st.Camera.data(), 2), 640);
  EXPECT_EQ(mf::I32(st.Camera.data(), 6), 480);
  EXPECT_EQ(mf::U16(st.Camera.data(), 10), 250);
  EXPECT_EQ(mf::ShortString(st.Sound.data(), 10), "hit");
  EXPECT_EQ(st.Shake[1], 9);
  EXPECT_EQ(st.Fade[2], 255);
  EXPECT_EQ(st.Fade[3], 15);
  EXPECT_EQ(st.Fade[4], 1);
  EXPECT_EQ(st.Weather[1], 3);
  EXPECT_EQ(mf::ShortString(st.Background.data(), 20), "bg1");
  EXPECT_EQ(mf::U16(st.Captions.data(), 0), 500);
  EXPECT_EQ(mf::U16(st.Captions.data(), 2), 10);
  EXPECT_EQ(mf::U16(st.Captions.data(), 6), 0);
  EXPECT_EQ(mf::ShortString(st.Music.data(), 6), "m01");
  EXPECT_EQ(mf::I32(st.Music.data(), 7), 12345);
  EXPECT_EQ(st.Click, 1);
  EXPECT_EQ(s.Steps[0].Click, 0);

  const rMovieLight& l = s.Lights[1];
  EXPECT_EQ(l.StartStep, 1);
  EXPECT_EQ(l.Record[1], 3);
  EXPECT_EQ(l.Record[11], 1);
  EXPECT_EQ(l.Record[39], 1);
  EXPECT_EQ(mf::U16(l.Record.data(), 52), 2);
  EXPECT_EQ(l.Repeat[1], 2);
  EXPECT_EQ(mf::U16(l.Repeat.data(), 2), 700);
  EXPECT_EQ(s.Letterbox, 2);
  EXPECT_EQ(s.FreeCamera, 1);
  const rMovieBmpLight& bl = s.BmpLights[1];
  EXPECT_EQ(bl.StartStep, 1);
  EXPECT_EQ(bl.Record[32], 1);
  EXPECT_EQ(bl.Record[60], 4);
  EXPECT_EQ(bl.Record[61], 1);
}

TEST(MovieScriptLayout, AShortOrOverlongScriptLeavesNothing) {
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"one byte short",
       [] {
         std::vector<uint8_t> b = HandScript();
         b.pop_back();
         return b;
       }()},
      {"101 steps", HandScript(101)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFMovieData data(::testing::TempDir() + "/no-movie-pack");
    EXPECT_FALSE(data.Parse(c.bytes));
    EXPECT_EQ(data.Script->StepCount(), 0);
    EXPECT_EQ(data.Script->Steps[1].Party[1].Record[0], 0);  // not even the defaults stay
    EXPECT_EQ(data.Script->Steps[0].Camera[0], 0);
  }
  Memo1.Clear();
}

}  // namespace
