#pragma once
#include <array>
#include <cstdint>

#include "widgets/Se_Component.h"

// One label of the mission tree: its mission, prerequisites and state, coloured by the state; a
// click on an available or accepted open mission starts the navigation to its start point.
class TLH_MissionTab : public TSe_Component {
 public:
  explicit TLH_MissionTab(TSe_GrBasic* Parent = nullptr);
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  // The caption's colour for the label's state.
  uint32_t CaptionColour() const;

  uint16_t MissionId = 0;
  std::array<int16_t, 5> Prerequisites{};
  uint8_t PrerequisiteCount = 0;
  uint8_t State = 0;  // 0 unavailable, 1 available, 2 accepted, 3 finished
  bool Pressed = false;
  uint16_t Row = 0;
};
