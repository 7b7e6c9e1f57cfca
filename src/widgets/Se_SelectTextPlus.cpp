/*
 * Two list widgets built on TSe_SelectText. TSe_SelectTextPlus stores whole messages beside the
 * display lines made from them, so that SetBounds can wrap the messages again when the width
 * changes. A message goes from AddMessage to Wrap, which cuts it with CutToWidth and appends the
 * pieces through AddWrappedLine. Lines, LineColors and LineTags share the line index, Messages and
 * MessageInfo the message index. TMS_SelectTextPlus remembers a selected line; its Render turns
 * that line into a display row, and its Paint draws the bar there.
 */
#include "widgets/Se_SelectTextPlus.h"

#include <algorithm>

#include "text/DrawFont.h"
#include "text/wb_Chinese.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr size_t kMaxMessages = 100;
// Widths are counted in bytes at 8 pixels a byte, so a two-byte character takes 16 pixels and a
// list 200 pixels wide wraps at 25 bytes.
constexpr int32_t kCharWidth = 8;
const std::string kIndent = "    ";

// A byte of 0x80 or more starts a two-byte character. As the last byte of the text it has no
// partner and counts as one, so a cut cannot run past the end.
size_t CharLength(const std::string& text, size_t at) {
  return static_cast<unsigned char>(text[at]) >= 0x80 && at + 1 < text.size() ? 2 : 1;
}

}  // namespace

size_t CutToWidth(const std::string& Text, int32_t Width) {
  size_t end = 0;
  while (end < Text.size()) {
    const size_t next = end + CharLength(Text, end);
    // The clamp comes before the cast because a negative Width would turn into a huge size_t. For
    // "ab" followed by a two-byte character and Width 3, next would be 4, so the cut stays at 2.
    if (next > static_cast<size_t>(std::max(Width, 0))) break;
    end = next;
  }
  // A width below one character still makes progress: one character per line.
  if (end == 0 && !Text.empty()) end = CharLength(Text, 0);
  return end;
}

TSe_SelectTextPlus::TSe_SelectTextPlus(TSe_GrBasic* Parent) : TSe_SelectText(Parent) {}

void TSe_SelectTextPlus::AddWrappedLine(const std::string& Text, uint16_t Color16, int32_t Tag) {
  Lines.push_back(Text);
  LineColors.push_back(Color16);
  LineTags.push_back(Tag);
  CountChanged();
}

// Text is taken by value because the loop eats it from the front. With WrapWidth 10 and an indent,
// "abcdefghijkl" gives "abcdefghij" and then "    kl".
int TSe_SelectTextPlus::Wrap(std::string Text, uint16_t Color16, int32_t Tag, bool Indent) {
  int lines = 0;
  // An indent only where a line has room for more than the indent itself.
  const bool indent = Indent && WrapWidth > static_cast<int32_t>(kIndent.size()) + 2;
  while (!Text.empty()) {
    const size_t cr = Text.find('\r');
    // A '\r' exactly at WrapWidth still goes to the other branch: the line is full, and the '\r'
    // is used up with it instead of opening an empty line.
    if (cr == std::string::npos || cr > static_cast<size_t>(std::max(WrapWidth, 0))) {
      const size_t cut = CutToWidth(Text, WrapWidth);
      AddWrappedLine(Text.substr(0, cut), Color16, Tag);
      Text.erase(0, cut);
      // The indent counts towards the next line's width. The room demanded for it above makes each
      // cut take some real text too, otherwise the loop would not end.
      if (indent && !Text.empty()) Text = kIndent + Text;
    } else {
      AddWrappedLine(Text.substr(0, cr), Color16, Tag);
      Text.erase(0, cr + 1);
    }
    ++lines;
  }
  return lines;
}

void TSe_SelectTextPlus::AddMessage(const std::string& Text, uint16_t Color16, int32_t Tag, bool Indent) {
  if (Text.empty()) return;
  Messages.push_back(Text);
  MessageInfo.push_back(rMessageInfo{0, Color16, Tag});
  if (Messages.size() > kMaxMessages) {
    // The oldest message goes before the new one is wrapped, so back() below is still the new
    // entry.
    Messages.erase(Messages.begin());
    MessageInfo.erase(MessageInfo.begin());
  }
  const int lines = Wrap(Text, Color16, Tag, Indent);
  // The count is stored in one byte: a message of 300 lines records 255.
  MessageInfo.back().LineCount = static_cast<uint8_t>(std::min(lines, 255));
}

void TSe_SelectTextPlus::ClearAll() {
  Lines.clear();
  LineColors.clear();
  LineTags.clear();
  Messages.clear();
  MessageInfo.clear();
  if (ScrollBar) ScrollBar->Reset();
}

void TSe_SelectTextPlus::SetBounds(int32_t NewX, int32_t NewY, int32_t NewWidth, int32_t NewHeight) {
  TSe_SelectText::SetBounds(NewX, NewY, NewWidth, NewHeight);
  // Pixels that do not change the byte count cost nothing: widths 200 and 207 both give 25.
  if (Width / kCharWidth != WrapWidth) {
    WrapWidth = Width / kCharWidth;
    if (!Messages.empty()) {
      // Copies are needed because ClearAll empties both lists and AddMessage fills them again.
      const std::vector<std::string> messages = Messages;
      const std::vector<rMessageInfo> info = MessageInfo;
      ClearAll();
      for (size_t i = 0; i < messages.size(); ++i) AddMessage(messages[i], info[i].Color, info[i].Tag, true);
      ScrollToEnd();
    }
  }
  if (ScrollBar) ScrollBar->SetRange(LineCount(), VisibleRows);
}

// Empties the display lines but not Messages, so a later change of wrap width builds lines from
// them again; ClearAll drops both.
void TSe_SelectTextPlus::Clear() {
  Lines.clear();
  LineColors.clear();
  LineTags.clear();
  CountChanged();
}

void TSe_SelectTextPlus::DeleteLine(int32_t Index) {
  if (Index < 0 || Index >= LineCount()) return;
  LineTags.erase(LineTags.begin() + Index);
  TSe_SelectText::DeleteLine(Index);
}

// A list that is not full is filled from the bottom: with Height 100, RowHeight 20 and 3 lines,
// the rows start at 40, 60 and 80 below the list's top.
int32_t TSe_SelectTextPlus::RowTop(int32_t Row) const {
  const int32_t y = GetParentOrigin().Y + Y;
  const int32_t shown = std::min(VisibleRows, LineCount() - TopLine);
  if (TopAligned || LineCount() >= VisibleRows) return y + Row * RowHeight;
  return y + Height + (Row - shown) * RowHeight;
}

void TSe_SelectTextPlus::Paint() {
  TSe_Component::Paint();
  const rSurface16* target = Target();
  if (!DrawFont || !target || !target->Pixels) return;
  if (Layer == 1) DrawFont->SetTarget(target->Width, target->Height, target->Pixels);
  const int32_t x = GetParentOrigin().X + X + 2;
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const std::string line = GetLine(TopLine + i);
    // LineColors is indexed without a check below, so an empty row has to be left out first.
    if (line.empty()) continue;
    Twb_Chinese::TextOut(x, RowTop(i), 0, LineColors[static_cast<size_t>(TopLine + i)],
                         static_cast<uint32_t>(OutlineColor), 0, RowHeight, line, nullptr, 0);
  }
  // The font goes back to the main surface, or text drawn after this would land in the layer's
  // surface.
  if (Layer == 1 && UITargets.Main)
    DrawFont->SetTarget(UITargets.Main->Width, UITargets.Main->Height, UITargets.Main->Pixels);
}

bool TSe_SelectTextPlus::HitTest(int32_t PointX, int32_t PointY) {
  if (PixelHit) return false;
  const TPoint at = GetAbsolutePos();
  return PointX >= at.X && PointX < at.X + 50 && PointY >= at.Y && PointY < at.Y + Height;
}

TMS_SelectTextPlus::TMS_SelectTextPlus(TSe_GrBasic* Parent) : TSe_SelectText(Parent) {
  // Paint draws the hover bar itself, under OwnHoverBar and with the bar cuts, so the base class's
  // flag is turned off.
  HoverBarOn = false;
}

// An index outside the list leaves the old selection in place; ClearSelection removes it.
void TMS_SelectTextPlus::SetSelected(int32_t Index) {
  if (Index >= 0 && Index < LineCount()) SelectedLine = Index;
}

void TMS_SelectTextPlus::ClearSelection() {
  SelectedRow = SelectedLine = -1;
}

void TMS_SelectTextPlus::Clear() {
  TSe_SelectText::Clear();
  ClearSelection();
}

void TMS_SelectTextPlus::Render(TSe_HInputDevice& Input) {
  if (Visible) {
    if (SelectedLine >= 0) SelectedRow = SelectedLine - TopLine;
    if (SelectedRow < 0 || SelectedRow > VisibleRows - 1) SelectedRow = -1;
  }
  TSe_SelectText::Render(Input);
}

void TMS_SelectTextPlus::Paint() {
  TSe_SelectText::Paint();
  if (SelectionBarOn && SelectedLine >= 0 && SelectedRow >= 0 && !GetLine(TopLine + SelectedRow).empty())
    DrawRowBar(SelectedRow, BarWidthCut, BarHeightCut, SelectionColor.value_or(HoverColor));
  if (OwnHoverBar && IsStop() && HoverRow >= 0 && !GetLine(TopLine + HoverRow).empty())
    DrawRowBar(HoverRow, BarWidthCut, BarHeightCut, HoverColor);
}
