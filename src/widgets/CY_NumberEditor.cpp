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
}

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
  if (Char < '0' || Char > '9' || Text.size() >= kMaxDigits) return;
  Text += Char;
  Fire(OnChange);
}

void TCY_NumberEditor::KeyDown(uint16_t& Key, uint32_t) {
  if (Key == platform::VK_RETURN) {
    Fire(OnEnter);
  } else if (Key == platform::VK_BACK && !Text.empty()) {
    Text.pop_back();
  }
}

void TCY_NumberEditor::Paint() {
  const TPoint at = GetAbsolutePos();
  if (Picture >= 0 && Se_CachePicDB) {
    // The frame's left part, then its right edge at the field's right end.
    const int32_t frameWidth = std::min(SrcWidth, Width);
    Se_CachePicDB->DrawPartMasked(Picture, at.X, at.Y,
                                  TRect{SrcX, SrcY, SrcX + frameWidth, SrcY + SrcHeight});
    if (Width > frameWidth) {
      const int32_t edge = std::min(Width - frameWidth, SrcWidth - kFrameEdge);
      Se_CachePicDB->DrawPartMasked(Picture, at.X + Width - edge, at.Y,
                                    TRect{SrcX + SrcWidth - edge, SrcY, SrcX + SrcWidth, SrcY + SrcHeight});
    }
  }
  if (!DrawFont || Text.empty()) return;
  const int32_t textX = at.X + Width - kFrameEdge - kCharWidth * static_cast<int32_t>(Text.size());
  DrawFont->TextOut12(textX, at.Y + (Height - 12) / 2, Text, TextColor, OutlineColour, 2, false);
}
