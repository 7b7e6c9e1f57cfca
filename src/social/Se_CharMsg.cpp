/*
 * Keeps a chat log in two forms: Store holds whole messages, Lines and the parallel PerLine hold
 * the wrapped rows. AddMessage stores a text, Wrap cuts it by columns, and AddMessageLine swaps
 * emoticon codes for blanks and appends the row. Paint draws from the bottom up and records where
 * each row landed, which Render uses to find the hovered one. A new column count or an overfull
 * store discards the rows and wraps the stored messages again. Lines and PerLine must grow and
 * shrink together.
 */
#include "social/Se_CharMsg.h"

#include <algorithm>

#include "hud/Se_InputBar.h"
#include "platform/Keys.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "text/DrawFont.h"
#include "widgets/LH_StrToExpression.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int32_t kColumn = 8;
constexpr int32_t kNameColumn = 80;
const std::string kIndent = "    ";

int EmoticonPicture(const std::string& Pair) {
  const int code = TLH_StrToExpression::CodeIndex(Pair);
  if (code == 0 || !Se_CachePicDB) return -1;
  return Se_CachePicDB->FindPicture("icon_expre_" + std::to_string(code));
}

int32_t PictureWidth(int Picture) {
  return Picture >= 0 && Se_CachePicDB ? Se_CachePicDB->PictureWidth(Picture) : 0;
}

int32_t PictureHeight(int Picture) {
  return Picture >= 0 && Se_CachePicDB ? Se_CachePicDB->PictureHeight(Picture) : 0;
}

bool IsCodeAt(const std::string& Text, size_t At) {
  // Both bytes must be below 0x80, so a code never runs into a two-byte character.
  return At + 1 < Text.size() && uint8_t(Text[At]) < 0x80 && uint8_t(Text[At + 1]) < 0x80 &&
         TLH_StrToExpression::IsCode(Text.substr(At, 2));
}

double Now() {
  return TSe_CharMsg::ServerNow ? TSe_CharMsg::ServerNow() : 0.0;
}

}  // namespace

// Returns how many bytes of Text go on one row. A byte from 0x80 up starts a two-byte character of
// two columns, an emoticon code takes its picture's width in columns, and other bytes take one.
// With 5 columns, "abcd" and a two-byte character give 6 bytes: such a character may overhang the
// row by one column.
size_t ChatFitLength(const std::string& Text, int32_t Columns) {
  if (Text.size() < 2) return Text.size();
  int32_t used = 0;
  size_t at = 0;
  // Counting steps as well as columns bounds the row when codes add no width, as with a picture
  // that is not found.
  for (int32_t step = 0; step < Columns && at < Text.size(); ++step) {
    if (uint8_t(Text[at]) >= 0x80) {
      if (used + 1 > Columns) break;  // starts past the last column
      used += 2;
      at = std::min(at + 2, Text.size());
    } else if (IsCodeAt(Text, at)) {
      const int32_t width = PictureWidth(EmoticonPicture(Text.substr(at, 2))) / kColumn;
      if (used + width > Columns) break;  // left whole for the next line
      used += width;
      at += 2;
    } else {
      if (used + 1 > Columns) break;
      used += 1;
      at += 1;
    }
    if (used >= Columns) break;
  }
  return at;
}

TSe_CharMsg::TSe_CharMsg(TSe_GrBasic* Parent) : TSe_SelectText(Parent) {
  Name = "TSe_CharMsg";
  SetTextStyle(1);
  FrameOn = false;
  HoverBarOn = false;
}

const TChatLineData* TSe_CharMsg::LineData(int32_t Index) const {
  return Index >= 0 && Index < int32_t(PerLine.size()) ? &PerLine[size_t(Index)] : nullptr;
}

void TSe_CharMsg::AddMessage(const std::string& Text, uint8_t Channel, bool Indent, int32_t Id,
                             const std::string& Name, double Time, const TRoomValues& Room) {
  if (Text.empty()) return;
  Store.push_back({Channel, Id, Text, Name, Time != 0 ? Time : Now()});
  if (Store.size() > kStoreLimit) {
    // Copied out because ClearMessages empties Store. The message just added is last in the copy,
    // so the loop wraps it too.
    std::vector<Tse_MsgData> kept(Store.end() - kStoreKept, Store.end());
    ClearMessages();
    for (const Tse_MsgData& m : kept) ReAddMessage(m);
    return;
  }
  Wrap(Store.back(), Indent, Room);
}

void TSe_CharMsg::Wrap(const Tse_MsgData& Message, bool Indent, const TRoomValues& Room) {
  std::string rest = Message.Text;
  // In a very narrow row the indent can give back as many bytes as the cut took; kMaxWraps ends
  // the loop then, and the remaining text is not shown.
  for (int n = 0; n < kMaxWraps && !rest.empty(); ++n) {
    // Looks at all the text still left, so a carriage return further on withholds the room values
    // from this row too.
    const bool plainLine = rest.find('\r') == std::string::npos;
    size_t take = ChatFitLength(rest, Columns);
    // A first character too wide for the row is taken anyway, so that no line comes out empty.
    if (take == 0) take = std::min<size_t>(rest.size(), uint8_t(rest[0]) >= 0x80 ? 2 : 1);
    const std::string line = rest.substr(0, take);
    rest.erase(0, take);
    if (Indent && !rest.empty()) rest.insert(0, kIndent);
    AddMessageLine(line, Message.Channel, Message.SenderId, Message.SenderName,
                   plainLine ? Room : TRoomValues{});
  }
}

// Walks back over indented rows to the one that began the message and reads its tag. The tag must
// close at the fourth byte, as one Big5 character in brackets does, and must not be one of the two
// named here.
bool TSe_CharMsg::ShowsEmoticons(int32_t LineIndex, const std::string& Text) const {
  std::string first = Text;
  for (int32_t i = LineIndex - 1; first.compare(0, 4, kIndent) == 0 && i >= 0; --i) first = Lines[size_t(i)];
  const std::string& god = B5("(神)");
  static const std::string gm = "(GM)";
  if (first.size() < 4 || first[3] != ')') return false;
  return first.compare(0, god.size(), god) != 0 && first.compare(0, gm.size(), gm) != 0;
}

// Replaces each code with blanks as wide as its picture, 3 for 24 pixels, and files the picture
// under its column counted from 1. A code at byte 10 goes to slot 11, which DrawEmoticons places
// at 8 * 11 - 7 = 81 pixels.
void TSe_CharMsg::PlaceEmoticons(std::string& Text, TChatLineData& Data, bool Pictures) const {
  if (!Pictures) return;
  size_t at = 0;
  // Skips the head up to the first ": ", so letters in a sender's name are not turned into
  // pictures.
  if (!Text.empty() && Text[0] == '(') {
    const size_t colon = Text.find(": ");
    at = colon == std::string::npos ? 0 : colon + 2;
  }
  int32_t lastWidth = 0;
  while (at + 1 < Text.size()) {
    if (uint8_t(Text[at]) >= 0x80) {
      at += 2;
      continue;
    }
    if (!IsCodeAt(Text, at)) {
      ++at;
      continue;
    }
    const int picture = EmoticonPicture(Text.substr(at, 2));
    size_t blanks = 1;
    if (at + 1 <= size_t(TChatLineData::kEmoticonSlots)) {
      Data.Emoticons[at + 1] = picture;
      lastWidth = PictureWidth(picture);
      blanks = size_t(std::max(lastWidth / kColumn, 0));
    } else if (lastWidth > 0) {
      blanks = size_t(lastWidth / kColumn);
    }
    Text.replace(at, 2, std::string(blanks, ' '));
    at += blanks;
  }
}

void TSe_CharMsg::AddMessageLine(const std::string& Text, uint8_t Channel, int32_t Id,
                                 const std::string& Name, const TRoomValues& Room) {
  if (Text.empty()) return;
  // Once the rows fill the view, each new one pushes out a blank filler from the top, so the first
  // messages sit at the bottom edge.
  if (BottomAligned && LineCount() >= VisibleRows && LineCount() > 0 &&
      IsFiller(Lines[0], PerLine[0].Channel))
    DeleteLine(0);
  TChatLineData data;
  data.Emoticons.fill(-1);
  data.Channel = Channel;
  data.SenderId = Id;
  data.SenderName = Name;
  data.Room = Room;
  std::string line = Text;
  // Runs before the row is added, so LineCount() is the index this row is about to take.
  PlaceEmoticons(line, data, ShowsEmoticons(LineCount(), Text));
  Lines.push_back(line);
  LineColors.push_back(TextColor);
  PerLine.push_back(std::move(data));
  CountChanged();
}

void TSe_CharMsg::DeleteLine(int32_t Index) {
  if (Index < 0 || Index >= LineCount()) return;
  PerLine.erase(PerLine.begin() + Index);
  TSe_SelectText::DeleteLine(Index);
}

void TSe_CharMsg::Clear() {
  TSe_SelectText::Clear();
  PerLine.clear();
  if (!BottomAligned) return;
  // Fillers bypass AddMessage and so never enter Store.
  for (int32_t i = 0; i < VisibleRows; ++i) AddMessageLine(" ", 0, 0, {}, {});
}

void TSe_CharMsg::ClearMessages() {
  Clear();
  Store.clear();
  TopLine = 0;
  if (ScrollBar) ScrollBar->Reset();
}

void TSe_CharMsg::ReAddMessage(const Tse_MsgData& Record) {
  // Indent is on and Room takes its default argument here, whatever the first call used; a stored
  // non-zero time is kept.
  AddMessage(Record.Text, Record.Channel, true, Record.SenderId, Record.SenderName, Record.Time);
}

// Affects later wraps only; rows already there keep their breaks, unlike in SetBounds.
void TSe_CharMsg::SetColumnsWidth(int32_t NewWidth) {
  Width = NewWidth;
  Columns = NewWidth / kColumn;
}

void TSe_CharMsg::SetBounds(int32_t NewX, int32_t NewY, int32_t NewWidth, int32_t NewHeight) {
  const int32_t oldRows = VisibleRows;
  TSe_SelectText::SetBounds(NewX, NewY, NewWidth, NewHeight);
  // Rewraps only when the column count changes: 400 and 407 pixels both give 50. An empty
  // bottom-aligned log is also rebuilt when its visible rows change, to get the matching number of
  // fillers.
  if (NewWidth / kColumn != Columns || (BottomAligned && Store.empty() && VisibleRows != oldRows)) {
    Columns = NewWidth / kColumn;
    const std::vector<Tse_MsgData> copy = Store;
    ClearMessages();
    for (const Tse_MsgData& m : copy) ReAddMessage(m);
  }
  if (ScrollBar) ScrollBar->SetRange(LineCount(), VisibleRows);
  ScrollToEnd();
}

uint32_t TSe_CharMsg::ChannelColor(uint8_t Channel) {
  const auto input = [](int32_t n) {
    // Without an input bar only 9 is remapped, so channel 22 takes colour 10. Channel 13 below
    // skips this mapping.
    const int32_t index = Se_InputBar ? Se_InputBar->ColorIndex(n) : (n == 9 ? 10 : n);
    return TSe_InputBar::ChannelColor(index);
  };
  switch (Channel) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
      return input(Channel);
    case 8:
      return input(6);
    case 9:
      return input(8);
    case 22:
      return input(9);
    case 10:
      return 0x30FF50;
    case 11:
      return 0x1594FF;
    case 13:
      return TSe_InputBar::ChannelColor(4);
    case 14:
    case 17:
      return 0xFFFFFF;
    case 15:
      return 0x6666FF;
    case 16:
      return 0xFF7BFF;
    case 18:
      return 0x91EBF4;
    case 19:
      return 0xFE1A9E;
    default:
      return 0x1594FF;
  }
}

void TSe_CharMsg::DrawEmoticons(const TChatLineData& Data, int32_t AtX, int32_t AtY) const {
  if (!Se_CachePicDB) return;
  const int32_t frame = LH_StrToExpression ? LH_StrToExpression->FrameCounter : 0;
  for (int k = 1; k <= TChatLineData::kEmoticonSlots; ++k) {
    const int picture = Data.Emoticons[size_t(k)];
    if (picture < 0) continue;
    // The picture stacks four frames: one 96 high gives frames of 24 and a lift of 96 / 8 - 10 =
    // 2.
    const int32_t w = PictureWidth(picture), ph = PictureHeight(picture), h = ph / 4;
    const int32_t lift = ph >= 84 ? ph / 8 - 10 : 0;
    Se_CachePicDB->DrawPart(picture, AtX + kColumn * k - 7, AtY - 5 - lift,
                            TRect{0, frame * h, w, (frame + 1) * h});
  }
}

void TSe_CharMsg::Paint() {
  TSe_Component::Paint();
  // Rows not drawn in this pass keep -1, so Render cannot hit a place left from an earlier paint.
  for (TChatLineData& d : PerLine) d.Top = d.Bottom = -1;
  const rSurface16* target = Target();
  if (!target || !target->Pixels || !DrawFont) return;
  const TPoint origin = GetParentOrigin();
  const int32_t left = origin.X + X, top = origin.Y + Y;
  if (Layer == 1) DrawFont->SetTarget(target->Width, target->Height, target->Pixels);
  int32_t pen = top + Height - 20;
  for (int32_t row = VisibleRows - 1; row >= 0; --row) {
    const int32_t index = TopLine + row;
    if (index >= LineCount() || Lines[size_t(index)].empty()) continue;
    TChatLineData& data = PerLine[size_t(index)];
    // A frame taller than the row adds half its surplus above and below: with RowHeight 20, a
    // picture 112 high has frames of 28, the excess is 4 and the row's band is 28 high.
    int32_t excess = 0;
    for (int k = 1; k <= TChatLineData::kEmoticonSlots; ++k)
      if (data.Emoticons[size_t(k)] >= 0)
        excess = std::max(excess, (PictureHeight(data.Emoticons[size_t(k)]) / 4 - RowHeight) / 2);
    pen -= excess;
    // Rows further up would lie higher still, so drawing stops; tall emoticons can leave fewer
    // rows shown than VisibleRows.
    if (pen < top) break;
    data.Top = pen - top;
    data.Bottom = pen + RowHeight + 2 * excess - top;
    DrawFont->TextOut16(left, pen, Lines[size_t(index)], ChannelColor(data.Channel), 0, 1, false);
    DrawEmoticons(data, left, pen);
    pen -= RowHeight + excess;
  }
  if (Layer == 1 && UITargets.Main)
    DrawFont->SetTarget(UITargets.Main->Width, UITargets.Main->Height, UITargets.Main->Pixels);
}

void TSe_CharMsg::Render(TSe_HInputDevice& Input) {
  TSe_SelectText::Render(Input);
  if (!Visible || Input.FStopObject != this || RowHeight <= 0) return;
  const int32_t y = Input.MouseY - GetAbsolutePos().Y;
  int32_t row = -1;
  // Rows differ in height, so the bands recorded by Paint decide; dividing by RowHeight is only
  // the fallback where no band matches.
  for (int32_t r = 0; r < VisibleRows && row < 0; ++r) {
    const TChatLineData* d = LineData(TopLine + r);
    if (d && d->Top >= 0 && d->Top <= y && y < d->Bottom) row = r;
  }
  if (row < 0) row = y / RowHeight;
  const int32_t last = LineCount() - 1;
  HoverRow = TopLine + row > last ? -1 : row;
}

// Only the left 80 pixels of the log count as a hit.
bool TSe_CharMsg::HitTest(int32_t PointX, int32_t PointY) {
  if (!TakesMouse || !Visible) return false;
  const TPoint at = GetAbsolutePos();
  return PointX >= at.X && PointX < at.X + kNameColumn && PointY >= at.Y && PointY < at.Y + Height;
}

void TSe_CharMsg::KeyDown(uint16_t& Key, uint32_t Shift) {
  TSe_SelectText::KeyDown(Key, Shift);
  // Delete wipes Store as well as the rows, so a later rewrap brings nothing back.
  if (Key == platform::VK_DELETE) ClearMessages();
}
