/*
 * Turns the bytes of a cut-scene script into the fixed-size records that the player reads.
 * LoadMovie fetches an entry from the pack the constructor loaded and hands it to Parse, which
 * calls Reset first so that each record already holds its defaults. The reads then go strictly in
 * stored order, with the header words giving the sizes, and one failure flag is tested at the end.
 * A refused script is left all zero, without the defaults.
 */
#include "map/FMovieData.h"

#include <algorithm>
#include <cstring>

#include "map/CY_WmgData.h"
#include "platform/Paths.h"
#include "runtime/MemoLines.h"

namespace movie_fields {

uint16_t U16(const uint8_t* Bytes, size_t At) {
  return uint16_t(Bytes[At] | Bytes[At + 1] << 8);
}

// Each byte is widened to unsigned before its shift, so a high byte of 128 or more cannot overflow
// a signed int. Four bytes of 255 give -1.
int32_t I32(const uint8_t* Bytes, size_t At) {
  return int32_t(uint32_t(Bytes[At]) | uint32_t(Bytes[At + 1]) << 8 | uint32_t(Bytes[At + 2]) << 16 |
                 uint32_t(Bytes[At + 3]) << 24);
}

// Room counts the text bytes without the length byte, so a 21-byte field is read with Room 20. A
// larger length byte is cut to it and cannot read past the field.
std::string ShortString(const uint8_t* Bytes, size_t Room) {
  const size_t length = std::min<size_t>(Bytes[0], Room);
  return std::string(reinterpret_cast<const char*>(Bytes + 1), length);
}

}  // namespace movie_fields

namespace {

template <size_t N>
void Put16(std::array<uint8_t, N>& b, size_t at, uint16_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}

template <size_t N>
void Put32(std::array<uint8_t, N>& b, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

template <size_t N>
void PutDouble(std::array<uint8_t, N>& b, size_t at, double v) {
  std::memcpy(b.data() + at, &v, sizeof v);
}

// These values stay wherever the stored record is shorter than 43 bytes. In the set-up step,
// motion kind 3 places the actor at once; elsewhere kind 0 leaves its motion alone. The word 360
// becomes a speed of 0.36 in the player.
void ActorDefaults(std::array<uint8_t, 43>& r, bool setUp) {
  r[0] = 1;
  r[1] = setUp ? 3 : 0;
  r[3] = 1;
  Put16(r, 4, 360);
  r[15] = 5;
}

// The set-up step applies its camera and places it at 400, 300, which is the middle of an 800 by
// 600 view. Later steps have byte 0 clear, so the camera carries on unless the script says
// otherwise.
void CameraDefaults(std::array<uint8_t, 12>& c, bool setUp) {
  c[0] = setUp ? 1 : 0;
  c[1] = setUp ? 3 : 0;
  Put32(c, 2, 400);
  Put32(c, 6, 300);
  Put16(c, 10, 360);
}

// Byte 1 is the draw layer, and 2 puts the light over the actors. Bytes 11 and 39 stay zero, so by
// default a light lasts until its process stops.
void LightDefaults(std::array<uint8_t, 54>& r) {
  r[1] = 2;
  Put16(r, 4, 500);
  for (size_t i = 6; i <= 9; ++i) r[i] = 1;
  r[10] = 255;
  Put16(r, 13, 360);
  r[19] = r[20] = 100;
  Put16(r, 24, 2301);
  Put16(r, 26, 2300);
  Put16(r, 29, 2001);
  Put16(r, 31, 2000);
  r[33] = r[34] = 10;
}

void BmpLightDefaults(std::array<uint8_t, 63>& r) {
  Put32(r, 15, 100);
  for (size_t i = 19; i <= 22; ++i) r[i] = 1;
  Put32(r, 23, 301);
  Put32(r, 27, 300);
  r[31] = 255;
  Put32(r, 35, 1);
  // The doubles lie at odd or unaligned offsets, which is why PutDouble copies their bytes and
  // does not store through a pointer.
  PutDouble(r, 43, 0.36);
  r[51] = 1;
  PutDouble(r, 52, 1.0);
  r[60] = 2;
}

// Sequential reads with a sticky failure: a read past the end reads nothing more.
class ScriptReader {
 public:
  // Keeps a reference to the bytes, so the vector must outlive the reader.
  explicit ScriptReader(const std::vector<uint8_t>& b) : b_(b) {}
  bool Failed() const { return failed_; }
  // Reads Stored bytes into the slot's first bytes (Stored is at most the slot's size).
  void Into(uint8_t* slot, size_t Stored) {
    if (!Take(Stored)) return;
    // Take has already moved the position on, hence the step back by Stored.
    std::memcpy(slot, b_.data() + at_ - Stored, Stored);
  }
  template <size_t N>
  void Into(std::array<uint8_t, N>& slot, size_t Stored) {
    Into(slot.data(), Stored);
  }
  uint8_t Byte() {
    uint8_t v = 0;
    Into(&v, 1);
    return v;
  }
  uint16_t Word() {
    uint8_t v[2] = {0, 0};
    Into(v, 2);
    return movie_fields::U16(v, 0);
  }
  void Skip(size_t n) { Take(n); }

 private:
  bool Take(size_t n) {
    // The position stays at or below the size, so the subtraction cannot wrap, while adding n to
    // the position could.
    if (failed_ || n > b_.size() - at_) {
      failed_ = true;
      return false;
    }
    at_ += n;
    return true;
  }
  const std::vector<uint8_t>& b_;
  size_t at_ = 0;
  bool failed_ = false;
};

// The largest stored size each header word may give (W1..W19).
constexpr uint16_t kSlotSizes[20] = {0, 20, 6, 5, 43, 54, 12, 11, 4, 2, 5, 5, 2, 5, 21, 84, 11, 1, 63, 1};

std::string_view FileNamePart(std::string_view name) {
  const size_t cut = name.find_last_of("\\/");
  return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

}  // namespace

TFMovieData::TFMovieData(const std::string& Root) : Script(std::make_unique<rMovieScript>()) {
  Reset();
  if (!platform::ResolveExisting(Root, "Data\\Movie.MMG")) return;
  // The pack is kept only when it loads into memory; a null pack makes LoadMovie return false.
  pack_ = std::make_unique<TCY_WmgData>(Root, "Data\\Movie.MMG");
  if (pack_->NativePath().empty() || !pack_->LoadIntoMemory("Data\\Movie.MMG")) pack_.reset();
}

// Defined here, where TCY_WmgData is complete, because the unique_ptr has to delete it.
TFMovieData::~TFMovieData() = default;

void TFMovieData::Reset() {
  *Script = rMovieScript{};
  for (int s = 0; s <= rMovieScript::kMaxSteps; ++s) {
    rMovieStep& step = Script->Steps[size_t(s)];
    for (rMovieActor& a : step.Party) ActorDefaults(a.Record, s == 0);
    for (rMovieActor& a : step.Actors) ActorDefaults(a.Record, s == 0);
    CameraDefaults(step.Camera, s == 0);
  }
  for (rMovieLight& l : Script->Lights) LightDefaults(l.Record);
  for (rMovieBmpLight& l : Script->BmpLights) BmpLightDefaults(l.Record);
}

bool TFMovieData::LoadMovie(std::string_view Name) {
  std::vector<uint8_t> bytes;
  if (!pack_ || !pack_->ReadEntry(FileNamePart(Name), bytes)) {
    *Script = rMovieScript{};
    return false;
  }
  return Parse(bytes);
}

bool TFMovieData::Parse(const std::vector<uint8_t>& Bytes) {
  Reset();
  const auto refuse = [this](const char* why) {
    Memo1.Add(std::string("cut-scene script refused: ") + why);
    *Script = rMovieScript{};
    return false;
  };
  ScriptReader r(Bytes);
  const uint16_t length = r.Word();
  if (r.Failed() || length < 2) return refuse("no header");
  if (length > kMaxHeader) return refuse("header too long");
  std::array<uint16_t, 28> w{};
  w[0] = length;
  // The length is in bytes and includes its own word: 40 gives words 1 to 19. Words a shorter
  // header lacks stay zero, so nothing is read for those records and their defaults remain.
  for (size_t i = 1; i < length / 2; ++i) w[i] = r.Word();
  r.Skip(length % 2);
  // Into copies without a bound of its own, so this check must come before the first record. Word
  // 3 is a count of party actors, and its limit of 5 keeps the loop below inside Party.
  for (size_t i = 1; i < 20; ++i)
    if (w[i] > kSlotSizes[i]) return refuse("a stored size exceeds its slot");
  rMovieScript& s = *Script;
  r.Into(s.Head, w[1]);
  // The counts are single bytes that can reach 255, beyond the arrays, so they are checked before
  // they index anything.
  if (s.ActorCount() > rMovieScript::kMaxActors || s.LightCount() > rMovieScript::kMaxLights ||
      s.BmpLightCount() > rMovieScript::kMaxLights)
    return refuse("too many actors or lights");
  for (int a = 1; a <= s.ActorCount(); ++a) s.NpcIds[size_t(a)] = r.Word();
  if (s.StepCount() > rMovieScript::kMaxSteps) return refuse("too many steps");
  const auto readActor = [&](rMovieActor& a) {
    a.Applies = r.Byte();
    r.Into(a.Record, w[4]);
    r.Into(a.Talk, w[8]);
  };
  // Step 0 is the set-up step, so a count of 3 reads four steps.
  for (int n = 0; n <= s.StepCount() && !r.Failed(); ++n) {
    rMovieStep& step = s.Steps[size_t(n)];
    r.Into(step.Head, w[2]);
    for (int p = 1; p <= w[3]; ++p) readActor(step.Party[size_t(p)]);
    for (int a = 1; a <= s.ActorCount(); ++a) readActor(step.Actors[size_t(a)]);
    r.Into(step.Camera, w[6]);
    r.Into(step.Sound, w[7]);
    r.Into(step.Shake, w[9]);
    r.Into(step.Fade, w[10]);
    r.Into(step.Reserved, w[11]);
    r.Into(step.Weather, w[12]);
    r.Into(step.Background, w[14]);
    r.Into(step.Captions, w[15]);
    r.Into(step.Music, w[16]);
    r.Into(&step.Click, w[17]);
    r.Skip(21);
  }
  for (int l = 1; l <= s.LightCount(); ++l) {
    rMovieLight& light = s.Lights[size_t(l)];
    light.StartStep = r.Byte();
    r.Into(light.Record, w[5]);
    r.Into(light.Repeat, w[13]);
  }
  s.Letterbox = r.Byte();
  s.FreeCamera = r.Byte();
  r.Skip(16);
  for (int l = 1; l <= s.BmpLightCount(); ++l) {
    rMovieBmpLight& light = s.BmpLights[size_t(l)];
    r.Into(&light.StartStep, w[19]);
    r.Into(light.Record, w[18]);
  }
  // Reads after a failure change nothing, so one test here covers them. Bytes left over after the
  // last light are ignored.
  if (r.Failed()) return refuse("the data ends early");
  return true;
}
