// The relationship window: its tabs, list lines, counters and the actions of its buttons.
#include <gtest/gtest.h>

#include "ChatFixture.h"
#include "social/LH_MailManage.h"
#include "social/LH_MailSelectList.h"
#include "tables/TextDataManager.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

using namespace social_test;

namespace {

// Fixture for the relationship window with a question box and a mail store beside it. Both are
// built after the chat fixture's own objects and released before them.
class FriendWindow : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    DialogBox = std::make_unique<TSe_TalkMsgFormPlus>();
    DialogBox->Visible = false;
    LH_MailManage = std::make_unique<TLH_MailManage>();
  }
  void TearDown() override {
    LH_MailManage.reset();
    DialogBox.reset();
    ChatTest::TearDown();
  }
  // Goes through the model as a real record would. A channel of 0 stands for a friend who is
  // offline.
  void AddFriend(int32_t id, const std::string& name, uint16_t channel, int32_t points = 0) {
    rMR_FriendNumber f;
    f.Id = id;
    f.Name = name;
    f.Channel = channel;
    f.Points = points;
    MR_FriendForm->AddFriendRecord(f);
  }
  // Files the mail in box 0. The date is a day number, so a larger value is newer, and a read
  // value of 0 means unread.
  void Mail(const std::string& subject, double date, uint8_t read) {
    rMailRecord r;
    r.Date = date;
    r.Name = "Ann";
    r.Subject = subject;
    r.Read = read;
    LH_MailManage->AddMail(0, r);
  }
  std::vector<std::string> ListLines() const { return MR_FriendForm->List->Lines; }
  // Joins the box's lines, so an expected question matches however the text was broken into lines.
  std::string Question() const {
    std::string q;
    for (int i = 0; i < DialogBox->Lines.Count(); ++i) q += DialogBox->Lines[i];
    return q;
  }
  // Goes the way of the add button: fill in the name, then let the current tab decide what adding
  // means.
  void Type(const std::string& text) {
    MR_FriendForm->NameEditor->SetText(text);
    MR_FriendForm->AddByName();
  }
};

TEST_F(FriendWindow, OpensOnTheMailTabWithUnreadMailFirstNewestFirst) {
  Mail("r1", 46000, 1);
  Mail("u1", 46001, 0);
  Mail("r2", 46002, 1);
  Mail("u2", 46003, 0);
  Mail("u3", 46004, 0);
  MR_FriendForm->ToggleVisible();
  EXPECT_TRUE(MR_FriendForm->Visible);
  EXPECT_EQ(MR_FriendForm->MainTab, 1);
  EXPECT_TRUE(MR_FriendForm->MailBoxes[0]->Latched);
  // Unread mail comes first from 46004 down to 46001, then read mail from 46002 down to 46000.
  EXPECT_EQ(MR_FriendForm->MailList->Lines, (std::vector<std::string>{"u3", "u2", "u1", "r2", "r1"}));
  // The tag is the position in the store, not in the list: u3 was filed fifth and so has index 4.
  // Opening and deleting need it because the list is sorted differently.
  EXPECT_EQ(MR_FriendForm->MailList->ItemTag(0), 4);

  MR_FriendForm->OpenMailLine(1);  // no read window here: the line and the store still turn read
  EXPECT_TRUE(MR_FriendForm->MailList->LineRead(1));
  MR_FriendForm->MailList->SelectItem(4);
  MR_FriendForm->DeleteSelectedMail();
  EXPECT_EQ(LH_MailManage->Box(0).size(), 4u);
  EXPECT_EQ(MR_FriendForm->MailList->Lines.back(), "r2");
}

TEST_F(FriendWindow, WithoutUnreadMailTheWindowKeepsItsTab) {
  MR_FriendForm->ToggleVisible();
  EXPECT_EQ(MR_FriendForm->MainTab, 0);
  EXPECT_EQ(MR_FriendForm->SubTab, 0);
}

TEST_F(FriendWindow, SubTabsShowTheirControlsAndLines) {
  social_seams::ShellHooks.ServerLine = [] { return 9; };
  // Stored with channel 3, yet the line ends in 9, the value of the ServerLine hook. The 60 points
  // place him in the level that starts at 50.
  AddFriend(450, "Hero", 3, 60);  // in the world-player table: refreshed from it, on this line
  MR_FriendForm->AddToBlacklist(2001, "Walker2");
  MR_FriendForm->AddToBlacklist(77777, "Pest");
  EXPECT_FALSE(MR_FriendForm->RoomInvite->Visible) << "no party-room window";
  ASSERT_EQ(ListLines().size(), 1u);
  // The name is padded with blanks to 15 characters so that the columns line up.
  EXPECT_EQ(ListLines()[0].substr(0, 15), "Hero           ");
  EXPECT_NE(ListLines()[0].find(B5("泛泛之交")), std::string::npos);
  EXPECT_EQ(ListLines()[0].substr(ListLines()[0].size() - 4), "   9");

  MR_FriendForm->SelectRelationTab(1);
  EXPECT_EQ(ListLines(), (std::vector<std::string>{"Walker2", "Pest"}));
  EXPECT_EQ(MR_FriendForm->BlacklistShown, 2);
  EXPECT_TRUE(MR_FriendForm->BlockAdd->Visible);
  EXPECT_FALSE(MR_FriendForm->FriendAdd->Visible);
  EXPECT_EQ(MR_FriendForm->List->TextColor, 0x2C1BFFu);

  // The room button is decided when the tab is shown, so the hook takes effect once tab 0 is
  // selected again.
  social_seams::NeighbourHooks.PartyRoomWindowShown = [] { return true; };
  MR_FriendForm->SelectRelationTab(0);
  EXPECT_TRUE(MR_FriendForm->RoomInvite->Visible);
}

TEST_F(FriendWindow, TheOthersTabListsSiblingsMastersApprenticesAndThePartner) {
  // The sibling sits in slot 2 with slot 1 unset and is still listed. The apprentices below behave
  // differently: their list ends at the first empty slot.
  MR_FriendForm->Sworn[2] = {31, "Sis", 0, 0};
  Player->MasterRecord = {40, "OldMaster", 2};
  // The link stores only an id, so the name Walker2 in the list is looked up from 2001.
  // MentorStatus holds the channel shown on that line.
  Player->MentorBlock[0] = 1;
  Player->MentorBlock[9] = 2001 & 0xFF;
  Player->MentorBlock[10] = 2001 >> 8;
  Player->MentorStatus = 5;
  Player->ApprenticeRecords[1] = {51, "Pupil", 0};
  Player->ApprenticeRecords[3] = {53, "Hidden", 0};  // after an empty slot: not listed
  social_seams::NeighbourHooks.Partner = [](uint8_t& status, std::string& name, uint16_t& line) {
    status = 2;
    name = "Wife";
    line = 7;
    return true;
  };
  MR_FriendForm->SelectRelationTab(2);
  const std::vector<std::string> lines = ListLines();
  ASSERT_EQ(lines.size(), 5u);
  // The rows are in display order: siblings, former master, master link, apprentices, partner. A
  // channel of 0 is shown as offline, any other as a number padded to five characters.
  const struct {
    const char* Name;
    const char* Label;
    const char* Channel;
  } want[] = {{"Sis", "結拜之交", "未上線"},
              {"OldMaster", "師從", "2    "},
              {"Walker2", "師父", "5    "},
              {"Pupil", "出師徒弟", "未上線"},
              {"Wife", "夫妻", "7    "}};
  // Checks the start, the label anywhere, and the end of each line, which leaves the exact padding
  // between the columns open.
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].substr(0, std::string(want[i].Name).size()), want[i].Name) << i;
    EXPECT_NE(lines[i].find(B5(want[i].Label)), std::string::npos) << i;
    EXPECT_EQ(lines[i].substr(lines[i].size() - B5(want[i].Channel).size()), B5(want[i].Channel)) << i;
  }
  // The plain names run parallel to the lines, so a name can be had without cutting it out of the
  // padded text.
  EXPECT_EQ(MR_FriendForm->LineNames,
            (std::vector<std::string>{"Sis", "OldMaster", "Walker2", "Pupil", "Wife"}));

  Player->MasterRecord.Id = 2001;  // the former master is the master link: one line
  MR_FriendForm->RefreshList();
  EXPECT_EQ(ListLines().size(), 4u);

  MR_FriendForm->WhisperToSelected(0);
  EXPECT_EQ(Se_InputBar->WhisperTargetId, 0) << "no whisper from the others tab";
}

TEST_F(FriendWindow, AddingByNameRefusesListedUnknownAndGameMasters) {
  MR_FriendForm->SelectRelationTab(1);
  MR_FriendForm->AddToBlacklist(2001, "Walker2");
  // Drops whatever setting up the blacklist reported, so the boxes seen below come from typed
  // names.
  boxes.clear();
  // Three separate refusals: already on the blacklist, not found, and a game master. Each clears
  // the editor for the next try.
  const struct {
    const char* Typed;
    const char* Notice;
  } refusals[] = {
      {"Walker2", "此人已在名單裡"}, {"Nobody", "查無此人在此分流或該玩家未上線"}, {"Hero", "不可拒聽天神"}};
  for (const auto& c : refusals) {
    Type(c.Typed);
    EXPECT_EQ(boxes.back(), B5(c.Notice) + ",2000") << c.Typed;
    EXPECT_TRUE(MR_FriendForm->NameEditor->GetText().empty()) << c.Typed;
  }
  // The own name is made findable first. Otherwise the silence could not be told from the handling
  // of an unknown name, which does show a box.
  Online(3, 100, "Me");
  boxes.clear();
  Type("Me");
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(MR_FriendForm->NameEditor->GetText(), "Me") << "the own name: nothing, the text stays";

  Online(4, 3001, "Newbie");
  Type("Newbie");
  EXPECT_TRUE(MR_FriendForm->IsBlacklisted(3001));
}

TEST_F(FriendWindow, InvitingAndDeletingFriendsAskFirst) {
  Online(4, 3001, "Newbie");
  Type("Newbie");
  // The same add action that blocks a player on tab 1 asks for a friend invitation here, because
  // the window is still on tab 0.
  EXPECT_EQ(Question(), B5("確定要邀請") + "Newbie" + B5("加入好友"));
  DialogBox->OkClick();
  EXPECT_EQ(sent.back(), std::string("\x0E\x02", 2) + Le32(3001));

  AddFriend(3001, "Newbie", 2);
  MR_FriendForm->MarkLine(0);
  MR_FriendForm->DeleteSelectedFriend();
  EXPECT_EQ(Question(), B5("你確定要刪除此好友?"));
  // The request to delete, 14/4 with the friend's id, goes out from the OK handler and not from
  // the delete button.
  DialogBox->OkClick();
  EXPECT_EQ(sent.back(), std::string("\x0E\x04", 2) + Le32(3001));
}

TEST_F(FriendWindow, RoomInvitationsNeedAnOnlineFriendOnAListedLine) {
  std::vector<int32_t> invited;
  social_seams::NeighbourHooks.InviteToRoom = [&](int32_t id) { invited.push_back(id); };
  AddFriend(11, "Off", 0);
  AddFriend(12, "On", 4);
  const struct {
    int32_t Line;
    std::string Box;
  } cases[] = {{-1, GetGameText(4647) + ",3000"},
               {100, GetGameText(4647) + ",3000"},
               {5, GetGameText(4647) + ",3000"},
               {0, GetGameText(4648) + ",3000"}};
  for (const auto& c : cases) {
    boxes.clear();
    // Sets the mark directly, so that values outside the list reach the check in
    // InviteSelectedToRoom.
    MR_FriendForm->List->MarkedLine = c.Line;
    MR_FriendForm->InviteSelectedToRoom();
    EXPECT_EQ(boxes, std::vector<std::string>{c.Box}) << c.Line;
  }
  MR_FriendForm->MarkLine(1);
  MR_FriendForm->InviteSelectedToRoom();
  EXPECT_EQ(invited, std::vector<int32_t>{12});
}

}  // namespace
