/*
 * Lists the open chat rooms in pages and starts joining one. RevRoomList fills Rooms from entry 1
 * on, sorts them and has ShowPage draw the current page; sorting and paging rely on entries 1 to
 * RoomCount being in use without gaps. ShowPage also fills RowNames and RowNumbers, through which
 * JoinSelected turns a clicked row back into a room. RevResult handles the server's result codes
 * for joining, creating, closing and password changes, and passes some of them on to the room
 * form.
 */
#include "social/MS_ChatRListForm.h"

#include <algorithm>
#include <cstdio>

#include "characters/WorldPayload.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "social/MS_ChatRCreate.h"
#include "social/MS_ChatRForm.h"
#include "social/MS_ChatRParts.h"
#include "social/MS_ChatRPass.h"
#include "social/MS_ImgListBox.h"
#include "text/DrawFont.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr uint32_t kListText = 0x91E8F4, kListOutline = 0x1E2F40, kPageOutline = 0x808080;

// Takes up to five texts and fills missing ones with an empty string, so a pattern with five %s
// has an argument for each. Longer results are cut at 255 bytes.
std::string Format(const char* Pattern, std::initializer_list<const char*> Args) {
  const std::vector<const char*> a(Args);
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, Pattern, a.size() > 0 ? a[0] : "", a.size() > 1 ? a[1] : "",
                a.size() > 2 ? a[2] : "", a.size() > 3 ? a[3] : "", a.size() > 4 ? a[4] : "");
  return buffer;
}

// One room entry of 82/2 at At; false (At unchanged) when it does not fit.
bool ReadRoom(TWorldPayload& Reader, size_t& At, rChatR& Room) {
  // Works on a copy of the offset: number, name, then 11 fixed bytes (2 for the member count, 8
  // for the date, 1 for the category), the creator's name and the lock byte. At moves on just when
  // all of it was read.
  size_t p = At;
  Room = rChatR{};
  Room.RoomNumber = Reader.U16(p);
  p += 2;
  if (!Reader.ReadName(p, Room.Name)) return false;
  Room.MemberCount = Reader.U16(p);
  Room.Created = Reader.Date(p + 2);
  Room.Category = Reader.U8(p + 10);
  p += 11;
  if (Reader.Failed() || !Reader.ReadName(p, Room.Creator)) return false;
  Room.Locked = Reader.U8(p) == 1 ? 1 : 0;
  if (Reader.Failed()) return false;
  At = p + 1;
  return true;
}

}  // namespace

TMS_ChatRListForm::TMS_ChatRListForm() {
  using namespace chat_room;
  Name = "TMS_ChatRListForm";
  SetupPicture("Form_ChatRoomList", 0, 0, 600, 437, false);
  SetSize(600, 437);
  CategoryBox = chat_room::CategoryBox(this, 147, 77, 0x91EBF4);
  CategoryBox->OnItemChange = [this](int32_t item) { OrderByCategory(item); };
  CreateButton = Button(this, "Btn_CreateChatRoom", 30, 359, 72, 25, [] {
    if (MS_ChatRCreate) MS_ChatRCreate->Show();
  });
  JoinButton = Button(this, "Btn_JoinChatRoom", 107, 359, 72, 25, [this] { JoinSelected(); });
  RefreshButton = Button(this, "Btn_SortThing_B", 184, 359, 72, 25, [this] { RequestList(); });
  CloseButton = Button(this, "btn_close", 264, 397, 72, 25, [this] { Hide(); });
  Button(this, "btn_close_s", 575, 14, 17, 17, [this] { Hide(); });
  auto* listPanel = new TSe_panel(this);
  listPanel->SetupPicture("", 33, 142, 519, 211, false);
  listPanel->SetMargins(20, 20, 20, 20);
  List = new TMS_ImgListBox(listPanel);
  List->SetBounds(0, 0, 535, 211);
  List->ImageRowHeight = 21;
  List->SetBounds(0, 0, 535, 211);
  List->TextStyle = 1;
  List->SetTextColor(kListText);
  List->OutlineColor = int32_t(kListOutline);
  List->FrameOn = false;
  List->BarColor = 240 | (231 << 8) | (136 << 16);
  List->BarInsetRight = 3;
  List->BarInsetBottom = 1;
  List->PictureX = 523;
  List->PictureY = 6;
  List->OnLineClick = [this](int32_t line) { List->SetSelected(line); };
  List->OnLineDblClick = [this](int32_t line) {
    // JoinSelected reads the list's selected row, so the row is selected first.
    List->SetSelected(line);
    JoinSelected();
  };
  auto* pagePanel = new TSe_panel(this);
  pagePanel->SetupPicture("", 472, 358, 100, 32, false);
  BackArrow = Button(pagePanel, "btn_Trigon_Left", 6, 8, 15, 15, [this] { TurnPage(1); });
  ForwardArrow = Button(pagePanel, "btn_Trigon_Right", 76, 8, 15, 15, [this] { TurnPage(2); });
  Visible = false;
}

void TMS_ChatRListForm::Show() {
  // The list does not open over a room that is still on screen.
  if (MS_ChatRForm && MS_ChatRForm->Visible) return;
  TSe_Form::Show();
  chat_room::CentreOnScreen(*this);
  RequestList();
}

// Also closes the create and password dialogs, which belong to this list, and forgets the rooms
// and the pending join.
void TMS_ChatRListForm::Hide() {
  TSe_Form::Hide();
  ClearRooms();
  ClearJoinRequest();
  if (MS_ChatRCreate) MS_ChatRCreate->Hide();
  if (MS_ChatRPass) MS_ChatRPass->Hide();
}

void TMS_ChatRListForm::Paint() {
  TSe_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  char page[16];
  std::snprintf(page, sizeof page, "%.2d/%.2d", int(Page), int(PageCount));
  // The page panel sits at 472, 358 and measures 100 by 32, so 50 and 16 lead to its centre; the
  // last terms shift the text back to start at 500, 368 within the form.
  DrawFont->TextOut12(at.X + 472 + 50 - 22, at.Y + 358 + 16 - 6, page, kListText, kPageOutline, 0, false);
  DrawFont->TextOut16(at.X + 65, at.Y + 118,
                      Format("%-10s %-16s %-11s %11s     %s",
                             {B5("類別").c_str(), B5("聊天室名稱").c_str(), B5("建立時間").c_str(),
                              B5("建立者").c_str(), B5("人數").c_str()}),
                      kListText, kListOutline, 0, false);
}

void TMS_ChatRListForm::RequestList() {
  // Lets the next join refusal show its own reason; see RevResult.
  ListFresh = true;
  if (FConnect) FConnect->SedMsg(82, 4);
}

// A member count of 0 marks a free entry. Entries count from 1, and 0 means the table is full.
int32_t TMS_ChatRListForm::FindFreeRoomSlot() const {
  for (int32_t i = 1; i <= kMaxRooms; ++i)
    if (Rooms[size_t(i)].MemberCount == 0) return i;
  return 0;
}

int32_t TMS_ChatRListForm::FindRoom(int32_t Number) const {
  // Free entries are skipped, since a cleared entry may hold the same number as the one searched
  // for.
  for (int32_t i = 1; i <= kMaxRooms; ++i)
    if (Rooms[size_t(i)].MemberCount != 0 && Rooms[size_t(i)].RoomNumber == Number) return i;
  return 0;
}

// A room of no members would be a free entry that the next room overwrites while still counted:
// such a room is not stored.
bool TMS_ChatRListForm::AddRoom(const rChatR& Room) {
  if (Room.MemberCount <= 0) return false;
  const int32_t slot = FindFreeRoomSlot();
  if (slot == 0) return false;
  Rooms[size_t(slot)] = Room;
  ++RoomCount;
  return true;
}

// Rounds up: kPageRooms + 1 rooms need two pages. No rooms at all still give one page.
void TMS_ChatRListForm::SetPageCount(int32_t Count) {
  PageCount = std::max(1, (Count + kPageRooms - 1) / kPageRooms);
}

// Also goes back to page 1 of 1, so callers that refill the table have to set the page count
// again.
void TMS_ChatRListForm::ClearRooms() {
  Rooms.fill(rChatR{});
  RoomCount = 0;
  Page = 1;
  PageCount = 1;
  RowNames.clear();
  RowNumbers.clear();
  if (List) List->Clear();
}

void TMS_ChatRListForm::ClearJoinRequest() {
  JoinNumber = 0;
  JoinPassword.clear();
}

// Stable sorts keep the order the bubble passes give: equal keys never swap.
void TMS_ChatRListForm::SortByCreation() {
  // Newest first. Just entries 1 to RoomCount are sorted; entry 0 and the free ones stay out.
  std::stable_sort(Rooms.begin() + 1, Rooms.begin() + 1 + RoomCount,
                   [](const rChatR& a, const rChatR& b) { return a.Created > b.Created; });
}

void TMS_ChatRListForm::SortByMembers() {
  std::stable_sort(Rooms.begin() + 1, Rooms.begin() + 1 + RoomCount,
                   [](const rChatR& a, const rChatR& b) { return a.MemberCount > b.MemberCount; });
}

// The order of the two calls matters: the second sort is stable, so rooms with equally many
// members stay newest first. Rooms with 5 members from 10:00, 8 from 09:00 and 5 from 11:00 end up
// as 09:00, 11:00, 10:00.
void TMS_ChatRListForm::SortEntries() {
  SortByCreation();
  SortByMembers();
}

void TMS_ChatRListForm::RevRoomList(std::string_view Payload) {
  // The old rooms go before anything is checked, so a short payload or a count of 0 or above the
  // limit leaves the list empty.
  ClearRooms();
  TWorldPayload r(Payload, false);
  const uint16_t count = r.U16(2);
  if (r.Short("82/2") || count == 0 || count > kMaxRooms) return;
  size_t at = 4;
  for (uint16_t i = 0; i < count; ++i) {
    rChatR room;
    if (!ReadRoom(r, at, room)) {
      Memo1.Add("82/2: room " + std::to_string(i + 1) + " of " + std::to_string(count) + " does not fit");
      // Where the next entry starts is unknown after a bad one, so reading stops; the rooms
      // already read are kept.
      break;
    }
    AddRoom(room);
  }
  // Uses RoomCount and not the announced count, because AddRoom turns away rooms without members.
  SetPageCount(RoomCount);
  SortEntries();
  ShowPage();
}

void TMS_ChatRListForm::OrderByCategory(int32_t Choice) {
  if (Choice < 0 || Choice >= kChatRoomCategories) return;
  std::array<int32_t, kChatRoomCategories> order{};
  for (int32_t i = 0; i < kChatRoomCategories; ++i) order[size_t(i)] = i + 1;
  // Brings the chosen category to the front by swapping it with the first. Choice 2 turns 1, 2, 3
  // into 3, 2, 1, and choice 0 changes nothing.
  std::swap(order[0], order[size_t(Choice)]);
  SortEntries();
  // The copy has to be taken before ClearRooms, which wipes the table and sets RoomCount to 0.
  // AddRoom then refills it category by category, and within a category the sorted order is kept.
  std::vector<rChatR> copy(Rooms.begin() + 1, Rooms.begin() + 1 + RoomCount);
  ClearRooms();
  for (const int32_t category : order)
    for (rChatR& room : copy)
      if (room.MemberCount > 0 && room.Category == category) {
        AddRoom(room);
        room.MemberCount = 0;
      }
  SetPageCount(RoomCount);
  ShowPage();
}

void TMS_ChatRListForm::ShowPage() {
  List->Clear();
  RowNames.clear();
  RowNumbers.clear();
  // Page 1 covers entries 1 to kPageRooms and page 2 starts at kPageRooms + 1; the last page stops
  // at RoomCount.
  const int32_t last = std::min(Page * kPageRooms, RoomCount);
  for (int32_t i = Page * kPageRooms - kPageRooms + 1; i <= last; ++i) {
    const rChatR& room = Rooms[size_t(i)];
    char members[8];
    std::snprintf(members, sizeof members, "%2d", int(room.MemberCount));
    const std::string time = rtl::FormatKnownDate("mm/dd hh:nn", room.Created);
    char row[256];
    std::snprintf(row, sizeof row, " %-10s %-17s %-13s %-13s   %s    ",
                  ChatRoomCategoryName(room.Category).c_str(), room.Name.c_str(), time.c_str(),
                  room.Creator.c_str(), members);
    List->AddImageLine(row, room.Locked == 1 ? "CheckBox_isChk" : "");
    // One name and one number per row, in the same order as the rows, so a row index fits both
    // vectors.
    RowNames.push_back(room.Name);
    RowNumbers.push_back(room.RoomNumber);
  }
}

// Tag 1 goes back and 2 goes forward. At the first or last page the number stays and the page is
// simply drawn again.
void TMS_ChatRListForm::TurnPage(int32_t Tag) {
  if (Tag == 1 && Page >= 2) --Page;
  if (Tag == 2 && Page < PageCount && Page <= kMaxPages - 1) ++Page;
  ShowPage();
}

void TMS_ChatRListForm::JoinSelected() {
  if (MS_ChatRCreate) MS_ChatRCreate->Hide();
  const int32_t row = List->SelectedRow;
  if (row < 0) return chat_room::Box("請選擇一個聊天室");
  if (size_t(row) >= RowNames.size() || RowNames[size_t(row)].empty()) return;
  // The number is kept in JoinNumber, so it is still there while the password dialog for a locked
  // room is open.
  if (RowNumbers[size_t(row)] >= 0) JoinNumber = uint16_t(RowNumbers[size_t(row)]);
  const int32_t entry = FindRoom(JoinNumber);
  if (entry == 0) return;
  if (Rooms[size_t(entry)].Locked == 1) {
    if (MS_ChatRPass) {
      MS_ChatRPass->Mode = 1;
      MS_ChatRPass->Show();
    }
    // No join request is sent from here for a locked room; the password dialog comes first.
    return;
  }
  // An open room is joined with an empty password, so one left from an earlier attempt is not sent
  // along.
  JoinPassword.clear();
  if (!FConnect) return;
  FConnect->State.Social.RoomNumber = JoinNumber;
  FConnect->State.Social.RoomPassword.clear();
  FConnect->SedMsg(82, 1);
}

void TMS_ChatRListForm::RevResult(std::string_view Payload) {
  static const char* const kTexts[] = {"",
                                       "聊天室已關閉",
                                       "該房間人數已滿",
                                       "請輸入正確的密碼",
                                       "已成功建立聊天室！",
                                       "您已被室長踢出聊天室！",
                                       "聊天室閒置過久即將關閉，請於一分鐘內發話解除閒置。",
                                       "聊天室因閒置過久已關閉。",
                                       "變更密碼成功！",
                                       "請輸入正確的密碼",
                                       "目前聊天室間數已達上限，請稍後再試"};
  if (Payload.size() < 2) return Memo1.Add("82/1: too short");
  const uint8_t code = uint8_t(Payload[1]);
  // Keeps the code inside kTexts, whose entries run from 0 to 10.
  if (code == 0 || code > 10) return;
  const std::string& text = B5(kTexts[code]);
  // Codes 1 to 3 refuse a join. The first refusal after a list request shows its reason; further
  // ones ask the player to refresh the list, until RequestList sets the flag again.
  if (code <= 3) {
    chat_room::Box(ListFresh ? text : B5("請重新整理列表後再加入聊天室！"));
    ListFresh = false;
    return;
  }
  chat_room::Box(text);
  TMS_ChatRForm* room = MS_ChatRForm.get();
  switch (code) {
    case 4:
      // The list goes first, which also closes the create dialog, and then the new room opens.
      Hide();
      if (room) room->OpenCreatedRoom();
      break;
    case 5:
    case 7:
      // The server has ended the stay, so the room closes without asking and the list returns.
      if (room) room->ForceLeave();
      break;
    case 6:
      if (room) room->AddLogLine(0, "", 3, text);
      break;
    case 8:
      if (room) room->AddLogLine(0, "", 3, text);
      if (MS_ChatRPass) MS_ChatRPass->Hide();
      break;
    case 9:
      if (room) room->AddLogLine(0, "", 3, text);
      // The password was refused, so the dialog opens again for another try.
      if (MS_ChatRPass) MS_ChatRPass->Show();
      break;
    default:
      break;
  }
}
