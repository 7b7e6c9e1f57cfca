#include "characters/BmpLightInfoProcess.h"

#include "characters/Light.h"

TBmpLightInfoProcess::TBmpLightInfoProcess() = default;
TBmpLightInfoProcess::~TBmpLightInfoProcess() = default;

TLight* TBmpLightInfoProcess::Light(int Slot) const {
  return Slot >= 0 && Slot < kLights ? Lights[static_cast<size_t>(Slot)].get() : nullptr;
}

void TBmpLightInfoProcess::Start() {
  const TRecord& r = Record;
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
