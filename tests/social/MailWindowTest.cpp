// The mail windows: reading, replying, forwarding, deleting, writing and sending.
#include <gtest/gtest.h>

#include "ChatFixture.h"
#include "social/LH_MailManage.h"
#include "social/LH_MailSelectList.h"
#include "social/LH_ReadMail.h"
#include "social/LH_WriteMail.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Memo.h"

using namespace social_test;

namespace {

// Drives the mail windows on top of a real mail store. Mail puts records into box 0, LH_ReadMail
// opens one by index, Reply and Forward hand its contents to LH_WriteMail, and Send emits the
// packet and files a copy in box 1. Refusals appear as rising notices, read back through Flashed.
// The windows reach one another through globals, so SetUp creates the notice object and the store
// first, and TearDown frees everything in the reverse order.
class MailWindows : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    MsgFlash = std::make_unique<TCY_MsgFlash>();
    LH_MailManage = std::make_unique<TLH_MailManage>();
    LH_ReadMail = std::make_unique<TLH_ReadMail>();
    LH_ReadSendMail = std::make_unique<TLH_ReadSendMail>();
    LH_WriteMail = std::make_unique<TLH_WriteMail>();
  }
  void TearDown() override {
    LH_WriteMail.reset();
    LH_ReadSendMail.reset();
    LH_ReadMail.reset();
    LH_MailManage.reset();
    MsgFlash.reset();
    ChatTest::TearDown();
  }
  void Mail(const std::string& from, const std::string& subject, uint8_t kind = 0) {
    rMailRecord r;
    r.Date = 46000;
    r.Name = from;
    r.Subject = subject;
    r.Body = "body of " + subject;
    r.Kind = kind;
    LH_MailManage->AddMail(0, r);
  }
  std::string Flashed() const { return MsgFlash->Messages.empty() ? "" : MsgFlash->Messages.back().Text; }
};

TEST_F(MailWindows, ReadingMarksReadAndReplyCutsTheSubject) {
  Mail("Ann", "0123456789ABCDEF", 2);
  LH_ReadMail->Open(0);
  EXPECT_TRUE(LH_ReadMail->Visible);
  EXPECT_EQ(LH_MailManage->UnreadCount(), 0);
  // Opening the same mail again must not lower the unread count a second time.
  LH_ReadMail->Open(0);
  EXPECT_EQ(LH_MailManage->UnreadCount(), 0) << "the count drops once";
  EXPECT_EQ(LH_ReadMail->NameEditor->GetText(), "Ann");
  EXPECT_TRUE(LH_ReadMail->NameEditor->ReadOnly);
  EXPECT_EQ(LH_ReadMail->BodyText(), "body of 0123456789ABCDEF");

  LH_ReadMail->Reply();
  EXPECT_FALSE(LH_ReadMail->Visible);
  ASSERT_TRUE(LH_WriteMail->Visible);
  EXPECT_EQ(LH_WriteMail->NameEditor->GetText(), "Ann");
  // Prefix and subject together are limited to 16 bytes, so Re: leaves room for 13 characters.
  EXPECT_EQ(LH_WriteMail->SubjectEditor->GetText(), "Re:0123456789ABC");
  // Fwd: and eleven letters make 15 bytes. The two-byte Big5 character would end at 17, and
  // cutting at 16 would split it, so it is left out whole.
  EXPECT_EQ(MailSubject("Fwd:", "abcdefghijk" + B5("信")), "Fwd:abcdefghijk") << "no half character";
}

TEST_F(MailWindows, ForwardCarriesSubjectAndBody) {
  Mail("Ann", "hello");
  LH_ReadMail->Open(0);
  LH_ReadMail->Forward();
  EXPECT_EQ(LH_WriteMail->SubjectEditor->GetText(), "Fwd:hello");
  EXPECT_EQ(LH_WriteMail->BodyText(), "body of hello");
  // A forwarded mail has no recipient yet, so the name must be empty and not carry over the
  // original sender.
  EXPECT_TRUE(LH_WriteMail->NameEditor->GetText().empty());
}

TEST_F(MailWindows, DeleteRemovesTheShownRecordWhereverItMoved) {
  Mail("Ann", "a");
  Mail("Bo", "b");
  Mail("Cy", "c");
  LH_ReadMail->Open(1);
  // This shifts "b" from index 1 to 0. Deleting by the remembered index would remove "c" instead,
  // so the window has to track the record itself.
  LH_MailManage->DeleteMail(0, 0);  // elsewhere, while the window shows "b"
  LH_ReadMail->Delete();
  ASSERT_EQ(LH_MailManage->Box(0).size(), 1u);
  EXPECT_EQ(LH_MailManage->Box(0)[0].Subject, "c");

  LH_ReadMail->Open(0);
  LH_MailManage->DeleteMail(0, 0);
  // The new mail takes index 0, where the shown one used to be. Delete must see that its record is
  // gone and leave "d" alone.
  Mail("Dee", "d");
  LH_ReadMail->Delete();  // its record went away: nothing
  EXPECT_EQ(LH_MailManage->Box(0).size(), 1u);
}

TEST_F(MailWindows, SendingNeedsEveryFieldThenKeepsACopyAndSends) {
  LH_WriteMail->WriteTo("Ann");
  const struct {
    const char* Subject;
    const char* Body;
    const char* Notice;
  } gaps[] = {{"", "b", "尚未輸入信件主旨"}, {"s", "", "請輸入信件內容"}};
  // The recipient is already set, so each case leaves a single field empty. A refused send keeps
  // the window open and emits nothing, so the typed text is not lost.
  for (const auto& g : gaps) {
    LH_WriteMail->SubjectEditor->SetText(g.Subject);
    LH_WriteMail->SetBody(g.Body);
    LH_WriteMail->Send();
    EXPECT_EQ(Flashed(), B5(g.Notice));
    EXPECT_TRUE(LH_WriteMail->Visible);
  }
  EXPECT_TRUE(sent.empty());

  LH_WriteMail->SubjectEditor->SetText("Hi");
  LH_WriteMail->SetBody("See you");
  LH_WriteMail->Send();
  EXPECT_FALSE(LH_WriteMail->Visible);
  // Packet 18/1: name, subject and body, each after its length, then a zero byte. The name and
  // subject lengths take one byte and the body length two. The literal is split after \x03 because
  // the A of Ann is a hex digit and would otherwise become part of the escape.
  EXPECT_EQ(sent.back(), std::string("\x12\x01\x03"
                                     "Ann\x02Hi",
                                     9) +
                             Le16(7) + "See you" + std::string(1, '\0'));
  ASSERT_EQ(LH_MailManage->Box(1).size(), 1u);
  // The player's own copy is stored as already read.
  EXPECT_EQ(LH_MailManage->Box(1)[0].Read, 1);
  EXPECT_EQ(LH_MailManage->Box(1)[0].Name, "Ann");

  // Show opens the window without choosing a recipient, so the missing name is reported.
  LH_WriteMail->Show();
  LH_WriteMail->Send();
  EXPECT_EQ(Flashed(), B5("尚未填寫收件人"));
}

TEST_F(MailWindows, ArmyMailOnlyForLeaders) {
  uint8_t duty = 3;
  // The hook captures duty by reference, so the assignment below changes its answer without
  // installing it again. Duty 3 is refused and duty 2 is accepted.
  social_seams::NeighbourHooks.OwnArmyDuty = [&] { return duty; };
  social_seams::NeighbourHooks.OwnArmyName = [] { return std::string("Wolves"); };
  LH_WriteMail->WriteToArmy();
  EXPECT_FALSE(LH_WriteMail->Visible);
  duty = 2;
  LH_WriteMail->WriteToArmy();
  ASSERT_TRUE(LH_WriteMail->Visible);
  EXPECT_EQ(LH_WriteMail->NameEditor->GetText(), "Wolves");
  LH_WriteMail->SubjectEditor->SetText("Muster");
  LH_WriteMail->SetBody("Dawn");
  LH_WriteMail->Send();
  // Army mail is 18/3 and carries no recipient: the subject follows the message number directly.
  // The army name is just shown in the window.
  EXPECT_EQ(sent.back(), std::string("\x12\x03\x06Muster", 9) + Le16(4) + "Dawn" + std::string(1, '\0'));
}

TEST_F(MailWindows, PlacementBesideTheRelationshipWindowAndBelowAReadWindow) {
  ScreenWidth = 1024;
  const struct {
    int32_t FriendX, MailX, FriendXAfter;
  } cases[] = {{100, 492, 100}, {500, 108, 500}, {300, 632, 240}};
  for (const auto& c : cases) {
    MR_FriendForm->SetPosition(c.FriendX, 80);
    LH_WriteMail->WriteTo("Bo");
    EXPECT_EQ(LH_WriteMail->X, c.MailX) << c.FriendX;
    EXPECT_EQ(LH_WriteMail->Y, 80) << c.FriendX;
    EXPECT_EQ(MR_FriendForm->X, c.FriendXAfter) << c.FriendX;
    LH_WriteMail->Hide();
  }
  Mail("Ann", "a");
  LH_ReadMail->Open(0);
  LH_WriteMail->WriteTo("Bo");
  // An open read window takes over the vertical placement: the write window starts 103 below its
  // top.
  EXPECT_EQ(LH_WriteMail->Y, LH_ReadMail->Y + 103);
}

TEST_F(MailWindows, TheRecipientListHoldsTheFriendsAndTheOwnNameOpensNothing) {
  rMR_FriendNumber f;
  f.Id = 7;
  f.Name = "Pal";
  MR_FriendForm->AddFriendRecord(f);
  LH_WriteMail->WriteTo("Me");
  EXPECT_FALSE(LH_WriteMail->Visible);
  LH_WriteMail->WriteTo("Pal");
  EXPECT_EQ(LH_WriteMail->Recipient->ItemCount(), 1);
  // With a friend on record the recipient is picked from the combo box, so the plain name field is
  // hidden.
  EXPECT_FALSE(LH_WriteMail->NameEditor->Visible);
}

}  // namespace
