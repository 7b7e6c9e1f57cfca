/*
 * Draws the visible rows itself, taking each row's text, colours and style from the list and the
 * other columns from FActionList by the row's tag.
 */
#include "missions/LH_ActionStringList.h"

#include "tables/FActionList.h"
#include "text/DrawFont.h"

void TLH_ActionStringList::DrawItems() {
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t n = TopLine + i;
    const std::string line = GetLine(n);
    if (line.empty()) continue;
    const uint32_t color = ItemTextColor(n), outline = ItemOutlineColor(n);
    const uint8_t style = ItemStyle(n);
    if (SelectionPicture >= 0) {
      DrawFont->TextOut16(at.X + 9, at.Y + i * RowHeight + 1, line, color, outline, style, false);
      continue;
    }
    const uint32_t record = uint32_t(ItemTag(n));
    const int32_t y = at.Y + i * RowHeight + 6;
    // Text counts as 8 pixels a byte, so size times 4 is half its width: four bytes at column 41
    // start at 25.
    const auto centred = [&](int32_t Column, const std::string& Text) {
      DrawFont->TextOut16(at.X + Column - int32_t(Text.size()) * 4, y, Text, color, outline, style, false);
    };
    centred(41, line);
    if (!FActionList) continue;
    centred(155, FActionList->Name(record));
    centred(259, FActionList->KindText(record));
    centred(332, FActionList->EntryTime(record));
  }
}
