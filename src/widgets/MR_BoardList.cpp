/*
 * Adds a third text column to an image list. ThirdColumn is matched to the lines by index, so
 * DeleteLine and Clear must change it along with the base list. Paint draws this column first and
 * leaves the rest to the base class.
 */
#include "widgets/MR_BoardList.h"

#include "text/DrawFont.h"

TMR_BoardList::TMR_BoardList(TSe_GrBasic* Parent) : TBK_BiImgList(Parent) {
  Name = "TMR_BoardList";
}

void TMR_BoardList::AddBoardLine(const std::string& Text, const std::string& PictureName) {
  if (!Text.empty()) AddImageLine(Text, PictureName);
}

void TMR_BoardList::Clear() {
  ColumnStrings.clear();
  ThirdColumn.clear();
  TBK_BiImgList::Clear();
}

void TMR_BoardList::DeleteLine(int32_t Index) {
  // Read before the base call, so the adjustment below works from the mark as it stood before the
  // deletion.
  const int32_t marked = MarkedLine;
  TBK_BiImgList::DeleteLine(Index);
  if (Index < 0 || Index >= static_cast<int32_t>(ColumnStrings.size())) return;
  ColumnStrings.erase(ColumnStrings.begin() + Index);
  if (Index < static_cast<int32_t>(ThirdColumn.size())) ThirdColumn.erase(ThirdColumn.begin() + Index);
  if (marked == Index) {
    ClearMark();
  } else if (marked > Index) {
    MarkedLine = marked - 1;
  }
}

void TMR_BoardList::Paint() {
  const rSurface16* target = Target();
  if (target && target->Pixels && !IsBlockedByModal(this) && DrawFont) {
    const TPoint at = GetAbsolutePos();
    const uint32_t colour = ThirdColumnColor != 0 ? ThirdColumnColor : TextColor;
    for (int32_t r = 0; r < VisibleRows; ++r) {
      const int32_t line = TopLine + r;
      // ThirdColumn may be shorter than the list, as AddBoardLine does not fill it.
      if (line < 0 || line >= LineCount() || line >= static_cast<int32_t>(ThirdColumn.size())) continue;
      const std::string& text = ThirdColumn[static_cast<size_t>(line)];
      if (text.empty()) continue;
      LineColors[static_cast<size_t>(line)] = colour;
      DrawFont->TextOut16(at.X + TextIndent + ThirdColumnOffset + 2, at.Y + r * ImageRowHeight, text, colour,
                          static_cast<uint32_t>(OutlineColor), 3, false);
    }
  }
  TBK_BiImgList::Paint();
}
