// The invitation window (45/6 in, 45/5 out): sources, pages, marks, the recipient rule, the price
// question, the mail text with its header, and the gift recipient dialog (25/31).
#include <gtest/gtest.h>

#include "MarriageFixture.h"
#include "army/CY_Organ.h"
#include "runtime/Big5Text.h"
#include "social/BK_SendLoverForm.h"
#include "social/MS_InvitationForm.h"
#include "social/MS_isChkBtn.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_SelectTextPlus.h"

using namespace social_test;

namespace {

constexpr double kEvening = 46380.75;  // 2026-12-24 18:00

// Fixture for the wedding invitation window. Seven friends fill one page of five rows and a second
// of two, and the own and the partner's names lie on the first page where they could be marked by
// mistake.
class Invitation : public MarriageTest {
 protected:
  void SetUp() override {
    MarriageTest::SetUp();
    MS_InvitationForm = std::make_unique<TMS_InvitationForm>();
    form = MS_InvitationForm.get();
    Player->Gold = 100000;
    // Decides who is named as the groom in the mail header: 1 puts the own name there, 2 the
    // partner's.
    Player->BodySet = 1;
    // Friends in table order: the own and the partner's names among them.
    for (const char* name : {"Ann", "Me", "Bob", "Wife", "Cid", "Dee", "Eve"}) Friend(name);
  }
  void TearDown() override {
    // The member table is a global, so names entered by one test would become candidates in the
    // next.
    OrgMembers = {};
    MS_InvitationForm.reset();
    MarriageTest::TearDown();
  }
  void Friend(const std::string& name) {
    rMR_FriendNumber f;
    f.Id = 500 + int32_t(++friends);
    f.Name = name;
    MR_FriendForm->AddFriendRecord(f);
  }
  // The 45/6 message: its second byte, the wedding time as a double, then the partner's name
  // behind a length byte.
  void Open() { form->RevWedding("\x06" + F64(kEvening) + "\x04" + "Wife"); }
  void Write(const std::string& subject, const std::string& text) {
    form->Subject->SetText(subject);
    // The text is fed in character by character, as typing does, so the memo's own length limit
    // applies. It adds to what is there, whereas the subject is replaced.
    for (char c : text) form->Text->InputChar(c);
  }
  std::vector<bool> Checked() const {
    // Boxes count from 1, and the result covers the five rows of the current page, not the whole
    // list of candidates.
    std::vector<bool> out;
    for (size_t i = 1; i < form->Boxes.size(); ++i) out.push_back(form->Boxes[i]->Checked != 0);
    return out;
  }

  TMS_InvitationForm* form = nullptr;
  int friends = 0;
};

TEST_F(Invitation, ZeroTimeOpensNothing) {
  form->RevWedding("\x06" + F64(0) + "\x04" + "Wife");
  EXPECT_FALSE(form->Visible);
  Open();
  EXPECT_TRUE(form->Visible);
  // The fraction of the day number is the time of day: 0.75 of 24 hours is 18:00.
  EXPECT_EQ(form->TimeText, "12/24 18:00");
  EXPECT_EQ(form->PartnerName, "Wife");
  EXPECT_EQ(form->Source, TMS_InvitationForm::kFriends);
  // The own and the partner's names stay in the list of candidates. They are refused when marked,
  // not left out, so 7 names at 5 a page make 2 pages.
  EXPECT_EQ(form->Candidates.size(), 7u);
  EXPECT_EQ(form->PageCount, 2);
  EXPECT_EQ(form->List->Lines, (std::vector<std::string>{"Ann", "Me", "Bob", "Wife", "Cid"}));
}

TEST_F(Invitation, OwnAndPartnerAreNeverMarked) {
  Open();
  // Row 2 is the own name. The refusal leaves the row unmarked, as the check after the next two
  // toggles shows.
  form->ToggleRow(2);
  EXPECT_EQ(LastNotice(), B5("您不可以發送喜帖給自己或伴侶"));
  form->ToggleRow(1);
  form->ToggleRow(3);
  EXPECT_EQ(Checked(), (std::vector<bool>{true, false, true, false, false}));
  // Marks all candidates, not just the visible page: Dee and Eve from page 2 are among the
  // recipients, while Me and Wife are passed over again.
  form->RadioChosen(1);
  EXPECT_EQ(Checked(), (std::vector<bool>{true, false, true, false, true}));
  EXPECT_EQ(form->Recipients(), (std::vector<std::string>{"Ann", "Bob", "Cid", "Dee", "Eve"}));
  form->RadioChosen(2);
  EXPECT_TRUE(form->Recipients().empty()) << "clear-all empties the marks of a list";

  form->SelectSource(TMS_InvitationForm::kTyped);
  // The editors receive Me, Wife, Zed and Zed. The first two are dropped, and the repeated name is
  // kept twice.
  for (size_t i = 1; i <= 4; ++i) form->NameEditors[i]->SetText(i == 1 ? "Me" : i == 2 ? "Wife" : "Zed");
  EXPECT_EQ(form->Recipients(), (std::vector<std::string>{"Zed", "Zed"})) << "typed names are held to it too";
  form->RadioChosen(2);
  for (size_t i = 1; i <= 4; ++i) EXPECT_EQ(form->NameEditors[i]->Text, "") << i;
}

TEST_F(Invitation, PagesCarryTheirMarks) {
  Open();
  form->PageStep(2);
  EXPECT_EQ(form->Page, 2);
  EXPECT_EQ(form->List->Lines, (std::vector<std::string>{"Dee", "Eve"}));
  // Marks are numbered across pages: row 2 of page 2 is (2 - 1) * 5 + 2 = 7. Row 3 would be 8,
  // past the seven candidates, and is ignored.
  form->ToggleRow(2);
  form->ToggleRow(3);  // beyond the candidates
  EXPECT_EQ(form->Marks[7], 1);
  EXPECT_EQ(Checked(), (std::vector<bool>{false, true, false, false, false}));
  form->PageStep(2);
  EXPECT_EQ(form->Page, 2) << "no page after the last";
  // Step 1 goes back and step 2 goes forward. Page 1 shows no marks and page 2 shows its mark
  // again, so the marks live outside the boxes.
  form->PageStep(1);
  EXPECT_EQ(Checked(), (std::vector<bool>(5, false)));
  form->PageStep(2);
  EXPECT_EQ(Checked(), (std::vector<bool>{false, true, false, false, false}));
  form->SelectSource(TMS_InvitationForm::kArmy);
  EXPECT_EQ(form->Page, 1);
  EXPECT_EQ(form->Marks[7], 0) << "a new source forgets the marks";
}

TEST_F(Invitation, ArmyMembersAreCandidates) {
  // The members are spread out on purpose: gaps and a nameless entry must be skipped without
  // ending the search, which has to reach index 253.
  OrgMembers[3].PlayerId = 77;
  OrgMembers[3].Name.Set("Gus");
  OrgMembers[9].PlayerId = 78;
  OrgMembers[9].Name.Set("");
  OrgMembers[253].PlayerId = 79;
  OrgMembers[253].Name.Set("Hal");
  Open();
  form->SelectSource(TMS_InvitationForm::kArmy);
  EXPECT_EQ(form->Candidates, (std::vector<std::string>{"Gus", "Hal"}));
  EXPECT_EQ(form->PageCount, 1);
}

TEST_F(Invitation, RefusalsBeforeTheQuestion) {
  Open();
  // The checks run in a fixed order of subject, text, recipients. Each step below supplies one
  // more part and meets the next refusal.
  form->ConfirmSend();
  EXPECT_EQ(LastNotice(), B5("尚未輸入信件主旨"));
  form->Subject->SetText("Wedding");
  form->ConfirmSend();
  EXPECT_EQ(LastNotice(), B5("請輸入信件內容"));
  Write("Wedding", "Come!");
  form->ConfirmSend();
  EXPECT_EQ(LastNotice(), B5("請選擇或輸入您要發送喜帖的人。"));
  EXPECT_FALSE(DialogBox->Visible);
}

TEST_F(Invitation, ThreeInvitationsCost7500) {
  Open();
  Write("Wedding", "Come!");
  // Rows 1, 3 and 5 are Ann, Bob and Cid. At 2500 each that makes 7500.
  for (int32_t row : {1, 3, 5}) form->ToggleRow(row);
  // One gold short. The question still appears, since the money is checked when OK is pressed.
  Player->Gold = 7499;
  form->ConfirmSend();
  EXPECT_EQ(Question(), B5("您這次將寄出 3張喜帖，總金額為 7500金。"));
  DialogBox->OkClick();
  EXPECT_EQ(LastNotice(), B5("身上金錢不足夠"));
  EXPECT_TRUE(sent.empty());

  // Exactly the price is enough.
  Player->Gold = 7500;
  form->ConfirmSend();
  DialogBox->OkClick();
  ASSERT_EQ(sent.size(), 1u);
  // Each header line ends in a line feed followed by a carriage return, in that order. One more
  // such pair separates the header from the typed text.
  const std::string header = B5("時間：") + "12/24 18:00\n\r" + B5("分流：") + "\n\r" + B5("男方：") +
                             "Me\n\r" + B5("女方：") + "Wife\n\r";
  const std::string text = header + "\n\rCome!";
  // 45/5 holds the subject behind a length byte, the text behind a 16-bit length that includes the
  // header, the number of recipients, and each name behind its own length byte. The two 03 bytes
  // are the count and the length of Ann.
  EXPECT_EQ(sent[0], "\x2D\x05\x07Wedding" + Le16(uint16_t(text.size())) + text + "\x03\x03" + "Ann\x03" +
                         "Bob\x03" + "Cid");
  EXPECT_TRUE(form->Visible) << "the window stays open";
}

TEST_F(Invitation, BrideSendsWithThePartnerAsGroom) {
  Player->BodySet = 2;
  Open();
  Write("W", "x");
  form->ToggleRow(1);
  // Sends directly, without the price question that ConfirmSend puts first.
  form->SendInvitations();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find(B5("男方：") + "Wife\n\r" + B5("女方：") + "Me\n\r"), std::string::npos);
}

TEST_F(Invitation, TextOf350IsSentAndTheMemoTakesNoMore) {
  Open();
  Write("W", std::string(351, 'a'));
  EXPECT_EQ(form->Text->MemoText.size(), 350u);
  form->ToggleRow(1);
  form->SendInvitations();
  ASSERT_EQ(sent.size(), 1u);
  // The blank line before the text and the recipient count right after it pin the length to
  // exactly 350 characters.
  EXPECT_NE(sent[0].find("\n\r" + std::string(350, 'a') + "\x01"), std::string::npos);
}

TEST_F(Invitation, HidingResetsAndEndsTheStep) {
  Open();
  Write("W", "x");
  form->ToggleRow(1);
  form->CancelButton->OnLeftUp();
  EXPECT_EQ(stepsDone, 1);
  EXPECT_EQ(form->Subject->Text, "");
  EXPECT_EQ(form->Text->MemoText, "");
  EXPECT_EQ(form->PartnerName, "");
  EXPECT_EQ(form->Marks[1], 0);
  // The window is already hidden, so hiding it again must not report the step as done a second
  // time.
  form->Hide();
  EXPECT_EQ(stepsDone, 1);
}

// Fixture for naming the receiver of a gift. The shop's option window is replaced by hooks that
// read and write the members below.
class GiftRecipient : public MarriageTest {
 protected:
  void SetUp() override {
    MarriageTest::SetUp();
    BK_SendLoverForm = std::make_unique<TBK_SendLoverForm>();
    dialog = BK_SendLoverForm.get();
    dialog->Show();
    auto& h = marriage_seams::OptionWindowHooks;
    h.Active = [this] { return active; };
    h.QuantityValue = [this] { return quantity; };
    h.SetBuyQuantity = [this](int32_t q) { stored = q; };
    h.Purchase = [this] { ++purchases; };
  }
  void TearDown() override {
    // The hooks capture this fixture, so they are cleared before it goes away and leaves them with
    // a dangling pointer.
    marriage_seams::OptionWindowHooks = {};
    BK_SendLoverForm.reset();
    MarriageTest::TearDown();
  }
  void Confirm(const std::string& name) {
    dialog->NameEditor->SetText(name);
    dialog->Confirm();
  }
  TBK_SendLoverForm* dialog = nullptr;
  bool active = true;
  // Starting at -1 tells a quantity that was never stored apart from a stored one.
  int32_t quantity = 2, stored = -1;
  int purchases = 0;
};

TEST_F(GiftRecipient, NothingWhileTheOptionWindowIsInactive) {
  active = false;
  Confirm("Zed");
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(stored, -1);
}

TEST_F(GiftRecipient, OwnOrKnownNameSendsTheIdThenBuys) {
  // With a quantity of 0 the name is still resolved and 25/31 sent with the id, but no purchase
  // follows and the dialog stays open.
  quantity = 0;
  Confirm("Me");
  EXPECT_EQ(sent, (std::vector<std::string>{"\x19\x1F" + Le32(100)}));
  EXPECT_EQ(purchases, 0) << "quantity 0 buys nothing";
  EXPECT_TRUE(dialog->Visible);
  quantity = 3;
  Confirm("Hero");
  EXPECT_EQ(sent.back(), "\x19\x1F" + Le32(450));
  EXPECT_EQ(stored, 3);
  EXPECT_EQ(purchases, 1);
  EXPECT_FALSE(dialog->Visible);
}

TEST_F(GiftRecipient, UnknownNameIsRefused) {
  // A name that resolves to no id ends with the notice: neither 25/31 nor a purchase follows.
  Confirm("Nobody");
  EXPECT_EQ(boxes, (std::vector<std::string>{B5("對方不在線上") + ",2000"}));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(purchases, 0);
}

}  // namespace
