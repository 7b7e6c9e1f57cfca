/*
 * Edits text in which two-byte expression codes act as single units and appear as animated
 * pictures. KeyDown moves over or deletes a whole code and leaves other keys to the base editor.
 * Paint briefly swaps Text and the caret fields for a copy with blanks in place of the codes,
 * draws the pictures into those gaps and restores the real values.
 */
#include "widgets/LH_Editor.h"

#include <algorithm>

#include "platform/Keys.h"
#include "render/Se_CachePicDB.h"
#include "widgets/LH_StrToExpression.h"

namespace {

constexpr int32_t kCell = 8;
constexpr int32_t kFrames = 4;

}  // namespace

// Pos is 1-based. Scans from the start so codes pair up in reading order: for a code in bytes 3
// and 4, Pos 4 returns both bytes, Pos 3 just the first.
std::string TLH_Editor::UnitEndingAt(int32_t Pos) const {
  if (Pos < 1 || Pos > TextLength) return {};
  int32_t i = 1;
  while (i <= Pos) {
    if (i + 1 <= TextLength && TLH_StrToExpression::IsCode(Text.substr(static_cast<size_t>(i - 1), 2))) {
      if (i + 1 == Pos) return Text.substr(static_cast<size_t>(i - 1), 2);
      if (i == Pos) break;
      i += 2;
    } else {
      ++i;
    }
  }
  return Text.substr(static_cast<size_t>(Pos - 1), 1);
}

bool TLH_Editor::CodeAfterCaret() const {
  return CaretPos + 2 <= TextLength &&
         TLH_StrToExpression::IsCode(Text.substr(static_cast<size_t>(CaretPos), 2));
}

void TLH_Editor::KeyDown(uint16_t& Key, uint32_t Shift) {
  using namespace platform;
  const bool unitKey = Key == VK_BACK || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_DELETE;
  if (ReadOnly || !unitKey) {
    TSe_Editor::KeyDown(Key, Shift);
    return;
  }
  SwallowNextChar = false;
  if (Key == VK_BACK || Key == VK_LEFT) {
    int32_t s = PrevCharSize(CaretPos);
    if (s == 0) return;
    const bool codeBefore = TLH_StrToExpression::IsCode(UnitEndingAt(CaretPos));
    // Widens the step to a whole code only if both of its bytes count as single-byte characters.
    if (s == 1 && codeBefore && PrevCharSize(CaretPos - 1) == 1) s = 2;
    if (Key == VK_BACK) {
      if (TextLength > 0) DeleteBefore(std::min(s, CaretPos));
    } else {
      MoveLeft(std::min(s, CaretPos));
    }
    return;
  }
  int32_t s = NextCharSize(CaretPos);
  if (s == 0) return;
  if (CodeAfterCaret()) s += 1;
  s = std::min(s, TextLength - CaretPos);
  if (Key == VK_DELETE) {
    DeleteAfter(s);
  } else {
    MoveRight(s);
  }
}

// Returns a copy of Text with blanks for the codes from First on, lists them in Codes and shifts
// Caret and Column to match.
std::string TLH_Editor::DrawViewExpressions(int32_t& Caret, int32_t& Column, int32_t First,
                                            std::vector<TShownCode>& Codes) const {
  std::string work = Text;
  int32_t i = 1;
  int32_t extra = 0;
  while (i < static_cast<int32_t>(work.size())) {
    const uint8_t b = static_cast<uint8_t>(work[static_cast<size_t>(i - 1)]);
    // A high byte starts a two-byte character; skipping both keeps its second byte from being read
    // as the start of a code.
    if (b > 0x7F) {
      i += 2;
      continue;
    }
    const int code = TLH_StrToExpression::CodeIndex(work.substr(static_cast<size_t>(i - 1), 2));
    if (code == 0) {
      ++i;
      continue;
    }
    // Codes left of the view keep their two bytes, so First still points at the same place.
    if (i < First) {
      i += 2;
      continue;
    }
    const int picture = Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_expre_" + std::to_string(code)) : -1;
    const int32_t width = picture >= 0 ? Se_CachePicDB->PictureWidth(picture) : 0;
    // A 24 pixel picture takes 3 cells, so later text shifts by 1; a missing picture takes 1 cell
    // and shifts it by -1.
    const int32_t cells = std::max(width / kCell, 1);
    const int32_t d = cells - 2;
    work.replace(static_cast<size_t>(i - 1), 2, static_cast<size_t>(cells), ' ');
    if (Caret >= i) {
      Caret += d;
      if (Column + d <= VisibleChars && Column + d <= Caret) Column += d;
    }
    Codes.push_back(TShownCode{i, cells, picture});
    extra += d;
    i += cells;
    // Subtracting extra turns i back into a position in the original text.
    if (i - extra >= First + VisibleChars) break;
  }
  return work;
}

void TLH_Editor::Paint() {
  if (Alignment == 1) {
    TSe_Editor::Paint();
    return;
  }
  const std::string realText = Text;
  const int32_t realCaret = CaretPos, realColumn = CaretColumn;
  std::vector<TShownCode> codes;
  int32_t caret = CaretPos, column = CaretColumn;
  Text = DrawViewExpressions(caret, column, GetView().First, codes);
  TextLength = static_cast<int32_t>(Text.size());
  CaretPos = caret;
  CaretColumn = column;

  // Taken while the substituted text is in place, so positions agree with Codes.
  const TView view = GetView();
  const std::string shown = ShownText();
  TSe_panel::Paint();
  if (!PasswordMode && Se_CachePicDB) {
    const TPoint origin = GetParentOrigin();
    const int32_t textOrigin = view.DrawX - (view.First - 1) * CharWidth;
    const int frame = LH_StrToExpression ? LH_StrToExpression->FrameCounter : 0;
    for (const TShownCode& c : codes) {
      if (c.Start < view.First) continue;
      // Codes are in ascending order, so the first one crossing the right edge ends the loop.
      if (c.Start + c.Cells - 1 > view.Last) break;
      if (c.Picture < 0) continue;
      const int32_t w = Se_CachePicDB->PictureWidth(c.Picture);
      // The frames are stacked vertically: a height of 96 gives 24 per frame and a lift of 2.
      const int32_t fh = Se_CachePicDB->PictureHeight(c.Picture) / kFrames;
      const int32_t lift = fh > 20 ? (fh - 20) / 2 : 0;
      Se_CachePicDB->DrawPartMasked(c.Picture, origin.X + textOrigin + (c.Start - 1) * kCell + 1,
                                    origin.Y + TextY - 5 - lift, TRect{0, frame * fh, w, (frame + 1) * fh});
    }
  }
  PaintText(shown, view);

  // Must follow PaintText; otherwise the blanks would stay in the edited text.
  Text = realText;
  TextLength = static_cast<int32_t>(Text.size());
  CaretPos = realCaret;
  CaretColumn = realColumn;
}
