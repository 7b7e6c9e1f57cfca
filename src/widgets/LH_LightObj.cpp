#include "widgets/LH_LightObj.h"

#include <random>

#include "platform/Clock.h"
#include "runtime/FrameChange.h"

namespace {
constexpr double kMsPerDay = 86400000.0;
}  // namespace

TLH_LightObj::TLH_LightObj(TSe_GrBasic* Parent) : TSe_Component(Parent) {
  Name = "TLH_LightObj";
  // A few tenths of a millisecond apart, so markers made together do not step in one frame.
  static std::minstd_rand random(std::random_device{}());
  LastStep = platform::Now() + static_cast<double>(random() % 50) / 10.0 / kMsPerDay;
}

void TLH_LightObj::Render(TSe_HInputDevice& Input) {
  TSe_Component::Render(Input);
  if (FrameCount > 1) frame_change::Mark();  // the next frame of the light may be due
  const double now = platform::Now();
  if ((now - LastStep) * kMsPerDay < StepInterval) return;
  LastStep = now;
  if (FrameIndex >= FrameCount) FrameIndex = 0;
  SrcY = SrcHeight * FrameIndex;
  ++FrameIndex;
}
