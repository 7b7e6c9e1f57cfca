/*
 * Draws a skill list in which each entry of LineRecords belongs to the line of the same index.
 * AddSkillLine, DeleteLine and Clear change both together, so a line added by another route would
 * put later records out of step. Paint looks up each visible row's record and draws text, picture,
 * numbers and gauge, then the disabled tint.
 */
#include "widgets/MR_ImgListBox.h"

#include <algorithm>

#include "render/Se_CachePicDB.h"
#include "text/DrawFont.h"
#include "text/PictureNumbers.h"
#include "text/wb_Chinese.h"
#include "widgets/PeripheryHooks.h"
#include "widgets/Se_HInputDevice.h"

namespace {

constexpr int kDigitStrip = 12;
constexpr int kDigitLayout = 9;

}  // namespace

TMR_ImgListBox::TMR_ImgListBox(TSe_GrBasic* Parent) : TBK_ImgListBox(Parent) {
  Name = "TMR_ImgListBox";
}

void TMR_ImgListBox::AddSkillLine(const std::string& Text, const std::string& PictureName, int32_t ValueA,
                                  int32_t ValueB, uint8_t Kind, uint16_t SkillId, uint8_t Level) {
  AddImageLine(Text, PictureName);
  if (Text.empty()) return;
  LineRecords.push_back(TSkillLineRecord{Kind, ValueA, ValueB, SkillId, Level});
}

void TMR_ImgListBox::Clear() {
  TBK_ImgListBox::Clear();
  LineRecords.clear();
}

void TMR_ImgListBox::DeleteLine(int32_t Index) {
  TBK_ImgListBox::DeleteLine(Index);
  if (Index >= 0 && static_cast<size_t>(Index) < LineRecords.size())
    LineRecords.erase(LineRecords.begin() + Index);
}

// The pointer leads into the vector, so it holds only until a line is added or removed. Null means
// the line has no record, and Paint then draws it as an enabled one.
const TSkillLineRecord* TMR_ImgListBox::RecordOf(int32_t Line) const {
  if (Line < 0 || static_cast<size_t>(Line) >= LineRecords.size()) return nullptr;
  return &LineRecords[static_cast<size_t>(Line)];
}

int32_t TMR_ImgListBox::GaugeWidth() const {
  if (GaugeMax == 0 || GaugeFillWidth <= 0) return 0;
  // A fill 80 wide at 30 of 120 gives 2400 / 120 = 20 pixels.
  const int64_t width = static_cast<int64_t>(GaugeFillWidth) * GaugeValue / GaugeMax;
  return static_cast<int32_t>(std::clamp<int64_t>(width, 0, GaugeFillWidth));
}

void TMR_ImgListBox::DrawDisabledBar(int32_t Row) {
  const TSkillLineRecord* record = RecordOf(TopLine + Row);
  // Without a hint text a disabled row gets no tint either.
  if (!record || record->Kind != 0 || DisabledLineHint.empty()) return;
  TintRow(Row, DisabledBarColor, 3, 2);
  const TPoint origin = GetParentOrigin();
  const int32_t left = origin.X + X + 3, right = origin.X + X + Width - 2;
  const int32_t top = origin.Y + Y - 2 + Row * ImageRowHeight, bottom = top + ImageRowHeight - 1;
  if (!Se_HInputDevice || !PeripheryHooks.ShowHintLines) return;
  const int32_t mx = Se_HInputDevice->MouseX, my = Se_HInputDevice->MouseY;
  // The hint appears only while the mouse is inside the tinted row, edges included.
  if (mx < left || mx > right || my < top || my > bottom) return;
  // A temporary element does the cutting, so the list's own hint text stays as it is.
  TSe_GrBasic cutter;  // the element hint's line cutting
  cutter.SetHintText(DisabledLineHint);
  PeripheryHooks.ShowHintLines(cutter.HintLines, left, origin.Y + Y + Row * ImageRowHeight - 30);
}

void TMR_ImgListBox::DrawRowExtras(int32_t Row, const TSkillLineRecord* Record, TPoint At) {
  if (!Se_CachePicDB) return;
  const int32_t rowY = At.Y + Row * ImageRowHeight;
  if (OverlayPicture >= 0) Se_CachePicDB->Draw(OverlayPicture, At.X + OverlayX, rowY + OverlayY);
  if (!Record) return;
  if (Record->ValueA >= 0)
    DrawPictureNumberPadded(At.X + NumAX, rowY + NumAY, Record->ValueA, kDigitStrip, kDigitLayout,
                            NumADigits);
  // A negative ValueB leaves out the gauge as well as the second number.
  if (Record->ValueB < 0) return;
  DrawPictureNumberPadded(At.X + NumBX, rowY + NumBY, Record->ValueB, kDigitStrip, kDigitLayout, NumBDigits);
  if (GaugeBackPicture >= 0) Se_CachePicDB->Draw(GaugeBackPicture, At.X + GaugeX, rowY + GaugeY);
  // The gauge value and maximum belong to the list, not to the record, so the rows that show a
  // gauge show the same fill.
  const int32_t fill = GaugeWidth();
  if (GaugeFillPicture >= 0 && fill > 0)
    Se_CachePicDB->DrawPart(GaugeFillPicture, At.X + GaugeX, rowY + GaugeY + 1,
                            TRect{0, 0, fill, GaugeFillHeight});
}

void TMR_ImgListBox::Paint() {
  // Goes past TBK_ImgListBox::Paint, because the rows are drawn here instead.
  TSe_Component::Paint();
  const rSurface16* target = Target();
  if (!target || !target->Pixels) return;
  // Comes before the rows so that their text and pictures land on top of it.
  DrawMarkAndHover();
  const TPoint origin = GetParentOrigin();
  const TPoint at = GetAbsolutePos();
  const int32_t h = ImageRowHeight, offset = TextOffset();
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t line = TopLine + i;
    const std::string text = GetLine(line);
    // A row without text is passed over whole, with its picture, numbers and gauge.
    if (text.empty()) continue;
    const TSkillLineRecord* record = RecordOf(line);
    const int32_t textX = origin.X + X + TextIndent + 2, textY = origin.Y + Y + offset + i * h;
    if (record && record->Kind == 0) {
      if (DrawFont) DrawFont->TextOut16(textX, textY, text, DisabledColor, DisabledOutline, 2, false);
    } else {
      LineColors[static_cast<size_t>(line)] = TextColor;
      Twb_Chinese::TextOut(textX, textY, 0, TextColor, static_cast<uint32_t>(OutlineColor),
                           Width - TextIndent, h, text, nullptr, 0);
    }
    const TImgLineEntry* entry = EntryOf(line);
    if (!HidePictures && entry && entry->Picture >= 0 && Se_CachePicDB)
      Se_CachePicDB->Draw(entry->Picture, at.X + entry->OffsetX + PicOffsetX,
                          at.Y + entry->OffsetY + i * h + PicOffsetY);
    DrawRowExtras(i, record, at);
    // Runs last in the row so that the tint lies over everything drawn before it. HidePictures
    // turns off the tint and its hint too.
    if (!HidePictures) DrawDisabledBar(i);
  }
}
