/*
 * Keeps a chat room's talk both as entries and as the display rows they wrap into, and draws those
 * rows from the bottom up. A new line is masked if a player spoke it, stored, then split into
 * coloured rows. Paint records where each row landed, which lets a mouse position be turned back
 * into a row. Rows runs parallel to the inherited Lines, so the two must be filled and cleared
 * together.
 */
#include "social/MS_ChatRTalkMsg.h"

#include <algorithm>

#include "characters/Player.h"
#include "runtime/Big5Text.h"
#include "social/Se_CharMsg.h"
#include "tables/FTaboo.h"
#include "text/DrawFont.h"
#include "widgets/LH_StrToExpression.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"

namespace {

constexpr uint32_t kOutline = 0x1E2F40;

std::string DisplayText(const rPlayerTalkInfo& E) {
  switch (E.Kind) {
    case 1:
      return E.Name + ": " + E.Text;
    case 2: {
      // When Id is the player's own, Name holds the person whispered to; otherwise it holds the
      // one who whispered.
      const bool own = Player && E.Id == Player->Id;
      return own ? B5("你對") + E.Name + B5("說: ") + E.Text : E.Name + B5("對你說: ") + E.Text;
    }
    default:
      return E.Text;
  }
}

}  // namespace

uint32_t TalkRowColor(int32_t Kind) {
  return Kind == 1 ? 0xEAEAEA : Kind == 2 ? 0xFFE4AB : 0x55EDFF;
}

TMS_ChatRTalkMsg::TMS_ChatRTalkMsg(TSe_GrBasic* Parent) : TSe_SelectText(Parent) {
  Name = "TMS_ChatRTalkMsg";
  FrameOn = false;
  LineStyle = 2;
  RowHeight = MinRowHeight = 20;
}

void TMS_ChatRTalkMsg::SetBounds(int32_t NewX, int32_t NewY, int32_t NewWidth, int32_t NewHeight) {
  TSe_SelectText::SetBounds(NewX, NewY, NewWidth, NewHeight);
  // Eight pixels count as one column, so a width of 400 gives 50. Rows already wrapped are not
  // wrapped again here.
  Columns = NewWidth / 8;
}

void TMS_ChatRTalkMsg::ClearAll() {
  Entries.clear();
  Rows.clear();
  TSe_SelectText::Clear();
}

void TMS_ChatRTalkMsg::AddLine(int32_t Id, const std::string& Name, int32_t Kind, const std::string& Text) {
  if (Text.empty()) return;
  rPlayerTalkInfo e{Id, Name, Text, Kind};
  if (Kind != 3 && FTaboo) e.Text = FTaboo->MaskTabooWords(Text);
  AddEntry(e);
}

void TMS_ChatRTalkMsg::AddEntry(const rPlayerTalkInfo& Entry) {
  Entries.push_back(Entry);
  // The 101st entry triggers the trim, which leaves 51: 50 older ones and the new one. The older
  // ones are copied out first because ClearAll empties Entries.
  if (Entries.size() > kMaxEntries) {
    // The 50 before the new one stay, wrapped again.
    const std::vector<rPlayerTalkInfo> kept(Entries.end() - 1 - kKeptEntries, Entries.end() - 1);
    ClearAll();
    for (const rPlayerTalkInfo& k : kept) {
      Entries.push_back(k);
      WrapEntry(k);
    }
    Entries.push_back(Entry);
  }
  WrapEntry(Entry);
  if (ScrollBar) ScrollBar->SetCount(LineCount());
  ScrollToEnd();
}

void TMS_ChatRTalkMsg::WrapEntry(const rPlayerTalkInfo& Entry) {
  std::string rest = DisplayText(Entry);
  const bool indent = Entry.Kind == 1 || Entry.Kind == 2;
  for (int32_t n = 0; !rest.empty() && n < kMaxRowsPerLine; ++n) {
    size_t fit = std::min(rest.size(), ChatFitLength(rest, std::max(Columns, 8)));
    // A fit of 0 would make no progress, so one character is taken anyway: two bytes after a lead
    // byte above 0x80, else one.
    if (fit == 0) fit = std::min<size_t>(rest.size(), uint8_t(rest[0]) > 0x80 ? 2 : 1);
    AddColoredLine(rest.substr(0, fit), TalkRowColor(Entry.Kind));
    Rows.push_back(TRow{Entry.Kind, Entry.Id, Entry.Name, 0, 0});
    rest.erase(0, fit);
    // The indent becomes part of the remaining text and uses up width on the next row;
    // kMaxRowsPerLine bounds the loop whatever the fit.
    if (!rest.empty() && indent) rest.insert(0, "    ");
  }
}

void TMS_ChatRTalkMsg::Paint() {
  TSe_Component::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const int32_t count = LineCount();
  const int32_t first = std::max(0, TopLine), last = std::min(count, TopLine + VisibleRows) - 1;
  if (last < first) return;
  // Rows taller than the row height (emoticon pictures) take extra room above them.
  std::vector<int32_t> extra(size_t(last - first + 1), 0);
  int32_t block = 0;
  for (int32_t i = first; i <= last; ++i) {
    const int32_t h =
        LH_StrToExpression ? LH_StrToExpression->LineHeight(Lines[size_t(i)], RowHeight) : RowHeight;
    const int32_t e = std::max(0, h - RowHeight);
    extra[size_t(i - first)] = e;
    // With a row height of 20, a row measuring 40 has e = 20 and takes 20 + 10 + 6 = 36 pixels.
    block += RowHeight + (e > 0 ? e / 2 + 6 : 0);
  }
  const bool filled = count - TopLine >= VisibleRows;
  // A full view is anchored to the bottom edge; a shorter log ends at its own height, so its first
  // row starts at the top.
  int32_t bottom = at.Y + (filled ? Height : std::min(block, Height));
  for (int32_t i = last; i >= first; --i) {
    const int32_t e = extra[size_t(i - first)];
    const int32_t top = bottom - RowHeight - (e > 0 ? e / 2 + 6 : 0);
    TRow& row = Rows[size_t(i)];
    row.Top = top;
    row.Bottom = bottom;
    bottom = top;
    if (top < at.Y - RowHeight / 2) {
      // An empty range makes RowAt pass over a row that was not drawn.
      row.Top = row.Bottom = 0;
      continue;
    }
    std::string text = Lines[size_t(i)];
    if (LH_StrToExpression)
      text = LH_StrToExpression->DrawExpressions(text, TPoint{at.X, top + 3}, 1, int32_t(text.size()));
    DrawFont->TextOut16(at.X, top + e / 4, text, TalkRowColor(row.Kind), kOutline, 2, false);
  }
}

int32_t TMS_ChatRTalkMsg::RowAt(int32_t ScreenY) const {
  const int32_t count = LineCount();
  for (int32_t i = std::max(0, TopLine); i < std::min(count, TopLine + VisibleRows); ++i)
    if (Rows[size_t(i)].Bottom > Rows[size_t(i)].Top && ScreenY >= Rows[size_t(i)].Top &&
        ScreenY < Rows[size_t(i)].Bottom)
      return i;
  // No drawn range matched, so plain row heights decide: with TopLine 5 and rows of 20, a point 45
  // pixels down gives 5 + 2 = 7.
  const int32_t guess = TopLine + (ScreenY - GetAbsolutePos().Y) / std::max(1, RowHeight);
  return guess >= 0 && guess < count ? guess : -1;
}

void TMS_ChatRTalkMsg::Render(TSe_HInputDevice& Input) {
  TSe_SelectText::Render(Input);
  if (!Visible || Input.FStopObject != this) return;
  const int32_t row = RowAt(Input.MouseY);
  HoverRow = row < 0 ? -1 : row - TopLine;
}
