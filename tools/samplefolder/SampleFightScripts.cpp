// The skill scripts the sample fights play, and their light pictures in Light\BC930.bcm:
// "15001.skl" a run-in strike with two hits whose jumps trail afterimages (special move 3),
// "15002.skl" an area-8 spell with a light on every target, "16101Me.skl" a looping status, and
// "10006.skl" the common script a skill without its own falls back to. Pictures: 21001 a golden
// spark (6 frames), 21002 a blue burst (8), 21003 a green ring that circles (8, looping), 12006 the
// status flash (13).
#include "SampleFightScripts.h"

#include <cmath>
#include <fstream>
#include <string>

#include "SampleRegistry.h"
#include "fight/LightInfoProcess.h"
#include "support/LightPackWriter.h"
#include "tables/TableWriter2.h"

namespace {

namespace fs = std::filesystem;

std::string Word(int v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

// An actor record (40 bytes): action index, move, the point's anchor and offset, facing, hit.
struct Rec {
  uint8_t Action = 0, Move = 0, Face = 1, Shown = 1;
  int Speed = 0;
  uint8_t Hit = 0, Anchor = 0;
  int X = 2000, Y = 2000;
  uint8_t FaceTarget = 0;
  uint8_t MoveType = 0;  // the fighter's special move + 1, 0 unchanged
  std::string Bytes() const {
    std::string b = {char(Action), char(Move), char(Face), char(Shown)};
    b += Word(Speed) + char(Hit) + char(Anchor) + Word(X) + Word(Y) + char(FaceTarget) + char(MoveType);
    b += std::string(40 - b.size(), '\0');  // no pose
    return b;
  }
};

struct Step {
  uint8_t Wait = 0;
  int WaitParam = 0;
  uint8_t WaitPicture = 0;
  const Rec* Actor = nullptr;
  const Rec* Target = nullptr;
  std::vector<TLightRecord> Lights{};
  uint8_t Shake = 0;
};

TLightRecord Light(uint16_t Picture, uint8_t Slot, uint8_t Last, TLightRecord::TSpot At) {
  TLightRecord r = TLightRecord::Default();
  r.Picture = Picture;
  r.PictureSlot = Slot;
  r.Time = 1000;
  r.Last = Last;
  r.From = r.To = At;
  r.Follow = 1;
  return r;
}

std::string Script(uint16_t Id, uint8_t Area, uint8_t Hits, bool Looping, const std::vector<Step>& Steps) {
  table_writer::TSkillScriptSource s;
  s.general = Word(Id) + char(Area) + char(Hits) + char(0) + char(0) + char(Looping ? 1 : 0);
  for (const Step& st : Steps) {
    table_writer::TSkillScriptStep t;
    t.blockA = std::string{char(st.Wait)} + Word(st.WaitParam) + char(st.WaitPicture) + char(0);
    t.byte5 = st.Actor ? 1 : 0;
    t.block1 = (st.Actor ? *st.Actor : Rec{}).Bytes();
    t.byte46 = st.Target ? 1 : 0;
    t.block2 = (st.Target ? *st.Target : Rec{}).Bytes();
    t.subEntries.push_back(TLightRecord{}.Bytes());
    for (const TLightRecord& l : st.Lights) t.subEntries.push_back(l.Bytes());
    t.blockB = std::string{char(st.Shake ? 1 : 0), char(st.Shake)};
    t.blockC = std::string(5, '\0');
    t.blockD = std::string(2, '\0');
    t.blockE = std::string(4, '\0');
    s.steps.push_back(t);
  }
  s.tails.push_back(std::string(11, '\0'));
  std::string out, error;
  table_writer::WriteSkillScript(s, out, error);
  return out;
}

// Action indexes: 2 stand (16), 6 struck (30), 7 jump (32), 8 strike (34), 12 cast (42).
std::vector<mappack::Entry> Build() {
  const Rec runIn{7, 2, 1, 1, 360, 0, 2, 1940, 2000, 0, 4};  // jump before the target, trailing copies
  const Rec strike{8, 0, 1, 1, 0, 0, 0, 2000, 2000, 1};  // strike, facing the target
  const Rec hit{6, 0, 1, 1, 0, 1};                       // the target takes a portion
  const Rec back{7, 2, 1, 1, 360, 0, 3, 2000, 2000, 0, 4};  // and back to the own place
  const Rec stand{2, 0, 1, 1, 0};                        // stand
  const Rec cast{12, 0, 1, 1, 0, 0, 0, 2000, 2000, 1};
  const TLightRecord spark = Light(21001, 6, 6, {2, 2000, 1960});
  TLightRecord burst = Light(21002, 6, 8, {2, 2000, 1950});
  burst.PerTarget = 1;
  burst.DrawMode = 4;
  TLightRecord aura = Light(21003, 1, 8, {1, 2000, 2000});
  TLightRecord ring = Light(21003, 1, 8, {1, 2000, 2000});
  ring.Order = 1;  // loops
  std::vector<std::pair<std::string, std::string>> scripts = {
      {"15001.skl", Script(15001, 1, 2, false,
                           {{0, 0, 0, &runIn},
                            {1, 0, 0, &strike, &hit, {spark}},
                            {4, 0, 6, nullptr, nullptr, {}},
                            {3, 200, 0, &strike, &hit, {spark}, 3},
                            {4, 0, 6, &back}})},
      {"15002.skl",
       Script(
           15002, 8, 1, false,
           {{0, 0, 0, &cast, nullptr, {aura}}, {3, 400, 0, nullptr, &hit, {burst}, 4}, {5, 0, 1, &stand}})},
      {"16101Me.skl", Script(16101, 1, 0, true, {{0, 0, 0, nullptr, nullptr, {ring}}})},
      {"10006.skl", Script(10006, 1, 1, false, {{0, 0, 0, &strike, &hit, {spark}}, {3, 400, 0, &stand}})},
  };
  std::vector<mappack::Entry> out;
  for (const auto& [name, bytes] : scripts)
    out.push_back({name, std::vector<uint8_t>(bytes.begin(), bytes.end())});
  return out;
}

// A ring of Frames frames that grows (or circles, Spin) in one colour, palette index 1.
light_pack::Picture Ring(uint16_t Number, int Frames, uint16_t Colour, bool Spin) {
  light_pack::Picture p;
  p.Number = Number;
  p.Palette[1] = Colour;
  p.Palette[2] = 0xFFFF;
  constexpr int kSize = 64;
  for (int f = 0; f < Frames; ++f) {
    light_pack::Frame fr;
    fr.Index = static_cast<uint8_t>(f);
    fr.Width = fr.Height = kSize;
    fr.OffsetX = fr.OffsetY = -kSize / 2;
    fr.Delay = 80;
    fr.Pixels.assign(size_t(kSize) * kSize, 0);
    const double r = Spin ? 20 : 6 + 24.0 * (f + 1) / Frames;
    for (int k = 0; k < 24; ++k) {
      const double a = k * M_PI / 12 + (Spin ? f * M_PI / 24 : 0);
      for (int t = -2; t <= 2; ++t) {
        const int x = int(kSize / 2 + std::cos(a) * (r + t)),
                  y = int(kSize / 2 + std::sin(a) * (r + t) * 0.6);
        if (x < 0 || y < 0 || x >= kSize || y >= kSize) continue;
        fr.Pixels[size_t(y) * kSize + size_t(x)] = t == 0 ? 2 : 1;
      }
    }
    p.Frames.push_back(fr);
  }
  return p;
}

}  // namespace

std::vector<mappack::Entry> SampleFightScripts() {
  return Build();
}

KV9_SAMPLE_WRITER(FightScriptLights) {
  const std::vector<uint8_t> pack =
      light_pack::Write({Ring(21001, 6, 0xFEA0, false), Ring(21002, 8, 0x24BF, false),
                         Ring(21003, 8, 0x47E8, true), Ring(12006, 13, 0xFFE0, false)},
                        46003.0);
  fs::create_directories(root / "Light");
  std::ofstream(root / "Light" / "BC930.bcm", std::ios::binary)
      .write(reinterpret_cast<const char*>(pack.data()), static_cast<std::streamsize>(pack.size()));
}
