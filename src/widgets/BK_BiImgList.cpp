/*
 * Adds a second text column to the picture list. The base class paints marks, first column and
 * pictures; Paint then draws ColumnStrings over the same visible rows, matched to the lines by
 * index. The owner must therefore keep the strings in line order.
 */
#include "widgets/BK_BiImgList.h"

#include "text/wb_Chinese.h"

TBK_BiImgList::TBK_BiImgList(TSe_GrBasic* Parent) : TBK_ImgListBox(Parent) {
  Name = "TBK_BiImgList";
}

void TBK_BiImgList::ClearAll() {
  ColumnStrings.clear();
  Clear();
}

// With 30 px rows and 20 px text, centre gives 15 - 10 = 5 and bottom gives 10; other alignment
// values mean top.
int32_t TBK_BiImgList::ColumnOffset() const {
  const int32_t row = ImageRowHeight, text = MinRowHeight;
  if (VerticalAlign == 2) return row / 2 - text / 2;
  if (VerticalAlign == 3) return row - text;
  return 0;
}

void TBK_BiImgList::Paint() {
  // The base paints first because it sets LineColors to TextColor; the loop below then replaces
  // that for lines with a second text.
  TBK_ImgListBox::Paint();
  const rSurface16* target = Target();
  if (!target || !target->Pixels) return;
  const TPoint at = GetAbsolutePos();
  const uint32_t colour = ColumnColor != 0 ? ColumnColor : TextColor;
  const int32_t rowHeight = ImageRowHeight, offset = ColumnOffset();
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t line = TopLine + i;
    // The owner fills the column directly: a line without a string (or past the list) shows none.
    if (line < 0 || line >= LineCount() || line >= static_cast<int32_t>(ColumnStrings.size())) continue;
    const std::string& text = ColumnStrings[static_cast<size_t>(line)];
    if (text.empty()) continue;
    LineColors[static_cast<size_t>(line)] = colour;
    Twb_Chinese::TextOut(at.X + TextIndent + ColumnX + 2, at.Y + offset + i * rowHeight, 0, colour,
                         static_cast<uint32_t>(OutlineColor), Width, MinRowHeight, text, nullptr, 0);
  }
}
