/*
 * Exercises the skill study windows without a server: a list is offered, a row chosen and a button
 * called, then the test compares the bytes collected in sent or the notice raised. The choice
 * comes first because studying and using a card act on the selected skill. Server replies are fed
 * in by hand through HandleResult, which starts and ends the pending state. A second fixture
 * passes table records straight to BuildSkillDescription and compares the returned lines.
 */
#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "skills/LH_SkillLevelUpForm.h"
#include "skills/SM_SkillPanel.h"
#include "skills/SkillDescription.h"
#include "hud/EffectNames.h"
#include "widgets/Se_Button.h"

namespace skills_test {
namespace {

// Appends each value as one char, so a zero byte survives where a C string literal would end. Ids
// are written low byte first: 0xD1, 0x07 is 0x07D1, skill 2001.
std::string Req(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += char(b);
  return s;
}

class SkillLevelUpTest : public SkillTest {
 protected:
  void SetUp() override {
    SkillTest::SetUp();
    window = std::make_unique<TLH_SkillLevelUpForm>();
  }
  void TearDown() override {
    window.reset();
    SkillTest::TearDown();
  }
  // Clearing first lets one test offer several lists in turn. SkillList may end up shorter than
  // ids, so the player attributes that decide this must be set before the call.
  void Offer(std::initializer_list<uint16_t> ids) {
    window->ClearList();
    for (uint16_t id : ids) window->AddSkill(id);
    window->Show();
  }
  // Rows count from 1 while SkillList counts from 0, hence the added 1. An id that was filtered
  // out selects no row, which the closing check catches.
  void Choose(uint16_t id) {
    for (size_t i = 0; i < window->SkillList.size(); ++i)
      if (window->SkillList[i] == id) window->SelectSkillRow(int32_t(i) + 1);
    ASSERT_EQ(window->Selected.Id, id);
  }
  std::unique_ptr<TLH_SkillLevelUpForm> window;
};

TEST_F(SkillLevelUpTest, TheTeachersListLeavesOutWhatThePlayerCannotLearn) {
  Player->Attr24 = 1;  // earth
  Offer({kStrike, kFire, kCouple, kHeal});
  EXPECT_EQ(window->SkillList, (std::vector<uint16_t>{kStrike, kHeal}));
  Player->MarriedState = 2;
  Offer({kStrike, kCouple});
  EXPECT_EQ(window->SkillList, (std::vector<uint16_t>{kStrike, kCouple}));
  Player->Attr24 = 3;
  Offer({kFire});
  EXPECT_EQ(window->SkillList.size(), 1u);
}

// Both point checks use kHeal, which is not learned: no points at all and 19 against a price of 20
// give different notices, and neither sends anything.
TEST_F(SkillLevelUpTest, StudyRefusesByMartialPointsBeforeSending) {
  Offer({kStrike, kHeal});
  Choose(kHeal);
  window->StudyClick();
  EXPECT_TRUE(Noticed("您目前沒有任何武點"));
  Player->Attr37 = 19;  // the first level costs 20
  window->StudyClick();
  EXPECT_TRUE(Noticed("武點不足"));
  EXPECT_TRUE(sent.empty());
  Learn(1, kStrike, 4);
  Choose(kStrike);
  Player->Attr37 = 1;  // a learned skill is not priced here
  window->StudyClick();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Req({28, 1, 0xD1, 0x07}));
}

TEST_F(SkillLevelUpTest, AtTheSkillCapOnlyLearnedSkillsRise) {
  // Plenty of points, so that the cap is what refuses. With one skill learned and a limit of 1,
  // kCheer would be a second skill, while raising kStrike adds none.
  Player->Attr37 = 500;
  Learn(1, kStrike, 1);
  Player->SkillLimit = 1;
  Offer({kStrike, kCheer});
  Choose(kCheer);
  window->StudyClick();
  EXPECT_TRUE(Noticed("技能數量達到上限"));
  EXPECT_TRUE(sent.empty());
  Choose(kStrike);
  window->StudyClick();
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(SkillLevelUpTest, ACardNeedsACardAndSendsItsSlot) {
  Learn(1, kStrike, 1);
  Offer({kStrike});
  Choose(kStrike);
  EXPECT_FALSE(window->CardButton->Enabled);
  Carry(7, kCard);
  window->FindSkillCard();
  EXPECT_TRUE(window->CardButton->Enabled);
  window->CardClick();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Req({28, 4, 0xD1, 0x07, 7}));
}

TEST_F(SkillLevelUpTest, PrerequisitesAndLevelDecideWhetherARowMayBeLearned) {
  const rSkillRecord after = SkillRecordOf(kAfter);
  EXPECT_TRUE(window->CanLearnSkill(after, false)) << "prerequisites 3 and 4 are not read after an empty first";
  rSkillRecord needs = after;
  // kCheer now fills the first place, so the prerequisites are read. Once it is learned the record
  // passes, although the third place still asks for skill 2001 at level 2, which the player lacks.
  needs.Prerequisites[0] = {kCheer, 1};
  EXPECT_FALSE(window->CanLearnSkill(needs, true));
  EXPECT_TRUE(Noticed("前置技能不足"));
  Learn(1, kCheer, 1);
  EXPECT_TRUE(window->CanLearnSkill(needs, false));
  needs.RequiredLevel = 21;
  EXPECT_FALSE(window->CanLearnSkill(needs, true));
  EXPECT_TRUE(Noticed("等級不足"));
}

TEST_F(SkillLevelUpTest, TheBarTakesFatigueSquaredPlusOneSeconds) {
  EXPECT_EQ(TLH_SkillLevelUpForm::RequestDurationMs(0), 1000);
  EXPECT_EQ(TLH_SkillLevelUpForm::RequestDurationMs(3), 10000);
  // 3 x 3 + 1 gives 10 seconds, so 5000 ms is half the bar and the later 11000 ms must stop at the
  // full width.
  Player->Attr39 = 3;
  Offer({kStrike});
  window->HandleResult(Req({1, 1}));
  EXPECT_TRUE(window->Pending);
  EXPECT_EQ(window->BarWidth(), 0);
  clock.Advance(5000);
  EXPECT_EQ(window->BarWidth(), 89);  // round(0.5 x 177)
  clock.Advance(6000);
  EXPECT_EQ(window->BarWidth(), TLH_SkillLevelUpForm::kBarWidth);
}

TEST_F(SkillLevelUpTest, CancelOrHideWhilePendingSends28Slash3) {
  Offer({kStrike});
  window->CancelRequest();
  EXPECT_TRUE(sent.empty()) << "nothing pending";
  window->HandleResult(Req({1, 1}));
  window->CancelRequest();
  EXPECT_EQ(sent, (std::vector<std::string>{Req({28, 3})}));
  window->HandleResult(Req({1, 1}));
  window->Hide();
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_FALSE(window->Pending);
}

TEST_F(SkillLevelUpTest, SuccessRedrawsTheRowsWithTheNewLevel) {
  Learn(1, kStrike, 1);
  Offer({kStrike});
  Choose(kStrike);
  window->HandleResult(Req({1, 1}));
  EXPECT_EQ(window->Rows[1]->LevelText, "LV 1/10");
  window->SelectSkillRow(1);  // refused while pending
  // The new level is stored before the 1/2 reply is handled, because the rows are redrawn from the
  // player's skills at that moment.
  Learn(1, kStrike, 2);
  window->HandleResult(Req({1, 2}));
  EXPECT_FALSE(window->Pending);
  EXPECT_EQ(window->Rows[1]->LevelText, "LV 2/10");
  EXPECT_EQ(window->SelectedRow, 1);
}

// The slot is edited through g while the window is open: at level 10 studying is refused, at 9 the
// same selection sends 28/2, a 1 and id 0x0834, which is 2100.
TEST_F(SkillLevelUpTest, TheGeneralsWindowStopsAtLevel10) {
  TSM_FNpcSkillLvUpForm generals;
  TFollowNpc& g = AddGeneral(1, 1);
  *g.SkillSlot(1) = {kSpecialFirst, 10, 0};
  Player->Attr37 = 500;
  generals.Show();
  ASSERT_EQ(generals.Selected.Id, kSpecialFirst);
  EXPECT_EQ(generals.Cap(), 10);
  generals.StudyClick();
  EXPECT_TRUE(Noticed("已達極限"));
  EXPECT_TRUE(sent.empty());
  g.SkillSlot(1)->Level = 9;
  generals.StudyClick();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Req({28, 2, 1, 0x34, 0x08}));
  generals.Paint();
  EXPECT_EQ(generals.Rows[1]->LevelText, "LV 9/10");
}

// ---- The description ----

class SkillDescriptionTest : public SkillTest {
 protected:
  std::vector<std::string> Describe(uint16_t id, int32_t level, int32_t invested = 0, bool general = false) {
    TSkillDescriptionInput in;
    in.Record = SkillRecordOf(id);
    in.Level = level;
    in.Invested = invested;
    in.Fatigue = 2;
    in.General = general;
    return BuildSkillDescription(in);
  }
  static bool Has(const std::vector<std::string>& Lines, const std::string& Line) {
    return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
  }
};

TEST_F(SkillDescriptionTest, BelowTheMaximumEachValueFacesTheNext) {
  // The name line pads to a fixed width: 25 less 5 bytes for S2001 and 6 for three double-byte
  // characters leaves 14 spaces before the share, 3 / 7 = 42.86%. The 4 points in the line after
  // it are the rest of the cost, 7 - 3.
  const std::vector<std::string> lines = Describe(kStrike, 2, 3);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], B5("疲勞度:2"));
  // Cost at level 2: round(3 x 2.0 + 1.0) = 7; 3 of 7 invested.
  EXPECT_EQ(lines[1], "S2001(" + B5("物理型") + ")" + std::string(25 - 5 - 6, ' ') + "(42.86%)");
  EXPECT_EQ(lines[2], B5("Lv 2 => 3         ") + " " + B5("武點:4"));
  EXPECT_EQ(lines[3], B5("物理傷害+20 => 物理傷害+30"));
  EXPECT_EQ(lines.back(), "D2001");
}

TEST_F(SkillDescriptionTest, AtTheMaximumThereIsNothingToCompare) {
  const std::vector<std::string> lines = Describe(kTop, 1);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], "S2007(" + B5("物理型") + ")");
  EXPECT_EQ(lines[2], B5("已達極限"));
  for (const std::string& l : lines) EXPECT_EQ(l.find(" => "), std::string::npos) << l;
}

TEST_F(SkillDescriptionTest, StatusEffectsShowSignsAndPercentages) {
  struct Case {
    uint16_t Kind;
    uint8_t Percent;
    double Factor, Constant;
    int32_t Level;
    const char* Expected;
  };
  // A value is Factor x level + Constant: 1.0 x 1 + 4.0 = 5 against 1.0 x 2 + 4.0 = 6 gives an
  // arrow, while a zero Factor gives the same value twice, so it is printed once.
  const Case cases[] = {
      {28, 0, 0.0, -5.0, 1, "力量-5"},                // no change: no " => "
      {28, 0, 0.0, 5.0, 1, "力量+5"},
      {28, 0, 1.0, 4.0, 1, "力量+5 => 力量+6"},
      {78, 1, 0.0, 3.0, 1, "物理暴擊率+3%%"},          // percent flag and a percent kind
      {118, 0, 0.0, 40.0, 1, "原等級40%以下"},
  };
  for (const Case& c : cases) {
    // The effect block is the 19 bytes at offset 55 of the record, held in a named string because
    // the formatter gets a raw pointer into it.
    const std::string block = StatusRecord(0, c.Kind, c.Percent, c.Factor, c.Constant).substr(55, 19);
    EXPECT_EQ(FormatStatusSkillEffect(c.Level, reinterpret_cast<const uint8_t*>(block.data()), c.Level + 1),
              B5(c.Expected))
        << c.Kind;
  }
}

TEST_F(SkillDescriptionTest, OnlyTheFirstTwoPrerequisitesHaveAHeader) {
  const std::vector<std::string> lines = Describe(kAfter, 1);
  EXPECT_FALSE(Has(lines, B5("前置技能:")));
  EXPECT_TRUE(Has(lines, "S2001Lv2  S2002Lv1  "));
}

TEST_F(SkillDescriptionTest, CoupleSkillsNameTheirKindAndAffection) {
  Player->MarriedState = 2;
  TSkillDescriptionInput in;
  in.Record = SkillRecordOf(kCouple);
  // Relation 2 brings the couple mark and the affection line; General suppresses both, though
  // Relation stays set.
  in.Relation = 2;
  const std::vector<std::string> lines = BuildSkillDescription(in);
  EXPECT_EQ(lines[0], B5("疲勞度:0(夫妻技)"));
  EXPECT_TRUE(Has(lines, B5("恩愛值限制:10")));
  in.General = true;
  const std::vector<std::string> general = BuildSkillDescription(in);
  EXPECT_EQ(general[0], B5("疲勞度:0"));
  EXPECT_FALSE(Has(general, B5("恩愛值限制:10")));
}

TEST_F(SkillDescriptionTest, AGeneralsSkillAtTenIsAtItsLimit) {
  const std::vector<std::string> lines = Describe(kSpecialFirst, 10, 0, true);
  EXPECT_EQ(lines[2], B5("已達極限"));
  EXPECT_EQ(Describe(kSpecialFirst, 11, 0, true)[2], B5("已達極限")) << "raised past 10 by an upgrade";
}

}  // namespace
}  // namespace skills_test
