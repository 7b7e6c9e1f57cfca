/*
 * Draws a value against a maximum as stacked pictures with an optional text. SetPictures looks up
 * and measures the rail and fill; Draw uses those sizes to cut the fill and centre the text,
 * offset by the owner's absolute position.
 */
#include "widgets/EnergyBar.h"

#include <algorithm>
#include <exception>

#include "render/Se_CachePicDB.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "widgets/Se_GrBasic.h"

void TEnergyBar::SetPictures(const std::string& RailName, const std::string& FillName) {
  // Without the picture cache the earlier pictures and sizes stay as they are.
  if (!Se_CachePicDB) return;
  RailPicture = Se_CachePicDB->FindPicture(RailName);
  FillPicture = Se_CachePicDB->FindPicture(FillName);
  RailWidth = Se_CachePicDB->PictureWidth(RailPicture);
  RailHeight = Se_CachePicDB->PictureHeight(RailPicture);
  FillWidth = Se_CachePicDB->PictureWidth(FillPicture);
  FillHeight = Se_CachePicDB->PictureHeight(FillPicture);
}

// 30 of 120 on a 200 pixel fill gives 50. A value above Maximum gives more than FillWidth; Draw
// caps it.
int32_t TEnergyBar::FillDrawWidth() const {
  if (Value == 0 || Maximum == 0) return 0;
  const double w = static_cast<double>(Value) / static_cast<double>(Maximum) * FillWidth;
  return static_cast<int32_t>(std::clamp<int64_t>(rtl::Round(w), INT32_MIN, INT32_MAX));
}

std::string TEnergyBar::Text() const {
  if (!OwnFormat.empty()) return rtl::Format(OwnFormat, Value);
  if (PercentMode) {
    if (Maximum == 0) return {};  // no share of nothing
    // Truncates to two decimals instead of rounding: 2 of 3 gives 6666, shown as 66.66.
    const int64_t t = rtl::Trunc(static_cast<double>(Value) / static_cast<double>(Maximum) * 10000);
    return rtl::FormatFloat("0.00%", static_cast<double>(t) / 100);
  }
  // The "####" format yields nothing for zero, hence the separate "0".
  const std::string v = Value != 0 ? rtl::FormatFloat("####", static_cast<double>(Value)) : std::string("0");
  const std::string m = rtl::FormatFloat("####", static_cast<double>(Maximum));
  return v + "/" + m;
}

void TEnergyBar::Draw() {
  if (!DrawEnabled || !Se_CachePicDB) return;
  try {
    int32_t bx = X;
    int32_t by = Y;
    if (Owner) {
      const TPoint at = Owner->GetAbsolutePos();
      bx += at.X;
      by += at.Y;
    }
    if (FramePicture >= 0) Se_CachePicDB->Draw(FramePicture, bx, by);
    if (RailPicture >= 0) Se_CachePicDB->Draw(RailPicture, bx + RailOffsetX, by);
    const int32_t w = std::min(FillDrawWidth(), FillWidth);
    if (w > 0 && FillPicture >= 0) {
      Se_CachePicDB->DrawPart(FillPicture, bx + RailOffsetX + FillOffsetX, by + FillOffsetY,
                              TRect{0, 0, w, FillHeight});
    }
    if (!ShowText || !DrawFont) return;
    const std::string text = Text();
    if (text.empty()) return;
    // Counts 8 pixels per byte: "30/120" takes 48, so on a 100 pixel fill it starts 26 in.
    const int32_t x =
        bx + RailOffsetX + FillOffsetX + (FillWidth - static_cast<int32_t>(text.size()) * 8) / 2;
    const int32_t y = by + FillOffsetY + FillHeight / 2 - 8;
    DrawFont->TextOut16(x, y, text, 0x0000FFFF, 0, 2, false);
  } catch (const std::exception&) {
    // A bar never stops the frame.
  }
}
