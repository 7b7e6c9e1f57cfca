#include "widgets/Se_Memo.h"

#include "text/DrawFont.h"

void TSe_Memo::Paint() {
  if (!DrawFont) return;
  constexpr int32_t kRowHeight = 18;  // 16-px cells and two pixels between rows
  const TPoint at = GetAbsolutePos();
  const size_t rows = static_cast<size_t>(Height > 0 ? Height / kRowHeight : 0);
  for (size_t row = 0; row < Lines.size() && row < rows; ++row) {
    DrawFont->TextOut16(at.X, at.Y + static_cast<int32_t>(row) * kRowHeight, Lines[row], TextColor,
                        static_cast<uint32_t>(OutlineColor), 1, false);
  }
}
