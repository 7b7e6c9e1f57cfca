/*
 * Draws and tracks a scrolling list whose lines may carry a picture, a marked line and a hover
 * bar. PictureEntries runs parallel to the text lines, so adding, deleting and clearing act on
 * both. Render works out which rows are marked and hovered and follows the scroll bar; Paint uses
 * those rows, drawing the bars first and the text and pictures over them.
 */
#include "widgets/BK_ImgListBox.h"

#include "render/Blend16.h"
#include "render/Se_CachePicDB.h"
#include "text/DrawFont.h"
#include "text/wb_Chinese.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/WidgetHooks.h"

namespace {

// Packs red into the low byte and blue into the third, so Rgb(255, 50, 46) is 0x2E32FF.
constexpr TColor Rgb(uint32_t r, uint32_t g, uint32_t b) {
  return r | (g << 8) | (b << 16);
}

}  // namespace

TBK_ImgListBox::TBK_ImgListBox(TSe_GrBasic* Parent) : TSe_SelectText(Parent) {
  Name = "TBK_ImgListBox";
  MinRowHeight = 20;
  ImageRowHeight = static_cast<uint8_t>(MinRowHeight);
  FrameColor = 0xFFFF00;
  HoverColor = Rgb(255, 50, 46);
  MarkColor = Rgb(1, 1, 193);
  PressSound = 255;
  ReleaseSound = false;
}

void TBK_ImgListBox::AddImageLine(const std::string& Text, const std::string& PictureName) {
  AddLine(Text);
  if (Text.empty()) return;
  TImgLineEntry entry;
  // A missing name or picture cache gives -1, but the entry is still added so that later entries
  // keep the index of their line. Paint skips negative pictures.
  entry.Picture = Se_CachePicDB && !PictureName.empty() ? Se_CachePicDB->FindPicture(PictureName) : -1;
  entry.TextIndent = TextIndent;
  entry.RowHeight = ImageRowHeight;
  PictureEntries.push_back(entry);
}

void TBK_ImgListBox::Clear() {
  TSe_SelectText::Clear();
  // The mark is an index into the lines just removed, so it must go with them.
  ClearMark();
  PictureEntries.clear();
}

void TBK_ImgListBox::DeleteLine(int32_t Index) {
  TSe_SelectText::DeleteLine(Index);
  // The entries have their own bounds check, since a line may have no picture entry.
  if (Index >= 0 && static_cast<size_t>(Index) < PictureEntries.size())
    PictureEntries.erase(PictureEntries.begin() + Index);
}

void TBK_ImgListBox::SetBounds(int32_t NewX, int32_t NewY, int32_t NewWidth, int32_t NewHeight) {
  X = NewX;
  Y = NewY;
  Width = NewWidth;
  Height = NewHeight;
  // Whole rows only: a height of 110 with 20 px rows shows 5. A row height of 0 gives no rows
  // instead of a division by zero.
  VisibleRows = ImageRowHeight > 0 ? Height / ImageRowHeight : 0;
}

void TBK_ImgListBox::SetPulse(uint8_t MaxLevel, int8_t Step, uint8_t Level) {
  PulseMax = MaxLevel;
  PulseStep = Step;
  PulseLevel = Level;
}

void TBK_ImgListBox::SetMarkedLine(int32_t Index) {
  // An index outside the list is ignored and the earlier mark stays; ClearMark is the way to
  // remove it.
  if (Index >= 0 && Index < LineCount()) MarkedLine = Index;
}

void TBK_ImgListBox::ClearMark() {
  MarkedLine = -1;
  MarkedRow = -1;
}

void TBK_ImgListBox::MouseWheelDown(uint32_t Shift, TPoint MousePos, bool& Handled) {
  if (WheelOn) TSe_SelectText::MouseWheelDown(Shift, MousePos, Handled);
}

void TBK_ImgListBox::MouseWheelUp(uint32_t Shift, TPoint MousePos, bool& Handled) {
  if (WheelOn) TSe_SelectText::MouseWheelUp(Shift, MousePos, Handled);
}

void TBK_ImgListBox::Render(TSe_HInputDevice& Input) {
  if (MarkedLine >= 0) {
    MarkedRow = MarkedLine - TopLine;
    if (MarkedRow < 0 || MarkedRow >= VisibleRows) MarkedRow = -1;
  }
  TSe_SelectText::Render(Input);
  if (Visible && Input.FStopObject == this && ImageRowHeight > 0) {
    // The pointer's distance from the list's top picks the row: 65 px down with 20 px rows is row
    // 3. HoverRow keeps its last value once the pointer leaves; MouseInside tells the two states
    // apart.
    HoverRow = (Input.MouseY - GetAbsolutePos().Y) / ImageRowHeight;
    MouseInside = true;
  } else {
    MouseInside = false;
  }
  // The scroll bar has the last word on TopLine. The copy comes after the mark's row was worked
  // out, so the mark follows a scroll at the next Render.
  if (ScrollBar && ScrollBar->Position != TopLine) TopLine = ScrollBar->Position;
}

int32_t TBK_ImgListBox::TextOffset() const {
  if (TextAlign == 1) return 0;
  if (TextAlign == 3) return ImageRowHeight - MinRowHeight;
  // Centred for values other than 1 and 3: 30 px rows with 20 px text give 15 - 10 = 5.
  return ImageRowHeight / 2 - MinRowHeight / 2;
}

const TImgLineEntry* TBK_ImgListBox::EntryOf(int32_t Line) const {
  if (Line < 0 || static_cast<size_t>(Line) >= PictureEntries.size()) return nullptr;
  return &PictureEntries[static_cast<size_t>(Line)];
}

void TBK_ImgListBox::TintRow(int32_t Row, TColor Color, int32_t LeftInset, int32_t RightInset) {
  const rSurface16* target = Target();
  if (!target || !target->Pixels) return;
  const TPoint origin = GetParentOrigin();
  // The band starts 2 px above the row and ends 1 px short of a full row height: with the list at
  // 100 and 20 px rows, row 2 covers 138 to 157.
  const int32_t top = origin.Y + Y - 2 + Row * ImageRowHeight;
  TRect band{origin.X + X + LeftInset, top, origin.X + X + Width - RightInset, top + ImageRowHeight - 1};
  TintRect16(target->Width, target->Height, target->Pixels, band, Color);
}

void TBK_ImgListBox::DrawMarkAndHover() {
  if (MarkedLine >= 0 && MarkedRow >= 0 && !GetLine(MarkedLine).empty()) TintRow(MarkedRow, MarkColor, 3, 2);
  const rSurface16* target = Target();
  if (!target || !target->Pixels || IsBlockedByModal(this) || !IsStop() || HoverRow < 0 ||
      GetLine(TopLine + HoverRow).empty())
    return;
  // The pulse moves one step per drawn hover bar, so its speed follows the painting rate and it
  // rests while nothing is hovered.
  PulseLevel = static_cast<uint8_t>(PulseLevel + PulseStep);
  const TPoint origin = GetParentOrigin();
  const int32_t top = origin.Y + Y - 2 + HoverRow * ImageRowHeight;
  BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, origin.X + X, top, Width - 3,
                   ImageRowHeight, ColorToARGB(PulseLevel, HoverColor), false);
  // Turns the pulse round at either end: with a maximum of 100 and a step of 5, 95 goes to 100,
  // the step becomes -5, and the level falls to 0 before rising again.
  if (PulseLevel >= PulseMax || PulseLevel < 1) PulseStep = static_cast<int8_t>(-PulseStep);
}

void TBK_ImgListBox::Paint() {
  TSe_Component::Paint();
  const rSurface16* target = Target();
  if (!target || !target->Pixels) return;
  // Must come before the row loop, or the bars would cover the text and pictures.
  DrawMarkAndHover();
  const TPoint origin = GetParentOrigin();
  const TPoint at = GetAbsolutePos();
  const int32_t h = ImageRowHeight, offset = TextOffset();
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t line = TopLine + i;
    const std::string text = GetLine(line);
    if (text.empty()) continue;
    LineColors[static_cast<size_t>(line)] = TextColor;
    Twb_Chinese::TextOut(origin.X + X + TextIndent + 2, origin.Y + Y + offset + i * h, 0, TextColor,
                         static_cast<uint32_t>(OutlineColor), Width - TextIndent, h, text, nullptr, 0);
    const TImgLineEntry* entry = EntryOf(line);
    if (!HidePictures && entry && entry->Picture >= 0 && Se_CachePicDB)
      Se_CachePicDB->Draw(entry->Picture, at.X + entry->OffsetX, at.Y + entry->OffsetY + i * h);
  }
}
