#pragma once
#include <array>
#include <cstdint>

#include "widgets/Se_panel.h"

class TSe_Button;

// The wardrobe's Style tab: the ready-made outfits of the outfit table, three to a page.
class TCL_PanelStyleTab : public TSe_panel {
 public:
  explicit TCL_PanelStyleTab(TSe_GrBasic* Parent);

  void Paint() override;
  int OutfitCount() const;

  uint8_t Page = 1;
  uint8_t PageCount = 0;
  std::array<TSe_Button*, 4> RowButtons{};  // 1..3
};
