#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Cut-scene scripts (.ctn) for tests and the sample folder: a header of stored sizes, the movie
// head, the actors' NPC ids, the steps, the light effects and the bitmap lights.
namespace movie_script {

// W0..W19 as a script stores them; the slot sizes by default.
struct Sizes {
  std::array<uint16_t, 20> W = {40, 20, 6, 5, 43, 54, 12, 11, 4, 2, 5, 5, 2, 5, 21, 84, 11, 1, 63, 1};
};

struct Actor {
  uint8_t Applies = 0;
  std::array<uint8_t, 43> Record{};
  std::array<uint8_t, 4> Talk{};
};

struct Step {
  std::array<uint8_t, 6> Head{};
  std::array<Actor, 5> Party{};
  std::vector<Actor> Actors;  // one per scripted actor
  std::array<uint8_t, 12> Camera{};
  std::string Sound;
  std::array<uint8_t, 2> Shake{};
  std::array<uint8_t, 5> Fade{};
  std::array<uint8_t, 2> Weather{};
  std::string Background;
  std::vector<std::pair<uint16_t, uint16_t>> Captions;  // (delay ms, talk id), at most 21
  std::string Music;
  int32_t MusicPosition = 0;
  uint8_t Click = 0;
};

// A light effect: the step that starts it, its record (the skill scripts' light set-up and an end
// step) and its repeat record.
struct Light {
  uint8_t StartStep = 0;
  std::array<uint8_t, 54> Record{};
  std::array<uint8_t, 5> Repeat{};
};

struct BmpLight {
  uint8_t StartStep = 0;
  std::array<uint8_t, 63> Record{};
};

struct Script {
  std::vector<uint16_t> NpcIds;
  std::vector<Step> Steps;  // step 0 first; the step count is Steps.size() - 1
  uint8_t EndsWithTransition = 0;
  uint8_t Letterbox = 0;
  uint8_t FreeCamera = 0;
  std::vector<Light> Lights;
  std::vector<BmpLight> BmpLights;
  int StepCountOverride = -1;  // writes this count instead (for refused scripts)
};

inline void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

template <size_t N>
inline void PutI32(std::array<uint8_t, N>& r, size_t at, int32_t v) {
  for (size_t i = 0; i < 4; ++i) r[at + i] = uint8_t(uint32_t(v) >> (8 * i));
}

template <size_t N>
inline void PutU16(std::array<uint8_t, N>& r, size_t at, uint16_t v) {
  r[at] = uint8_t(v);
  r[at + 1] = uint8_t(v >> 8);
}

// An actor record: action index, motion kind, a point, speed in px per second, shown.
inline std::array<uint8_t, 43> ActorRecord(uint8_t Action, uint8_t Motion, int32_t X, int32_t Y,
                                           uint16_t Speed = 360, uint8_t Shown = 1) {
  std::array<uint8_t, 43> r{};
  r[0] = Action;
  r[1] = Motion;
  r[3] = Shown;
  PutU16(r, 4, Speed);
  PutI32(r, 6, X);
  PutI32(r, 10, Y);
  r[15] = 5;
  return r;
}

inline std::array<uint8_t, 12> CameraRecord(uint8_t Motion, int32_t X, int32_t Y, uint16_t Speed = 360) {
  std::array<uint8_t, 12> c{};
  c[0] = 1;
  c[1] = Motion;
  PutI32(c, 2, X);
  PutI32(c, 6, Y);
  PutU16(c, 10, Speed);
  return c;
}

// A light effect playing combined picture Picture (frames First..Last) at the scene point (X, Y) in
// drawing layer Layer; Repeat plays it Count more times, Interval ms apart.
inline Light LightEffect(uint8_t StartStep, uint8_t Layer, uint16_t Picture, int32_t X, int32_t Y,
                         uint8_t First = 1, uint8_t Last = 1) {
  Light l;
  l.StartStep = StartStep;
  auto& r = l.Record;
  r[1] = Layer;
  PutU16(r, 2, Picture);
  PutU16(r, 4, 500);
  r[6] = First;
  r[7] = Last;
  r[8] = 1;
  r[9] = 1;
  r[10] = 255;
  PutU16(r, 13, 360);
  r[19] = r[20] = 100;
  PutU16(r, 24, uint16_t(2000 + X));
  PutU16(r, 26, uint16_t(2000 + Y));
  PutU16(r, 29, uint16_t(2000 + X));
  PutU16(r, 31, uint16_t(2000 + Y));
  return l;
}

// The effect repeats (the picture plays over) until step EndStep starts.
inline void UntilStep(Light& l, uint16_t EndStep) {
  l.Record[11] = 1;
  PutU16(l.Record, 52, EndStep);
}

inline void Repeats(Light& l, uint8_t Count, uint16_t IntervalMs) {
  l.Repeat[1] = Count;
  PutU16(l.Repeat, 2, IntervalMs);
}

// A bitmap light: picture Name (frames 1..Frames stacked, looped or played once) at the scene
// point (X, Y) in drawing layer Layer; a looping one ends when step EndStep starts.
inline BmpLight BitmapLight(uint8_t StartStep, uint8_t Layer, const std::string& Name, int32_t X, int32_t Y,
                            uint8_t Frames, bool Loop, uint8_t EndStep = 0, double Scale = 1.0) {
  BmpLight l;
  l.StartStep = StartStep;
  auto& r = l.Record;
  r[0] = uint8_t(std::min<size_t>(Name.size(), 14));
  for (size_t i = 0; i < r[0]; ++i) r[1 + i] = uint8_t(Name[i]);
  PutI32(r, 15, 120);
  r[19] = 1;
  r[20] = Frames;
  r[21] = Frames;
  r[22] = 1;
  PutI32(r, 23, X);
  PutI32(r, 27, Y);
  r[31] = 255;
  r[32] = Loop ? 1 : 0;
  PutI32(r, 35, 1);
  const double speed = 0.36;
  std::memcpy(&r[43], &speed, sizeof speed);
  r[51] = 1;
  std::memcpy(&r[52], &Scale, sizeof Scale);
  r[60] = Layer;
  r[61] = EndStep;
  return l;
}

// Head of a step: start kind, wait in ms, actor number (1-based) for kinds 1 and 2.
inline std::array<uint8_t, 6> StepHead(uint8_t Kind, uint16_t WaitMs = 0, uint8_t ActorNo = 1) {
  std::array<uint8_t, 6> h{};
  h[0] = Kind;
  PutU16(h, 1, WaitMs);
  h[4] = uint8_t(ActorNo - 1);
  return h;
}

inline void PutBytes(std::vector<uint8_t>& b, const uint8_t* data, size_t size, size_t stored) {
  for (size_t i = 0; i < stored; ++i) b.push_back(i < size ? data[i] : 0);
}

inline void PutShort(std::vector<uint8_t>& b, const std::string& s, size_t stored) {
  std::vector<uint8_t> f(stored, 0);
  if (stored > 0) {
    const size_t n = std::min(s.size(), stored - 1);
    f[0] = uint8_t(n);
    for (size_t i = 0; i < n; ++i) f[1 + i] = uint8_t(s[i]);
  }
  b.insert(b.end(), f.begin(), f.end());
}

inline std::vector<uint8_t> Write(const Script& s, const Sizes& z = {}) {
  const auto& w = z.W;
  std::vector<uint8_t> b;
  for (size_t i = 0; i < w[0] / 2; ++i) Put(b, i < w.size() ? w[i] : 0, 2);
  std::array<uint8_t, 20> head{};
  head[0] = uint8_t(s.StepCountOverride >= 0 ? s.StepCountOverride : int(s.Steps.size()) - 1);
  head[16] = uint8_t(s.NpcIds.size());
  head[17] = uint8_t(s.Lights.size());
  head[18] = uint8_t(s.BmpLights.size());
  head[19] = s.EndsWithTransition;
  PutBytes(b, head.data(), head.size(), w[1]);
  for (uint16_t id : s.NpcIds) Put(b, id, 2);
  const auto actor = [&](const Actor& a) {
    b.push_back(a.Applies);
    PutBytes(b, a.Record.data(), a.Record.size(), w[4]);
    PutBytes(b, a.Talk.data(), a.Talk.size(), w[8]);
  };
  for (const Step& st : s.Steps) {
    PutBytes(b, st.Head.data(), st.Head.size(), w[2]);
    for (size_t p = 0; p < w[3]; ++p) actor(p < st.Party.size() ? st.Party[p] : Actor{});
    for (size_t a = 0; a < s.NpcIds.size(); ++a) actor(a < st.Actors.size() ? st.Actors[a] : Actor{});
    PutBytes(b, st.Camera.data(), st.Camera.size(), w[6]);
    PutShort(b, st.Sound, w[7]);
    PutBytes(b, st.Shake.data(), st.Shake.size(), w[9]);
    PutBytes(b, st.Fade.data(), st.Fade.size(), w[10]);
    PutBytes(b, nullptr, 0, w[11]);
    PutBytes(b, st.Weather.data(), st.Weather.size(), w[12]);
    PutShort(b, st.Background, w[14]);
    std::array<uint8_t, 84> captions{};
    for (size_t i = 0; i < st.Captions.size() && i < 21; ++i) {
      PutU16(captions, i * 4, st.Captions[i].first);
      PutU16(captions, i * 4 + 2, st.Captions[i].second);
    }
    PutBytes(b, captions.data(), captions.size(), w[15]);
    std::array<uint8_t, 11> music{};
    music[0] = uint8_t(std::min<size_t>(st.Music.size(), 6));
    for (size_t i = 0; i < music[0]; ++i) music[1 + i] = uint8_t(st.Music[i]);
    PutI32(music, 7, st.MusicPosition);
    PutBytes(b, music.data(), music.size(), w[16]);
    PutBytes(b, &st.Click, 1, w[17]);
    PutBytes(b, nullptr, 0, 21);
  }
  for (const Light& l : s.Lights) {
    b.push_back(l.StartStep);
    PutBytes(b, l.Record.data(), l.Record.size(), w[5]);
    PutBytes(b, l.Repeat.data(), l.Repeat.size(), w[13]);
  }
  b.push_back(s.Letterbox);
  b.push_back(s.FreeCamera);
  PutBytes(b, nullptr, 0, 16);
  for (const BmpLight& l : s.BmpLights) {
    PutBytes(b, &l.StartStep, 1, w[19]);
    PutBytes(b, l.Record.data(), l.Record.size(), w[18]);
  }
  return b;
}

}  // namespace movie_script
