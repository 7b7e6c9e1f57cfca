// The army's companion windows: founding, founding response, charter editor, self-recommendation
// and salary exchange.
#include <gtest/gtest.h>

#include "ArmyFixture.h"
#include "ChatLines.h"
#include "army/CY_ModifyMemo.h"
#include "army/MR_Form.h"
#include "army/MR_GetSalaryForm.h"
#include "army/MR_RespondForm.h"
#include "army/MS_RecommendForm.h"
#include "army/Se_ArmyCreateForm.h"
#include "army/Se_ChangeDeclareForm.h"
#include "net/EventReplySeams.h"
#include "tables/FNameTaboo.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows2.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/ItemHooks.h"
#include "widgets/LH_RadioBox.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"

using namespace army_test;

namespace {

class ArmyCompanions : public ArmyTest {
 protected:
  void SetUp() override {
    ArmyTest::SetUp();
    event_seams::Event.SetFlag = [this](event_seams::EventFlag flag, bool on) {
      // Counts only Done being switched on, so stepsDone tells how often a window has ended its
      // event step.
      if (flag == event_seams::EventFlag::Done && on) ++stepsDone;
    };
    army_seams::ShellHooks.FoundingOpen = [this] { return foundingOpen; };
    army_seams::ShellHooks.GuardNpcClick = [this] { ++guards; };
    // Only item 37504 is ever found, in the slot the test chose; slot 0 means the player has none.
    ItemHooks.FindItemSlot = [this](uint16_t id, bool, int) { return id == 37504 ? sealSlot : 0; };
    Player->Level = 30;
    Player->Gold = 200000;
  }
  void TearDown() override {
    // The windows are global objects, so they are freed here while the base fixture's objects
    // still exist.
    MR_GetSalaryForm.reset();
    MS_RecommendForm.reset();
    Se_ChangeDeclareForm.reset();
    MR_RespondForm.reset();
    Se_ArmyCreateForm.reset();
    MR_ArmyForm.reset();
    FNameTaboo.reset();
    // The hooks capture this fixture, so they must be emptied before it is destroyed.
    ItemHooks = {};
    event_seams::Event = {};
    ArmyTest::TearDown();
  }
  // Loads an army of three in which the player is member 100 with rank 6. The boxes and messages
  // caused by loading are dropped, so a test counts only its own.
  void Join(int32_t contribution = 10000) {
    Army().ReceiveArmyInfo(ArmyRecord({MemberRecord(7, "Lead", 1), MemberRecord(100, "Me", 6, contribution),
                                       MemberRecord(9, "Plain", 6)}));
    boxes.clear();
    sent.clear();
  }
  // Returns the last box and forgets them all, so an empty result means that nothing was shown
  // since the previous call.
  std::string Box() {
    const std::string b = boxes.empty() ? "" : boxes.back();
    boxes.clear();
    return b;
  }
  // Joins the dialog's lines, so a question compares as one text however it was split.
  std::string Question() const {
    std::string q;
    for (int i = 0; i < DialogBox->Lines.Count(); ++i) q += DialogBox->Lines[i];
    return q;
  }
  bool foundingOpen = true;
  int sealSlot = 0;
  int stepsDone = 0;
  int guards = 0;
};

// ---- Founding ----

TEST_F(ArmyCompanions, FoundingChecksInOrderAndSendsTheChoiceAndName) {
  Se_ArmyCreateForm = std::make_unique<TSe_ArmyCreateForm>();
  TSe_ArmyCreateForm& f = *Se_ArmyCreateForm;
  const auto attempt = [&](const std::string& name) {
    f.Show();
    f.NameEditor->SetText(name);
    f.Confirm();
  };
  // The rows sit on the limits: level 19 fails and 20 passes, and 99999 gold is one short. Row
  // three owns a seal that does not help payment 0, and row four has no gold, yet payment 1
  // complains only about the seal.
  const struct {
    bool Open;
    uint16_t Level;
    int32_t Gold;
    uint8_t Payment;
    int Seal;
    std::string Box;
  } cases[] = {
      {false, 30, 200000, 0, 0, B5("目前不開放軍團創立") + ",1200"},
      {true, 19, 200000, 0, 0, B5("等級不足無法創立") + ",1500"},
      {true, 20, 99999, 0, 3, B5("金錢不足，需10萬霜幣才可創建軍團") + ",2000"},
      {true, 20, 0, 1, 0, B5("軍團玉璽不足!") + ",2000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Box);
    foundingOpen = c.Open;
    Player->Level = c.Level;
    Player->Gold = c.Gold;
    sealSlot = c.Seal;
    f.SelectPayment(c.Payment);
    attempt("Wolves");
    EXPECT_EQ(Box(), c.Box);
    // A closed founding leaves no window open; the other refusals keep it open so the player can
    // correct the choice.
    EXPECT_EQ(f.Visible, c.Open);
    EXPECT_TRUE(sent.empty());
    f.Hide();
  }
  foundingOpen = true;
  // Payment 1 without a seal is still set from the last row, so this also shows that an empty name
  // is reported before a missing seal.
  attempt("");
  EXPECT_EQ(Box(), B5("請輸入軍團名稱") + ",1500");
  // Money alone decides choice 0 (the seal is not looked at), the seal alone choice 1.
  Player->Gold = 100000;
  sealSlot = 0;
  f.SelectPayment(0);
  attempt("Wolves");
  EXPECT_EQ(Box(), "");
  ASSERT_EQ(sent.size(), 1u);
  // 39/1 carries the payment byte and then the bare name without a length: 3 + 6 = 9 bytes, the
  // zero included.
  EXPECT_EQ(sent[0], std::string("\x27\x01\x00Wolves", 9));
  EXPECT_FALSE(f.Visible);
  Player->Gold = 0;
  sealSlot = 4;
  f.SelectPayment(1);
  attempt("Bears");
  ASSERT_EQ(sent.size(), 2u);
  // The literal is split because B, e and a are hex digits and would be read as part of the escape
  // \x01.
  EXPECT_EQ(sent[1], std::string("\x27\x01\x01" "Bears", 8));
}

// The stored word "bad" is found at the start of "BadArmy", so the comparison ignores case and
// does not need the whole name to match. The refused name is emptied while the window stays open.
TEST_F(ArmyCompanions, ATabooNameIsRefusedAndEmptied) {
  FNameTaboo = std::make_unique<TFNameTaboo>();
  std::string word(31, '\0');
  tables_test::PutText(word, 0, "bad");  // words are kept as compared: lower-case
  FNameTaboo->LoadFromBytes(tables_test::WriteFile(table_rows::kNameTaboo, {word}));
  Se_ArmyCreateForm = std::make_unique<TSe_ArmyCreateForm>();
  TSe_ArmyCreateForm& f = *Se_ArmyCreateForm;
  f.Show();
  f.NameEditor->SetText("BadArmy");
  f.Confirm();
  EXPECT_EQ(Box(), B5("團名不合法而失敗") + ",1500");
  EXPECT_TRUE(f.NameEditor->GetText().empty());
  EXPECT_TRUE(f.Visible);
  EXPECT_TRUE(sent.empty());
}

TEST_F(ArmyCompanions, TheFoundingWindowKeepsTheChoiceAndEndsTheEventStep) {
  Se_ArmyCreateForm = std::make_unique<TSe_ArmyCreateForm>();
  TSe_ArmyCreateForm& f = *Se_ArmyCreateForm;
  f.Show();
  // Typed one character at a time because the length limit acts on input: of 16 letters the last
  // two are dropped.
  for (char c : std::string("ABCDEFGHIJKLMNOP")) f.NameEditor->InputChar(c);
  EXPECT_EQ(f.NameEditor->GetText(), "ABCDEFGHIJKLMN");  // 14 bytes
  f.SelectPayment(1);
  f.SelectPayment(2);  // no such box
  f.CloseCross->OnLeftUp();
  // Closing the window by the cross or by Cancel finishes the event step, so a waiting event can
  // go on.
  EXPECT_EQ(stepsDone, 1);
  f.Show();
  // The payment choice outlives closing, and the invalid box 2 did not change it; the name starts
  // empty again.
  EXPECT_EQ(f.Payment, 1);
  EXPECT_TRUE(f.Radios[1]->Checked);
  EXPECT_FALSE(f.Radios[0]->Checked);
  EXPECT_TRUE(f.NameEditor->GetText().empty());
  f.CancelButton->OnLeftUp();
  EXPECT_EQ(stepsDone, 2);
  f.Hide();  // already hidden: nothing closes
  EXPECT_EQ(stepsDone, 2);
}

// Codes 1 and 9 have a text, while 0 and 10 on either side of them stay silent.
TEST_F(ArmyCompanions, TheResponsePeriodsResultShowsItsText) {
  Se_ArmyCreateForm = std::make_unique<TSe_ArmyCreateForm>();
  const std::pair<char, std::string> cases[] = {{0, ""},
                                                {1, B5("符合規定等待響應中...") + ",2000"},
                                                {9, B5("伺服器軍團數已滿請等待其他軍團解散或加入其他軍團") + ",2000"},
                                                {10, ""}};
  for (const auto& [code, box] : cases) {
    // The braces build a two-character string; parentheses would ask for a run of repeated
    // characters instead.
    Se_ArmyCreateForm->ShowRespondResult(std::string{'\x40', code});
    EXPECT_EQ(Box(), box) << int(code);
  }
  // A message that ends before its result byte is ignored.
  Se_ArmyCreateForm->ShowRespondResult(std::string{'\x40'});
  EXPECT_EQ(Box(), "");
}

// ---- Founding response ----

std::string Candidate(int32_t id, const std::string& founder, const std::string& army, uint8_t supporters) {
  return Le32(id) + Str8(founder) + Str8(army) + char(supporters);
}

TEST_F(ArmyCompanions, TheResponseListTakesTenEntriesAndAsksBeforeSupporting) {
  MR_RespondForm = std::make_unique<TMR_RespondForm>();
  TMR_RespondForm& f = *MR_RespondForm;
  std::string p{'\x41', 12};
  // Entry 2 carries founder id 100, the player's own, for the refusal further down. The message
  // announces and holds twelve entries, two more than the list takes.
  for (int k = 1; k <= 12; ++k) p += Candidate(k == 2 ? 100 : 500 + k, "F" + std::to_string(k), "Army" + std::to_string(k), uint8_t(k));
  f.ShowCandidates(p);
  EXPECT_EQ(f.CandidateList->LineCount(), 10);
  EXPECT_EQ(f.Candidates[10].ArmyName, "Army10");
  EXPECT_EQ(f.Candidates[0].FounderId, 0);
  EXPECT_EQ(f.CandidateList->Lines[0], "F1                Army1                1");

  f.Respond();  // nothing marked
  EXPECT_EQ(Box(), "");
  f.CandidateList->SetMarkedLine(1);  // the player's own
  f.Respond();
  EXPECT_EQ(Box(), B5("不可響應自己的創立的軍團") + ",2000");
  f.CandidateList->SetMarkedLine(2);
  // Level 9 is refused and level 10 accepted.
  Player->Level = 9;
  f.Respond();
  EXPECT_EQ(Box(), B5("等級不足無法響應") + ",2000");
  Player->Level = 10;
  f.Respond();
  EXPECT_EQ(Question(), B5("你確定要響應Army3軍團嗎?"));
  // The founder is remembered when the question opens, because OK sends this id and then clears
  // it.
  EXPECT_EQ(f.ChosenFounder, 503);
  DialogBox->OkClick();
  ASSERT_EQ(sent.size(), 1u);
  // 39/56 carries the founder's id, not the army's name.
  EXPECT_EQ(sent[0], std::string("\x27\x38") + Le32(503));
  EXPECT_EQ(f.ChosenFounder, 0);
}

TEST_F(ArmyCompanions, AShortResponseListKeepsTheEntriesThatFit) {
  MR_RespondForm = std::make_unique<TMR_RespondForm>();
  TMR_RespondForm& f = *MR_RespondForm;
  std::string p = std::string{'\x41', 3} + Candidate(5, "A", "Alpha", 1) + Candidate(6, "B", "Beta", 2);
  // The third entry promises a 40-byte founder name but holds only three bytes, so reading stops
  // there and the two complete entries stay.
  p += Le32(7) + char(40) + "Cut";
  f.ShowCandidates(p);
  EXPECT_EQ(f.CandidateList->LineCount(), 2);
  EXPECT_EQ(f.Candidates[3].FounderId, 0);
  // A new list replaces the old one, and its 16-byte army name is cut to 14 bytes.
  f.ShowCandidates(std::string{'\x41', 1} + Candidate(5, "A", "ABCDEFGHIJKLMNOP", 1));
  EXPECT_EQ(f.Candidates[1].ArmyName, "ABCDEFGHIJKLMN");
  f.ClearCandidates();
  EXPECT_EQ(f.CandidateList->LineCount(), 0);
}

// The founded army's name is compared with the player's title. "Bears" differs, so it is only
// announced in the chat; "Wolves" matches, so the window closes and the guard hook runs once.
TEST_F(ArmyCompanions, ANewArmyIsAnnouncedAndClosesTheWindowOfItsSupporter) {
  MR_RespondForm = std::make_unique<TMR_RespondForm>();
  TMR_RespondForm& f = *MR_RespondForm;
  Player->Title = "Wolves";
  f.Show();
  // The code byte is a literal of its own because the B of Bears would extend the hex escape.
  f.ArmyFounded(std::string("\x4A") + "Bears");
  EXPECT_TRUE(f.Visible);
  EXPECT_EQ(Last(), B5("恭喜\"Bears\"軍團創立"));
  EXPECT_EQ(TalkMsgForm->Messages().back().Channel, 0);
  f.ArmyFounded(std::string("\x4A") + "Wolves");
  EXPECT_FALSE(f.Visible);
  EXPECT_EQ(guards, 1);
}

// ---- Charter editor ----

TEST_F(ArmyCompanions, TheCharterEditorStartsFromTheShownCharterAndPublishesItsBytes) {
  Join();
  MR_ArmyForm = std::make_unique<TMR_ArmyForm>();
  Se_ChangeDeclareForm = std::make_unique<TSe_ChangeDeclareForm>();
  TSe_ChangeDeclareForm& f = *Se_ChangeDeclareForm;
  MR_ArmyForm->SetCharterText("Rules");
  f.Show();
  // Two carriage returns are added on the way from the charter to the editor, and Publish sends
  // them along as part of the text.
  EXPECT_EQ(f.Text(), "Rules\r\r");
  f.Publish();
  EXPECT_FALSE(f.Visible);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x27\x09Rules\r\r"));
}

TEST_F(ArmyCompanions, TheCharterLimitIsTwoHundredBytes) {
  Join();
  MR_ArmyForm = std::make_unique<TMR_ArmyForm>();
  Se_ChangeDeclareForm = std::make_unique<TSe_ChangeDeclareForm>();
  TSe_ChangeDeclareForm& f = *Se_ChangeDeclareForm;
  const std::string notice = B5("抱歉,你的規章字數過長") + ",1200";
  // With the two added carriage returns 197 letters make 199 bytes, the longest text that is
  // published; 198 letters make 200 and are refused.
  MR_ArmyForm->SetCharterText(std::string(197, 'a'));
  f.Show();
  ASSERT_EQ(f.Text().size(), 199u);
  f.Publish();
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(Box(), "");

  MR_ArmyForm->SetCharterText(std::string(198, 'a'));
  f.Show();
  ASSERT_EQ(f.Text().size(), 200u);
  f.Publish();
  EXPECT_EQ(Box(), notice);
  EXPECT_TRUE(f.Visible);
  EXPECT_EQ(sent.size(), 1u);

  // Typing once the lines hold 200 bytes is refused, with the notice each time.
  f.Memo->Clear();
  for (int i = 0; i < 199; ++i) f.Memo->InputChar('b');
  EXPECT_EQ(Box(), "");
  // The 200th byte is still taken but already raises the notice; the next character is dropped, so
  // the text ends in c.
  f.Memo->InputChar('c');
  EXPECT_EQ(Box(), notice);
  f.Memo->InputChar('d');
  EXPECT_EQ(Box(), notice);
  EXPECT_EQ(f.Text().size(), 200u);
  EXPECT_EQ(f.Text().back(), 'c');

  f.Memo->Clear();
  // An empty charter is neither sent nor complained about, and the counts stay as they were.
  f.Publish();  // empty: nothing
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(Box(), "");
}

TEST_F(ArmyCompanions, APublishedCharterReachesTheArmyWindowAndTheChat) {
  Join();
  MR_ArmyForm = std::make_unique<TMR_ArmyForm>();
  Se_ChangeDeclareForm = std::make_unique<TSe_ChangeDeclareForm>();
  Se_ChangeDeclareForm->RevCharter(std::string("\x0BNew"));
  EXPECT_EQ(MR_ArmyForm->CharterMemo->MemoText, "New\r");
  EXPECT_EQ(Last(), B5("軍團訊息:頒布軍團新規章"));
  EXPECT_EQ(TalkMsgForm->Messages().back().Channel, 3);
  // An empty charter still replaces the old text and is announced, which makes the second chat
  // message.
  Se_ChangeDeclareForm->RevCharter(std::string("\x0B"));
  EXPECT_EQ(MR_ArmyForm->CharterMemo->MemoText, "\r");
  EXPECT_EQ(TalkMsgForm->Messages().size(), 2u);
}

// ---- Self-recommendation ----

TEST_F(ArmyCompanions, TheRecommendationWindowShowsTheBidOrItsRules) {
  Join();
  MS_RecommendForm = std::make_unique<TMS_RecommendForm>();
  TMS_RecommendForm& f = *MS_RecommendForm;
  // Member 9 is "Plain" from Join; the window finds the name in the member list through this id.
  Army().RecommendId = 9;
  // Day 46023 is 1 January 2026; 59 days lead to 1 March and 4 more to the 5th. The extra half
  // minute shows that the time is cut to 09:07, not rounded up.
  Army().RecommendTime = 46023.0 + 59 + 4 + (9 * 60 + 7.5) / 1440.0;  // 5 March 2026, 09:07
  f.Mode = 2;
  f.Show();
  EXPECT_NE(f.TextMemo->MemoText.find(B5("團員 Plain 認為軍團長管理不當，在03/05 09:07自薦")), std::string::npos);
  f.ActionButton->OnLeftUp();
  ASSERT_EQ(sent.size(), 1u);
  // Mode 2 sends 39/72 without any further data, and mode 1 below sends 39/71.
  EXPECT_EQ(sent[0], std::string("\x27\x48"));
  EXPECT_FALSE(f.Visible);

  Army().RecommendId = 555;  // left the army
  f.Show();
  // An id that is no longer in the member list leaves the name blank, hence the two spaces in a
  // row.
  EXPECT_EQ(f.TextMemo->MemoText.rfind(B5("團員  認為"), 0), 0u);
  f.CancelButton->OnLeftUp();
  f.Show();
  f.CloseCross->OnLeftUp();
  // Cancel and the cross close the window without sending, so the count is unchanged.
  EXPECT_EQ(sent.size(), 1u);

  f.Mode = 1;
  f.Show();
  EXPECT_NE(f.TextMemo->MemoText.find(B5("自薦失敗50萬不退還。你確定要繳交50萬元。")), std::string::npos);
  f.ActionButton->OnLeftUp();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], std::string("\x27\x47"));
}

// ---- Salary ----

TEST_F(ArmyCompanions, TheSalaryIsCheckedInOrderAndAskedFor) {
  MR_GetSalaryForm = std::make_unique<TMR_GetSalaryForm>();
  TMR_GetSalaryForm& f = *MR_GetSalaryForm;
  // Pay is half the contribution times the policy, rounded. Policy 20 turns 100 into 1000, and
  // 9999000 + 1000 is over the purse limit; policy 2 turns 999 into 999, and 9999999 still fits.
  // For 101 at policy 3 the pay is 152, so an army with 151 gold is refused and one with exactly
  // 152 is enough, without the tax on top.
  const struct {
    int32_t Contribution;
    uint8_t Policy;
    int32_t Money;
    int32_t ArmyGold;
    std::string Amount;
    std::string Box;  // empty: the question
  } cases[] = {
      {80, 3, 0, 100000, "100", B5("貢獻度不足")},
      {10000, 3, 0, 100000, "99", B5("最少需 100 貢獻度，最多 5000 貢獻度")},
      {10000, 3, 0, 100000, "5001", B5("最少需 100 貢獻度，最多 5000 貢獻度")},
      {10000, 1, 0, 100000, "5", B5("最少需 100 貢獻度，最多 5000 貢獻度")},
      {10000, 20, 9999000, 100000, "100", B5("金錢容量不足..")},
      {10000, 2, 9999000, 100000, "999", ""},
      {10000, 3, 0, 151, "101", B5("資源-金不足")},
      {10000, 3, 0, 152, "101", ""},
      {10000, 3, 0, 100000, "100", ""},
      {10000, 3, 0, 100000, "5000", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Amount + " " + c.Box);
    // The member table is global, so it is emptied before Join loads the row's contribution.
    OrgMembers.fill({});
    Join(c.Contribution);
    // Policy 5 sets the salary rate, and resource 1 is the army's gold.
    Army().Policies[5] = c.Policy;
    Army().Resources[1] = c.ArmyGold;
    Player->Gold = c.Money;
    // A row that passes leaves its question open, which would make the next refused row look
    // accepted.
    DialogBox->Visible = false;
    f.Show();
    f.AmountEditor->SetText(c.Amount);
    f.Confirm();
    const std::string box = Box();
    EXPECT_EQ(box, c.Box.empty() ? "" : c.Box + ",1200");
    EXPECT_EQ(DialogBox->Visible, c.Box.empty());
    // Even an accepted amount sends nothing until the question is answered.
    EXPECT_TRUE(sent.empty());
  }
}

TEST_F(ArmyCompanions, TheSalaryQuestionShowsTheTaxAndItsOkSends) {
  MR_GetSalaryForm = std::make_unique<TMR_GetSalaryForm>();
  TMR_GetSalaryForm& f = *MR_GetSalaryForm;
  Join();
  Army().Policies[5] = 3;
  Army().Resources[1] = 100000;
  f.Show();
  f.AmountEditor->SetText("101");
  f.Confirm();
  EXPECT_EQ(Question(), B5("確定使用 101 貢獻度 換取薪水 152 金，稅金 8 金"));
  // Cancel closes only the question; the amount stays in the editor, so Confirm can ask again at
  // once.
  DialogBox->CancelClick();
  EXPECT_TRUE(f.Visible);
  EXPECT_TRUE(sent.empty());
  f.Confirm();
  DialogBox->OkClick();
  ASSERT_EQ(sent.size(), 1u);
  // 39/63 carries the contribution spent, 101, not the 152 gold it brings.
  EXPECT_EQ(sent[0], std::string("\x27\x3F") + Le32(101));
  EXPECT_FALSE(f.Visible);
  // The cancelled question did not count; the step ends when the window closes after OK.
  EXPECT_EQ(stepsDone, 1);
  f.Show();
  EXPECT_TRUE(f.AmountEditor->GetText().empty());
  f.Confirm();  // an empty amount does nothing
  EXPECT_EQ(Box(), "");
  f.CancelButton->OnLeftUp();
  EXPECT_EQ(stepsDone, 2);
  // 101 * 3 / 2 is 151.5, which rounds to the even 152.
  EXPECT_EQ(TMR_GetSalaryForm::Salary(101, 3), 152);
  EXPECT_EQ(TMR_GetSalaryForm::Salary(5, 1), 2);  // 2.5 to the even neighbour
}

}  // namespace
