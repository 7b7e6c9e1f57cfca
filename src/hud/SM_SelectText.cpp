/*
 * Draws the visible rows of a scrolling list, with the hover picture first so that the names lie
 * over it.
 */
#include "hud/SM_SelectText.h"

#include "render/Se_CachePicDB.h"
#include "text/DrawFont.h"

TSM_SelectText::TSM_SelectText(TSe_GrBasic* Parent) : TSe_SelectText(Parent) {
  Name = "TSM_SelectText";
  if (Se_CachePicDB) HoverPicture = Se_CachePicDB->FindPicture("Main_MissionCountDownSel");
}

bool TSM_SelectText::HitTest(int32_t MouseX, int32_t MouseY) {
  const TPoint at = GetAbsolutePos();
  // The right and bottom edges are outside, so adjoining widgets never share a pixel.
  return MouseX >= at.X && MouseY >= at.Y && MouseX < at.X + Width && MouseY < at.Y + Height;
}

void TSM_SelectText::Paint() {
  TSe_GrBasic::Paint();
  const TPoint at = GetAbsolutePos();
  // HoverRow counts from the first visible row; adding TopLine gives the real line, and rows past
  // the last line get no bar.
  const bool hovered = HoverRow >= 0 && TopLine + HoverRow < LineCount();
  if ((HoverBarOn || IsStop()) && hovered && HoverPicture >= 0 && Se_CachePicDB)
    Se_CachePicDB->Draw(HoverPicture, at.X + 12, at.Y + RowHeight * HoverRow + 5);
  if (!DrawFont) return;
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const std::string line = GetLine(TopLine + i);
    if (!line.empty())
      DrawFont->TextOut16(at.X + 15, at.Y + RowHeight * i + 8, line, 0xFFFFFF, 0, Outlined ? 2 : 0, false);
  }
}
