/*
 * Paints the panel first and the title picture after it, so the title lies on top; a negative
 * TitlePicture draws none.
 */
#include "widgets/MR_TitlePanel.h"

#include "render/Se_CachePicDB.h"

TMR_TitlePanel::TMR_TitlePanel(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TMR_TitlePanel";
}

void TMR_TitlePanel::Paint() {
  TSe_panel::Paint();
  DrawTitle();
}

void TMR_TitlePanel::DrawTitle() {
  if (TitlePicture < 0 || !Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  Se_CachePicDB->Draw(TitlePicture, at.X + TitleOffsetX, at.Y + TitleOffsetY);
}
