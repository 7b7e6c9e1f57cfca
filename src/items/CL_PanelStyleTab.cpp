/*
 * Lays out the Style page of the wardrobe and turns its pages. The arrow buttons only move Page;
 * Paint brings it back into range before drawing the page label.
 */
#include "items/CL_PanelStyleTab.h"

#include "items/ItemButton.h"
#include "runtime/RunTime.h"
#include "tables/FPopSuit.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"

namespace {

constexpr uint32_t kLabel = 9563124;

}  // namespace

TCL_PanelStyleTab::TCL_PanelStyleTab(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TCL_PanelStyleTab";
  SetupPicture("Form_FittingRoom2", 78, 146, 405, 229, true, 0, 0, 405, 229);
  // Rounds up: 7 outfits give (7 + 2) / 3 = 3 pages. The count is taken once, here, so a table
  // still absent now gives 0 pages.
  PageCount = uint8_t((OutfitCount() + 2) / 3);
  for (int r = 1; r <= 3; ++r) {
    RowButtons[size_t(r)] = ItemButton(this, "EqSwap", 214, 60 * r - 26, 22, 22, "裝備快速切換");
    RowButtons[size_t(r)]->Visible = false;
  }
  auto* left = ItemButton(this, "btn_Trigon_Left", 266, 192, 15, 15);
  left->OnLeftDown = [this] {
    if (Page > 0) --Page;
  };
  auto* right = ItemButton(this, "btn_Trigon_Right", 336, 192, 15, 15);
  right->OnLeftDown = [this] {
    if (Page < PageCount) ++Page;
  };
  Visible = false;
}

int TCL_PanelStyleTab::OutfitCount() const {
  return FPopSuit ? int(FPopSuit->Count) : 0;
}

void TCL_PanelStyleTab::Paint() {
  TSe_panel::Paint();
  // The left arrow can take Page down to 0, which becomes 1 here. With no pages the label reads
  // 1/0.
  if (Page < 1 || Page > PageCount) Page = 1;
  // The outfit records' pieces and names are not read yet: the rows stay hidden.
  for (int r = 1; r <= 3; ++r) RowButtons[size_t(r)]->Visible = false;
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + 290, at.Y + 192, rtl::Format("%d/%d", Page, PageCount), kLabel, 0, 1, false);
}
