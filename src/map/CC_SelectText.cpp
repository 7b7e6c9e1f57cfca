/*
 * Shows a list in pages counted from 1. Clicks, the selection bar and the drawing share one
 * mapping: line index is row plus TopLine plus the rows of the earlier pages. Page isn't clamped
 * here, so whoever changes it keeps it within PageCount.
 */
#include "map/CC_SelectText.h"

#include "text/DrawFont.h"

TCC_SelectText::TCC_SelectText(TSe_GrBasic* Parent) : TLH_SelectText(Parent) {
  Name = "TCC_SelectText";
}

int32_t TCC_SelectText::PageCount() const {
  if (LineCount() == 0 || VisibleRows <= 0) return 1;
  // Rounds up: 17 lines at 8 rows make 3 pages.
  return (LineCount() + VisibleRows - 1) / VisibleRows;
}

int32_t TCC_SelectText::PagedIndex() const {
  if (HoverRow < 0) return -1;
  const int32_t index = HoverRow + TopLine + (Page - 1) * VisibleRows;
  // Blank rows after the last line give -1, so clicking them does nothing.
  return index < LineCount() ? index : -1;
}

void TCC_SelectText::Click() {
  if (IsBlockedByModal(this)) return;
  const int32_t index = PagedIndex();
  if (index < 0) return;
  // The handler still sees the old SelectedItem, and it must not delete this list, which is
  // written to next.
  if (OnLineClick) OnLineClick(index);
  SelectedItem = index;
}

void TCC_SelectText::DrawSelectionBar() {
  if (!SelectionBarOn || SelectedItem < 0 || SelectedItem >= LineCount()) return;
  const int32_t row = SelectedItem - TopLine - (Page - 1) * VisibleRows;
  if (row < 0 || row >= VisibleRows) return;
  const TPoint at = GetAbsolutePos();
  const int32_t top = at.Y + RowHeight * row - 2;
  DrawBar(TRect{at.X, top, at.X + Width, top + RowHeight}, HoverColor);
}

void TCC_SelectText::DrawItems() {
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const bool picture = SelectionPicture >= 0;
  const int32_t first = TopLine + (Page - 1) * VisibleRows;
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t n = first + i;
    const std::string line = GetLine(n);
    if (line.empty()) continue;
    const int32_t x = at.X + (picture ? 9 : 2), y = at.Y + i * RowHeight + (picture ? 1 : 0);
    DrawFont->TextOut16(x, y, line, ItemTextColor(n), ItemOutlineColor(n), ItemStyle(n), true);
  }
}
