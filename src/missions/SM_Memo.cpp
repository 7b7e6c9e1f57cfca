/*
 * Draws a memo whose lines may each hold one picture token in square brackets. For every visible
 * row Paint has PrepareLine swap the token for blanks, then draws the text and the picture over
 * it. PicIndex and TokenPos hold the current line's result only, so a row must be drawn before the
 * next is prepared.
 */
#include "missions/SM_Memo.h"

#include "render/Se_CachePicDB.h"
#include "text/DrawFont.h"

TSM_Memo::TSM_Memo(TSe_GrBasic* Parent) : TSe_Memo(Parent) {
  Name = "TSM_Memo";
}

void TSM_Memo::PrepareLine(const std::string& Line, std::string& Text) {
  Text = Line;
  PicIndex = -1;
  const size_t open = Line.find('[');
  // Counted from 1, with 0 for no bracket. "Use [key#003] now" gives position 5, the name "key"
  // and the text "Use ", three blanks, " now"; Paint then puts the picture 40 px from the left.
  TokenPos = open == std::string::npos ? 0 : static_cast<int32_t>(open) + 1;
  if (open == std::string::npos) return;
  const size_t close = Line.find(']');
  if (close == std::string::npos || close <= open) return;
  // "[" name "#" three digits "]": the name is what the other five characters leave.
  const size_t distance = close - open;
  const std::string name = distance > 5 ? Line.substr(open + 1, distance - 5) : std::string();
  int32_t blanks = 0;
  const size_t hash = Line.find('#');
  if (hash != std::string::npos && hash + 3 < Line.size()) {
    for (size_t i = hash + 1; i <= hash + 3; ++i) {
      const char c = Line[i];
      // Anything but three digits gives no blanks, yet the token is still cut from the text.
      if (c < '0' || c > '9') {
        blanks = 0;
        break;
      }
      blanks = blanks * 10 + (c - '0');
    }
  }
  Text = Line.substr(0, open) + std::string(static_cast<size_t>(blanks), ' ') + Line.substr(close + 1);
  // A name from the file is a picture name, never a path.
  const bool plain =
      !name.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
  PicIndex = Se_CachePicDB && plain ? Se_CachePicDB->FindPicture(name) : -1;
}

void TSM_Memo::Paint() {
  const TPoint at = GetAbsolutePos();
  const int32_t rowHeight = CharHeight + 2;
  const uint32_t outline = static_cast<uint32_t>(OutlineColor);
  std::string text;
  for (int32_t r = 0; r < VisibleRows; ++r) {
    const int32_t index = TopLine + r;
    if (index < 0) continue;
    if (index >= static_cast<int32_t>(Lines.size())) break;
    PrepareLine(Lines[static_cast<size_t>(index)], text);
    const int32_t y = at.Y + r * rowHeight;
    if (DrawFont) {
      if (FontSize == 0) {
        DrawFont->TextOut12(at.X, y, text, TextColor, outline, TextStyle, false);
      } else if (FontSize == 2) {
        DrawFont->TextOut24(at.X, y, text, TextColor, outline, TextStyle);
      } else {
        DrawFont->TextOut16(at.X, y, text, TextColor, outline, TextStyle, false);
      }
    }
    if (PicIndex >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(PicIndex, at.X + 8 * TokenPos, y, true);
  }
}
