/*
 * Keeps a message list in step with three arrays for date, author and look, so that one index
 * reads the same entry in the base list and in each array. AddRoleLine appends to all of them,
 * while DeleteLine and Clear shrink them together. Paint picks the author's name by that same
 * index.
 */
#include "social/BK_RoleImgList.h"

#include "text/wb_Chinese.h"

TBK_RoleImgList::TBK_RoleImgList(TSe_GrBasic* Parent) : TBK_BiImgList(Parent) {
  Name = "TBK_RoleImgList";
}

void TBK_RoleImgList::AddRoleLine(const std::string& Text, const std::string& Date, const std::string& Author,
                                  const rBK_AuthorLook& Look) {
  // The list drops an empty line: a blank keeps the row, so rows stay the server's row numbers.
  AddImageLine(Text.empty() ? std::string(" ") : Text, "");
  ColumnStrings.push_back(Date);
  Authors.push_back(Author);
  Looks.push_back(Look);
}

void TBK_RoleImgList::DeleteLine(int32_t Index) {
  // The range is tested before the base call, because LineCount shrinks with it: for index 2 of 3
  // rows the same test would fail afterwards and the arrays would keep their entry.
  const bool exists = Index >= 0 && Index < LineCount();
  TBK_BiImgList::DeleteLine(Index);
  if (!exists) return;
  const size_t i = size_t(Index);
  if (i < ColumnStrings.size()) ColumnStrings.erase(ColumnStrings.begin() + Index);
  if (i < Authors.size()) Authors.erase(Authors.begin() + Index);
  if (i < Looks.size()) Looks.erase(Looks.begin() + Index);
  if (MarkedLine == Index)
    ClearMark();
  else if (MarkedLine > Index)
    --MarkedLine;
}

void TBK_RoleImgList::Clear() {
  ColumnStrings.clear();
  Authors.clear();
  Looks.clear();
  TBK_BiImgList::Clear();
}

void TBK_RoleImgList::Paint() {
  const rSurface16* target = Target();
  if (target && target->Pixels) {
    const TPoint at = GetAbsolutePos();
    for (int32_t row = 0; row < VisibleRows; ++row) {
      const int32_t line = TopLine + row;
      if (line < 0 || line >= LineCount() || size_t(line) >= Authors.size()) continue;
      // With TopLine 5, row 2 draws Authors[7], two row heights below the list's top.
      Twb_Chinese::TextOut(at.X + TextIndent + 2, at.Y + row * ImageRowHeight, 0, AuthorColor,
                           Outlined ? uint32_t(OutlineColor) : 0u, Width, MinRowHeight, Authors[size_t(line)],
                           nullptr, 0);
    }
  }
  TBK_BiImgList::Paint();
}
