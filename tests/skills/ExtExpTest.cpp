/*
 * Tests the window that turns stored kills into experience for a general. Typed amounts go through
 * the preview, which only works out a level, or through the give methods, which check the general
 * and the store before sending a request. SpendOnLevel is the arithmetic for a single level. The
 * fixture builds a level table with round numbers, so that expected values can be worked out by
 * hand, and the last test lets a general leave the team while the window is open and again while
 * it is hidden.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "SkillFixture.h"
#include "characters/FNpcManage.h"
#include "minigames/CL_FNpcExtExpForm.h"
#include "net/CatalogueFixture.h"
#include "net/PayloadCodec.h"
#include "tables/Formula.h"
#include "widgets/Se_Editor.h"

namespace skills_test {
namespace {

// Level n takes 100 n experience and 10 kills fill any level: a general of level 18 at the start of
// its level needs exactly 10 kills to finish it.
class ExtExpTest : public SkillTest {
 protected:
  void SetUp() override {
    SkillTest::SetUp();
    Formula = std::make_unique<TFormula>();
    for (uint32_t n = 2; n <= 301; ++n) {
      const uint32_t exp = 100 * n;
      // The table sits inside a block of bytes, four bytes to a level, so the value is copied in
      // rather than assigned. Level 19 gets 1900, which is what finishing level 18 costs.
      std::memcpy(Formula->Block.data() + TFormula::kLevelTable + 4 * n, &exp, 4);
    }
    ExtExpHooks.LevelKills = [](int32_t) { return int64_t{10}; };
    ExtExpHooks.MessageBox = [this](const std::string& t, int32_t) { boxes.push_back(t); };
    ExtExpHooks.RisingNotice = [this](const std::string& t) { notices.push_back(t); };
    ExtExpHooks.Send = [](uint8_t f, uint8_t s) { FConnect->SedMsg(f, s); };
    Player->Level = 20;
    // The first value is the team store: 900 can be given and 901 cannot. The last one, 40, is
    // what the reserve test gives in full.
    Player->GeneralExpA = 900, Player->GeneralExpB = 1000, Player->GeneralExpC = 40;
    for (int slot = 1; slot <= 2; ++slot) {
      TFollowNpc& g = AddGeneral(slot, uint8_t(slot));
      g.Level = 18;
      g.Experience = Calculator->TotalLevelExp(18);
      g.GeneralState = 1;
    }
    Player->GeneralCount = 2;
    window = std::make_unique<TCL_FNpcExtExpForm>();
    window->Show();
  }
  void TearDown() override {
    // ExtExpHooks is global and its lambdas hold this fixture, so it is emptied before the fixture
    // ends, after the window has gone.
    window.reset();
    ExtExpHooks = {};
    Formula.reset();
    SkillTest::TearDown();
  }
  TFollowNpc& Shown() { return *window->General; }

  std::unique_ptr<TCL_FNpcExtExpForm> window;
  std::vector<std::string> boxes, notices;
};

TEST_F(ExtExpTest, ThePreviewCountsLevelsFinishedWithKillsLeftOver) {
  struct Case {
    uint16_t level;
    const char* typed;
    int64_t store;
    // With 10 kills to a level, 25 typed kills finish 18 and 19 and leave 5, which gives 20.
    // Exactly 10 leave nothing over, and the line then shows no rise.
    const char* line;
  } cases[] = {
      {18, "10", 900, "LV 18"},         // finishes level 18 with nothing left over
      {18, "11", 900, "LV 18 => 19"},   // one kill left over
      {18, "25", 900, "LV 18 => 20"},   // two levels, up to the player's level
      {18, "500", 900, "LV 18 => 20"},  // never past the player's level
      {19, "500", 900, "LV 19 => 20"},  // one below the player: one level at most
      {18, "901", 900, "LV 18"},        // above the store: no preview
      {18, "0", 900, "LV 18"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Shown().Level = c.level;
    // Experience has to move with the level; otherwise the general would not stand at the start of
    // its level and the kill counts would no longer fit.
    Shown().Experience = Calculator->TotalLevelExp(c.level);
    EXPECT_EQ(window->PreviewLine(c.typed, c.store), c.line);
  }
}

TEST_F(ExtExpTest, WithoutKillsPerLevelNothingIsPreviewed) {
  ExtExpHooks.LevelKills = {};
  EXPECT_EQ(window->PreviewLine("500", 900), "LV 18");
  EXPECT_EQ(window->PreviewLevel(500), 0);
}

TEST_F(ExtExpTest, KillsShortOfALevelTurnIntoItsShareOfExperience) {
  int64_t kills = 4, experience = Calculator->TotalLevelExp(18);
  window->SpendOnLevel(18, kills, experience);
  EXPECT_EQ(kills, 0);
  EXPECT_EQ(experience, Calculator->TotalLevelExp(18) + 760) << "1900 x 4 / 10";
  // The second call goes on from the 760 gained above. The missing 1140 of 1900 cost 1140 x 10 /
  // 1900 = 6 kills, so 24 of the 30 remain.
  kills = 30;
  window->SpendOnLevel(18, kills, experience);
  EXPECT_EQ(kills, 24) << "six kills finish the rest of the level";
  EXPECT_EQ(experience, Calculator->TotalLevelExp(19));
}

TEST_F(ExtExpTest, TeamKillsAreSentOnlyWithinTheStore) {
  struct Case {
    const char* typed;
    // The amount is the last two bytes, low byte first: F4 01 is 500 and 84 03 is 900. The reserve
    // request further down carries its amount in four bytes, 28 00 00 00 for 40.
    const char* bytes;  // "" when nothing is sent
  } cases[] = {{"500", "0F 09 01 F4 01"}, {"900", "0F 09 01 84 03"}, {"901", ""}, {"0", ""}, {"70000", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    sent.clear();
    window->TeamEditor->SetText(c.typed);
    window->GiveFromTeam();
    EXPECT_EQ(sent.empty() ? std::string() : HexOf(sent[0]), c.bytes);
  }
  sent.clear();
  window->ReserveEditor->SetText("40");
  window->GiveFromReserve();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(HexOf(sent[0]), "0F 0A 01 28 00 00 00");
}

TEST_F(ExtExpTest, AGeneralThatMayNotGrowIsRefusedWithItsReason) {
  struct Case {
    const char* name;
    void (*set)(TFollowNpc&);
    const char* box;
    const char* notice;
  } cases[] = {
      {"at the player's level", [](TFollowNpc& g) { g.Level = 20; }, "武將養成不可超過玩家等級", ""},
      {"cannot grow", [](TFollowNpc& g) { g.GeneralState = 2; }, "所選的為不可成長的武將", ""},
      {"left the team", [](TFollowNpc& g) { g.Retired = 1; }, "武將已下野", ""},
      {"keeps a stall", [](TFollowNpc& g) { g.OnStall = 1; }, "", "擺攤武將，不可養成！"},
      {"system-bound", [](TFollowNpc& g) { g.BindState = TFollowNpc::kLocked; }, "", "武將系統綁定不能養成"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFollowNpc& g = Shown();
    // Every field that a row may change is put back first, so each refusal comes from that row's
    // single change.
    g.Level = 18, g.GeneralState = 1, g.Retired = 0, g.OnStall = 0, g.BindState = 0;
    c.set(g);
    boxes.clear(), notices.clear(), sent.clear();
    // Five kills are well within the store, so the amount cannot be the cause of the refusal.
    window->TeamEditor->SetText("5");
    window->GiveFromTeam();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(boxes, *c.box ? std::vector<std::string>{B5(c.box)} : std::vector<std::string>{});
    EXPECT_EQ(notices, *c.notice ? std::vector<std::string>{B5(c.notice)} : std::vector<std::string>{});
  }
}

TEST_F(ExtExpTest, GeneralsWrapAroundAndNoneClosesTheWindow) {
  EXPECT_EQ(window->GeneralOrder, 1);
  window->NextGeneral();
  EXPECT_EQ(window->GeneralOrder, 2);
  window->NextGeneral();
  EXPECT_EQ(window->GeneralOrder, 1) << "next from the last is the first";
  window->PreviousGeneral();
  EXPECT_EQ(window->GeneralOrder, 2);
  EXPECT_EQ(window->TeamEditor->GetText(), "900");
  // Both the generals' own marks and the count are cleared, so that the team is empty by either
  // measure.
  Player->Generals[1]->Present = Player->Generals[2]->Present = 0;
  Player->GeneralCount = 0;
  window->SelectGeneral(1);
  EXPECT_FALSE(window->Visible);
  EXPECT_EQ(boxes, std::vector<std::string>{B5("現在還沒有任何武將跟隨你")});
}

// 15/2 of the shown general: the open window moves to the one left; a hidden one stays quiet.
TEST_F(ExtExpTest, TheOpenWindowFollowsAGeneralWhoLeavesAndAHiddenOneStaysQuiet) {
  window->SelectGeneral(2);
  ASSERT_EQ(window->General, Player->General(2));
  // GeneralLeft is given no window, so it can reach this one only through the global. The move
  // leaves the fixture's pointer empty, and the global is reset at the end of the test, while the
  // hooks and the player still exist.
  CL_FNpcExtExpForm = std::move(window);
  const auto leave = [](uint8_t slot) {
    TFNpcManage().GeneralLeft(std::string{char(2)} + TPayloadCodec::WriteI32(Player->Id) + char(slot));
  };
  leave(2);
  ASSERT_EQ(Player->GeneralCount, 1);
  EXPECT_TRUE(CL_FNpcExtExpForm->Visible);
  EXPECT_EQ(CL_FNpcExtExpForm->General, Player->General(1));
  EXPECT_EQ(CL_FNpcExtExpForm->GeneralOrder, 1);
  CL_FNpcExtExpForm->Hide();
  leave(1);
  EXPECT_TRUE(boxes.empty()) << "a hidden window has nothing to say";
  CL_FNpcExtExpForm.reset();
}

}  // namespace
}  // namespace skills_test
