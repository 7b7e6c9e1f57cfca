// The assist window (68/1, 68/2) and the sworn-title window (68/3, 68/11): who is listed and in
// which order, which amounts go out, and that closing either ends the map event's step.
#include <gtest/gtest.h>

#include "ChatFixture.h"
#include "net/EventReplySeams.h"
#include "social/MR_AssistForm.h"
#include "social/MR_SwornForm.h"
#include "tables/FNameTaboo.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows2.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/Se_Editor.h"

using namespace social_test;

namespace {

// Adds the two windows to the chat fixture and three world players whose levels differ: 450 at 30,
// 2001 at 20, 2002 at 10. The tests feed server payloads or press the windows' actions, then read
// sent, boxes and stepsDone.
class Assist : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    WHumManage->WorldPlayerById(450)->Level = 30;
    WHumManage->WorldPlayerById(2001)->Level = 20;
    Online(3, 2002, "Lowly");
    WHumManage->WorldPlayerById(2002)->Level = 10;
    // Counts just the switching on of Done, so other flags or a switch-off leave stepsDone alone.
    // The lambda holds this fixture's pointer, which is why TearDown resets the seams.
    event_seams::Event.SetFlag = [this](event_seams::EventFlag flag, bool on) {
      if (flag == event_seams::EventFlag::Done && on) ++stepsDone;
    };
    MR_AssistForm = std::make_unique<TMR_AssistForm>();
    MR_SwornForm = std::make_unique<TMR_SwornForm>();
  }
  // The windows go before the base fixture takes away the player, the world table and the
  // connection they were built upon.
  void TearDown() override {
    MR_SwornForm.reset();
    MR_AssistForm.reset();
    FNameTaboo.reset();
    event_seams::ResetAll();
    ChatTest::TearDown();
  }
  // One record of six bytes, id then value, both little-endian; a shorter tail cannot form a
  // record.
  static std::string Candidate(int32_t id, uint16_t value) { return Le32(id) + Le16(value); }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    const TBK_BiImgList& list = *MR_AssistForm->List;
    for (int32_t i = 0; i < list.LineCount(); ++i)
      rows.push_back(list.GetLine(i) + " " + list.ColumnStrings[size_t(i)]);
    return rows;
  }

  int stepsDone = 0;
};

TEST_F(Assist, CandidatesKnownToTheWorldByValueThenLevel) {
  // 9999 is unknown; the tail of three bytes is no candidate.
  MR_AssistForm->RevCandidates("\x01" + Candidate(450, 2) + Candidate(9999, 1) + Candidate(2001, 2) +
                               Candidate(2002, 5) + "xyz");
  ASSERT_TRUE(MR_AssistForm->Visible);
  // Both orders ascend: the two with value 2 come before the 5, and between them level 20 precedes
  // level 30, although 450 was sent first.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"20(2) Walker2", "30(2) Hero", "10(5) Lowly"}));
  MR_AssistForm->RevCandidates(std::string(1, '\x01'));
  EXPECT_TRUE(Rows().empty()) << "a new list replaces the old";
}

TEST_F(Assist, AmountsWithinTheirLimitsAreSent) {
  // With gold equal to the upper limit, 30000 passes both checks at once, while 4999 falls one
  // short of the lower limit of 5000.
  Player->Gold = 30000;
  MR_AssistForm->RevCandidates("\x01" + Candidate(2001, 1));
  const struct {
    const char* Amount;
    const char* Refusal;  // nullptr: sent
    const char* EditorAfter;
  } cases[] = {
      {"5000", nullptr, "5000"},
      {"30000", nullptr, "30000"},  // the whole money
      {"4999", "資助金額過小!請拿更多的愛心出來", "4999"},
      {"", nullptr, "0"},
  };
  for (const auto& c : cases) {
    sent.clear();
    boxes.clear();
    MR_AssistForm->List->SetMarkedLine(0);
    MR_AssistForm->Amount->SetText(c.Amount);
    MR_AssistForm->Assist();
    if (c.Refusal) {
      EXPECT_EQ(boxes, std::vector<std::string>{B5(c.Refusal) + ",1200"}) << c.Amount;
      EXPECT_TRUE(sent.empty()) << c.Amount;
    } else if (*c.Amount) {
      ASSERT_EQ(sent.size(), 1u) << c.Amount;
      // The payload is family 68, message 1, then id and amount in four bytes each: 2001 goes out
      // as D1 07 00 00 and 5000 as 88 13 00 00.
      EXPECT_EQ(sent[0], std::string("\x44\x01", 2) + Le32(2001) + Le32(std::stoi(c.Amount)));
    } else {
      EXPECT_TRUE(sent.empty() && boxes.empty());
    }
    EXPECT_EQ(MR_AssistForm->Amount->Text, c.EditorAfter) << c.Amount;
  }
  EXPECT_TRUE(MR_AssistForm->Visible) << "the window stays open";

  // More gold than the amount leaves the upper limit as the sole ground for refusing 30001.
  Player->Gold = 40000;
  sent.clear();
  boxes.clear();
  MR_AssistForm->Amount->SetText("30001");
  MR_AssistForm->Assist();
  EXPECT_EQ(boxes, std::vector<std::string>{B5("資助金額過大!請將多的愛心分給其需要幫助的人") + ",1200"});
  // Now 6001 lies inside 5000 to 30000 and exceeds the gold by one, so the money check must
  // answer. The sent list is not cleared again, so the last check covers both refusals.
  Player->Gold = 6000;
  boxes.clear();
  MR_AssistForm->Amount->SetText("6001");
  MR_AssistForm->Assist();
  EXPECT_EQ(boxes, std::vector<std::string>{B5("身上金錢不足夠") + ",1200"});
  EXPECT_TRUE(sent.empty());
}

TEST_F(Assist, RefusalsAndClosingEndTheEventStep) {
  // Five results give three boxes but five finished steps, so a result without a box ends the step
  // too.
  for (uint8_t code : {0, 1, 2, 3, 9}) MR_AssistForm->RevResult(std::string{'\x02', char(code)});
  EXPECT_EQ(boxes,
            (std::vector<std::string>{B5("此分流沒有可資助的對象") + ",1200",
                                      B5("一天僅可資助一個人") + ",1200", B5("該玩家無法被資助") + ",1200"}));
  EXPECT_EQ(stepsDone, 5);
  MR_AssistForm->Show();
  MR_AssistForm->Hide();
  MR_AssistForm->Hide();
  EXPECT_EQ(stepsDone, 6) << "hiding a hidden window ends nothing";
}

TEST_F(Assist, SwornTitleSentUnlessForbidden) {
  FNameTaboo = std::make_unique<TFNameTaboo>();
  std::string word(31, '\0');
  // The taboo record is 31 zero bytes with the word at its start. "Oath gm" is refused for
  // containing it, not for being equal to it.
  tables_test::PutText(word, 0, "gm");
  FNameTaboo->LoadFromBytes(tables_test::WriteFile(table_rows::kNameTaboo, {word}));
  MR_SwornForm->Show();
  MR_SwornForm->Title->SetText("Oath gm");
  MR_SwornForm->Submit();
  EXPECT_EQ(boxes, std::vector<std::string>{B5("輸入的字元中含有不合法的字元") + ",1500"});
  EXPECT_TRUE(MR_SwornForm->Visible && MR_SwornForm->Title->Text.empty() && sent.empty());
  EXPECT_EQ(stepsDone, 0);
  MR_SwornForm->Title->SetText("Oath");
  MR_SwornForm->Submit();
  // Message 11 of family 68 carries the bare title, with neither a length nor a terminator.
  EXPECT_EQ(sent, std::vector<std::string>{std::string("\x44\x0B", 2) + "Oath"});
  EXPECT_FALSE(MR_SwornForm->Visible);
  EXPECT_EQ(stepsDone, 1);
}

}  // namespace
