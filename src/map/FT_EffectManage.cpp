/*
 * Moves and paints a scene's weather from five fixed pools of particles, with WeatherBits choosing
 * which pools run. In a frame the first pass has to come before the second: it steps the leaves
 * and both rains, and the second only paints them again where they stand, while snow belongs to
 * the second pass and stars step in both. Leaves and snow can also be stepped and painted by
 * separate calls, with a list of numbers to compare between frames. Server messages can change the
 * weather or start a countdown or fireworks.
 */
#include "map/FT_EffectManage.h"

#include "map/Map.h"
#include "net/PayloadCodec.h"
#include "platform/Clock.h"
#include "render/Blend16.h"
#include "render/FigureServices.h"
#include "render/Pixel16.h"
#include "runtime/ClientGlobals.h"
#include "runtime/FrameChange.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "tables/FSceneSet.h"

TFT_EffectManage::TFT_EffectManage() : leaves_(15), snow_(100), rain_(200), onlyRain_(150), stars_(10) {}

// Defined here because the header only forward-declares TPictureS, and destroying the unique_ptr
// members needs the complete type.
TFT_EffectManage::~TFT_EffectManage() = default;

rWeatherView TFT_EffectManage::MapView() const {
  rWeatherView v{0, 0, ScreenWidth, ScreenHeight};
  if (Map) {
    v.X = Map->ViewX;
    v.Y = Map->ViewY;
  }
  return v;
}

void TFT_EffectManage::DrawWeatherFirst() {
  DrawWeatherFirst(MapView());
}

void TFT_EffectManage::DrawWeatherSecond() {
  DrawWeatherSecond(MapView());
}

template <typename T>
void TFT_EffectManage::RunPool(std::vector<T>& pool, uint32_t interval, int perSpawn, uint32_t& spawnTime,
                               const rWeatherView& view, uint32_t now, uint32_t landedLife) {
  StepPool(pool, interval, perSpawn, spawnTime, view, now, landedLife);
  DrawPool(pool, view);
}

// Fills up to perSpawn free slots once interval ms have passed, then updates the active particles,
// new ones included. spawnTime moves only when a slot was filled, so a full pool spawns again on
// the first call after a slot frees up. The unsigned subtraction stays right when the tick counter
// wraps.
template <typename T>
void TFT_EffectManage::StepPool(std::vector<T>& pool, uint32_t interval, int perSpawn, uint32_t& spawnTime,
                                const rWeatherView& view, uint32_t now, uint32_t landedLife) {
  if (now - spawnTime >= interval) {
    int spawned = 0;
    for (T& p : pool) {
      if (spawned == perSpawn) break;
      if (p.Active) continue;
      p.Spawn(view, now);
      p.Active = true;
      spawnTime = now;
      ++spawned;
    }
  }
  for (T& p : pool) {
    if (!p.Active) continue;
    p.Update(now);
    // With landedLife 0 the time test holds for any LandTick, so a landed particle goes in this
    // same step; with 450 it stays active until 450 ms after LandTick.
    if (p.Landed && now - p.LandTick >= landedLife) p.Active = false;
  }
}

template <typename T>
void TFT_EffectManage::DrawPool(std::vector<T>& pool, const rWeatherView& view) {
  for (T& p : pool)
    if (p.Active) p.Draw(view);
}

void TFT_EffectManage::Darken(uint32_t argb) {
  rSurface16* target = figure_services::BackBuffer;
  if (!target || !target->Pixels) return;
  BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, 0, 0, target->Width,
                   target->Height, argb, false);
}

void TFT_EffectManage::DrawWeatherFirst(const rWeatherView& View) {
  if (WeatherBits == 0) return;
  const uint32_t now = platform::GetTickCount();
  frame_change::Mark();
  if (WeatherBits & kLeaves) RunPool(leaves_, 500, 1, leafTime_, View, now, 0);
  if (WeatherBits & kRain) {
    // The darkening comes before the drops so that they are painted over it. Leaves painted above
    // are dimmed too, until the second pass paints them again.
    Darken(MakeARGB(200, 40, 40, 40));
    // Landed rain lives on for its splash.
    RunPool(rain_, 30, 10, rainTime_, View, now, 450);
  }
  if (WeatherBits & kOnlyRain) RunPool(onlyRain_, 30, 10, onlyRainTime_, View, now, 450);
  if (WeatherBits & kStars) RunPool(stars_, 2000, 1, starTime_, View, now, 0);
}

void TFT_EffectManage::DrawWeatherSecond(const rWeatherView& View) {
  if (WeatherBits == 0) return;
  const uint32_t now = platform::GetTickCount();
  if (WeatherBits & kLeaves) DrawPool(leaves_, View);
  if (WeatherBits & kRain) {
    DrawPool(rain_, View);
    // With an even draw from 0 to 399, 10 of 400 values flash the screen, about one pass in 40.
    // The flash covers the rain just painted, but not the rain-only drops, snow and stars that
    // follow.
    if (rtl::Random(400) < 10) Darken(MakeARGB(200, 200, 200, 200));
  }
  if (WeatherBits & kOnlyRain) DrawPool(onlyRain_, View);
  if (WeatherBits & kSnow) RunPool(snow_, 500, 1, snowTime_, View, now, 0);
  if (WeatherBits & kStars) RunPool(stars_, 2000, 1, starTime_, View, now, 0);
}

bool TFT_EffectManage::CanHoldStill(uint8_t Bits) {
  // No bits at all also passes. For example, 0x03 (leaves and snow) leaves 0, while 0x05 leaves
  // 0x04, the rain bit, and fails.
  return (Bits & ~(kLeaves | kSnow)) == 0;
}

// The same moves, in the same order, as the two passes above make for leaves and snow.
void TFT_EffectManage::StepStillWeatherFirst(const rWeatherView& View, uint32_t Now) {
  if (WeatherBits & kLeaves) StepPool(leaves_, 500, 1, leafTime_, View, Now, 0);
}

void TFT_EffectManage::StepStillWeatherSecond(const rWeatherView& View, uint32_t Now) {
  if (WeatherBits & kSnow) StepPool(snow_, 500, 1, snowTime_, View, Now, 0);
}

void TFT_EffectManage::PaintStillWeatherFirst(const rWeatherView& View) {
  if (WeatherBits & kLeaves) DrawPool(leaves_, View);
}

void TFT_EffectManage::PaintStillWeatherSecond(const rWeatherView& View) {
  if (WeatherBits & kLeaves) DrawPool(leaves_, View);
  if (WeatherBits & kSnow) DrawPool(snow_, View);
}

namespace {
template <typename T>
void AppendLooks(const std::vector<T>& pool, const rWeatherView& View, const rWeatherView& Seen,
                 std::vector<int32_t>& out) {
  for (size_t i = 0; i < pool.size(); ++i) {
    const T& p = pool[i];
    if (!p.Active || p.Picture < 0) continue;
    // Sway counts only in the air: with View.X 100, X 150 and SwayOffset 3, x is 53 while falling
    // and 50 once landed.
    const int32_t x = p.X - View.X + (p.Landed ? 0 : p.SwayOffset), y = p.Y - View.Y;
    // Wholly outside what stays uncovered, it changes no pixel.
    if (x >= Seen.X + Seen.Width || y >= Seen.Y + Seen.Height || x + p.Width <= Seen.X ||
        y + p.FrameHeight <= Seen.Y)
      continue;
    out.insert(out.end(), {int32_t(i), p.Picture, x, y, p.Frame});
  }
}
}  // namespace

void TFT_EffectManage::AppendStillWeatherLooks(const rWeatherView& View, const rWeatherView& Seen,
                                               std::vector<int32_t>& Out) const {
  Out.push_back(WeatherBits);
  if (WeatherBits & kLeaves) AppendLooks(leaves_, View, Seen, Out);
  // Slot indices are never negative, so -1 marks where the leaves end; without it a leaf and a
  // snowflake with equal numbers would look alike.
  Out.push_back(-1);
  if (WeatherBits & kSnow) AppendLooks(snow_, View, Seen, Out);
}

namespace {
template <typename T>
int32_t CountActive(const std::vector<T>& pool) {
  int32_t n = 0;
  for (const T& p : pool) n += p.Active ? 1 : 0;
  return n;
}
}  // namespace

int32_t TFT_EffectManage::ActiveParticles(uint8_t Bit) const {
  switch (Bit) {
    case kLeaves:
      return CountActive(leaves_);
    case kSnow:
      return CountActive(snow_);
    case kRain:
      return CountActive(rain_);
    case kStars:
      return CountActive(stars_);
    case kOnlyRain:
      return CountActive(onlyRain_);
    default:
      return 0;
  }
}

void TFT_EffectManage::SetSceneWeather(uint16_t Scene) {
  if (Scene == 0 || !FSceneSet) return;
  WeatherBits = FSceneSet->WeatherFlags(Scene);
}

void TFT_EffectManage::RevEffect(std::string_view Payload) {
  // The payload starts at the sub-code: message offset k is payload offset k - 1.
  if (Payload.size() < 3) {
    Memo1.Add("23/120: short message dropped");
    return;
  }
  const uint8_t kind = TPayloadCodec::ByteAt(Payload, 1);
  switch (kind) {
    case 2:
      StartCountdown(static_cast<int8_t>(TPayloadCodec::ByteAt(Payload, 2)));
      break;
    case 3:
      if (Payload.size() < 7) {
        Memo1.Add("23/120: short firework message dropped");
        return;
      }
      StartFireworks(TPayloadCodec::U16At(Payload, 2), TPayloadCodec::U16At(Payload, 4),
                     TPayloadCodec::ByteAt(Payload, 6));
      break;
    case 52:
      // Only value 3 acts, and it replaces all other weather bits.
      if (TPayloadCodec::ByteAt(Payload, 2) == 3) WeatherBits = kLeaves;
      break;
    default:
      break;
  }
}

void TFT_EffectManage::StopAll() {
  ClearFallingItems();
  ResetThrownCount();
}
