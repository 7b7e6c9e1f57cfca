/*
 * Finds two-byte emoticon codes in a line, measures the room their pictures need and draws them.
 * Tick moves one frame counter that all drawing shares, so the pictures animate in step. Text is
 * laid out in cells of 8 pixels; DrawExpressions swaps each code for blanks, and the caller can
 * then draw the returned text over the same columns without the codes showing.
 */
#include "widgets/LH_StrToExpression.h"

#include <algorithm>
#include <cstring>

#include "render/Se_CachePicDB.h"

namespace {

constexpr const char* kCodes[30] = {"@|", ":$", ">|", "-\"", "XD", "TT", ":D", ":S", "==", "8D",
                                    "%#", "8(", ":)", "^T",  ">@", ":(", ":!", "JL", "8o", ":[",
                                    ":m", ":o", "|T", "\"_", "*:", "j-", ":P", "|E", "zZ", "@#"};
constexpr int kFrames = 4;
constexpr int kTicksPerFrame = 5;
constexpr int kCell = 8;

int32_t Width(int picture) {
  return picture >= 0 && Se_CachePicDB ? Se_CachePicDB->PictureWidth(picture) : 0;
}
int32_t Height(int picture) {
  return picture >= 0 && Se_CachePicDB ? Se_CachePicDB->PictureHeight(picture) : 0;
}

}  // namespace

int TLH_StrToExpression::CodeIndex(const std::string& Text) {
  if (Text.size() != 2) return 0;
  for (int i = 0; i < 30; ++i) {
    if (std::memcmp(Text.data(), kCodes[i], 2) == 0) return i + 1;
  }
  return 0;
}

std::string TLH_StrToExpression::Code(int Index) {
  return Index >= 1 && Index <= 30 ? std::string(kCodes[Index - 1], 2) : std::string();
}

bool TLH_StrToExpression::IsCode(const std::string& Text) {
  return CodeIndex(Text) != 0;
}

int TLH_StrToExpression::PictureOf(int Code) {
  return Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_expre_" + std::to_string(Code)) : -1;
}

void TLH_StrToExpression::Tick() {
  // Five calls make one frame, so the four frames repeat every 20 calls.
  if (++TickCounter < kTicksPerFrame) return;
  TickCounter = 0;
  FrameCounter = (FrameCounter + 1) % kFrames;
}

int32_t TLH_StrToExpression::DisplayLength(const std::string& Text) const {
  int32_t length = static_cast<int32_t>(Text.size());
  if (Text.size() < 2) return length;
  for (size_t i = 0; i + 1 < Text.size(); ++i) {
    const int code = CodeIndex(Text.substr(i, 2));
    if (code == 0) continue;
    // Swaps the code's two characters for the picture's width in cells: a 32 pixel picture takes 4
    // cells and adds 2 to the length.
    length += Width(PictureOf(code)) / kCell - 2;
    ++i;
  }
  return length;
}

int32_t TLH_StrToExpression::LineHeight(const std::string& Text, int32_t MinHeight) const {
  int32_t height = MinHeight;
  for (size_t i = 0; Text.size() >= 2 && i + 1 < Text.size(); ++i) {
    const int code = CodeIndex(Text.substr(i, 2));
    if (code == 0) continue;
    // The frames are stacked, so a line needs only a quarter of the picture's height.
    height = std::max(height, Height(PictureOf(code)) / kFrames);
    ++i;
  }
  return height;
}

std::string TLH_StrToExpression::DrawExpressions(const std::string& Text, TPoint At, int32_t FirstChar,
                                                 int32_t MaxChars) const {
  std::string work = Text;
  if (work.size() < 2) return work;
  int32_t p = 1;  // 1-based, as the columns are counted
  int32_t extra = 0;
  while (p < static_cast<int32_t>(work.size())) {
    if (static_cast<unsigned char>(work[static_cast<size_t>(p - 1)]) >= 0x80) {
      p += 2;  // a two-byte character: its trail byte never starts a code
      continue;
    }
    const int code = CodeIndex(work.substr(static_cast<size_t>(p - 1), 2));
    if (code == 0) {
      ++p;
      continue;
    }
    const int picture = PictureOf(code);
    const int32_t w = Width(picture), h = Height(picture);
    if (p >= FirstChar && picture >= 0 && Se_CachePicDB) {
      const int32_t frameHeight = h / kFrames;
      // Frames taller than 20 pixels move up by half the excess, which centres them on the line: a
      // 30 pixel frame rises by 5.
      const int32_t lift = frameHeight > 20 ? (frameHeight - 20) / 2 : 0;
      Se_CachePicDB->DrawPartMasked(
          picture, At.X + (p - 1) * kCell + 1, At.Y - 5 - lift,
          TRect{0, FrameCounter * frameHeight, w, (FrameCounter + 1) * frameHeight});
    }
    // At least one cell, so a missing or narrow picture still moves the scan on.
    const int32_t cells = std::max(w / kCell, 1);
    // Replacing in place keeps later columns in line with the screen. With a 32 pixel picture,
    // "ab:)c" gets four blanks and c moves to column 7, where a following code's x is computed
    // from.
    work.replace(static_cast<size_t>(p - 1), 2, static_cast<size_t>(cells), ' ');
    // Taking off extra turns the column back into a position in the original text. With FirstChar
    // 1 and MaxChars 10, a code at characters 9 and 10 gives 11 and ends the scan.
    if (p - extra + 2 >= FirstChar + MaxChars) break;
    p += cells;
    extra += cells - 2;
  }
  return work;
}
