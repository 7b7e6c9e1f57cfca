/*
 * Adds a party, a date and a read flag to each line of the inherited text list. The three vectors
 * run parallel to the lines, so adding, inserting, deleting and clearing must change all of them
 * together with the base list. Paint relies on this when it uses one line number for the base text
 * and the vectors.
 */
#include "social/LH_MailSelectList.h"

#include "render/Pixel16.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"

namespace {

constexpr uint32_t kChosenTint = 240 | (231 << 8) | (136 << 16);

}  // namespace

TLH_MailSelectList::TLH_MailSelectList(TSe_GrBasic* Parent) : TLH_SelectText(Parent) {
  Name = "TLH_MailSelectList";
}

void TLH_MailSelectList::AddReadLine(const std::string& Subject, int32_t Index, const std::string& Party,
                                     double Date, bool Read) {
  // Returns before the vectors grow; an entry without a line would shift the columns of later
  // mails.
  if (Subject.empty()) return;
  AddItem(Subject, Index, Read ? ReadText : kUnreadText, Read ? ReadOutline : kUnreadOutline, Read ? 1 : 2);
  Parties.push_back(Party);
  Dates.push_back(Date);
  ReadFlags.push_back(Read);
}

void TLH_MailSelectList::InsertUnreadLine(int32_t At, const std::string& Subject, int32_t Index,
                                          const std::string& Party, double Date) {
  // At may equal LineCount, which adds the line at the end.
  if (Subject.empty() || At < 0 || At > LineCount()) return;
  InsertItem(Subject, Index, At, kUnreadText, kUnreadOutline, 2);
  Parties.insert(Parties.begin() + At, Party);
  Dates.insert(Dates.begin() + At, Date);
  ReadFlags.insert(ReadFlags.begin() + At, false);
}

// Changes only the list's flag and colours; the mail record keeps its own flag, set by
// TLH_MailManage::MarkRead.
void TLH_MailSelectList::MarkLineRead(int32_t Line) {
  if (Line < 0 || Line >= int32_t(ReadFlags.size())) return;
  ReadFlags[size_t(Line)] = true;
  SetItemColors(Line, ReadText, ReadOutline, 1);
}

bool TLH_MailSelectList::LineRead(int32_t Line) const {
  return Line >= 0 && Line < int32_t(ReadFlags.size()) && ReadFlags[size_t(Line)];
}

void TLH_MailSelectList::DeleteLine(int32_t Index) {
  // Tested before the base call, which changes the line count.
  if (Index < 0 || Index >= LineCount()) return;
  TLH_SelectText::DeleteLine(Index);
  if (Index < int32_t(Parties.size())) {
    Parties.erase(Parties.begin() + Index);
    Dates.erase(Dates.begin() + Index);
    ReadFlags.erase(ReadFlags.begin() + Index);
  }
}

void TLH_MailSelectList::Clear() {
  Parties.clear();
  Dates.clear();
  ReadFlags.clear();
  TLH_SelectText::Clear();
}

void TLH_MailSelectList::Paint() {
  const rSurface16* target = Target();
  if (!target || !target->Pixels || !DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const int32_t chosen = SelectedItem - TopLine;
  if (SelectedItem >= 0 && SelectedItem < LineCount() && chosen >= 0 && chosen < VisibleRows) {
    // The bar sits two pixels above the row's text. With at.Y 100, RowHeight 18 and chosen 2, the
    // text starts at 136 and the bar spans 134 to 151.
    TRect bar{at.X, at.Y + chosen * RowHeight - 2, at.X + Width - 1, at.Y + (chosen + 1) * RowHeight - 3};
    TintRect16(target->Width, target->Height, target->Pixels, bar, kChosenTint);
  }
  for (int32_t row = 0; row < VisibleRows; ++row) {
    const int32_t n = TopLine + row;
    // Stops at the end of the lines or of the side vectors, whichever comes first.
    if (n >= LineCount() || n >= int32_t(Parties.size())) break;
    const int32_t y = at.Y + row * RowHeight;
    const uint32_t text = ItemTextColor(n), outline = ItemOutlineColor(n);
    const int style = ItemStyle(n);
    DrawFont->TextOut16(at.X + 2, y, GetLine(n), text, outline, style, false);
    DrawFont->TextOut16(at.X + 139, y, Parties[size_t(n)], text, outline, style, false);
    DrawFont->TextOut16(at.X + 258, y, rtl::FormatDateTime("MM.DD", Dates[size_t(n)]), text, outline, style,
                        false);
  }
}
