/*
 * Draws a scrolling list of text rows with pictures, a bar on the selected line and another under
 * the mouse. SelectedRow counts lines of the whole list; Render derives its place in the view from
 * TopLine, and Paint uses that result. Bars are drawn before text and pictures so that the tint
 * lies beneath them.
 */
#include "social/MS_ImgListBox.h"

#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "text/DrawFont.h"
#include "widgets/Se_HInputDevice.h"

TMS_ImgListBox::TMS_ImgListBox(TSe_GrBasic* Parent) : TBK_ImgListBox(Parent) {
  Name = "TMS_ImgListBox";
}

void TMS_ImgListBox::SetSelected(int32_t Index) {
  if (Index >= 0 && Index < LineCount()) SelectedRow = Index;
}

void TMS_ImgListBox::ResetRows() {
  MarkedLine = -1;
  MarkedRow = -1;
  SelectedRow = -1;
  SelectedViewRow = -1;
  HoverRow = -1;
}

void TMS_ImgListBox::Clear() {
  TBK_ImgListBox::Clear();
  // Without this, a kept SelectedRow would mark whichever new line later took the same index.
  ResetRows();
}

void TMS_ImgListBox::AddImageLine(const std::string& Text, const std::string& PictureName) {
  const size_t before = PictureEntries.size();
  TBK_ImgListBox::AddImageLine(Text, PictureName);
  // If the base class added no picture entry, back() would be an earlier row's entry, or invalid
  // on an empty list.
  if (PictureEntries.size() == before) return;
  PictureEntries.back().OffsetX = PictureX;
  PictureEntries.back().OffsetY = PictureY;
}

void TMS_ImgListBox::Render(TSe_HInputDevice& Input) {
  SelectedViewRow = SelectedRow - TopLine;
  // With SelectedRow 12 and TopLine 10 the view row is 2; once TopLine passes 12 it becomes -1 and
  // no bar is drawn.
  if (SelectedRow < 0 || SelectedViewRow < 0 || SelectedViewRow >= VisibleRows) SelectedViewRow = -1;
  TBK_ImgListBox::Render(Input);
}

void TMS_ImgListBox::DrawBar(int32_t ViewRow) {
  const rSurface16* target = Target();
  if (!target || !target->Pixels) return;
  const TPoint origin = GetParentOrigin();
  // The band starts 2 pixels above its row: view row 3 at a row height of 24 begins 70 pixels
  // below the list's top.
  const int32_t left = origin.X + X, top = origin.Y + Y + ViewRow * ImageRowHeight - 2;
  TRect band{left, top, left + Width - BarInsetRight - 1, top + ImageRowHeight - BarInsetBottom - 1};
  TintRect16(target->Width, target->Height, target->Pixels, band, BarColor);
}

void TMS_ImgListBox::DrawRowText(const std::string& Text, uint32_t Color, int32_t AtX, int32_t AtY) {
  const uint32_t outline = uint32_t(OutlineColor);
  // Styles come in pairs sharing a font size and differing in one drawing argument; an unknown
  // style falls back to the 16 font.
  switch (TextStyle) {
    case 0:
    case 1:
      return DrawFont->TextOut16(AtX, AtY, Text, Color, outline, TextStyle == 0 ? 1 : 2, true);
    case 2:
    case 3:
      return DrawFont->TextOut12(AtX, AtY + 3, Text, Color, outline, TextStyle == 2 ? 3 : 2, false);
    case 4:
    case 5:
      return DrawFont->TextOut24(AtX, AtY, Text, Color, outline, TextStyle == 4 ? 3 : 2);
    default:
      return DrawFont->TextOut16(AtX, AtY, Text, Color, outline, 3, false);
  }
}

void TMS_ImgListBox::Paint() {
  TSe_Component::Paint();
  const rSurface16* target = Target();
  if (!target || !target->Pixels) return;
  if (SelectionBarOn && SelectedViewRow >= 0 && !GetLine(SelectedRow).empty()) DrawBar(SelectedViewRow);
  if (HoverBarOn && MouseInside && HoverRow >= 0 && HoverRow < VisibleRows &&
      !GetLine(TopLine + HoverRow).empty())
    DrawBar(HoverRow);
  const TPoint at = GetAbsolutePos();
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t line = TopLine + i;
    const std::string text = GetLine(line);
    if (text.empty()) continue;
    // A stored colour of 0 means the line has none of its own, so TextColor applies.
    const uint32_t color =
        size_t(line) < LineColors.size() && LineColors[size_t(line)] ? LineColors[size_t(line)] : TextColor;
    if (DrawFont) DrawRowText(text, color, at.X + 2, at.Y + i * ImageRowHeight);
    const TImgLineEntry* entry = EntryOf(line);
    if (entry && entry->Picture >= 0 && Se_CachePicDB)
      Se_CachePicDB->Draw(entry->Picture, at.X + entry->OffsetX, at.Y + entry->OffsetY + i * ImageRowHeight);
  }
}
