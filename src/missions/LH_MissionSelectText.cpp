/*
 * Paints the visible rows of a mission list, either as plain text lines while a selection picture
 * is set or, without one, as five centred columns that are read afresh from the mission table and
 * the player on each paint.
 */
#include "missions/LH_MissionSelectText.h"

#include "characters/Player.h"
#include "missions/MissionRecord.h"
#include "text/DrawFont.h"

namespace lh_menu {

void TLH_MissionSelectText::DrawItems() {
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  // The columns are measured from the parent's left edge, not from the list's own; without a
  // parent the list's own edge stands in.
  const int32_t windowX = Parent ? Parent->GetAbsolutePos().X : at.X;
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
    const missions::TMissionRecord m = missions::ReadMissionAt(uint32_t(ItemTag(n)));
    const int32_t y = at.Y + i * RowHeight + 6;
    const auto centred = [&](int32_t Column, const std::string& Text) {
      // Half the text's width at 8 pixels a byte: a 10-byte name in column 181 starts at windowX +
      // 141.
      DrawFont->TextOut16(windowX + Column - int32_t(Text.size()) * 4, y, Text, color, outline, style, false);
    };
    const int done = Player ? Player->DailyCount(m.Id) : 0;
    centred(68, missions::KindName(m.Kind));
    centred(181, m.Name);
    centred(300, std::to_string(m.Level));
    centred(385, std::to_string(done) + " / " + std::to_string(m.DailyLimit));
    centred(491, line);
  }
}

}  // namespace lh_menu
