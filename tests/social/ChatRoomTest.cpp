// The chat rooms (family 82): the room list with its pages, sorts and category order, the
// refusals and the list-fresh flag, the create and password dialogs, the room window's members,
// menu, talk log and leaving, and the room's input bar.
#include <gtest/gtest.h>

#include <cstring>

#include "ChatFixture.h"
#include "hud/EmoteImages.h"
#include "hud/SM_Expression.h"
#include "hud/Se_InputBar.h"
#include "social/MS_ChatRChatBar.h"
#include "social/MS_ChatRCreate.h"
#include "social/MS_ChatRForm.h"
#include "social/MS_ChatRListForm.h"
#include "social/MS_ChatRPass.h"
#include "social/MS_ChatRTalkMsg.h"
#include "social/MS_ImgListBox.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/LH_StrToExpression.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_PopUpMenu.h"
#include "widgets/Se_SelectTextPlus.h"
#include "widgets/Se_TalkMsgFormPlus.h"

using namespace social_test;

namespace {

// Copies the eight bytes of the double as they lie in memory, so the value reaches the reader bit
// for bit. The string is sized to 8 first, because memcpy writes into existing storage and does
// not grow it.
std::string F64(double v) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &v, 8);
  return s;
}

// One length byte, then the text: S8("Hall") is 04 followed by the four letters, and an empty text
// is a single zero byte. The length is cast to one byte, so a text of 256 bytes or more would be
// announced with a wrong length.
std::string S8(const std::string& t) {
  return char(t.size()) + t;
}

// One room as a test describes it. A larger Created means a newer room, and Locked comes last with
// a default so that open rooms can leave it out.
struct RoomSpec {
  uint16_t Number;
  std::string Name;
  uint16_t Members;
  double Created;
  uint8_t Category;
  bool Locked = false;
};

// The field order is the one the list reader expects: number, name, members, creation time,
// category, maker, lock flag. The maker is fixed since no test looks at it. A room named "a" takes
// 2+2+2+8+1+6+1 = 22 bytes.
std::string RoomEntry(const RoomSpec& r) {
  return Le16(r.Number) + S8(r.Name) + Le16(r.Members) + F64(r.Created) + char(r.Category) + S8("maker") +
         char(r.Locked ? 1 : 0);
}

// Message 02: a 16-bit room count, then the entries. A count of -1 announces the rooms really
// given; any other value lets the header promise more than follows, which is how the cut list is
// made.
std::string RoomList(const std::vector<RoomSpec>& rooms, int count = -1) {
  std::string p = "\x02" + Le16(uint16_t(count < 0 ? rooms.size() : size_t(count)));
  for (const RoomSpec& r : rooms) p += RoomEntry(r);
  return p;
}

// Builds the real room, list, create and password windows as their globals, because they reach
// each other through those globals. Tests feed messages straight into the Rev methods, then look
// at the packets in sent, the texts in boxes and the state of the windows.
class ChatRoom : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    // The question box starts hidden, so a test that finds it visible knows that a question was
    // really asked.
    DialogBox = std::make_unique<TSe_TalkMsgFormPlus>();
    DialogBox->Visible = false;
    MS_ChatRForm = std::make_unique<TMS_ChatRForm>();
    MS_ChatRListForm = std::make_unique<TMS_ChatRListForm>();
    MS_ChatRCreate = std::make_unique<TMS_ChatRCreate>();
    MS_ChatRPass = std::make_unique<TMS_ChatRPass>();
    list = MS_ChatRListForm.get();
    room = MS_ChatRForm.get();
  }
  void TearDown() override {
    // Windows go in the reverse order of their creation, with the question box after them and the
    // base fixture last.
    MS_ChatRPass.reset();
    MS_ChatRCreate.reset();
    MS_ChatRListForm.reset();
    MS_ChatRForm.reset();
    DialogBox.reset();
    ChatTest::TearDown();
  }
  // Joins the lines of the box without a separator, so the expected text does not depend on where
  // the question was broken into lines.
  std::string Question() const {
    std::string q;
    for (int i = 0; i < DialogBox->Lines.Count(); ++i) q += DialogBox->Lines[i];
    return q;
  }
  // The newest message box, or an empty text when none was shown, so a comparison fails plainly
  // instead of reading an empty vector.
  std::string LastBox() const { return boxes.empty() ? "" : boxes.back(); }
  // Boxes are recorded as their text, a comma and a number, so every comparison made with this
  // also checks that the number is 2000.
  static std::string Box(const char* utf8) { return B5(utf8) + ",2000"; }
  // The player in room 5 "Hall" with the members given, the first being the owner.
  void Enter(const std::vector<std::pair<int32_t, std::string>>& members) {
    // Entering takes two messages in this order: 08 gives the room's number and name, then 04
    // gives the owner's id, the member count and an id and name for each member. With no members
    // the owner id is 0.
    room->RevEntered("\x08" + Le16(5) + S8("Hall"));
    std::string p = "\x04" + Le32(members.empty() ? 0 : members[0].first) + Le16(uint16_t(members.size()));
    for (const auto& [id, name] : members) p += Le32(id) + S8(name);
    room->RevMembers(p);
    // Drops whatever entering has sent, so the tests can compare the whole of sent with their own
    // packets.
    sent.clear();
  }
  std::vector<std::string> MenuItems() const { return room->MemberMenu->ItemList->Lines; }
  std::vector<std::string> LogLines() const { return room->TalkLog->Lines; }

  TMS_ChatRListForm* list = nullptr;
  TMS_ChatRForm* room = nullptr;
};

// The list.

TEST_F(ChatRoom, AListOfMoreThanAHundredRoomsShowsNothingAndAHundredGiveTenPages) {
  // One room above the limit: a list of 101 is refused as a whole and is not cut down to its first
  // hundred.
  std::vector<RoomSpec> rooms;
  for (int i = 1; i <= 101; ++i) rooms.push_back({uint16_t(i), "r" + std::to_string(i), 1, 45000.0 + i, 1});
  list->RevRoomList(RoomList(rooms));
  EXPECT_EQ(list->RoomCount, 0);
  EXPECT_EQ(list->List->LineCount(), 0);
  // Exactly at the limit: 100 rooms at ten a page give 10 pages, and the list box holds only the
  // ten rows of the current page.
  rooms.pop_back();
  list->RevRoomList(RoomList(rooms));
  EXPECT_EQ(list->RoomCount, 100);
  EXPECT_EQ(list->PageCount, 10);
  EXPECT_EQ(list->List->LineCount(), 10);
  // Argument 2 turns forward and 1 turns back. Twelve turns are more than ten pages can take, so
  // the surplus ones must leave the page where it is.
  for (int i = 0; i < 12; ++i) list->TurnPage(2);
  EXPECT_EQ(list->Page, 10) << "the forward arrow stops at the last page";
  list->PageCount = 12;  // even if the count allowed more
  list->TurnPage(2);
  EXPECT_EQ(list->Page, 10);
  list->TurnPage(1);
  EXPECT_EQ(list->Page, 9);
}

TEST_F(ChatRoom, RoomsAreListedByMembersThenNewestFirst) {
  // The member counts 5, 2, 2, 1 decide first. The two rooms with 2 members are then split by
  // date, 45003 before 45001. Room "newest1" has the latest date of all and still comes last, so
  // the date is no more than a tie-breaker.
  list->RevRoomList(RoomList({{1, "old2", 2, 45001, 1},
                              {2, "new2", 2, 45003, 1},
                              {3, "newest1", 1, 45009, 1},
                              {4, "old5", 5, 45000, 1}}));
  std::vector<std::string> order;
  // Rooms is used from index 1 to RoomCount, so index 0 must not be read as a room.
  for (int i = 1; i <= list->RoomCount; ++i) order.push_back(list->Rooms[size_t(i)].Name);
  EXPECT_EQ(order, (std::vector<std::string>{"old5", "new2", "old2", "newest1"}));
  // RowNames and RowNumbers run parallel to the sorted rooms, so a row leads to the number of the
  // room it shows and not to its place in the message.
  EXPECT_EQ(list->RowNames, order);
  EXPECT_EQ(list->RowNumbers, (std::vector<int32_t>{4, 2, 1, 3}));
}

TEST_F(ChatRoom, TheCategoryChoicePutsItsCategoryFirstInPlaceOfCategoryOne) {
  std::vector<RoomSpec> rooms;
  // One room for each category with equal member counts, so nothing but the category ordering can
  // produce the sequences below.
  for (uint8_t c = 1; c <= 8; ++c) rooms.push_back({c, "c" + std::to_string(c), 1, 45000.0 + c, c});
  rooms.push_back({9, "c0", 9, 46000, 0});  // no category: dropped by the ordering
  list->RevRoomList(RoomList(rooms));
  EXPECT_EQ(list->RoomCount, 9);
  const auto categories = [&] {
    std::vector<int32_t> out;
    for (int i = 1; i <= list->RoomCount; ++i) out.push_back(list->Rooms[size_t(i)].Category);
    return out;
  };
  // The choice counts from 0 while categories count from 1, so choice 2 means category 3. It
  // changes places with category 1: 1,2,3,4 becomes 3,2,1,4 and the rest stay put.
  list->OrderByCategory(2);
  EXPECT_EQ(categories(), (std::vector<int32_t>{3, 2, 1, 4, 5, 6, 7, 8}));
  // Choice 0 is category 1, which gives the plain order. It also shows that a new choice does not
  // build on the previous swap.
  list->OrderByCategory(0);
  EXPECT_EQ(categories(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(list->PageCount, 1);
}

TEST_F(ChatRoom, RowsNameTheirCategoryAndMarkLockedRooms) {
  list->RevRoomList(RoomList({{1, "open", 3, 45000.5, 2}, {2, "shut", 2, 45000.5, 9, true}}));
  ASSERT_EQ(list->List->LineCount(), 2);
  // Searching backwards from position 0 can match only at the start, so this is a test that the
  // row begins with the category name.
  EXPECT_EQ(list->List->GetLine(0).rfind(" " + B5("買賣交易"), 0), 0u);
  EXPECT_EQ(list->List->GetLine(1).substr(0, 12), std::string(12, ' ')) << "no name for category 9";
  // A negative picture number means that the open room's row draws no lock; the locked room's row
  // has its picture at offset 523.
  EXPECT_LT(list->List->PictureEntries[0].Picture, 0);
  EXPECT_EQ(list->List->PictureEntries[1].OffsetX, 523);
}

TEST_F(ChatRoom, EmptyRoomsAreNotStoredAndACutListKeepsTheRoomsRead) {
  // The header promises four rooms but only three are complete, and the second of those has no
  // members, so two are left to store.
  std::string p = RoomList({{1, "a", 2, 45000, 1}, {2, "empty", 0, 45001, 1}, {3, "b", 1, 45002, 1}}, 4);
  // The name of this entry can still be read; its member count and everything after it are
  // missing.
  p += Le16(4) + S8("cut");  // the fourth runs past the end
  list->RevRoomList(p);
  EXPECT_EQ(list->RoomCount, 2);
  EXPECT_EQ(list->RowNames, (std::vector<std::string>{"a", "b"}));
  // The cut message leaves a line in the memo, so the broken list does not pass unnoticed.
  EXPECT_FALSE(Memo1.Lines().empty());
}

TEST_F(ChatRoom, JoiningAnOpenRoomSendsItsNumberAndALockedOneAsksForThePassword) {
  list->Show();
  list->RevRoomList(RoomList({{7, "open", 3, 45000, 1}, {8, "shut", 2, 45000, 1, true}}));
  // Drops what was sent so far. The exact comparison below then also proves that joining with no
  // row selected sends nothing.
  sent.clear();
  list->JoinSelected();
  EXPECT_EQ(LastBox(), Box("請選擇一個聊天室"));
  list->List->SetSelected(0);
  list->JoinSelected();
  // After 52 01 come the room number 7 in two bytes, low byte first, and a zero password length.
  // The explicit length 5 is needed because the literal contains zero bytes, at which a plain C
  // string would end.
  EXPECT_EQ(sent, (std::vector<std::string>{std::string("\x52\x01\x07\x00\x00", 5)}));
  list->List->SetSelected(1);
  // A locked room opens the password dialog in mode 1, joining, where the password is asked for
  // before anything goes out.
  list->JoinSelected();
  EXPECT_TRUE(MS_ChatRPass->Visible);
  EXPECT_EQ(MS_ChatRPass->Mode, 1);
  sent.clear();
  MS_ChatRPass->JoinWithPassword();
  EXPECT_EQ(LastBox(), Box("請輸入密碼"));
  MS_ChatRPass->EditorA->SetText("1234");
  MS_ChatRPass->JoinWithPassword();
  // The same join packet with a password: length 04, then the text. The digits stand outside the
  // literal because a hex escape would take them in as further digits.
  EXPECT_EQ(sent, (std::vector<std::string>{std::string("\x52\x01\x08\x00\x04", 5) + "1234"}));
  list->Hide();
  EXPECT_FALSE(MS_ChatRPass->Visible) << "the list takes its dialogs with it";
}

// Refusals.

TEST_F(ChatRoom, ASecondRefusalAsksForAFreshListUntilTheListIsRequestedAgain) {
  list->Show();
  // The first refusal shows its own text and also marks the list as out of date. While that mark
  // stands, the next refusal, code 2 here, is answered with the request to refresh.
  list->RevResult("\x01\x03");
  EXPECT_EQ(LastBox(), Box("請輸入正確的密碼"));
  list->RevResult("\x01\x02");
  EXPECT_EQ(LastBox(), Box("請重新整理列表後再加入聊天室！"));
  sent.clear();
  // Requesting the list clears the mark, so code 1 shows its own text again.
  list->RequestList();
  EXPECT_EQ(sent, (std::vector<std::string>{"\x52\x04"}));
  list->RevResult("\x01\x01");
  EXPECT_EQ(LastBox(), Box("聊天室已關閉"));
  const size_t shown = boxes.size();
  // The explicit length keeps the zero code in the message; without it the text would end after 01
  // and the test would cover a missing code instead.
  list->RevResult(std::string("\x01\x00", 2));
  list->RevResult("\x01\x0B");
  EXPECT_EQ(boxes.size(), shown) << "codes 0 and above 10 are ignored";
}

TEST_F(ChatRoom, AKickOrAnIdleCloseLeavesWithoutTheQuestionAndReopensTheList) {
  for (const char code : {'\x05', '\x07'}) {
    // Each pass enters afresh, because the code before it has already closed the room.
    Enter({{2001, "Owner"}, {100, "Me"}});
    list->RevResult(std::string("\x01", 1) + code);
    EXPECT_FALSE(DialogBox->Visible);
    EXPECT_FALSE(room->Visible);
    EXPECT_FALSE(room->InRoom);
    // Leaving goes out first and the list request second. The list is asked for at once because
    // its window reopens.
    EXPECT_EQ(sent, (std::vector<std::string>{"\x52\x02", "\x52\x04"})) << int(code);
    EXPECT_TRUE(list->Visible);
    EXPECT_TRUE(LogLines().empty());
  }
}

TEST_F(ChatRoom, TheResetClosesTheRoomQuietly) {
  Enter({{2001, "Owner"}, {100, "Me"}});
  // Unlike Hide, which asks, and a kick, which sends, this path only drops the local state: no
  // packet, no question and no list window.
  room->CloseQuietly();
  EXPECT_FALSE(room->Visible);
  EXPECT_FALSE(room->InRoom);
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(list->Visible);
  EXPECT_FALSE(DialogBox->Visible);
}

TEST_F(ChatRoom, LeavingAsksFirstAndCancelKeepsTheRoom) {
  Enter({{2001, "Owner"}, {100, "Me"}});
  // While the player is in a room, Hide merely asks. The window stays open and nothing is sent
  // until the question is answered with OK.
  room->Hide();
  EXPECT_TRUE(room->Visible);
  EXPECT_EQ(Question(), B5("確定要離開聊天室?"));
  DialogBox->CancelClick();
  EXPECT_TRUE(room->Visible);
  EXPECT_TRUE(sent.empty());
  room->Hide();
  DialogBox->OkClick();
  EXPECT_FALSE(room->Visible);
  EXPECT_EQ(sent, (std::vector<std::string>{"\x52\x02", "\x52\x04"}));
}

TEST_F(ChatRoom, OtherCodesShowTheirTextAndReachTheRoomAndThePasswordDialog) {
  Enter({{100, "Me"}});
  // Code 6 is a warning and not an end: it goes into the talk log as a line of kind 3, the kind
  // used for system lines.
  list->RevResult("\x01\x06");
  EXPECT_EQ(room->TalkLog->Entries.back().Text, B5("聊天室閒置過久即將關閉，請於一分鐘內發話解除閒置。"));
  EXPECT_EQ(room->TalkLog->Entries.back().Kind, 3);
  // Mode 2 is the change mode. A failed change, code 9, leaves the dialog open for another try,
  // and only the success, code 8, closes it.
  MS_ChatRPass->Mode = 2;
  MS_ChatRPass->Show();
  list->RevResult("\x01\x09");
  EXPECT_TRUE(MS_ChatRPass->Visible);
  list->RevResult("\x01\x08");
  EXPECT_FALSE(MS_ChatRPass->Visible);
  EXPECT_EQ(LastBox(), Box("變更密碼成功！"));
  // 0x0A is 10, the highest code that is still answered. The codes before it have not turned its
  // text into the request to refresh the list.
  list->RevResult("\x01\x0A");
  EXPECT_EQ(LastBox(), Box("目前聊天室間數已達上限，請稍後再試"));
}

TEST_F(ChatRoom, ACreatedRoomOpensWithoutThePasswordButtonAndClosesTheList) {
  list->Show();
  MS_ChatRCreate->Show();
  list->RevResult("\x01\x04");
  EXPECT_FALSE(list->Visible);
  EXPECT_FALSE(MS_ChatRCreate->Visible);
  EXPECT_TRUE(room->Visible);
  // The password button belongs to the owner, and no member list has named one yet at this point.
  EXPECT_FALSE(room->ChangePassButton->Visible);
}

// The create dialog.

TEST_F(ChatRoom, RoomNamesAreCheckedInOrder) {
  list->Show();
  MS_ChatRCreate->Show();
  TMS_ChatRCreate& c = *MS_ChatRCreate;
  // The checks run as the rows do: empty, then too short, then bad characters. Two bytes are
  // enough for a name. In the last row A5 and 'a' form one two-byte character, so the backslash
  // stands alone and is refused, while in the row before it the same byte is the second half of a
  // character. The literal is split because 'a' would otherwise be read as part of the hex escape.
  const struct {
    std::string Name;
    const char* Refusal;  // nullptr: sent
  } cases[] = {
      {"", "房間名稱未輸入"},
      {"a", "房間名稱長度不足"},
      {"ab", nullptr},
      {"a b", "名字不合法，請重新取名！"},
      {"ab@", "名字不合法，請重新取名！"},
      {"\xA5\x5C\xA4\x40", nullptr},  // two characters whose second bytes are '\' and '@'
      {"\xA5"
       "a\\",
       "名字不合法，請重新取名！"},
  };
  for (const auto& k : cases) {
    sent.clear();
    boxes.clear();
    c.NameEditor->SetText(k.Name);
    c.Build();
    if (k.Refusal) {
      EXPECT_EQ(LastBox(), Box(k.Refusal)) << k.Name;
      EXPECT_TRUE(sent.empty()) << k.Name;
    } else {
      EXPECT_TRUE(boxes.empty()) << k.Name;
      // The name is followed by an empty password, 00, and category 01, the choice that stands
      // when nobody touches the category box.
      EXPECT_EQ(sent, (std::vector<std::string>{"\x52\x05" + S8(k.Name) + std::string("\x00\x01", 2)}));
    }
  }
  // The space and the 32 ASCII punctuation characters, each placed after a name that is valid
  // without it, so only the symbol can cause the refusal.
  for (const char symbol : std::string(" ~`!@#$%^&*()+=_-|\\{}[]:;\"'<,>.?/"))
    EXPECT_FALSE(TMS_ChatRCreate::IsValidRoomName(std::string("ab") + symbol)) << symbol;
  EXPECT_TRUE(TMS_ChatRCreate::IsValidRoomName("Room42"));
}

TEST_F(ChatRoom, ThePasswordBoxDecidesWhetherAPasswordIsSent) {
  list->Show();
  MS_ChatRCreate->Show();
  TMS_ChatRCreate& c = *MS_ChatRCreate;
  c.NameEditor->SetText("room");
  // The box counts from 0 and the packet from 1, so index 2 arrives as category 3 at the end of
  // the packets below.
  c.CategoryBox->SetItemIndex(2);
  c.TogglePassword();
  // Each row passes the checks of the rows above it: a password is there, it has at least four
  // characters, a confirmation is there, both agree. The pair "abc" matches and is still refused
  // for its length.
  const struct {
    std::string Password, Confirmation;
    const char* Refusal;
  } cases[] = {
      {"", "", "未輸入密碼"},
      {"abc", "abc", "密碼長度不足四個字"},
      {"abcd", "", "確認密碼未輸入"},
      {"abcd", "abce", "兩組密碼不相同"},
  };
  for (const auto& k : cases) {
    sent.clear();
    c.Password->SetText(k.Password);
    c.Confirmation->SetText(k.Confirmation);
    c.Build();
    EXPECT_EQ(LastBox(), Box(k.Refusal)) << k.Password << "/" << k.Confirmation;
    EXPECT_TRUE(sent.empty());
  }
  c.Password->SetText("abcd");
  c.Confirmation->SetText("abcd");
  c.Build();
  EXPECT_EQ(sent, (std::vector<std::string>{"\x52\x05" + S8("room") + S8("abcd") + "\x03"}));
  sent.clear();
  c.TogglePassword();  // off: what was typed is gone
  // Puts a password back behind the switched-off box. Build must go by the box and not by the
  // text, so the packet carries a zero length where the password stood.
  c.Password->Text = "abcd";
  c.Build();
  EXPECT_EQ(sent, (std::vector<std::string>{"\x52\x05" + S8("room") + std::string("\x00\x03", 2)}));
}

// The password dialog in change mode.

TEST_F(ChatRoom, AnEmptyNewPasswordAsksToRemoveIt) {
  Enter({{100, "Me"}});
  EXPECT_TRUE(room->ChangePassButton->Visible);
  MS_ChatRPass->Mode = 2;
  MS_ChatRPass->Show();
  TMS_ChatRPass& p = *MS_ChatRPass;
  // EditorC takes the present password and is checked first; EditorA takes the new one and EditorB
  // its confirmation.
  p.EditorC->SetText("abc");
  p.ChangePassword();
  EXPECT_EQ(LastBox(), Box("密碼長度不足四個字"));
  p.EditorC->SetText("abcd");
  p.EditorA->SetText("wxyz");
  p.ChangePassword();
  EXPECT_EQ(LastBox(), Box("確認密碼未輸入"));
  p.EditorB->SetText("wxyz");
  // With valid entries the dialog asks first, and cancelling must leave sent empty.
  p.ChangePassword();
  EXPECT_EQ(Question(), B5("確定更改密碼？"));
  DialogBox->CancelClick();
  EXPECT_TRUE(sent.empty());
  p.EditorC->SetText("abcd");
  // An empty new password with an empty confirmation is not an error here; it changes the question
  // to removing the password.
  p.EditorA->Clear();
  p.EditorB->Clear();
  p.ChangePassword();
  EXPECT_EQ(Question(), B5("確定取消密碼？"));
  DialogBox->OkClick();
  // After 52 08 come the present password and a zero length in place of a new one.
  EXPECT_EQ(sent, (std::vector<std::string>{"\x52\x08" + S8("abcd") + std::string(1, '\0')}));
}

// The room.

TEST_F(ChatRoom, MembersFillSlotsInOrderAndMoveDownWhenOneLeaves) {
  Enter({{2001, "Owner"}, {100, "Me"}, {2002, "Ann"}});
  EXPECT_EQ(room->MemberList->Lines, (std::vector<std::string>{"Owner", "Me", "Ann"}));
  // The owner's row has a colour of its own. The player is not the owner here, so the password
  // button is hidden.
  EXPECT_EQ(room->MemberList->LineColors[0], 0xFFF551u);
  EXPECT_FALSE(room->ChangePassButton->Visible);
  room->RevMemberJoined("\x06" + Le32(2003) + S8("Bo"));
  EXPECT_EQ(LogLines().back(), B5("歡迎新成員【Bo】加入本聊天室！"));
  // Slot 2 becomes free, so Ann moves from 3 to 2 and Bo from 4 to 3. Count and top slot fall from
  // 4 to 3 together, and no gap is left between the members.
  room->RevMemberLeft("\x07" + Le32(100));
  EXPECT_EQ(room->MemberList->Lines, (std::vector<std::string>{"Owner", "Ann", "Bo"}));
  EXPECT_EQ(room->Room.MemberCount, 3);
  EXPECT_EQ(room->Room.TopSlot, 3);
  // An id that is not in the room still writes a leaving line, with an empty name, but must not
  // lower the count.
  room->RevMemberLeft("\x07" + Le32(9999));
  EXPECT_EQ(LogLines().back(), B5("【】離開聊天室。"));
  EXPECT_EQ(room->Room.MemberCount, 3);
}

TEST_F(ChatRoom, AFullRoomRefusesAMemberAndTooLongAListIsEmpty) {
  std::vector<std::pair<int32_t, std::string>> members;
  // Thirty is the most a room holds, so the next join is refused with a box, and slot 0 is the
  // answer for a member who is not there.
  for (int i = 0; i < 30; ++i) members.push_back({3000 + i, "m" + std::to_string(i)});
  Enter(members);
  EXPECT_EQ(room->Room.MemberCount, 30);
  room->RevMemberJoined("\x06" + Le32(4000) + S8("late"));
  EXPECT_EQ(LastBox(), Box("此聊天室目前人數已滿，請另尋其他聊天室加入或稍後再試。"));
  EXPECT_EQ(room->FindMemberSlot(4000), 0);
  // A list of 31 is not cut to 30: it empties the room, and the thirty members known before are
  // gone as well.
  std::string p = "\x04" + Le32(3000) + Le16(31);
  for (int i = 0; i < 31; ++i) p += Le32(3000 + i) + S8("x");
  room->RevMembers(p);
  EXPECT_EQ(room->Room.MemberCount, 0);
  EXPECT_EQ(room->MemberList->LineCount(), 0);
}

// A member numbered 0 is no player: counting it would leave the count above the filled slots.
TEST_F(ChatRoom, AMemberNumberedZeroIsNotTakenIn) {
  // The zero entry stands between two real ones, so Ann in slot 2 shows that it left no gap. The
  // join message below tries the same id by the other way in.
  Enter({{100, "Me"}, {0, "ghost"}, {2001, "Ann"}});
  room->RevMemberJoined("\x06" + Le32(0) + S8("ghost"));
  EXPECT_EQ(room->Room.MemberCount, 2);
  EXPECT_EQ(room->MemberList->LineCount(), 2);
  EXPECT_EQ(room->FindMemberSlot(2001), 2);
}

TEST_F(ChatRoom, TheOwnerLeavingTakesTheOwnerColourAndTheKickItemUntilTheNextList) {
  Enter({{100, "Me"}, {2001, "Ann"}});
  // Rows count from 0, slots from 1: row 1 is Ann in slot 2. The kick item is the last of the
  // menu.
  room->MemberRightClick(1);
  EXPECT_EQ(MenuItems().back(), B5("踢除人員"));
  room->RevMemberLeft("\x07" + Le32(100));
  EXPECT_EQ(room->Room.OwnerId, 0);
  EXPECT_FALSE(room->ChangePassButton->Visible);
  // Ann has moved up to row 0, where the owner was, and has the ordinary colour: the owner's
  // colour follows the id and not the row.
  room->RevMemberJoined("\x06" + Le32(2002) + S8("Bo"));
  EXPECT_EQ(room->MemberList->LineColors[0], 0x91EBF4u);
  room->MemberRightClick(0);
  EXPECT_EQ(MenuItems().size(), 4u) << "no kick item";
}

TEST_F(ChatRoom, TheKickItemIsTheOwnersAndOnlyInTheMemberList) {
  Enter({{100, "Me"}, {2001, "Ann"}});
  room->RevTalk("\x03" + Le32(2001) + S8("Ann") + S8("hi"));
  // The last log line is Ann's talk. Her name opens the menu there too, but with four items,
  // although the player is the owner.
  room->LogRightClick(room->TalkLog->LineCount() - 1);
  EXPECT_TRUE(room->MemberMenu->Visible);
  EXPECT_EQ(MenuItems().size(), 4u) << "not from the talk log";
  room->MemberRightClick(1);
  ASSERT_EQ(MenuItems().size(), 5u);
  // Index 4 is the fifth item, the kick. It only asks; the packet with Ann's id follows the OK,
  // and KickTarget then returns to 0, meaning nobody.
  room->MemberMenu->ItemChosen(4);
  EXPECT_EQ(Question(), B5("確定將玩家【Ann】踢出聊天室？"));
  DialogBox->OkClick();
  EXPECT_EQ(sent, (std::vector<std::string>{"\x52\x07" + Le32(2001)}));
  EXPECT_EQ(room->KickTarget, 0);
}

TEST_F(ChatRoom, OwnNameAndSystemRowsOpenNothing) {
  Enter({{2001, "Ann"}, {100, "Me"}});
  // Hidden by hand, so that the menu found closed below was not opened by any of the four clicks.
  room->MemberMenu->Visible = false;
  room->MemberRightClick(1);  // "Me"
  room->LogRightClick(0);     // the entry line
  room->LogDblClick(0);
  room->MemberDblClick(1);
  EXPECT_FALSE(room->MemberMenu->Visible);
  EXPECT_EQ(room->ChosenId, 0);
  EXPECT_EQ(room->ChatBar->Channel, 1);
  // A double click on another member switches the bar to channel 2, whispering, and fills in the
  // name as the target.
  room->MemberDblClick(0);
  EXPECT_EQ(room->ChatBar->Channel, 2);
  EXPECT_EQ(room->ChatBar->TargetBox->GetText(), "Ann");
}

TEST_F(ChatRoom, BlockedSpeakersAreDropped) {
  Enter({{2001, "Ann"}, {100, "Me"}});
  MR_FriendForm->AddToBlacklist(2001, "Ann");
  ASSERT_TRUE(MR_FriendForm->IsBlacklisted(2001));
  const size_t before = room->TalkLog->Entries.size();
  room->RevTalk("\x03" + Le32(2001) + S8("Ann") + S8("hi"));
  room->RevWhisper("\x05" + Le32(7) + S8("Ann") + S8("psst"));  // the name decides, not the id
  EXPECT_EQ(room->TalkLog->Entries.size(), before);
  room->RevWhisper("\x05" + Le32(2002) + S8("Bo") + S8("psst"));
  EXPECT_EQ(LogLines().back(), B5("Bo對你說: psst"));
  // The blocked whisper has not put Ann among the targets either; only Bo, whose line was shown,
  // is offered for an answer.
  EXPECT_EQ(room->ChatBar->TargetItems, (std::vector<std::string>{"Bo"}));
}

TEST_F(ChatRoom, TheTalkLogKeepsTheFiftyBeforeTheHundredAndFirst) {
  Enter({{100, "Me"}});
  // Removes the lines written on entering, so the count below starts at zero.
  room->TalkLog->ClearAll();
  for (int i = 1; i <= 101; ++i) room->AddLogLine(2001, "Ann", 1, "l" + std::to_string(i));
  ASSERT_EQ(room->TalkLog->Entries.size(), 51u);
  EXPECT_EQ(room->TalkLog->Entries.front().Text, "l51");
  EXPECT_EQ(room->TalkLog->Entries.back().Text, "l101");
  EXPECT_EQ(room->TalkLog->LineCount(), 51);
  EXPECT_EQ(room->TalkLog->Rows.back().Id, 2001);
}

TEST_F(ChatRoom, LongTalkContinuesIndentedAndSystemLinesDoNot) {
  Enter({{100, "Me"}});
  room->TalkLog->ClearAll();
  // Long enough for three rows each time: rows 0 to 2 are Ann's and rows 3 to 5 the system line's.
  // Ann's second and third rows start with four blanks, while row 4, a continuation of the system
  // line, starts at the edge.
  const std::string text(120, 'x');
  room->AddLogLine(2001, "Ann", 1, text);
  room->AddLogLine(0, "", 3, text);
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].rfind("Ann: x", 0), 0u);
  EXPECT_EQ(lines[1].substr(0, 5), "    x");
  EXPECT_EQ(lines[2].substr(0, 5), "    x");
  EXPECT_EQ(lines[4].substr(0, 1), "x");
  room->AddLogLine(2001, "Ann", 1, "");
  EXPECT_EQ(LogLines().size(), 6u) << "an empty text adds nothing";
}

TEST_F(ChatRoom, TheStripStaysOnTopAndEnlargingPutsTheWindowBack) {
  Enter({{100, "Me"}});
  // A position to be remembered: the strip moves to 573, where its width of 67 ends at 640, and
  // enlarging must bring the window back to 40.
  room->SetPosition(40, 30);
  room->SetLayout(TMS_ChatRForm::kSmall);
  EXPECT_TRUE(room->Topmost);
  EXPECT_EQ(room->X, 573);
  EXPECT_EQ(room->Width, 67);
  EXPECT_FALSE(room->ChatBar->Visible);
  EXPECT_FALSE(room->ChangePassButton->Visible);
  EXPECT_TRUE(room->EnlargeButton->Visible);
  room->SetLayout(TMS_ChatRForm::kLarge);
  EXPECT_FALSE(room->Topmost);
  EXPECT_EQ(room->X, 40);
  EXPECT_EQ(room->Width, 600);
  EXPECT_TRUE(room->ChangePassButton->Visible) << "the owner's button comes back";
}

// The input bar.

TEST_F(ChatRoom, TheBarSendsTalkKeepsTenLinesAndRecallsTheLastOne) {
  Enter({{100, "Me"}});
  TMS_ChatRChatBar& bar = *room->ChatBar;
  bar.Send();
  EXPECT_TRUE(sent.empty());
  // Eleven lines against a history of ten, so t1 falls out and t2 becomes the oldest.
  for (int i = 1; i <= 11; ++i) {
    bar.Editor->SetText("t" + std::to_string(i));
    bar.Send();
  }
  EXPECT_EQ(sent.front(), "\x52\x03\x02t1");
  EXPECT_EQ(bar.History.size(), 10u);
  EXPECT_EQ(bar.History.front(), "t2");
  EXPECT_TRUE(bar.Editor->GetText().empty());
  // The history now runs from t2 to t11. Two steps back show t11 and t10; the steps forward then
  // give t10 once more, t11, and after the newest line t2.
  bar.HistoryPrevious();
  EXPECT_EQ(bar.Editor->GetText(), "t11");
  bar.HistoryPrevious();
  EXPECT_EQ(bar.Editor->GetText(), "t10");
  bar.HistoryNext();  // the cursor sits below the line shown last
  EXPECT_EQ(bar.Editor->GetText(), "t10");
  bar.HistoryNext();
  EXPECT_EQ(bar.Editor->GetText(), "t11");
  bar.HistoryNext();
  EXPECT_EQ(bar.Editor->GetText(), "t2") << "wraps to the oldest";
  // Clearing the bar empties the history as well as the editor.
  bar.ClearInput();
  EXPECT_TRUE(bar.History.empty());
}

TEST_F(ChatRoom, WhispersGoToTheMembersIdWhateverTheLetterCase) {
  Enter({{2001, "Ann"}, {100, "Me"}});
  // Blocked before he joins: the blacklist does not keep Bo out of the room, it only stops the
  // whisper.
  MR_FriendForm->AddToBlacklist(2002, "Bo");
  room->RevMemberJoined("\x06" + Le32(2002) + S8("Bo"));
  TMS_ChatRChatBar& bar = *room->ChatBar;
  bar.SetChannel(2);
  // A refused whisper clears the editor and writes a system line, but neither sends nor enters the
  // history. The row that is sent must stay last, because the rows before it check that the
  // history is empty.
  const struct {
    std::string Target;
    const char* Line;  // the system line; nullptr: sent
  } cases[] = {
      {"Bo", "Bo已在你的黑名單內，請解除再發送訊息"},
      {"Nobody", "聊天室無此人，請確認輸入暱稱無誤。"},
      {"me", "密語對象不能為自己！"},
      {"aNN", nullptr},
  };
  for (const auto& k : cases) {
    sent.clear();
    bar.TargetBox->SetText(k.Target);
    bar.Editor->SetText("hello");
    bar.Send();
    EXPECT_TRUE(bar.Editor->GetText().empty()) << k.Target;
    if (k.Line) {
      EXPECT_TRUE(sent.empty()) << k.Target;
      EXPECT_EQ(LogLines().back(), B5(k.Line)) << k.Target;
      EXPECT_TRUE(bar.History.empty());
    } else {
      // The packet carries Ann's id from the member list and not the name as typed, then the
      // length 05 and the text.
      EXPECT_EQ(sent, (std::vector<std::string>{"\x52\x06" + Le32(2001) + "\x05hello"}));
      EXPECT_EQ(bar.History, (std::vector<std::string>{"hello"}));
    }
  }
}

TEST_F(ChatRoom, EmoticonsAreTypedIntoTheRoomBar) {
  Enter({{100, "Me"}});
  room->ChatBar->InsertEmote(1);
  room->ChatBar->InsertEmote(31);
  // Each emoticon takes one byte in the editor, so the two make a text of size 2.
  EXPECT_EQ(room->ChatBar->Editor->GetText().size(), 2u);
}

// The row of emote grid cells beside the bar: under the member list, emoticons 1..4, each typing
// its code into the editor.
TEST_F(ChatRoom, TheBarsEmoteCellsTypeTheirEmoticons) {
  Enter({{100, "Me"}});
  TMS_ChatRChatBar& bar = *room->ChatBar;
  std::string typed;
  for (int32_t n = 1; n <= TMS_ChatRChatBar::kQuickEmoticons; ++n) {
    // Cells count from 0 and emoticons from 1. With 36 pixels between them, emoticons 1 to 4 stand
    // at 446, 482, 518 and 554 from the left edge of the room.
    const TSM_Expression& cell = *bar.QuickCells[size_t(n - 1)];
    EXPECT_EQ(room->X + 446 + 36 * (n - 1), cell.GetAbsolutePos().X) << n;
    EXPECT_EQ(room->Y + 365, cell.GetAbsolutePos().Y) << n;
    ASSERT_EQ(cell.Children.size(), 1u);
    TSe_GrBasic& icon = *cell.Children[0];
    EXPECT_EQ(icon.GetHintText(), EmoticonHint(n));
    // Calls the icon's click handler directly with its own tag, which has to lead to the same
    // emoticon as its hint.
    icon.OnLeftUpTag(icon.Tag);
    typed += TLH_StrToExpression::Code(n);
  }
  EXPECT_EQ(bar.Editor->GetText(), typed);
}

}  // namespace
