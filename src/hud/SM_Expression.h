#pragma once
#include "widgets/Se_panel.h"

// A cell of the detached chat window's emote grid: its frame picture "icon_EmoteGrid" drawn one
// pixel up and left of the cell, on the surface of the cell's layer, under the cell's own render.
class TSM_Expression : public TSe_panel {
 public:
  explicit TSM_Expression(TSe_GrBasic* Parent);
  void Render(TSe_HInputDevice& Input) override;

  int32_t GridPicture = -1;
};
