/*
 * Holds the windows around the chess table: the paged result with its summary, the panel shown
 * while seats fill, and the list of six rooms. The list asks the server for data, and the replies
 * come back through HandleListMessage, which stores them for Paint. Entering a room sends a
 * request from the list, while every way of leaving here runs through
 * TRE_ZMChessResult::LeaveTable. The windows share the game object for its phase, seat count and
 * waiting flags, and check that it exists before use.
 */
#include "minigames/RE_ZMChessForms.h"

#include <cstdio>
#include <cstdlib>

#include "characters/HumManage.h"
#include "characters/Player.h"
#include "minigames/MiniGameKit.h"
#include "minigames/RE_ZMChessBoard.h"
#include "minigames/RE_ZMChessMain.h"
#include "minigames/SportManage.h"
#include "minigames/TableGameKit.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "social/Se_SendMailForm.h"
#include "text/DrawFont.h"
#include "text/PictureNumbers.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"

namespace {

using C = TPayloadCodec;

int32_t SurfaceWidth() {
  return ScreenWidth ? ScreenWidth : 800;
}
int32_t SurfaceHeight() {
  return ScreenHeight ? ScreenHeight : 600;
}

TSe_FixedButton* FixedButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, 72, 25, false);
  return b;
}

}  // namespace

// ---- result pages

TRE_Line::TRE_Line(int32_t NewLeft, int32_t NewTop, int32_t NewWidth, int32_t NewLineHeight)
    : Left(NewLeft), LineHeight(NewLineHeight), Width(NewWidth), Top(NewTop) {
  // The first column takes half the width and the others a quarter each: a width of 300 puts them
  // at Left, Left + 150 and Left + 225. Entry 0 is a filler so that columns count from 1.
  const int32_t quarter = Width / 4;
  const int32_t lefts[4] = {0, Left, Left + quarter * 2, Left + quarter * 3};
  const int32_t widths[4] = {0, quarter * 2, quarter, quarter};
  for (int c = 1; c <= 3; ++c) {
    TRE_Col& col = Cols[size_t(c)];
    col.Left = lefts[c];
    col.Top = Top;
    col.Width = widths[c];
    col.Height = LineHeight;
    // The last column is aligned right and the others left; vertical alignment 2 is the middle.
    col.HAlign = c == 3 ? 3 : 1;
    col.VAlign = 2;
  }
}

TRE_Page::TRE_Page(int32_t NewLeft, int32_t NewTop, int32_t NewWidth, int32_t NewLineHeight)
    : Left(NewLeft), Top(NewTop), Width(NewWidth), Height(NewLineHeight * 10), LineHeight(NewLineHeight) {
  // Each line keeps its place relative to the window. At a height of 24 the tenth starts 216 below
  // Top.
  for (int i = 1; i <= 10; ++i) Lines.emplace_back(Left, Top + (i - 1) * LineHeight, Width, LineHeight);
}

// Mode goes back to text as well, or new text in a former picture column would be read as a
// picture number. Visibility and alignment are kept.
void TRE_Page::Clear() {
  for (TRE_Line& line : Lines)
    for (TRE_Col& col : line.Cols) {
      col.Text.clear();
      col.Mode = TRE_Col::kText;
    }
}

void TRE_Page::Draw(int32_t X, int32_t Y, uint32_t TextColor, uint32_t OutlineColor) const {
  for (const TRE_Line& line : Lines) {
    if (!line.Visible) continue;
    for (int c = 1; c <= 3; ++c) {
      const TRE_Col& col = line.Cols[size_t(c)];
      if (!col.Visible || col.Text.empty()) continue;
      int32_t w = 0, h = 0, pic = -1;
      if (col.Mode == TRE_Col::kPicture) {
        // In picture mode the text holds the picture number in decimal; atoi turns text without
        // digits into 0.
        pic = std::atoi(col.Text.c_str());
        if (pic < 0 || !Se_CachePicDB) continue;
        w = Se_CachePicDB->PictureWidth(pic);
        h = Se_CachePicDB->PictureHeight(pic);
      } else {
        // Width is estimated at 7 pixels per byte, so a two-byte character counts as 14. Ten
        // bytes, 70 pixels, aligned right in a column of 75 are shifted by 5.
        w = int32_t(col.Text.size()) * 7;
        h = 15;
      }
      int32_t dx = 0, dy = 0;
      // Content wider than its column gets no shift: it starts at the left edge and runs over to
      // the right.
      if (w < col.Width) dx = col.HAlign == 2 ? (col.Width - w) / 2 : col.HAlign == 3 ? col.Width - w : 0;
      if (h < col.Height) dy = col.VAlign == 2 ? (col.Height - h) / 2 : col.VAlign == 3 ? col.Height - h : 0;
      const int32_t x = X + col.Left + dx, y = Y + col.Top + dy;
      // pic is still -1 for a text column, which is what selects the branch.
      if (pic >= 0)
        Se_CachePicDB->Draw(pic, x, y);
      else if (DrawFont)
        DrawFont->TextOut12(x, y, col.Text, TextColor, OutlineColor, 2, false);
    }
  }
}

// ---- result window

TRE_ZMChessResult::TRE_ZMChessResult() {
  Name = "TRE_ZMChessResult";
  SetupPicture("panel25", (SurfaceWidth() - 342) / 2, (SurfaceHeight() - 321) / 2, 372, 321, true, 0, 0, 342,
               321);
  SetMargins(30, 30, 30, 30);
  CanMinimise = false;
  // Its end button is the table's way out and its summary books the money: Esc leaves it up.
  EscClosable = false;
  // The buttons are placed from Width and Height, so SetupPicture has to come first.
  PrevButton = FixedButton(this, "Arrow_L4", Width / 2 - 56, Height - 50);
  PrevButton->OnLeftUp = [this] { PrevPage(); };
  NextButton = FixedButton(this, "Arrow_R4", Width / 2 + 31, Height - 50);
  NextButton->OnLeftUp = [this] { NextPage(); };
  EndButton = FixedButton(this, "btn_GameEnd", Width / 2 - 110, Height - 50);
  EndButton->OnLeftUp = [this] { LeaveTable(); };
  ContinueButton = FixedButton(this, "btn_Continue", Width / 2 + 40, Height - 50);
  ContinueButton->OnLeftUp = [this] { PlayAgain(); };
  // Has the same picture as the continue button but another task; SetMode keeps the two from
  // showing together.
  SummaryButton = FixedButton(this, "btn_Continue", (Width / 4) * 3 - 10, Height - 50);
  SummaryButton->OnLeftUp = [this] { ToSummary(); };
  SummaryPage = std::make_unique<TRE_Page>(30, 30, Width - 60, 24);
  // Sets Visible on all five buttons, so it can run only once they exist.
  SetMode(kPages);
  Visible = false;
}

TRE_ZMChessResult::~TRE_ZMChessResult() = default;

void TRE_ZMChessResult::Show() {
  TSe_Form::Show();
  // Centred again at each showing, as the surface size may differ from that at construction.
  X = (SurfaceWidth() - 342) / 2;
  Y = (SurfaceHeight() - 321) / 2;
}

void TRE_ZMChessResult::Hide() {
  TSe_Form::Hide();
  ResultMode = kPages;
}

// The two button groups exclude each other. An unknown mode is ignored and leaves the window as it
// was.
void TRE_ZMChessResult::SetMode(uint8_t Mode) {
  if (Mode != kPages && Mode != kSummary) return;
  ResultMode = Mode;
  const bool pages = Mode == kPages;
  SummaryButton->Visible = PrevButton->Visible = NextButton->Visible = pages;
  ContinueButton->Visible = EndButton->Visible = !pages;
}

// Returns the new page's number, counted from 1, or 0 when there are already three. PageCount has
// to stay equal to the size of Pages, because Page checks its range against it.
int TRE_ZMChessResult::AddPage() {
  if (PageCount >= 3) return 0;
  Pages.push_back(std::make_unique<TRE_Page>(30, 30, Width - 60, 24));
  return ++PageCount;
}

void TRE_ZMChessResult::ClearPages() {
  SummaryPage->Clear();
  Pages.clear();
  PageCount = 0;
  // The current page is 1 even with no pages; Page then returns null and Paint draws only the
  // counter.
  CurrentPage = 1;
}

// The window keeps ownership. Adding pages does not move the existing ones, so the pointer holds
// until ClearPages.
TRE_Page* TRE_ZMChessResult::Page(int Number) {
  return Number >= 1 && Number <= PageCount ? Pages[size_t(Number - 1)].get() : nullptr;
}

void TRE_ZMChessResult::PrevPage() {
  if (PageCount > 1 && CurrentPage > 1) --CurrentPage;
}

void TRE_ZMChessResult::NextPage() {
  if (PageCount > 1 && CurrentPage < PageCount) ++CurrentPage;
}

void TRE_ZMChessResult::ToSummary() {
  // Switching first hides the button that leads here, before the game books the change.
  SetMode(kSummary);
  if (RE_ZMChessMain) RE_ZMChessMain->BookOwnChange();
}

// The request and the closing do not depend on the game object; only the two flags need it.
void TRE_ZMChessResult::PlayAgain() {
  table_game::Send(60, 2);
  ClearPages();
  Hide();
  if (RE_ZMChessMain) {
    RE_ZMChessMain->Waiting = 1;
    RE_ZMChessMain->Continuing = 1;
  }
}

// The common way out, also called by the waiting panel and the room list, so it has to work while
// this window is hidden.
void TRE_ZMChessResult::LeaveTable() {
  if (SportManage) SportManage->RequestLeave();
  ClearPages();
  Hide();
}

void TRE_ZMChessResult::Paint() {
  TSe_Form::Paint();
  const TPoint at = GetAbsolutePos();
  if (ResultMode == kPages) {
    // The counter is built outwards from the slash, at the height of the arrow buttons.
    const int32_t slashX = at.X + Width / 2 - 3, slashY = at.Y + PrevButton->Y + 3;
    if (DrawFont) DrawFont->TextOut12(slashX, slashY, "/", TextColor, OutlineColor, 2, false);
    const int32_t digits = CurrentPage >= 10 ? 2 : 1;
    // Starts 6 pixels plus 12 per digit left of the slash: one digit begins 18 to the left, two
    // digits 30.
    DrawPictureNumber(slashX - 6 - 12 * digits, slashY, CurrentPage, 11, 9, false, false);
    DrawPictureNumber(slashX + 11, slashY, PageCount, 11, 9, false, false);
    if (const TRE_Page* page = Page(CurrentPage)) page->Draw(at.X, at.Y, TextColor, uint32_t(OutlineColor));
  } else {
    SummaryPage->Draw(at.X, at.Y, TextColor, uint32_t(OutlineColor));
  }
}

// ---- waiting panel

TRE_ZMChessWait::TRE_ZMChessWait() {
  Name = "TRE_ZMChessWait";
  SetupPicture("Panel23", (SurfaceWidth() - 212) / 2, 120, 212, 100, false);
  SetMargins(5, 5, 5, 5);
  CanMinimise = false;
  EscClosable = false;  // its quit button is the waiting table's way out
  QuitButton = minigame_kit::MakeButton(this, "btn_QuitGame", 70, 60);
  QuitButton->OnLeftUp = [] {
    if (RE_ZMChessResult) RE_ZMChessResult->LeaveTable();
  };
  Visible = false;
}

void TRE_ZMChessWait::Show() {
  TSe_Form::Show();
  // Clock and dots restart together, so each showing begins with no dots and a full half second.
  DotClock = table_game::Ticks();
  Dots = 0;
  X = (SurfaceWidth() - 212) / 2;
  // Moves down with the centred board on a taller surface.
  Y = 120 + TRE_ZMChessBackGrd::OffY();
}

// Expects the number of seats taken: 3 gives one missing. With 0 or with 4 and more, the text
// carries no count.
std::string TRE_ZMChessWait::WaitText(uint8_t SeatedCount) {
  if (SeatedCount >= 1 && SeatedCount <= 3)
    return B5("等待其他玩家 尚缺") + std::to_string(4 - SeatedCount) + B5("位");
  return B5("等待其他玩家");
}

void TRE_ZMChessWait::Paint() {
  TSe_Form::Paint();
  // The dots advance only when the panel is painted, running through 0 to 3 in about two seconds.
  if (table_game::Elapsed(500, DotClock)) {
    Dots = uint8_t((Dots + 1) % 4);
    DotClock = table_game::Ticks();
  }
  const uint8_t seated = RE_ZMChessMain ? RE_ZMChessMain->SeatedCount : 0;
  Text = WaitText(seated);
  // Room for all three dots is counted from the start, so the text does not shift as they appear.
  // The 120 is the same sum for the plain text: twelve bytes and three dots at 8 pixels each.
  const int32_t width = seated >= 1 && seated <= 3 ? int32_t(Text.size() + 3) * 8 : 120;
  const TPoint at = GetAbsolutePos();
  if (DrawFont)
    DrawFont->TextOut12(at.X + (Width - width) / 2, at.Y + 30, Text + std::string(Dots, '.'), TextColor,
                        uint32_t(OutlineColor), 2, false);
}

// ---- chess list

TMS_HumHead::TMS_HumHead(TSe_GrBasic* Parent) : TLH_HumHead(Parent) {}

void TMS_HumHead::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  TLH_HumHead::Render(Input);
  const TPoint mouse = Input.GetMousePos();
  const TPoint at = GetAbsolutePos();
  const bool over = mouse.X >= at.X && mouse.X < at.X + Width && mouse.Y >= at.Y && mouse.Y < at.Y + Height;
  // Drawn after the base class, so the frame lies over the head.
  if (over && FramePic >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(FramePic, at.X + FrameX, at.Y + FrameY);
}

TMS_ZMChessManage::TMS_ZMChessManage() {
  Name = "TMS_ZMChessManage";
  SetupPicture("Form_ZMChess", 50, 50, 549, 539, false);
  CanMinimise = false;
  for (int i = 1; i <= 4; ++i) {
    auto* head = new TMS_HumHead(this);
    // The position does not matter yet: Paint moves the heads into the joined room's cell and
    // shows them.
    head->SetupPicture("ZMC_PlayerHeadBG", 0, 0, 50, 50, false);
    head->FramePic = table_game::Picture("Frame");
    head->Visible = false;
    Heads[size_t(i)] = head;
  }
  for (int room = 1; room <= 6; ++room) {
    const TPoint cell = Cell(room);
    auto* enter = minigame_kit::MakeButton(this, "bin_EnterGame", cell.X + 43, cell.Y + 161);
    enter->Tag = room;
    enter->OnLeftUp = [this, room] { EnterRoom(room); };
    // Sits exactly on the enter button. RefreshButtons shows one of the two, so neither can take
    // the other's click.
    auto* leave = minigame_kit::MakeButton(this, "btn_Leave_Blue", cell.X + 43, cell.Y + 161);
    leave->Tag = room;
    leave->OnLeftUp = [this, room] { LeaveRoom(room); };
    leave->Visible = false;
    EnterButtons[size_t(room)] = enter;
    LeaveButtons[size_t(room)] = leave;
  }
  auto* close = new TSe_Button(this);
  close->SetupPicture("btn_close_s", 524, 15, 17, 17, false);
  close->OnLeftUp = [this] { CloseList(); };
  minigame_kit::MakeButton(this, "Btn_SortThing_B", 435, 464)->OnLeftUp = [this] { RequestList(); };
  minigame_kit::MakeButton(this, "Arrow_L4", 218, 465);
  minigame_kit::MakeButton(this, "Arrow_R4", 312, 465);
  InitRooms();
  Visible = false;
}

// Three columns 165 apart in two rows: room 5 is the second of the lower row, at {198, 268}. The
// result is relative to the window.
TPoint TMS_ZMChessManage::Cell(int Room) {
  const int i = (Room - 1) % 3;
  return {33 + 165 * i, Room <= 3 ? 73 : 268};
}

void TMS_ZMChessManage::InitRooms() {
  for (int room = 1; room <= 6; ++room) {
    const int32_t stake = TRE_ZMChessMain::RoomStake(room);
    // The last value is thirty times the stake, so a stake of 100 gives 3000.
    Rooms[size_t(room)] = TRoom{stake, 0, 0, stake * 30};
  }
  Info.Page = Info.PageCount = 1;
}

void TMS_ZMChessManage::Show() {
  if (!chess_table::SwitchOn()) return;
  TSe_Form::Show();
  // Cleared so that the first refresh in a newly shown list is not swallowed by RequestList.
  JustClosed = 0;
}

void TMS_ZMChessManage::EnterRoom(int Room) {
  // Nothing is sent while a sport is already running, whichever kind it is.
  if (!chess_table::SwitchOn() || (SportManage && SportManage->Kind != 0)) return;
  if (Room < 1 || Room > 6) return;
  Info.JoinKind = kRoomKinds[Room];
  // The message names no room, so the kind has to be in the connection's state before it is sent.
  if (FConnect) FConnect->State.Game.ChessTable = uint8_t(Info.JoinKind);
  table_game::Send(57, 4);
}

// The number is only compared with 0, which means no room; any other value leaves the table the
// player is at.
void TMS_ZMChessManage::LeaveRoom(int Room) {
  if (SportManage && SportManage->Kind != 0 && Room != 0 && RE_ZMChessResult) RE_ZMChessResult->LeaveTable();
}

void TMS_ZMChessManage::CloseList() {
  // Closing the list gives up the seat only before play begins. Once the game is in another phase,
  // the list just hides and the table goes on.
  if (Info.JoinedRoom != 0 && RE_ZMChessMain && RE_ZMChessMain->Phase == TRE_ZMChessMain::kBefore) {
    JustClosed = 1;
    LeaveRoom(Info.JoinedRoom);
  }
  Hide();
}

void TMS_ZMChessManage::RequestList() {
  if (!chess_table::SwitchOn()) return;
  // Swallows a single request after the list was closed from a waiting table, so the reply cannot
  // open it again; the next request goes out.
  if (JustClosed) {
    JustClosed = 0;
    return;
  }
  if (!Leaving) table_game::Send(57, 5);
}

void TMS_ZMChessManage::MarkJoinedRoom(int Room) {
  Info.JoinedRoom = Room;
  RefreshButtons();
}

// Room 0 matches none of the six, so the refresh brings back the enter button everywhere.
void TMS_ZMChessManage::ClearJoinedRoom() {
  Info.JoinedRoom = 0;
  Info.JoinKind = 0;
  RefreshButtons();
}

void TMS_ZMChessManage::RefreshButtons() {
  for (int room = 1; room <= 6; ++room) {
    const bool joined = room == Info.JoinedRoom;
    EnterButtons[size_t(room)]->Visible = !joined;
    LeaveButtons[size_t(room)]->Visible = joined;
  }
}

bool TMS_ZMChessManage::CanJoin() const {
  if (Player && Player->SceneKind == 5) return false;
  // These are looked up as window names, so the spelling must match the Name each form gives
  // itself, odd ones included.
  static constexpr const char* kBusy[] = {
      "TCY_TradeMenu",       "TCY_TradeFNpcMenu",     "TCY_ThrowMoenyMenu", "TCC_AuctionForm",
      "TCC_AuctionSaleForm", "TSe_DonateForm",        "TCL_Register",       "TMS_PersonTrashCan",
      "TThingSaleForm",      "TMR_LottoFourMain",     "TCY_VenderMenu",     "TSM_BuyVenderMenu",
      "TMS_FNpcVenderMenu",  "TMS_BuyFNpcVenderMenu", "TSM_BankMoneyForm",  "TMS_TradePlusMenu"};
  for (const char* name : kBusy)
    if (chess_table::WindowShown(name)) return false;
  return true;
}

// Byte 1 selects the case and the records start at byte 2. Case 1 carries the counts of all rooms,
// case 2 the heads of the seated players; other cases are ignored.
void TMS_ZMChessManage::HandleListMessage(std::string_view Payload) {
  const uint8_t kase = C::ByteAt(Payload, 1);
  if (kase == 1) {
    // Six rooms of two 4-byte counts make 48 bytes; room 6 ends at byte 50. A shorter payload is
    // dropped whole, so the list is not half updated.
    if (Payload.size() < 2 + 48) return;
    for (int room = 1; room <= 6; ++room) {
      Rooms[size_t(room)].Players = C::I32At(Payload, 2 + size_t(room - 1) * 8);
      Rooms[size_t(room)].Waiting = C::I32At(Payload, 6 + size_t(room - 1) * 8);
    }
    // The reply, not the request, opens the list, so it appears with its numbers filled in.
    if (!Visible) Show();
    RefreshButtons();
    return;
  }
  if (kase != 2) return;
  // Only the head records the payload holds.
  for (int i = 1; i <= 4; ++i) {
    // A record is 17 bytes: a 4-byte id, five single bytes and two 4-byte dye codes, at offsets 9
    // and 13.
    const size_t at = 2 + size_t(i - 1) * 17;
    // A short payload ends the loop, and the remaining heads keep what they had.
    if (at + 17 > Payload.size()) break;
    TMS_HumHead& head = *Heads[size_t(i)];
    THumanLook& look = head.Figure();
    look.SetId(C::I32At(Payload, at));
    look.BodySet = C::ByteAt(Payload, at + 4);
    look.BodyId = C::ByteAt(Payload, at + 5);
    look.FaceId = C::ByteAt(Payload, at + 6);
    look.HairId = C::ByteAt(Payload, at + 7);
    look.Birthplace = C::ByteAt(Payload, at + 8);
    for (int group = 1; group <= 2; ++group)
      THumManage::UnpackDyeCode(look.DyeDigits, uint32_t(C::I32At(Payload, at + 5 + 4 * size_t(group))), 255,
                                group);
    head.SetHuman(&look);
    // Heads are reused for later messages, so the old name has to go before the new one is added.
    head.HintLines.Clear();
    head.HintLines.AddDefault(GetPlayerNameById(look.Id));
    head.HasHint = true;
  }
}

void TMS_ZMChessManage::Paint() {
  TSe_Form::Paint();
  const TPoint at = GetAbsolutePos();
  for (int i = 1; i <= 4; ++i) Heads[size_t(i)]->Visible = Info.JoinedRoom != 0;
  if (Info.JoinedRoom != 0) {
    const TPoint cell = Cell(Info.JoinedRoom);
    // A two by two block with a step of 54, leaving 4 pixels between heads 50 wide. Positions are
    // relative to the window because the heads are its children.
    const int32_t dx[5] = {0, 26, 80, 26, 80}, dy[5] = {0, 23, 23, 77, 77};
    for (int i = 1; i <= 4; ++i) {
      Heads[size_t(i)]->X = cell.X + dx[i];
      Heads[size_t(i)]->Y = cell.Y + dy[i];
    }
  }
  // Comes after the heads are placed, so they still move without a font.
  if (!DrawFont) return;
  char text[64];
  for (int room = 1; room <= 6; ++room) {
    const TPoint cell = Cell(room);
    const TRoom& r = Rooms[size_t(room)];
    const auto line = [&](int row, const std::string& s) {
      // Centred on 79 within the cell at 8 pixels per byte: ten bytes start at 39. Rows are 23
      // apart, so row 6 at 138 stays above the buttons at 161.
      const int32_t x = at.X + cell.X + 79 - int32_t(s.size()) * 8 / 2;
      DrawFont->TextOut16(x, at.Y + cell.Y + 23 * row, s, 0xFFFFFF, 8421504, 2, false);
    };
    std::snprintf(text, sizeof text, "%d ", r.Stake);
    line(0, text + B5("底"));
    // In the joined room the heads cover these two rows, so the counts are left out.
    if (room != Info.JoinedRoom) {
      line(2, B5("目前人數：") + std::to_string(r.Players) + B5(" 人"));
      line(3, B5("等待人數：") + std::to_string(r.Waiting) + B5(" 人"));
    }
    line(6, B5("金錢下限：") + std::to_string(r.MinMoney));
  }
  std::snprintf(text, sizeof text, "%2d / %2d", Info.Page, Info.PageCount);
  const std::string page = text;
  // The padded text is seven characters for page numbers below 100, 42 pixels at 6 each, so it
  // starts 21 left of the middle.
  DrawFont->TextOut12(at.X + Width / 2 - int32_t(page.size()) * 6 / 2, at.Y + 471, page, 1123131, 7978186, 2,
                      false);
}
