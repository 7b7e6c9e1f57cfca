#pragma once
#include <cstdint>

#include "widgets/Se_panel.h"

// A check box of the invitation window: its box picture, and the tick "channel_isSel" on it while
// checked.
class TMS_isChkBtn : public TSe_panel {
 public:
  explicit TMS_isChkBtn(TSe_GrBasic* Parent = nullptr);
  void Paint() override;

  uint8_t Checked = 0;
  int32_t Tick = -1;
};
