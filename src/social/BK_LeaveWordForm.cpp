/*
 * Runs a guest book in which players leave, remove, search and answer short entries. User actions
 * store their data in the connection state, send a message of group 36 and set Pending; the Rev
 * methods apply the server's replies to the list and set Pending back to idle. The list is the
 * only store of entries, and own entries are recognised by comparing author names. While Pending
 * is set, posting, removing, searching and closing by button do nothing. Page numbers are derived
 * from the list's top line, so changes to the rows are followed by UpdatePages.
 */
#include "social/BK_LeaveWordForm.h"

#include <algorithm>
#include <cstring>

#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "hud/Se_InputBar.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "social/BK_RoleImgList.h"
#include "tables/FTaboo.h"
#include "text/DrawFont.h"
#include "text/PictureNumbers.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr size_t kMessageBytes = 60;
// Dye value given to an author who is neither the player nor a known world player.
constexpr int32_t kUnknownDye = 444444444;
constexpr int kPageDigits = 14, kPageLayout = 13;  // 12 px a digit
const char kDateFormat[] = "yyyy/m/d ampmhh:mm";

// At most Limit bytes, never half a two-byte character.
std::string WholeChars(std::string_view Text, size_t Limit) {
  size_t n = 0;
  while (n < Text.size()) {
    // A byte over 0x80 starts a two-byte character, unless it is the very last byte. With a limit
    // of 3, two such characters (4 bytes) are cut to the first one, 2 bytes.
    const size_t step = uint8_t(Text[n]) > 0x80 && n + 1 < Text.size() ? 2 : 1;
    if (n + step > Limit) break;
    n += step;
  }
  return std::string(Text.substr(0, n));
}

TSe_FixedButton* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                        std::function<void()> Action) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  b->OnLeftUp = std::move(Action);
  return b;
}

TSe_Editor* Editor(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, int32_t MaxBytes) {
  auto* e = new TSe_Editor(Parent);
  e->SetupPicture("editorBG", X, Y, W, 22, false);
  e->SetMargins(5, 5, 5, 5);
  e->UpdateLayout();
  e->SetMaxLength(MaxBytes);
  e->SetTextColor(0xFFFF);
  return e;
}

// Rounds up, so a partly filled page counts: 11 rows at 5 a page give 3. Zero and negative amounts
// give 0.
int32_t CeilDiv(int32_t A, int32_t B) {
  return A <= 0 ? 0 : (A + B - 1) / B;
}

}  // namespace

// The search button, OK and clear buttons and page arrows are placed from widgets made earlier, so
// the order of creation matters. A single click marks an entry and a double click opens a whisper
// to its author.
TBK_LeaveWordForm::TBK_LeaveWordForm() {
  Name = "TBK_LeaveWordForm";
  SetupPicture("form_module", (ScreenWidth - 389) / 2, (ScreenHeight - 471) / 2, 242, 242, false);
  SetMargins(55, 55, 55, 55);
  SetSize(389, 471);
  List = new TBK_RoleImgList(this);
  List->ImageRowHeight = 60;
  List->TextIndent = 52;
  List->TextAlign = 2;
  List->VerticalAlign = 3;
  List->SetBounds(18, 42, 337, 300);
  List->SetTextColor(0xFFFF);
  List->HoverColor = 0xFFFF00;
  List->MarkColor = 255 | (50 << 8) | (46 << 16);
  List->SetPulse(0, 0, 50);
  List->OnLineClick = [this](int32_t row) { SelectOwnEntry(row); };
  List->OnLineDblClick = [this](int32_t row) { WhisperToAuthor(row); };
  Message = Editor(this, 27, 343, 260, int32_t(kMessageBytes));
  Message->SetText(B5("到此一遊"));
  Message->OnEnter = [this] { PostEntry(); };
  Search = Editor(this, 132, 375, 120, 14);
  SeekButton =
      Button(this, "btn_SeekName", Search->X - 75, Search->Y - 3, 70, 25, [this] { DoForwardFind(); });
  const int32_t right = Message->X + Message->Width + 4;
  auto* ok = OkButton = Button(this, "btn_ok_B", right, Message->Y - 2, 72, 25, [this] { PostEntry(); });
  Button(this, "btn_Clear_R", right, ok->Y + 25 + 7, 72, 25, [this] { ClearOwnEntry(); });
  Button(this, "btn_close_s", Width - 21, 5, 15, 15, [this] { CloseBoard(); });
  auto* close = CloseButton =
      Button(this, "btn_close", (Width - 72) / 2, Height - 12 - 25, 72, 25, [this] { CloseBoard(); });
  close->SetHintText("[ESC]");
  Button(this, "Arrow_L2", close->X - 36, close->Y - 30, 27, 19, [this] { PageUp(); });
  Button(this, "Arrow_R2", close->X + 72 + 6, close->Y - 30, 27, 19, [this] { PageDown(); });
  Visible = false;
}

void TBK_LeaveWordForm::SetTextColor(uint32_t Color) {
  TSe_Form::SetTextColor(Color);
  // Covers a call made while the list does not exist yet.
  if (!List) return;
  List->SetTextColor(Color);
  // Colour 2113 is the one case drawn without an outline, and it gets its own column colour.
  List->Outlined = Color != 2113;
  List->ColumnColor = Color == 2113 ? 1344 : 2016;
}

void TBK_LeaveWordForm::Show() {
  TSe_Form::Show();
  ScrollToEnd();
}

// Differs from ShowLastRows in also dropping a pending request and refreshing the page numbers, so
// a newly opened board accepts input.
void TBK_LeaveWordForm::ScrollToEnd() {
  List->SetTopLine(std::max(0, List->LineCount() - kPageRows));
  Pending = kIdle;
  UpdatePages();
}

void TBK_LeaveWordForm::Append(const std::string& Text, double Time, const std::string& Author,
                               const rBK_AuthorLook& Look) {
  List->AddRoleLine(WholeChars(Text, kMessageBytes), rtl::FormatKnownDate(kDateFormat, Time), Author, Look);
}

// Replaces the list with the server's full one. After one leading byte, each entry holds 4 unread
// bytes, a name length and name, sex, hair, two 4-byte dyes, an 8-byte time, and a text length and
// text. The fixed parts add up to 24 bytes, so a 4-byte name and 10-byte text make an entry of 38.
void TBK_LeaveWordForm::RevAllLeaveWord(std::string_view Payload) {
  List->Clear();
  size_t at = 1;
  // An entry that runs past the end is dropped with the rest; the last 500 are kept.
  while (at + 24 <= Payload.size()) {
    const size_t n = uint8_t(Payload[at + 4]);
    if (at + 24 + n > Payload.size()) break;
    const std::string author(Payload.substr(at + 5, n));
    size_t p = at + 5 + n;
    rBK_AuthorLook look;
    look.Sex = uint8_t(Payload[p]);
    look.Hair = uint8_t(Payload[p + 1]);
    std::memcpy(&look.Dye1, Payload.data() + p + 2, 4);
    std::memcpy(&look.Dye2, Payload.data() + p + 6, 4);
    uint64_t bits = 0;
    std::memcpy(&bits, Payload.data() + p + 10, sizeof bits);
    const double time = rtl::DateTimeFromBits(bits);
    const size_t m = uint8_t(Payload[p + 18]);
    p += 19;
    // The position is not advanced here, so the check after the loop sees the leftover bytes and
    // logs them.
    if (p + m > Payload.size()) break;
    // Row 0 is the oldest entry kept and makes room for the new one.
    if (List->LineCount() >= kMaxEntries) List->DeleteLine(0);
    Append(std::string(Payload.substr(p, m)), time, author, look);
    at = p + m;
  }
  if (at < Payload.size())
    Memo1.Add("36/4: an entry runs past the end; " + std::to_string(List->LineCount()) + " kept");
  UpdatePages();
}

// Adds one new entry. The payload carries a leading byte, a 4-byte player id and an 8-byte time,
// 13 bytes in all, and then the text. Name and look are not sent; they come from the player, from
// the known world players, or fall back to an anonymous author.
void TBK_LeaveWordForm::RevLeaveWord(std::string_view Payload) {
  if (Payload.size() < 13) return Memo1.Add("36/5: too short");
  int32_t id = 0;
  uint64_t bits = 0;
  std::memcpy(&id, Payload.data() + 1, 4);
  std::memcpy(&bits, Payload.data() + 5, sizeof bits);
  const double time = rtl::DateTimeFromBits(bits);
  std::string author = B5("佚名");
  rBK_AuthorLook look{0, 0, kUnknownDye, kUnknownDye};
  const bool own = Player && id == Player->Id;
  if (own) {
    author = Player->Name;
    look = {uint8_t(Player->BodyId), Player->HairId, 0, 0};
  } else if (const TWorldPlayer* w = WHumManage ? WHumManage->WorldPlayerById(id) : nullptr) {
    author = w->Name;
    look = {w->BodyId, w->HairId, 0, 0};
  }
  if (List->LineCount() > kMaxEntries - 1) List->DeleteLine(0);
  Append(std::string(Payload.substr(13)), time, author, look);
  // Only the player's own entry moves the view; entries by others leave the reader where they
  // were.
  if (own) ShowLastRows();
  Pending = kIdle;
  UpdatePages();
}

void TBK_LeaveWordForm::RevClearLeaveWord(std::string_view Payload) {
  if (Payload.size() < 3) return Memo1.Add("36/6: too short");
  uint16_t row = 0;
  std::memcpy(&row, Payload.data() + 1, 2);
  // Measured before the row is deleted, since the deletion changes the count. A view that already
  // reached the end is pulled back so that the last page stays filled.
  const bool nearEnd = List->LineCount() - List->TopLine <= kPageRows;
  List->DeleteLine(row);
  if (nearEnd) ShowLastRows();
  Pending = kIdle;
  UpdatePages();
}

// Each refusal releases Pending so that the player can try again, but only the byte pair 1, 7
// brings up a notice. The size test comes first because both bytes are read by index.
void TBK_LeaveWordForm::RevRefused(std::string_view Payload) {
  Pending = kIdle;
  if (Payload.size() >= 3 && Payload[1] == 1 && Payload[2] == 7) ShowNotice(B5("被禁止留言中"), 2000);
}

void TBK_LeaveWordForm::ShowLastRows() {
  List->SetTopLine(std::max(0, List->LineCount() - kPageRows));
}

// Counts by name in the current list, so entries already pushed out or removed no longer weigh
// against the limit.
int32_t TBK_LeaveWordForm::OwnEntries() const {
  if (!Player) return 0;
  return int32_t(std::count(List->Authors.begin(), List->Authors.end(), Player->Name));
}

void TBK_LeaveWordForm::PostEntry() {
  const std::string& text = Message->Text;
  if (Pending != kIdle || text.empty()) return;
  if (FTaboo && FTaboo->FindTabooWord(text) != 0) return ShowNotice(B5("留言有不合法的字出現"), 2000);
  // The notice spells out the number 3 itself, so a change of kOwnEntries needs a new text too.
  if (OwnEntries() >= kOwnEntries) return ShowNotice(B5("留言最多不可超過3筆"), 3000);
  // Blocks a second post and closing by button until a reply handler sets it back to idle.
  Pending = kPosting;
  if (!FConnect) return;
  // SedMsg is given only the two message numbers, so the text has to be in the connection state
  // before the call.
  FConnect->State.Social.LeaveWord = text;
  FConnect->SedMsg(36, 1);
}

void TBK_LeaveWordForm::ClearOwnEntry() {
  const int32_t row = List->MarkedLine;
  if (Pending != kIdle || row < 0 || size_t(row) >= List->Authors.size()) return;
  if (!Player || List->Authors[size_t(row)] != Player->Name) return;
  Pending = kRemoving;
  if (!FConnect) return;
  // Entries are numbered from 1 in this request: marked row 0 is sent as 1.
  FConnect->State.Social.LeaveWordEntry = uint16_t(row + 1);
  FConnect->SedMsg(36, 2);
}

void TBK_LeaveWordForm::SelectOwnEntry(int32_t Row) {
  if (Row < 0 || size_t(Row) >= List->Authors.size() || !Player) return;
  // A click on someone else's entry leaves an earlier mark in place, so only own entries can be
  // marked this way.
  if (List->Authors[size_t(Row)] == Player->Name) List->SetMarkedLine(Row);
}

void TBK_LeaveWordForm::WhisperToAuthor(int32_t Row) {
  if (Row < 0 || size_t(Row) >= List->Authors.size()) return;
  const std::string& author = List->Authors[size_t(Row)];
  if (Player && author == Player->Name) return ShowNotice(B5("無法與自己密談"), 2000);
  // Slot 0 stands for not found. An empty slot pointer leads to the same offline notice.
  const int32_t slot = WHumManage ? WHumManage->FindWorldSlotByName(author) : 0;
  const TWorldPlayer* w = slot > 0 ? WHumManage->Entries[size_t(slot)].get() : nullptr;
  if (!w) return ShowNotice(B5("該玩家不在線上,無法與他交談"), 2000);
  if (Se_InputBar) Se_InputBar->WhisperToHuman(w->Id);
}

// Looks for the text inside author names, starting below the marked row. After a hit on row 3 the
// next search starts at row 4; without a mark it starts at row 0 with the list scrolled to the
// top.
void TBK_LeaveWordForm::DoForwardFind() {
  const std::string& wanted = Search->Text;
  if (Pending != kIdle || wanted.empty()) return;
  if (List->MarkedLine < 0) List->SetTopLine(0);
  const int32_t count = int32_t(List->Authors.size());
  int32_t found = -1;
  for (int32_t row = List->MarkedLine + 1; row < count; ++row) {
    if (List->Authors[size_t(row)].find(wanted) != std::string::npos) {
      found = row;
      break;
    }
  }
  if (found < 0) {
    ShowNotice(B5("往下已找不到符合的留言"), 3000);
    // Without a mark the next search begins at the top again.
    List->ClearMark();
  } else {
    // A page at a time, a row at a time near the end.
    while (found >= List->TopLine + kPageRows) {
      // Rows still below the view. The loop condition makes this at least 1, because the found row
      // is one of them.
      const int32_t afterLast = count - (List->TopLine + kPageRows);
      List->SetTopLine(List->TopLine + (afterLast < 6 ? 1 : kPageRows));
    }
    List->SetMarkedLine(found);
  }
  UpdatePages();
}

// The last page may overlap the one before, so pages are counted back from the end. With 12 rows
// at 5 a page there are 3 pages: top 0 leaves 7 rows below, which is 2 pages, so this is page 1;
// top 7 is page 3. The total is capped at 255 to fit its byte.
void TBK_LeaveWordForm::UpdatePages() {
  const int32_t rows = List->LineCount(), top = List->TopLine;
  Pages = uint8_t(std::min(255, CeilDiv(rows, kPageRows)));
  Page = top < rows - kPageRows ? uint8_t(std::max(0, Pages - CeilDiv(rows - top - kPageRows, kPageRows)))
                                : Pages;
}

void TBK_LeaveWordForm::PageDown() {
  if (Page >= Pages) return;
  ++Page;
  const int32_t rows = List->LineCount(), top = List->TopLine;
  if (top >= rows - kPageRows) return;
  // Stops at the last full view: with 12 rows at 5 a page, top 5 moves to 7 and not to 10.
  List->SetTopLine(std::min(top + kPageRows, rows - kPageRows));
}

void TBK_LeaveWordForm::PageUp() {
  if (Page < 2) return;
  --Page;
  // Paging back from top 7 at 5 rows a page gives 2 and then 0, so the first page is never passed.
  List->SetTopLine(std::max(0, List->TopLine - kPageRows));
}

// The close buttons come through here and wait for an open request; a direct call of Hide does
// not.
void TBK_LeaveWordForm::CloseBoard() {
  if (Pending != kIdle) return;
  Hide();
}

void TBK_LeaveWordForm::Hide() {
  // Taken before the base class clears it, so that the flag is raised only when an open board
  // closes.
  const bool shown = Visible;
  TSe_Form::Hide();
  if (shown && event_seams::Event.SetFlag) event_seams::Event.SetFlag(event_seams::EventFlag::Done, true);
}

void TBK_LeaveWordForm::Paint() {
  TSe_Form::Paint();
  const TPoint at = GetAbsolutePos();
  const std::string page = std::to_string(Page);
  // Right-aligns the current page before the slash at 12 px a digit: one digit starts at 176 and
  // two at 164. The total needs no such shift, as it grows to the right from 202.
  DrawPictureNumber(at.X + 188 - 12 * int32_t(page.size()), at.Y + 408, Page, kPageDigits, kPageLayout, false,
                    false);
  if (DrawFont) DrawFont->TextOut16(at.X + 190, at.Y + 408, "/", 0xFFFF, 0, 2, false);
  DrawPictureNumber(at.X + 202, at.Y + 408, Pages, kPageDigits, kPageLayout, false, false);
}
