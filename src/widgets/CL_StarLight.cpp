/*
 * Shows a level as a row of lights and moves DisplayedLevel towards TargetLevel one star at a time
 * when Animate is set. Paint calls Step before drawing, so the animation advances with each paint
 * and not by a clock. While a star is being gained or lost it is drawn apart from the steadily lit
 * ones, as number DisplayedLevel + 1.
 */
#include "widgets/CL_StarLight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/Se_CachePicDB.h"
#include "widgets/PeripheryHooks.h"

namespace {

constexpr int32_t kPitch = 17;
constexpr char kFirstLight[] = "L10001";

}  // namespace

TCL_StarLight::TCL_StarLight(TSe_GrBasic* Parent) : TSe_Component(Parent) {
  Name = "TCL_StarLight";
  for (int i = 0; i < kStars; ++i) {
    if (PeripheryHooks.MakeStarLight) Lights[static_cast<size_t>(i)] = PeripheryHooks.MakeStarLight();
  }
  StartLights(kFirstLight);
  // Out of step, so the row does not sparkle as one: 6, 5, 4, 3, 2, 1, 6, 5, 4, 3.
  for (int i = 0; i < kStars; ++i) {
    if (auto& light = Lights[static_cast<size_t>(i)]) light->SetFrame(static_cast<uint8_t>(6 - i % 6));
  }
  BasePicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("firebase") : -1;
}

TCL_StarLight::~TCL_StarLight() = default;

const char* TCL_StarLight::LightPictureOf(uint8_t Level) {
  if (Level >= 5 && Level <= 7) return "L11001";
  if (Level == 8 || Level == 9) return "L11002";
  if (Level == 10) return "L11003";
  return kFirstLight;
}

double TCL_StarLight::AnimationScale(uint8_t AnimState, uint8_t AtPhase) {
  const double angle = 2.0 * std::numbers::pi * AtPhase / 256.0;
  // A full turn is 256 phases. A gained star is drawn at phases 30, 90 and 150, about 0.26, 1.60
  // and 1.86 in scale; a lost one shrinks from 1.0 at phase 0 to about 0.56 at 40.
  const double scale = AnimState == kGaining ? 1.0 - std::cos(angle) : std::cos(angle);
  return std::clamp(scale, 0.2, 2.0);
}

void TCL_StarLight::StartLights(const std::string& Picture) {
  for (auto& light : Lights) {
    if (light) light->Start(Picture);
  }
}

void TCL_StarLight::Step() {
  // The lights restart only when the target changes, otherwise every paint would start them over.
  if (TargetLevel != StartedLevel) {
    StartLights(LightPictureOf(TargetLevel));
    StartedLevel = TargetLevel;
  }
  switch (State) {
    case kGaining:
      Phase = static_cast<uint8_t>(Phase + 60);
      if (Phase > 191) {
        State = kIdle;
        // Phase runs 30, 90, 150, 210, and the level rises only at the end; until then the new
        // star is still the extra one.
        ++DisplayedLevel;
      }
      return;
    case kLosing:
      Phase = static_cast<uint8_t>(Phase + 10);
      if (Phase > 40) State = kIdle;
      return;
    default:
      break;
  }
  if (!Animate) {
    DisplayedLevel = TargetLevel;
  } else if (DisplayedLevel < TargetLevel) {
    Phase = 30;
    State = kGaining;
  } else if (DisplayedLevel > TargetLevel) {
    if (InstantDrop) {
      DisplayedLevel = TargetLevel;
    } else {
      Phase = 0;
      State = kLosing;
      // The level drops at the start, so the star just lost becomes the extra one that shrinks.
      --DisplayedLevel;
    }
  }
}

void TCL_StarLight::DrawLight(int Star, int32_t AtX, int32_t AtY, double Scale) {
  // Only ten lights exist: a level above ten never reaches an eleventh.
  if (Star < 1 || Star > kStars) return;
  auto& light = Lights[static_cast<size_t>(Star - 1)];
  if (!light) return;
  light->Place(AtX, AtY);
  light->SetScale(Scale);
  light->Draw();
}

void TCL_StarLight::Paint() {
  Step();
  // With FixedCount the caller's LitCount stands, whatever the level.
  if (!FixedCount) LitCount = DisplayedLevel;
  const TPoint at = GetAbsolutePos();
  if (DrawBases && BasePicture >= 0 && Se_CachePicDB) {
    for (int i = 0; i < kStars; ++i) Se_CachePicDB->DrawTo(BasePicture, at.X + kPitch * i - 1, at.Y - 2);
  }
  const int lit = std::min<int32_t>(LitCount, kStars);
  for (int i = 1; i <= lit; ++i) DrawLight(i, at.X + kPitch * (i - 1) + 9, at.Y + 17, 1.0);
  if (State == kGaining || State == kLosing)
    DrawLight(DisplayedLevel + 1, at.X + kPitch * DisplayedLevel + 9, at.Y + 17,
              AnimationScale(State, Phase));
}
