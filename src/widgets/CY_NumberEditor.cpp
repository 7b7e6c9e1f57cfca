/*
 * Edits a short number and draws it inside a frame stretched to the field's width. Typed
 * characters pass through the base editor, and OnChange follows only if the text changed length.
 * Backspace is handled here and goes no further.
 */
#include "widgets/CY_NumberEditor.h"

#include <algorithm>

#include "platform/Keys.h"
#include "render/Se_CachePicDB.h"
#include "text/DrawFont.h"

namespace {
constexpr int32_t kCharWidth = 6;
constexpr int32_t kFrameEdge = 5;
}  // namespace

TCY_NumberEditor::TCY_NumberEditor(TSe_GrBasic* Parent) : TSe_Editor(Parent) {
  Name = "editor";
  PressSound = 255;
  TextColor = 0xF6F6F6;
  PixelHit = false;
  SetInputFilter(1);
  SetMaxLength(static_cast<int32_t>(kMaxDigits));
}

// One character that is not a digit makes the whole text count as Fallback. Nine digits fit easily
// in the result.
int64_t TCY_NumberEditor::Number(int64_t Fallback) const {
  if (Text.empty()) return Fallback;
  int64_t value = 0;
  for (char c : Text) {
    if (c < '0' || c > '9') return Fallback;
    value = value * 10 + (c - '0');
  }
  return value;
}

void TCY_NumberEditor::InputChar(char Char) {
  const size_t before = Text.size();
  TSe_Editor::InputChar(Char);
  if (Text.size() != before) Fire(OnChange);
}

void TCY_NumberEditor::KeyDown(uint16_t& Key, uint32_t Shift) {
  if (Key == platform::VK_BACK) {
    if (!Text.empty()) Text.pop_back();
    return;
  }
  TSe_Editor::KeyDown(Key, Shift);
}

void TCY_NumberEditor::PaintFrame(TPoint At) {
  // The frame stretches by repeating its middle columns; both edges keep their width.
  const int32_t edge = std::min(kFrameEdge, SrcWidth / 2);
  const int32_t middle = SrcWidth - 2 * edge;
  const auto piece = [&](int32_t x, int32_t from, int32_t width) {
    Se_CachePicDB->DrawPartMasked(Picture, x, At.Y,
                                  TRect{SrcX + from, SrcY, SrcX + from + width, SrcY + SrcHeight});
  };
  piece(At.X, 0, edge);
  // With a source 20 wide and a field 32 wide, middles of 10, 10 and 2 fill x = 5 to 27. A middle
  // of 0 would never advance x, hence the test.
  for (int32_t x = edge; middle > 0 && x < Width - edge; x += middle) {
    piece(At.X + x, edge, std::min(middle, Width - edge - x));
  }
  piece(At.X + Width - edge, SrcWidth - edge, edge);
}

void TCY_NumberEditor::Paint() {
  const TPoint at = GetAbsolutePos();
  if (Picture >= 0 && Se_CachePicDB) PaintFrame(at);
  if (!DrawFont || Text.empty()) return;
  const int32_t textX = at.X + Width - kFrameEdge - kCharWidth * static_cast<int32_t>(Text.size());
  DrawFont->TextOut12(textX, at.Y + (Height - 12) / 2, Text, TextColor, OutlineColour, 2, false);
}
