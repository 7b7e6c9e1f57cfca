/*
 * Draws a value bar in layers: the panel, the optional blended backdrop, the back picture, the
 * cropped fill and last the label. A maximum of 0 stops after the backdrop, so neither pictures
 * nor label appear.
 */
#include "widgets/MR_ExpPanel.h"

#include <algorithm>
#include <string>

#include "render/Blend16.h"
#include "render/Se_CachePicDB.h"
#include "text/DrawFont.h"
#include "widgets/WidgetHooks.h"

TMR_ExpPanel::TMR_ExpPanel(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TMR_ExpPanel";
}

int32_t TMR_ExpPanel::FillWidth(int32_t PictureWidth, int64_t Value, int64_t MaxValue) {
  if (MaxValue == 0 || PictureWidth <= 0) return 0;
  // Multiplying first keeps the fraction: 30 of 120 on a 200 pixel picture gives 6000 / 120 = 50,
  // where 30 / 120 alone would be 0.
  const int64_t width = static_cast<int64_t>(PictureWidth) * Value / MaxValue;
  // A value above the maximum shows a full bar, and a negative one an empty bar.
  return static_cast<int32_t>(std::clamp<int64_t>(width, 0, PictureWidth));
}

void TMR_ExpPanel::PreRender() {
  const rSurface16* target = UITargets.Main;
  if (!BackdropOn || !target || !target->Pixels) return;
  const TPoint at = GetAbsolutePos();
  BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, at.X + 2, at.Y + 2,
                   Width - 4, Height - 4, ColorToARGB(BackdropAlpha, BackdropColor), false);
}

void TMR_ExpPanel::Paint() {
  TSe_panel::Paint();
  PreRender();
  if (MaxValue == 0) return;
  const TPoint at = GetAbsolutePos();
  if (Se_CachePicDB) {
    if (BackPicture >= 0) Se_CachePicDB->Draw(BackPicture, at.X + BackX, at.Y + BackY);
    if (FillPicture >= 0) {
      const int32_t width = FillWidth(Se_CachePicDB->PictureWidth(FillPicture), Value, MaxValue);
      if (width > 0)
        Se_CachePicDB->DrawPart(FillPicture, at.X + FillX, at.Y + FillY,
                                TRect{0, 0, width, Se_CachePicDB->PictureHeight(FillPicture)});
    }
  }
  if (!DrawFont) return;
  const std::string value = std::to_string(Value);
  const std::string label = value + "/" + std::to_string(MaxValue);
  // Each character before the slash takes 8 pixels, so "150/900" starts 24 pixels left of LabelX.
  DrawFont->TextOut16(at.X + LabelX - static_cast<int32_t>(value.size()) * 8, at.Y + LabelY, label, TextColor,
                      static_cast<uint32_t>(OutlineColor), 3, false);
}
