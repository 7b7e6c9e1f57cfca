#pragma once
#include <cstdint>

#include "widgets/Se_panel.h"

// A nine-slice panel with a title picture drawn over its frame.
class TMR_TitlePanel : public TSe_panel {
 public:
  explicit TMR_TitlePanel(TSe_GrBasic* Parent = nullptr);

  void Paint() override;
  void DrawTitle();

  int32_t TitlePicture = -1;
  int32_t TitleOffsetX = 0;
  int32_t TitleOffsetY = 0;
};
