// The battle information window (39/68, 39/83, pages, state texts, notice lines), the declaration
// answer (39/67) and the hostility-end window in both modes (39/69, 39/70, 39/86).
#include <gtest/gtest.h>

#include "ArmyFixture.h"
#include "army/MR_NeetBattleForm.h"
#include "army/MS_HostileBreakForm.h"
#include "army/MS_OrganBattleForm.h"
#include "hud/SM_MarQuee.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Memo.h"

using namespace army_test;

namespace {

// 39/83 with n entries; only `whole` of them are written out.
std::string WarList(int n, int whole = -1) {
  // The count is a single byte, and it keeps saying n even when fewer entries are written, which
  // is how the tests make a message that ends early.
  std::string p = "\x53";
  p += char(uint8_t(n));
  if (whole < 0) whole = n;
  // The defender's name goes before the attacker's, and the state byte runs through 1 to 5 and 0.
  for (int k = 1; k <= whole; ++k)
    p += Str8("D" + std::to_string(k)) + Str8("A" + std::to_string(k)) + char(k % 6);
  return p;
}

class WarWindows : public ArmyTest {
 protected:
  void SetUp() override {
    ArmyTest::SetUp();
    MS_OrganBattleForm = std::make_unique<TMS_OrganBattleForm>();
    MR_NeetBattleForm = std::make_unique<TMR_NeetBattleForm>();
    MS_HostileBreakForm = std::make_unique<TMS_HostileBreakForm>();
  }
  void TearDown() override {
    // The windows are destroyed in the reverse order of their creation and before the base
    // fixture.
    MS_HostileBreakForm.reset();
    MR_NeetBattleForm.reset();
    MS_OrganBattleForm.reset();
    ArmyTest::TearDown();
  }
  TMS_OrganBattleForm& B() { return *MS_OrganBattleForm; }
  TMS_HostileBreakForm& H() { return *MS_HostileBreakForm; }
  // Joins the dialog's lines without a separator, so a question can be compared as a whole
  // wherever the box broke it.
  std::string Question() const {
    std::string text;
    for (int i = 0; i < DialogBox->Lines.Count(); ++i) text += DialogBox->Lines[i];
    return text;
  }
  // The text is entered character by character, because the correction under test belongs to
  // typing; setting the finished text at once would not exercise that path.
  void Type(int editor, const std::string& text) {
    TSe_Editor& e = *H().Editors[size_t(editor)];
    e.SetText("");
    for (char c : text) e.InputChar(c);
  }
};

TEST_F(WarWindows, BattleListPagesByCount) {
  struct Case {
    int n, whole, count, pages;
  } cases[] = {{250, 250, 250, 25}, {251, 251, 0, 1}, {11, 11, 11, 2}, {0, 0, 0, 1}, {12, 5, 5, 1}};
  // 250 is the largest list taken; a count of 251 empties the list. When 12 are announced and 5
  // arrive, the five whole ones are kept. An empty list still has one page.
  for (const Case& c : cases) {
    B().RevList(WarList(c.n, c.whole));
    EXPECT_EQ(B().Count, c.count) << c.n;
    EXPECT_EQ(B().PageCount, c.pages) << c.n;
    EXPECT_EQ(B().Page, 1) << c.n;
  }
  B().RevList(WarList(11));
  EXPECT_EQ(B().Entries[11].AttackerName, "A11");
  EXPECT_EQ(B().Entries[11].DefenderName, "D11");
  B().PageStep(2);
  EXPECT_EQ(B().Page, 2);
  B().PageStep(2);
  EXPECT_EQ(B().Page, 2);  // the last page
  B().PageStep(1);
  B().PageStep(1);
  EXPECT_EQ(B().Page, 1);
  B().RevList(WarList(3));
  B().PageStep(2);
  B().PageStep(1);
  EXPECT_EQ(B().Page, 1);  // one page: both arrows do nothing
}

TEST_F(WarWindows, StateTextsStandCentred) {
  // The text is centred in six bytes by leading spaces alone. Win leaves three bytes free and gets
  // two, Lose leaves two and gets one. A Chinese character takes two bytes, so three of them fill
  // the cell.
  EXPECT_EQ(TMS_OrganBattleForm::Centred("Win"), "  Win");
  EXPECT_EQ(TMS_OrganBattleForm::Centred("Lose"), " Lose");
  EXPECT_EQ(TMS_OrganBattleForm::Centred(B5("宣戰")), " " + B5("宣戰"));
  EXPECT_EQ(TMS_OrganBattleForm::Centred(B5("宣戰中")), B5("宣戰中"));
  EXPECT_EQ(TMS_OrganBattleForm::StatusOf(2).Defender, B5("迎戰"));
  EXPECT_EQ(TMS_OrganBattleForm::StatusOf(4).Attacker, "Lose");
  for (uint8_t empty : {0, 6}) {
    EXPECT_EQ(TMS_OrganBattleForm::StatusOf(empty).Attacker, "");
    EXPECT_EQ(TMS_OrganBattleForm::StatusOf(empty).Defender, "");
  }
}

TEST_F(WarWindows, EveryShowAsksAndKeepsTheOldList) {
  // Show sends 39/68 each time but leaves the entries alone, so the old list stays on view until
  // an answer replaces it.
  B().RevList(WarList(4));
  B().Show();
  B().Hide();
  B().Show();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], std::string("\x27\x44"));
  EXPECT_EQ(B().Count, 4);
}

TEST_F(WarWindows, NewsGoesToItsLineAndResetClearsBoth) {
  B().TakeWarNews(1, "declared");
  B().TakeWarNews(2, "fighting");
  EXPECT_EQ(B().TopText, "declared");
  EXPECT_EQ(B().BottomText, "fighting");
  EXPECT_TRUE(B().TopNotice->Visible);
  // News 29 belongs to the bottom line. It replaces the text there and also takes the declaration
  // off the top line, hiding that notice.
  B().TakeWarNews(29, "won");
  EXPECT_EQ(B().TopText, "");
  EXPECT_FALSE(B().TopNotice->Visible);
  EXPECT_EQ(B().BottomText, "won");
  B().RevList(WarList(5));
  B().Reset();
  EXPECT_EQ(B().Count, 0);
  EXPECT_EQ(B().BottomText, "");
  EXPECT_FALSE(B().BottomNotice->Visible);
}

TEST_F(WarWindows, DeclarationAnswer) {
  TMR_NeetBattleForm& w = *MR_NeetBattleForm;
  w.Show();
  EXPECT_FALSE(w.Visible);  // no rival name: nothing
  w.AskAccept();
  EXPECT_FALSE(DialogBox->Visible);
  Army().WarDeclaration.RivalArmyName = "Rival";
  Army().WarDeclaration.RivalScale = 3;
  w.Show();
  EXPECT_TRUE(w.Visible);
  EXPECT_NE(w.Memo->MemoText.find("Rival " + B5("軍團(規模 3)")), std::string::npos);
  // Rival id 0: the question appears, OK sends nothing and the window stays.
  w.AskAccept();
  EXPECT_EQ(Question(), B5("確定向 Rival 軍團迎戰?"));
  DialogBox->OkClick();
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(w.Visible);
  // Four different bytes make the byte order visible: the message must end in 04 03 02 01. The
  // byte before the id is the answer, 2 for abstaining.
  Army().WarDeclaration.RivalArmyId = 0x01020304;
  w.AskAccept();
  DialogBox->CancelClick();
  // Cancel must drop the prepared answer; otherwise a later OK could send the acceptance.
  EXPECT_TRUE(w.PendingAnswer.empty());
  w.AskAbstain();
  EXPECT_EQ(Question(), B5("確定放棄向 Rival 軍團迎戰?"));
  DialogBox->OkClick();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x27\x43\x02\x04\x03\x02\x01", 7));
  EXPECT_FALSE(w.Visible);
}

TEST_F(WarWindows, GiftAmountsAreCorrectedWhileTyping) {
  struct Case {
    int32_t stock;
    std::string typed, shown;
    bool red;
  } cases[] = {
      {1000, "500", "300", false}, {3, "2", "0", false},     {100, "1", "1", true},
      {100, "5", "5", false},      {100, "15", "15", false}, {1000, "", "", false},
  };
  // The limit is 30% of the stock: with 1000 in stock 500 becomes 300, and with 3 it is 0.9, so 2
  // becomes 0. An amount of 1 stays but turns red, as its rounded fee is 0.
  for (const Case& c : cases) {
    Army().Resources[2] = c.stock;
    Type(2, c.typed);
    EXPECT_EQ(H().Editors[2]->Text, c.shown) << c.stock << " " << c.typed;
    EXPECT_EQ(H().Editors[2]->TextColor == 0x2C1BFF, c.red) << c.stock << " " << c.typed;
  }
  // The fee is 30% with halves rounded to even: 5 gives 1.5 and so 2, 15 gives 4.5 and so 4, and 1
  // gives 0.3 and so 0.
  EXPECT_EQ(TMS_HostileBreakForm::FeeOf(5), 2);
  EXPECT_EQ(TMS_HostileBreakForm::FeeOf(15), 4);  // 4.5 to even
  EXPECT_EQ(TMS_HostileBreakForm::FeeOf(300), 90);
  EXPECT_EQ(TMS_HostileBreakForm::FeeOf(1), 0);
}

TEST_F(WarWindows, GiveAsksWithNetAndFeeThenSends) {
  for (int i = 1; i <= 6; ++i) Army().Resources[size_t(i)] = 1000;
  H().ArmyName = "Foe";
  H().TargetArmyId = 77;
  H().Show();
  // The 500 is corrected to 300, asked as 210 net and 90 fee; the 5 splits into 3 and 2. The red 1
  // counts as 0.
  Type(1, "500");
  Type(2, "1");
  Type(3, "5");
  H().Editors[4]->SetText("");
  H().AskGive();
  const std::string q = Question();
  EXPECT_NE(q.find(B5("金:210 (轉移費:90)")), std::string::npos) << q;
  EXPECT_NE(q.find(B5("糧:0")), std::string::npos);
  EXPECT_NE(q.find(B5("礦:3 (轉移費:2)")), std::string::npos);
  EXPECT_NE(q.find(B5("與 Foe軍團解除敵對關係嗎？(需扣除行動力 20點。)系統抽取各項贈與資源30%")),
            std::string::npos);
  // The editor emptied before asking is filled with a 0, so the amount sent from it is defined.
  EXPECT_EQ(H().Editors[4]->Text, "0");
  DialogBox->OkClick();
  ASSERT_EQ(sent.size(), 1u);
  // The message carries the gross amounts, 300 and 5, not the net ones that the question showed.
  EXPECT_EQ(sent[0], "\x27\x45" + Le32(77) + Le32(300) + Le32(0) + Le32(5) + Le32(0) + Le32(0) + Le32(0));
  EXPECT_FALSE(H().Visible);
  EXPECT_EQ(H().Mode, TMS_HostileBreakForm::kGive);
  // Cancel of the question empties the amounts and keeps the window.
  H().Show();
  Type(1, "100");
  H().AskGive();
  DialogBox->CancelClick();
  EXPECT_TRUE(H().Visible);
  EXPECT_EQ(H().Editors[1]->Text, "0");
}

TEST_F(WarWindows, AnUnansweredOfferIsRefusedAfterAMinute) {
  const std::string offer =
      "\x56" + Le32(9) + Str8("Foe") + Le32(1000) + Le32(2) + Le32(3) + Le32(4) + Le32(5) + Le32(6);
  H().RevOffer(offer);
  H().Show();
  EXPECT_EQ(H().Mode, TMS_HostileBreakForm::kReceive);
  EXPECT_EQ(H().Height, 300);
  EXPECT_TRUE(H().Memo->Visible);
  EXPECT_FALSE(H().Editors[1]->Visible);
  // The close button asks the refusal; Cancel keeps the offer and the countdown.
  H().CloseCross->OnLeftUp();
  EXPECT_EQ(Question(), B5("確定要拒絕與 Foe軍團解除敵對關係？"));
  DialogBox->CancelClick();
  // The countdown advances in Paint from the fixture's clock, one per second, so both have to be
  // moved together; 30 seconds take it from 60 to 30.
  for (int s = 0; s < 30; ++s) {
    clock.Advance(1000);
    H().Paint();
  }
  EXPECT_EQ(H().Countdown, 30);
  // A second offer replaces the first and starts again at 60.
  H().RevOffer("\x56" + Le32(10) + Str8("Other") + Le32(7) + Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0));
  H().Show();
  EXPECT_EQ(H().Countdown, 60);
  // The loop would end early on a message, so the check after it proves that 59 seconds send
  // nothing and only the sixtieth does.
  for (int s = 0; s < 59 && sent.empty(); ++s) {
    clock.Advance(1000);
    H().Paint();
  }
  EXPECT_TRUE(sent.empty());
  clock.Advance(1000);
  H().Paint();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 2u + 29u);
  // The refusal by timeout is answer 3, followed by the six amounts of the second offer. The two
  // bytes of the message number, four of id, one of answer and 24 of amounts make 31.
  EXPECT_EQ(sent[0],
            "\x27\x46" + Le32(10) + "\x03" + Le32(7) + Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0));
  EXPECT_FALSE(H().Visible);
  EXPECT_EQ(H().Mode, TMS_HostileBreakForm::kGive);
}

TEST_F(WarWindows, AcceptingAnOfferAndShortOffers) {
  // Only one of the six amounts is there, so the window must not switch to the receiving mode.
  H().RevOffer("\x56" + Le32(9) + Str8("Foe") + Le32(1));  // short: dropped
  EXPECT_EQ(H().Mode, TMS_HostileBreakForm::kGive);
  H().RevOffer("\x56" + Le32(9) + Str8("Foe") + Le32(1) + Le32(2) + Le32(3) + Le32(4) + Le32(5) + Le32(6));
  H().Show();
  H().OkButton->OnLeftUp();
  EXPECT_EQ(Question(), B5("確定要接受 Foe軍團增與的資源以解除敵對關係？"));
  DialogBox->OkClick();
  ASSERT_EQ(sent.size(), 1u);
  // Accepting is answer 1, and the offered amounts are returned unchanged.
  EXPECT_EQ(sent[0],
            "\x27\x46" + Le32(9) + "\x01" + Le32(1) + Le32(2) + Le32(3) + Le32(4) + Le32(5) + Le32(6));
}

}  // namespace
