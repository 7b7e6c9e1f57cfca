// The war fields: the room list (92/1, 92/6, 92/7, 92/9), the war-field room (92/2..92/5, 92/10) and
// the war's countdown (92/11), against a battlefield table of three fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MissionFixture.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "minigames/ZW_TimeCountDownForm.h"
#include "minigames/ZW_WarFieldForm.h"
#include "minigames/ZW_WarRoomListForm.h"
#include "missions/ActivityHooks.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/FBattleFieldData.h"
#include "tables/TableFixtures.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_SelectTextPlus.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace missions_test {
namespace {

using C = TPayloadCodec;

// SetUp gives the local player kOwnId, so a war or room entry with this id as creator or leader
// belongs to this client.
constexpr int32_t kOwnId = 1009, kOther = 2001;

// Builds one fixed-length table record. The string starts zero-filled, so bytes between the
// written parts stay zero. Side1 and Side2 are the places on each side: 6 and 10 for field 1 show
// up in the list as 16. Kind decides which tab of the list takes the field's wars.
std::string Field(int32_t Id, const std::string& Name, int32_t Side1, int32_t Side2, int32_t Kind) {
  std::string r(TFBattleFieldData::kRecordSize, '\0');
  tables_test::PutU32(r, 0, uint32_t(Id));
  tables_test::PutText(r, 4, Name);
  tables_test::PutU32(r, 23, uint32_t(Side1));
  tables_test::PutU32(r, 39, uint32_t(Side2));
  tables_test::PutU32(r, 55, uint32_t(Kind));
  tables_test::PutText(r, 63, "desc" + std::to_string(Id));
  return r;
}

// One war of 92/7.
std::string War(int32_t WarId, int32_t MapId, const std::string& Name, int32_t Creator, int32_t Players) {
  // The name's length goes before it as four bytes, so one war takes 20 bytes plus the name, 21
  // for the name "w".
  return C::WriteI32(WarId) + C::WriteI32(MapId) + C::WriteI32(int32_t(Name.size())) + Name +
         C::WriteI32(Creator) + C::WriteI32(Players);
}

// Builds a whole 92/7 message: the code byte, a four-byte count, then wars 101 to 100 + Count.
// Wars(2) is 1 + 4 + 2 * 21 = 47 bytes long.
std::string Wars(int Count, int32_t MapId = 1) {
  std::string p = std::string(1, char(7)) + C::WriteI32(Count);
  for (int i = 1; i <= Count; ++i) p += War(100 + i, MapId, "w", kOwnId, 1);
  return p;
}

// Builds a 92/2 message of 18 bytes: the code, three four-byte ids, one byte for the side and four
// for the place. The player is the room's leader when Leader and Id are equal.
std::string Entry(int32_t WarId, int32_t Leader, int32_t Id, uint8_t Side, int32_t Position) {
  return std::string(1, char(2)) + C::WriteI32(WarId) + C::WriteI32(Leader) + C::WriteI32(Id) + char(Side) +
         C::WriteI32(Position);
}

// Puts the battlefield table, the world players, the dialog box and the three forms in place as
// globals for each test. Server messages go straight into the forms' handlers; requests are read
// back from sent, and refusals from the dialog box.
class WarRoomTest : public MissionTest {
 protected:
  // The base set-up runs first because the lines below write to its Player. The table and the
  // dialog box are in place before the forms are made, and TearDown takes everything down in the
  // reverse order.
  void SetUp() override {
    MissionTest::SetUp();
    Player->Id = kOwnId;
    Player->Name = "warrior";
    Player->Level = 30;
    Player->Profession = 1;
    FBattleFieldData = std::make_unique<TFBattleFieldData>();
    std::vector<std::string> fields = {Field(1, "F1", 6, 10, 1), Field(2, "F2", 10, 10, 1),
                                       Field(3, "F3", 5, 5, 2)};
    // Fields 4 to 10 fill the table up to ten records. Their kind 3 keeps them out of the combo,
    // which lists the kind 1 fields 1 and 2.
    for (int32_t id = 4; id <= 10; ++id) fields.push_back(Field(id, "G", 5, 5, 3));
    FBattleFieldData->LoadBytes(tables_test::WriteFile(table_rows::kBattleField, fields));
    WHumManage = std::make_unique<TWHumManage>();
    DialogBox = std::make_unique<TSe_TalkMsgFormPlus>();
    DialogBox->Hide();
    ZW_WarRoomListForm = std::make_unique<TZW_WarRoomListForm>();
    ZW_WarFieldForm = std::make_unique<TZW_WarFieldForm>();
    ZW_TimeCountDownForm = std::make_unique<TZW_TimeCountDownForm>();
    // The forms read the server's time through this hook, so a test moves the clock by changing
    // now.
    ActivityHooks.ServerNow = [this] { return now; };
  }
  // The hook goes first because its lambda holds a pointer to this fixture, which is about to end.
  void TearDown() override {
    ActivityHooks = {};
    ZW_TimeCountDownForm.reset();
    ZW_WarFieldForm.reset();
    ZW_WarRoomListForm.reset();
    DialogBox.reset();
    WHumManage.reset();
    FBattleFieldData.reset();
    MissionTest::TearDown();
  }
  // A world player the room can name.
  void Known(int32_t Id, const std::string& Name) {
    // An entry already in the slot is reused, so naming the same id again just updates it. Level
    // 40 and profession 4 are the values the room's row for this player must show.
    const int32_t slot = WHumManage->SlotForId(Id);
    auto& e = WHumManage->Entries[size_t(slot)];
    if (!e) e = std::make_unique<TWorldPlayer>(slot, WHumManage.get());
    e->SetId(Id);
    e->Name = Name;
    e->Level = 40;
    e->Profession = 4;
  }
  // Joins the dialog's lines and clears them, so each call returns what was added since the last
  // one. A bare Box() throws old text away. OnOk is left alone and can still be called afterwards.
  std::string Box() {
    std::string text;
    for (int i = 0; i < DialogBox->Lines.Count(); ++i) text += DialogBox->Lines[i];
    DialogBox->Lines.Clear();
    return text;
  }
  TZW_WarRoomListForm& list() { return *ZW_WarRoomListForm; }
  TZW_WarFieldForm& room() { return *ZW_WarFieldForm; }
  // Opens the room as the leader of war 55 on battlefield 1.
  void OpenRoom() {
    list().Show();
    list().AddFight();
    // Leader and player are both kOwnId, which makes this client the leader, on side 1 at place 1.
    // The 92/2 request that AddFight sent is then cleared, so a test sees just its own requests.
    room().RevPlayer(Entry(55, kOwnId, kOwnId, 1, 1));
    sent.clear();
  }
  // Counted in days, so a minute is 1/1440 and a second 1/86400.
  double now = 46000.0;
};

// Each 92/7 replaces the list before it. Of 55 wars 50 are kept, and the page shows 10 of them.
TEST_F(WarRoomTest, TheListFilesWarsOfTabOneInPagesOfTenAndKeepsFifty) {
  list().Show();
  EXPECT_EQ(list().ComboIds, (std::vector<int32_t>{1, 2}));
  list().RevRoom(Wars(55));
  EXPECT_EQ(list().Tabs[1].Count, 50);
  EXPECT_EQ(list().WarList->LineCount(), 10);
  EXPECT_EQ(list().WarList->GetLine(0), "F1               warrior                1/16");

  // 23 wars make pages of 10, 10 and 3. Four steps forward from page 1 stop at page 3 instead of
  // running past it.
  list().RevRoom(Wars(23));
  EXPECT_EQ(list().PageText(), "01/03");
  for (int i = 0; i < 4; ++i) list().PageOn();
  EXPECT_EQ(list().PageText(), "03/03");
  EXPECT_EQ(list().WarList->LineCount(), 3);
  list().PageBack();
  EXPECT_EQ(list().PageText(), "02/03");

  // Wars of a battlefield of another kind or of none go to no page of tab 1.
  std::string p = std::string(1, char(7)) + C::WriteI32(2) + War(1, 3, "x", 1, 1) + War(2, 99, "y", 1, 1);
  // The tab comes from the kind of the war's field: field 3 has kind 2 and lands in tab 2, while
  // map 99 has no record and its war is dropped. An empty tab still counts as one page, hence
  // 01/01.
  list().RevRoom(p);
  EXPECT_EQ(list().Tabs[1].Count, 0);
  EXPECT_EQ(list().Tabs[2].Count, 1);
  EXPECT_EQ(list().PageText(), "01/01");
}

// The handler must check the message to its end before it touches the list. Were wars stored while
// reading, the last case would leave one or two wars instead of the earlier three.
TEST_F(WarRoomTest, AListThatItsMessageCannotHoldIsDroppedWhole) {
  list().Show();
  list().RevRoom(Wars(3));
  // Cutting two bytes off these 47 leaves the first war whole and ends the second inside its
  // player count.
  const std::string whole = Wars(2);
  struct Case {
    const char* What;
    std::string Payload;
  };
  for (const Case& c :
       {Case{"count beyond the bytes", std::string(1, char(7)) + C::WriteI32(9) + War(1, 1, "a", 1, 1)},
        Case{"negative count", std::string(1, char(7)) + C::WriteI32(-1)},
        Case{"name past the end", std::string(1, char(7)) + C::WriteI32(1) + C::WriteI32(1) + C::WriteI32(1) +
                                      C::WriteI32(400) + "abc" + std::string(20, 'x')},
        Case{"cut last war", whole.substr(0, whole.size() - 2)}}) {
    SCOPED_TRACE(c.What);
    list().RevRoom(c.Payload);
    EXPECT_EQ(list().Tabs[1].Count, 3);
  }
}

TEST_F(WarRoomTest, TheListButtonsSendTheirRequestsAndRefuseWhileTheRoomIsOpen) {
  list().Show();
  // With no war in the list, joining gives a text and sends no request.
  list().JoinFight();
  EXPECT_EQ(Box(), B5("目前無任何戰場地圖"));
  list().Together();
  EXPECT_EQ(Box(), B5("暫不開放"));
  // Index 1 is the combo's second entry, field 2. Its id goes out as four bytes, followed by four
  // zero bytes for the length of an empty text.
  list().FieldCombo->SetItemIndex(1);
  list().AddFight();
  EXPECT_EQ(sent, (std::vector<std::string>{"92/2 2 0 0 0 0 0 0 0"}));
  EXPECT_EQ(room().FieldId, 2);
  sent.clear();
  list().RevRoom(Wars(2));
  // Joining sends 92/8 and then asks for a new list with 92/1. The tab is emptied at once, so no
  // old war can be picked before the answer comes.
  list().JoinFight();
  EXPECT_EQ(sent, (std::vector<std::string>{"92/8 2 0 0 0", "92/1"}));
  EXPECT_EQ(list().Tabs[1].Count, 0);

  OpenRoom();
  for (TSe_Button* b :
       {list().RandomTab, list().TogetherTab, list().AddButton, list().JoinButton, list().SortButton,
        list().LeftArrow, list().RightArrow, list().CloseButton, list().SmallClose}) {
    // Box() empties the dialog after each button, so a button that stays silent fails here instead
    // of passing on its neighbour's text. Even the close buttons are refused, which is why the
    // list is still visible below.
    b->OnLeftUp();
    EXPECT_EQ(Box(), B5("戰場開啟中，無法操作其他介面"));
  }
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(list().Visible);
  EXPECT_FALSE(list().FieldCombo->DropButton->Enabled);
}

TEST_F(WarRoomTest, TheRoomFilesBothSidesAndRefusesAnEleventhPlayer) {
  // The ally has to be known before the room files him, since the room takes name, level and
  // profession from the world players.
  Known(kOther, "ally");
  OpenRoom();
  EXPECT_TRUE(room().Visible);
  EXPECT_TRUE(room().StartButton->Visible);
  EXPECT_EQ(list().OwnEntry.WarId, 55);
  EXPECT_EQ(room().SideCapacity[1], 6);
  // Rows 7..10 of side 1 are masked, side 2 not at all.
  const TRect mask = room().MaskArea(1);
  // Rows are 29 high and start at 87. With 6 places the mask begins at 87 + 174 = 261 and is 290 -
  // 174 = 116 high, the height of four rows.
  EXPECT_EQ(mask.Top, 87 + 6 * 29);
  EXPECT_EQ(mask.Bottom - mask.Top, 290 - 6 * 29);
  EXPECT_EQ(room().MaskArea(2).Bottom, 0);

  // 92/3: both sides, the local player, a known player and an unknown one.
  std::string p(1, char(3));
  // Each side is sent as eleven ids, places 0 to 10, with 0 for an empty place. Place 0 is part of
  // the message though players stand on 1 to 10.
  for (int side = 1; side <= 2; ++side)
    for (int pos = 0; pos <= 10; ++pos)
      p += C::WriteI32(side == 1 && pos == 1   ? kOwnId
                       : side == 2 && pos == 3 ? kOther
                       : side == 2 && pos == 4 ? 3333
                                               : 0);
  room().RevPlayers(p);
  EXPECT_EQ(room().SideCount[1], 1);
  // Player 3333 is stored at place 4 but not counted, because no world player of that id is known.
  EXPECT_EQ(room().SideCount[2], 1);
  EXPECT_EQ(room().Lists[1]->GetLine(0), rtl::Format(" %-20s%-10d%-4s", "warrior", 30, B5("猛將")));
  EXPECT_EQ(room().Lists[2]->GetLine(0), rtl::Format(" %-20s%-10d%-4s", "ally", 40, B5("醫者")));
  EXPECT_EQ(room().Lists[1]->OwnRow(), 0);
  EXPECT_EQ(room().Lists[2]->OwnRow(), -1);

  // 92/5 moves the ally to side 1, place 5; 92/4 takes him out.
  room().MovePlayer(std::string(1, char(5)) + C::WriteI32(kOther) + char(2) + char(1) + C::WriteI32(5));
  EXPECT_EQ(room().Sides[1][5].PlayerId, kOther);
  EXPECT_EQ(room().SideCount[1], 2);
  EXPECT_EQ(room().SideCount[2], 0);
  room().RemovePlayer(std::string(1, char(4)) + C::WriteI32(kOther) + char(1) + C::WriteI32(5));
  EXPECT_EQ(room().Sides[1][5].PlayerId, 0);
  EXPECT_EQ(room().SideCount[1], 1);

  // Sides and places outside the room's are dropped, as are cut messages.
  room().RemovePlayer(std::string(1, char(4)) + C::WriteI32(3333) + char(3) + C::WriteI32(4));
  room().MovePlayer(std::string(1, char(5)) + C::WriteI32(kOwnId) + char(1) + char(2) + C::WriteI32(11));
  // Twelve of the 18 bytes end inside the player id, so the entry cannot be read whole.
  room().RevPlayer(Entry(55, kOwnId, 4444, 1, 0).substr(0, 12));
  EXPECT_EQ(room().Sides[1][1].PlayerId, kOwnId);
  EXPECT_EQ(room().Sides[2][4].PlayerId, 3333);

  // Ten counted players fill side 2; the eleventh is refused.
  for (int32_t i = 1; i <= 10; ++i) {
    // Each player is made known first, or he would not count towards the ten. Player 3004 takes
    // over place 4 from the uncounted 3333.
    Known(3000 + i, "p" + std::to_string(i));
    room().RevPlayer(Entry(55, kOwnId, 3000 + i, 2, i));
  }
  EXPECT_EQ(room().SideCount[2], 10);
  Box();
  Known(3011, "late");
  // The late player aims at place 4, which is taken. The refusal must come before anything is
  // stored, so 3004 keeps the place.
  room().RevPlayer(Entry(55, kOwnId, 3011, 2, 4));
  EXPECT_EQ(Box(), B5("戰場人數已滿"));
  EXPECT_EQ(room().Sides[2][4].PlayerId, 3004);
  EXPECT_TRUE(sent.empty());
}

TEST_F(WarRoomTest, TheStartClosesBothWindowsSilentlyAndAHandCloseSendsTheWarId) {
  OpenRoom();
  room().StartWar();
  EXPECT_EQ(sent, (std::vector<std::string>{"92/3 55 0 0 0"}));
  sent.clear();
  // Answer 1 of 92/10 means the war begins. Both windows close without the 92/6 that a player's
  // own leaving sends, as the check on sent shows.
  room().RevEntry(std::string{char(10), char(1)});
  EXPECT_FALSE(room().Visible);
  EXPECT_FALSE(list().Visible);
  EXPECT_TRUE(sent.empty());

  // Started is reset here so that the next room begins as one whose war has not started.
  list().ResetWar();
  EXPECT_EQ(room().Started, 0);
  OpenRoom();
  // AskLeave just puts the question. The room closes and 92/6 goes out when OnOk is called, and
  // that also gives the list its combo back.
  room().AskLeave();
  ASSERT_TRUE(DialogBox->OnOk);
  EXPECT_EQ(Box(), B5("確定是否離開戰場"));
  DialogBox->OnOk();
  EXPECT_FALSE(room().Visible);
  EXPECT_EQ(sent, (std::vector<std::string>{"92/6 55 0 0 0"}));
  EXPECT_TRUE(list().FieldCombo->DropButton->Enabled);

  // The leader leaving before the start closes the room.
  OpenRoom();
  room().RemovePlayer(std::string(1, char(4)) + C::WriteI32(kOwnId) + char(1) + C::WriteI32(1));
  EXPECT_FALSE(room().Visible);
  EXPECT_EQ(Box(), B5("戰場已關閉"));
}

TEST_F(WarRoomTest, TheCountdownStaysUntilTheWarEndsAndShowsTheHourOfTheDay) {
  // The end lies 90 minutes ahead. One second later 1:29:59 is left.
  ZW_TimeCountDownForm->RevEndTime(std::string(1, char(11)) + C::WriteDouble(now + 90.0 / 1440.0));
  ASSERT_TRUE(ZW_TimeCountDownForm->Visible);
  // The panel lies over the HUD's corner and takes none of its clicks.
  const TPoint at = ZW_TimeCountDownForm->GetAbsolutePos();
  EXPECT_FALSE(ZW_TimeCountDownForm->HitTest(at.X + 200, at.Y + 200));
  ZW_TimeCountDownForm->Hide();
  // Hide() has no effect while the countdown runs; answer 3 of 92/10 takes the panel away at the
  // end of this test.
  EXPECT_TRUE(ZW_TimeCountDownForm->Visible);
  now += 1.0 / 86400.0;
  const auto t = TZW_TimeCountDownForm::Split(ZW_TimeCountDownForm->Remaining(now));
  EXPECT_EQ(t.Hours, 1);
  EXPECT_EQ(t.Minutes, 29);
  EXPECT_EQ(t.Seconds, 59);
  // 25 hours give 1: whole days fall out of the hour.
  EXPECT_EQ(TZW_TimeCountDownForm::Split(25.0 / 24.0).Hours, 1);
  // A day later the end has passed, and the rest stays at 0 instead of turning negative.
  EXPECT_EQ(ZW_TimeCountDownForm->Remaining(now + 1), 0.0);

  room().RevEntry(std::string{char(10), char(2)});
  EXPECT_EQ(Box(), B5("休息不足,不可進戰場"));
  EXPECT_TRUE(ZW_TimeCountDownForm->Visible);
  room().RevEntry(std::string{char(10), char(3)});
  EXPECT_FALSE(ZW_TimeCountDownForm->Visible);
}

TEST_F(WarRoomTest, RefusalsOfTheServerShowTheirTexts) {
  list().RevOpenRefused(std::string{char(6), char(2)});
  EXPECT_EQ(Box(), B5("無副本場景可開啟戰場"));
  // A code without a text leaves the dialog empty instead of showing a wrong reason.
  list().RevOpenRefused(std::string{char(6), char(9)});
  EXPECT_EQ(Box(), "");
  list().RevOpened(std::string(1, char(1)));
  // back() on an empty vector is undefined, so the test stops here if no message came.
  ASSERT_FALSE(MsgFlash->Messages.empty());
  EXPECT_EQ(MsgFlash->Messages.back().Text, B5("成功開啟戰場"));
}

}  // namespace
}  // namespace missions_test
