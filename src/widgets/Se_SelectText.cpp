/*
 * Holds text lines with a parallel list of colours, shows a window of them and reports the line
 * under the mouse or chosen by key. Selection is not stored but worked out as TopLine plus
 * HoverRow, which Render refreshes from the mouse; the click, key and move handlers then pass that
 * index on through FireLine. Scrolling runs both ways: methods that move TopLine push it to the
 * attached bar, and Render takes the bar's position back when the two differ.
 */
#include "widgets/Se_SelectText.h"

#include <algorithm>

#include "platform/Keys.h"
#include "render/Pixel16.h"
#include "text/DrawFont.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/WidgetHooks.h"

TSe_SelectText::TSe_SelectText(TSe_GrBasic* Parent) : TSe_Component(Parent) {
  Name = "TSe_SelectText";
  PressSound = 255;
}

void TSe_SelectText::SetBounds(int32_t NewX, int32_t NewY, int32_t NewWidth, int32_t NewHeight) {
  X = NewX;
  Y = NewY;
  Width = NewWidth;
  Height = NewHeight;
  // Whole rows only: height 110 with rows of 20 shows 5. Set the row height first, since
  // SetRowHeight does not recount the rows.
  VisibleRows = RowHeight > 0 ? Height / RowHeight : 0;
}

void TSe_SelectText::CountChanged() {
  // A shorter list can make the bar move its position back; TopLine follows at the next Render.
  if (ScrollBar) ScrollBar->SetCount(LineCount());
}

void TSe_SelectText::TopLineChanged() {
  if (ScrollBar) ScrollBar->SetScrollPos(TopLine);
}

void TSe_SelectText::AddLine(const std::string& Text) {
  AddColoredLine(Text, TextColor);
}

void TSe_SelectText::AddLineWordColor(const std::string& Text, uint16_t Color) {
  AddColoredLine(Text, Color);
}

void TSe_SelectText::AddColoredLine(const std::string& Text, uint32_t Color) {
  // Empty text is ignored here, whereas InsertLine accepts it.
  if (Text.empty()) return;
  Lines.push_back(Text);
  // Lines and LineColors must stay equally long, because Paint looks up a colour by its line
  // index.
  LineColors.push_back(Color);
  CountChanged();
}

void TSe_SelectText::DeleteLine(int32_t Index) {
  if (Index < 0 || Index >= LineCount()) return;
  Lines.erase(Lines.begin() + Index);
  LineColors.erase(LineColors.begin() + Index);
  CountChanged();
}

void TSe_SelectText::InsertLine(const std::string& Text, int32_t Index) {
  // An index equal to the line count is allowed and appends.
  if (Index < 0 || Index > LineCount()) return;
  Lines.insert(Lines.begin() + Index, Text);
  LineColors.insert(LineColors.begin() + Index, TextColor);
  CountChanged();
}

void TSe_SelectText::Clear() {
  Lines.clear();
  LineColors.clear();
  CountChanged();
}

void TSe_SelectText::ScrollUp() {
  if (IsBlockedByModal(this) || TopLine - 1 < 0) return;
  --TopLine;
  TopLineChanged();
}

void TSe_SelectText::ScrollDown() {
  if (IsBlockedByModal(this) || TopLine + VisibleRows > LineCount() - 1) return;
  ++TopLine;
  TopLineChanged();
}

void TSe_SelectText::SetRowHeight(int32_t NewHeight) {
  // The minimum comes from SetTextStyle, so choose the style before the row height.
  RowHeight = std::max(NewHeight, MinRowHeight);
}

void TSe_SelectText::SetTextStyle(uint8_t Style) {
  static constexpr int32_t kMinimum[] = {20, 20, 12, 12, 24, 24};
  // Styles past the table fall back to 0, which keeps the lookup below within its six entries.
  if (Style > 5) Style = 0;
  LineStyle = Style;
  MinRowHeight = kMinimum[Style];
}

void TSe_SelectText::SetHeight(int32_t NewHeight) {
  Height = NewHeight;
  VisibleRows = RowHeight > 0 ? Height / RowHeight : 0;
  if (!ScrollBar) return;
  ScrollBar->SetRange(LineCount(), VisibleRows);
  // If the bar kept an older position, the next Render would take it for a scroll and move the
  // list.
  ScrollBar->Position = TopLine;  // without its event
}

void TSe_SelectText::SetScrollButton(TSe_ScrollButton* Bar) {
  ScrollBar = Bar;
  if (!Bar) return;
  // The range goes first because the bar places its thumb from count and page size. The pointer is
  // used from now on by Render and the scroll methods, so the bar must live as long as it is
  // attached; null detaches it.
  Bar->SetRange(LineCount(), VisibleRows);
  Bar->SetScrollPos(TopLine);
}

void TSe_SelectText::SetTopLine(int32_t Line) {
  if (Line < 0) Line = 0;
  // A line past the end is ignored, not clamped, but 0 is accepted even for an empty list.
  if (Line > LineCount() - 1 && Line != 0) return;
  TopLine = Line;
  TopLineChanged();
}

void TSe_SelectText::ScrollToEnd() {
  // 12 lines in 5 rows give 7; a list shorter than its window starts at 0.
  TopLine = std::max(LineCount() - VisibleRows, 0);
  TopLineChanged();
}

void TSe_SelectText::ScrollToTop() {
  TopLine = 0;
  TopLineChanged();
}

void TSe_SelectText::SetSelectedIndex(int32_t Index) {
  SelectedIndex = Index;
  // With -1 or an empty list the view and the hover row stay as they are.
  if (Index == -1 || LineCount() == 0) return;
  if (Index > LineCount() - 1) Index = LineCount() - 1;
  if (Index < TopLine) {
    TopLine = Index;
    HoverRow = 0;
    TopLineChanged();
  } else if (HoverRow == -1) {
    HoverRow = Index;
  } else if (Index <= TopLine + HoverRow) {
    // The line is at or above the hover row and not above the window, so only the hover row moves.
    HoverRow = Index - TopLine;
  } else {
    TopLine = Index - HoverRow;
    TopLineChanged();
  }
}

int32_t TSe_SelectText::GetSelectedIndex() {
  if (HoverRow == -1) {
    SelectedIndex = -1;
    return -1;
  }
  // The limit covers a hover row below the last line, and gives -1 when the list is empty.
  return std::min(TopLine + HoverRow, LineCount() - 1);
}

std::string TSe_SelectText::GetSelectedText() {
  return GetLine(GetSelectedIndex());
}

std::string TSe_SelectText::GetLine(int32_t Index) const {
  // An index out of range gives an empty string, which Paint relies on for rows past the end.
  return Index >= 0 && Index < LineCount() ? Lines[static_cast<size_t>(Index)] : std::string();
}

int32_t TSe_SelectText::IndexOfLine(const std::string& Text) const {
  const auto it = std::find(Lines.begin(), Lines.end(), Text);
  return it == Lines.end() ? -1 : static_cast<int32_t>(it - Lines.begin());
}

std::string TSe_SelectText::GetText() const {
  std::string text;
  for (size_t i = 0; i < Lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += Lines[i];
  }
  return text;
}

// Adds to the lines already there. CR, LF and CR LF each end a line, and blank lines vanish
// because AddLine ignores empty text: "a\r\n\r\nb" adds just "a" and "b".
void TSe_SelectText::SetText(const std::string& Text) {
  if (Text.empty()) return;
  size_t start = 0;
  while (start <= Text.size()) {
    size_t end = Text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = Text.size();
    AddLine(Text.substr(start, end - start));
    // Steps over the LF of a pair so that it does not count as a second break.
    if (end < Text.size() && Text[end] == '\r' && end + 1 < Text.size() && Text[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

void TSe_SelectText::FireLine(const TLineEvent& Event) {
  if (IsBlockedByModal(this) || !Event) return;
  const int32_t index = GetSelectedIndex();
  if (index != -1) Event(index);
}

void TSe_SelectText::Click() {
  FireLine(OnLineClick);
}

void TSe_SelectText::DblClick() {
  FireLine(OnLineDblClick);
}

void TSe_SelectText::LeftMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  TSe_Component::LeftMouseUp(Shift, PointX, PointY);
  // OnLineChoose also comes from the Enter key in KeyDown, so its handler can't assume a mouse.
  FireLine(OnLineChoose);
}

void TSe_SelectText::RightMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  TSe_Component::RightMouseUp(Shift, PointX, PointY);
  FireLine(OnLineRightUp);
}

void TSe_SelectText::MouseMove(uint32_t, int32_t, int32_t) {
  // Fires on every move, even within one row; OnLineSelect is the event that reports changes only.
  FireLine(OnLineHover);
}

void TSe_SelectText::MouseWheelDown(uint32_t, TPoint, bool&) {
  ScrollDown();
}

void TSe_SelectText::MouseWheelUp(uint32_t, TPoint, bool&) {
  ScrollUp();
}

void TSe_SelectText::KeyDown(uint16_t& Key, uint32_t) {
  using namespace platform;
  if (IsBlockedByModal(this)) return;
  switch (Key) {
    // The page keys move a single line, just like the wheel.
    case VK_PRIOR:
      ScrollUp();
      break;
    case VK_NEXT:
      ScrollDown();
      break;
    case VK_RETURN:
      FireLine(OnLineChoose);
      break;
    case VK_UP:
      // The arrows move the hover row first and scroll only at the window's edge. The result lasts
      // while the mouse is off the list and HoverBarOn is set; otherwise Render overwrites
      // HoverRow.
      if (HoverRow - 1 >= 0) {
        --HoverRow;
      } else if (TopLine - 1 >= 0) {
        --TopLine;
        TopLineChanged();
      }
      break;
    case VK_DOWN:
      if (HoverRow + 1 <= VisibleRows - 1) {
        ++HoverRow;
      } else if (TopLine + VisibleRows <= LineCount() - 1) {
        ++TopLine;
        TopLineChanged();
      }
      break;
    default:
      break;
  }
}

bool TSe_SelectText::IsStop() const {
  return Se_HInputDevice && Se_HInputDevice->FStopObject == this;
}

void TSe_SelectText::Render(TSe_HInputDevice& Input) {
  TSe_Component::Render(Input);
  if (!Visible) return;
  if (Input.FStopObject == this && RowHeight > 0) {
    // A mouse 47 pixels below the top with rows of 20 is on row 2.
    HoverRow = (Input.MouseY - GetAbsolutePos().Y) / RowHeight;
    const int32_t last = LineCount() - 1;
    if (TopLine + HoverRow > last) HoverRow = HoverBarOn && last >= TopLine ? last - TopLine : -1;
  } else if (!HoverBarOn) {
    HoverRow = -1;
  }
  const int32_t selected = GetSelectedIndex();
  if (selected != LastReported) {
    // Stored before the call, so a handler that leads back here does not get the same index again.
    // Losing the selection is reported as -1.
    LastReported = selected;
    if (OnLineSelect) OnLineSelect(selected);
  }
  // The list's own scroll methods have already made the two equal, so a difference means that the
  // bar moved.
  if (ScrollBar && ScrollBar->Position != TopLine) {
    TopLine = ScrollBar->Position;
    if (OnTopLineChange) OnTopLineChange(TopLine);
  }
}

const rSurface16* TSe_SelectText::Target() const {
  return Layer == 1 ? UITargets.Side : UITargets.Main;
}

void TSe_SelectText::DrawRowBar(int32_t Row, int32_t WidthCut, int32_t HeightCut, uint32_t Color) {
  const rSurface16* target = Target();
  if (!target || !target->Pixels) return;
  const TPoint origin = GetParentOrigin();
  // The bar sits two pixels above its row: row 3 with rows of 20 starts 58 below the list's top.
  const int32_t left = origin.X + X, top = origin.Y + Y + RowHeight * Row - 2;
  TRect bar{left, top, left + Width - WidthCut - 1, top + RowHeight - HeightCut - 1};
  TintRect16(target->Width, target->Height, target->Pixels, bar, Color);
}

void TSe_SelectText::DrawLine(const std::string& Text, uint32_t Color, int32_t AtX, int32_t AtY) {
  if (!DrawFont) return;
  const bool side = Layer == 1;
  const uint32_t outline = static_cast<uint32_t>(OutlineColor);
  // Styles go in pairs by text size: 0 and 1 are 16, 2 and 3 are 12 and drawn three pixels lower,
  // the rest are 24. Only the first pair depends on the layer.
  switch (LineStyle) {
    case 0:
      DrawFont->TextOut16(AtX, AtY, Text, Color, outline, side ? 3 : 1, !side);
      break;
    case 1:
      DrawFont->TextOut16(AtX, AtY, Text, Color, outline, 2, !side);
      break;
    case 2:
      DrawFont->TextOut12(AtX, AtY + 3, Text, Color, outline, 0, false);
      break;
    case 3:
      DrawFont->TextOut12(AtX, AtY + 3, Text, Color, outline, 2, false);
      break;
    case 4:
      DrawFont->TextOut24(AtX, AtY, Text, Color, outline, 0);
      break;
    default:
      DrawFont->TextOut24(AtX, AtY, Text, Color, outline, 2);
      break;
  }
}

void TSe_SelectText::Paint() {
  TSe_Component::Paint();
  const rSurface16* target = Target();
  if (!target || !target->Pixels) return;
  const TPoint origin = GetParentOrigin();
  const int32_t px = origin.X, py = origin.Y;
  // The font draws to one shared target, so it is turned to the side surface here and back to the
  // main one after the rows; a return in between would send later text to the wrong surface.
  if (Layer == 1 && DrawFont) DrawFont->SetTarget(target->Width, target->Height, target->Pixels);
  if (FrameOn) {
    const int32_t extra = Layer == 1 ? 1 : 0;
    FrameRect16(target->Width, target->Height, target->Pixels,
                TRect{px + X - 1, py + Y - 3, px + X + Width + 1 + extra, py + Y + Height - 1 + extra},
                FrameColor, 1);
  }
  // Drawn before the text so that the line stays on top of the bar.
  if (HoverBarOn && IsStop() && HoverRow >= 0 && !GetLine(TopLine + HoverRow).empty())
    DrawRowBar(HoverRow, 0, 0, HoverColor);
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const std::string line = GetLine(TopLine + i);
    // Also guards the colour lookup below, since rows past the last line come back empty.
    if (line.empty()) continue;
    DrawLine(line, LineColors[static_cast<size_t>(TopLine + i)], px + X + 2, py + Y + i * RowHeight);
  }
  if (Layer == 1 && DrawFont && UITargets.Main)
    DrawFont->SetTarget(UITargets.Main->Width, UITargets.Main->Height, UITargets.Main->Pixels);
  // The row hint belongs to layer 0 only and appears 26 pixels above the hover row.
  if (Layer == 0 && IsStop() && HoverRow >= 0 && !RowHintText.empty() && WidgetHooks.ShowRowHint)
    WidgetHooks.ShowRowHint(RowHintText, px + X, py + Y + HoverRow * RowHeight - 26);
}
