#pragma once
#include <cstdint>

#include "widgets/Se_Component.h"

// An animated picture: its rows are the frames, stepped every StepInterval milliseconds.
class TLH_LightObj : public TSe_Component {
 public:
  explicit TLH_LightObj(TSe_GrBasic* Parent = nullptr);
  void Render(TSe_HInputDevice& Input) override;

  int32_t FrameIndex = 0;
  int32_t FrameCount = 0;
  double LastStep = 0;  // date-time
  uint16_t StepInterval = 200;
};
