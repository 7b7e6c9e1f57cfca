/*
 * Keeps two ranking boards as raw bytes and shows the selected one as twenty lines of text.
 * ReceiveBoard replaces a board's bytes and SelectTab changes the choice; both lead to Refresh,
 * which empties the list and decodes every entry again through EntryLine. No decoded entry is
 * stored, so the bytes in Boards are the only state to keep right.
 */
#include "hud/MR_PKBoardDataForm.h"

#include <cstdio>

#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_ScrollButton.h"

namespace {

// Offsets inside a 42-byte entry: the name's length at 12, up to 14 name bytes from 13 to 26, and
// a 16-bit value at 27 and 28.
constexpr size_t kNameAt = 12;
constexpr size_t kNameMax = 14;
constexpr size_t kValueAt = 27;

}  // namespace

TMR_PKBoardDataForm::TMR_PKBoardDataForm() {
  Name = "TMR_PKBoardDataForm";
  SetupPicture("Form_PKBoard", (ScreenWidth - 389) / 2, (ScreenHeight - 400) / 2, 354, 398, false);
  SetMargins(50, 50, 50, 50);
  SetCloseButtonPos(Width - 25, 15);
  BottomCloseButton = new TSe_Button(this);
  BottomCloseButton->SetupPicture("btn_Close", Width / 2 - 36, Height - 40, 72, 25, false);
  BottomCloseButton->SetHintText("[ESC]");
  BottomCloseButton->OnLeftUp = [this] { Hide(); };
  List = new TBK_BiImgList(this);
  List->SetBounds(26, 100, 291, 250);
  List->SetTextColor(0xFFFFFF);
  ScrollBar = new TSe_ScrollButton(this);
  ScrollBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  ScrollBar->SetupPicture("rail_H6", List->X + List->Width - 11, List->Y + 11, 13, List->Height - 24, true, 0, 0,
                          13, 101);
  ScrollBar->SetCapSizes(10, 50);
  auto* up = new TSe_Button(this);
  up->SetupPicture("btn_Bar2", ScrollBar->X, ScrollBar->Y - 13, 13, 13, false);
  up->OnLeftUp = [this] { ScrollBar->LineUp(); };
  auto* down = new TSe_Button(this);
  down->SetupPicture("btn_Bar1", ScrollBar->X, ScrollBar->Y + ScrollBar->Height - 1, 13, 13, false);
  down->OnLeftUp = [this] { ScrollBar->LineDown(); };
  List->SetScrollButton(ScrollBar);
  for (int n = 0; n < 2; ++n) {
    auto* tab = new TSe_Button(this);
    // Tabs run from right to left: tab 0 is at x 283 and tab 1 at 231.
    tab->SetupPicture("PKBoarTag" + std::to_string(n), 283 - 52 * n, 37, 52, 29, false);
    tab->Tag = n;
    tab->OnLeftUpTag = [this](int32_t t) { SelectTab(t); };
    Tabs[size_t(n)] = tab;
  }
  // Needs the list and both tabs to exist, since it reads their latches and fills the list.
  SelectTab(0);
  Visible = false;
}

void TMR_PKBoardDataForm::SelectTab(int n) {
  // The range test comes first because it guards the index. A latched tab is already showing, so
  // clicking it again does nothing.
  if (n < 0 || n > 1 || Tabs[size_t(n)]->Latched) return;
  SelectedTab = n;
  for (TSe_Button* tab : Tabs) tab->Latched = false;
  Tabs[size_t(n)]->Latched = true;
  Refresh();
}

void TMR_PKBoardDataForm::ReceiveBoard(std::string_view Payload) {
  const uint8_t board = Payload.size() > 1 ? uint8_t(Payload[1]) : 0;
  if (board == 1 || board == 2) {
    // Only what the message holds is copied; a shorter board keeps its old bytes.
    if (Payload.size() < 2 + kBoardBytes) {
      Memo1.Add("36/9 board " + std::to_string(board) + " short: " + std::to_string(Payload.size()) + " bytes");
    } else {
      // Board numbers start at 1 and the array at 0, so board 2 goes into Boards[1]. A full
      // message has at least 871 bytes.
      Payload.substr(2, kBoardBytes).copy(reinterpret_cast<char*>(Boards[board - 1u].data()), kBoardBytes);
    }
  }
  Refresh();
}

std::string TMR_PKBoardDataForm::EntryLine(const std::array<uint8_t, kBoardBytes>& Board, int n) {
  // n must be 1 to 20 and is not checked here. Rank 20 starts at 798 and its value ends at 826,
  // inside the 869 bytes.
  const size_t at = kEntryBytes * size_t(n - 1);
  // The limit keeps an oversized length byte from pulling the value's bytes into the name.
  const size_t length = std::min<size_t>(Board[at + kNameAt], kNameMax);
  std::string name(reinterpret_cast<const char*>(&Board[at + kNameAt + 1]), length);
  if (name.empty()) name = B5("佚名");
  // Low byte first: bytes 0x34 and 0x12 give 4660.
  const unsigned value = unsigned(Board[at + kValueAt]) | unsigned(Board[at + kValueAt + 1]) << 8;
  char line[64];
  std::snprintf(line, sizeof line, "%4d %10u %16s ", n, value, name.c_str());
  return line;
}

void TMR_PKBoardDataForm::Refresh() {
  List->ClearAll();
  if (SelectedTab < 0) return;
  const auto& board = Boards[size_t(SelectedTab)];
  for (int n = 1; n <= kEntries; ++n) List->AddLine(EntryLine(board, n));
}
