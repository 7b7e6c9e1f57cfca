/*
 * Decodes fixed-layout light records and runs the lights made from them. Read turns raw bytes into
 * a TRecord, Start builds a TLight from the Record field into the slot it names, and StepAndDraw
 * then moves and draws one slot at a time. Ended and Light can be asked about an empty or invalid
 * slot.
 */
#include "characters/BmpLightInfoProcess.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "characters/Light.h"

namespace {

uint32_t U32(const uint8_t* P) {
  return uint32_t(P[0]) | uint32_t(P[1]) << 8 | uint32_t(P[2]) << 16 | uint32_t(P[3]) << 24;
}

// Copied bytewise because the field may sit at an unaligned offset such as 43. NaN and infinity
// become 0.0, so the clamp on Scale gets a comparable number.
double F64(const uint8_t* P) {
  double v = 0;
  std::memcpy(&v, P, sizeof v);
  return std::isfinite(v) ? v : 0.0;
}

}  // namespace

TBmpLightInfoProcess::TRecord TBmpLightInfoProcess::TRecord::Read(const uint8_t* P) {
  TRecord r;
  // Byte 0 is the length; the cap of 14 stops the text before the delay at offset 15.
  r.Name.assign(reinterpret_cast<const char*>(P + 1), std::min<size_t>(P[0], 14));
  r.DelayMs = U32(P + 15);
  r.First = P[19];
  r.Last = P[20];
  r.PerRow = P[21];
  r.Motion = P[22];
  r.X = int32_t(U32(P + 23));
  r.Y = int32_t(U32(P + 27));
  r.Level = P[31];
  r.Loop = P[32];
  r.OffsetY = uint16_t(P[33] | P[34] << 8);
  r.TargetX = int32_t(U32(P + 35));
  r.TargetY = int32_t(U32(P + 39));
  r.Speed = F64(P + 43);
  r.ArcDirection = P[51];
  r.Scale = std::clamp(F64(P + 52), 0.0, 16.0);  // the scaled frame's size stays in range
  r.Slot = P[60];
  r.EndStep = P[61];
  return r;
}

TBmpLightInfoProcess::TBmpLightInfoProcess() = default;
TBmpLightInfoProcess::~TBmpLightInfoProcess() = default;

TLight* TBmpLightInfoProcess::Light(int Slot) const {
  return Slot >= 0 && Slot < kLights ? Lights[static_cast<size_t>(Slot)].get() : nullptr;
}

bool TBmpLightInfoProcess::Ended(int Slot) const {
  const TLight* l = Light(Slot);
  return !l || l->Number == 0;
}

void TBmpLightInfoProcess::Start() {
  const TRecord& r = Record;
  // Returning here leaves a light already in the slot running.
  if (r.Name.empty() || r.Slot >= kLights) return;
  auto light = std::make_unique<TLight>();
  light->FollowEffectOffset = true;  // cut-scene lights stand in scene points
  light->Start(r.Name.substr(0, 14), r.DelayMs, r.First, r.Last, r.PerRow, r.Motion, r.X, r.Y, r.Level,
               r.Loop != 0, r.OffsetY, r.TargetX, r.TargetY, r.Speed, r.ArcDirection, r.Scale);
  Lights[r.Slot] = std::move(light);
}

void TBmpLightInfoProcess::StepAndDraw(int Slot) {
  TLight* l = Light(Slot);
  if (!l) return;
  l->Update();
  l->Draw();
}

void TBmpLightInfoProcess::FreeLights() {
  for (auto& l : Lights) l.reset();
}
