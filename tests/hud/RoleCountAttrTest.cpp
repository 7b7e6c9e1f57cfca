// The attribute summary: the role-counter rows against their limits, the bonus the stat calculator
// gets for each character kind and code, the general that may have one, and the tabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "hud/RoleCountAttrUI.h"
#include "runtime/Big5Text.h"
#include "shell/GeneralWiring.h"
#include "tables/RoleCountRd.h"
#include "widgets/HumanLook.h"
#include "widgets/LH_HumHead.h"
#include "widgets/Se_Button.h"
#include "widgets/WidgetFixture.h"

namespace {

// A counter record of the role-counter file: id, limit, value, reset kind, text.
std::string Counter(uint16_t id, uint32_t limit) {
  std::string r(13, '\0');
  r[0] = char(id), r[1] = char(id >> 8);
  for (int i = 0; i < 4; ++i) r[2 + i] = char(limit >> (8 * i));
  return r;
}

class RoleCountAttrTest : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    std::string file = {3, 0, 0, 0};
    file += Counter(902, 50) + Counter(901, 0) + Counter(921, 7);
    RoleCountRd = std::make_unique<TRoleCountRd>();
    RoleCountRd->LoadFromBytes(file);
    Player = std::make_unique<TPlayer>();
    Player->Id = 100;
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      messages.push_back(text + "," + std::to_string(ms));
    };
    summary = std::make_unique<TRoleCountAttrUI>();
  }
  void TearDown() override {
    summary.reset();
    Player.reset();
    RoleCountRd.reset();
    WidgetTest::TearDown();
  }
  TFollowNpc& AddGeneral(int slot, uint8_t order) {
    auto g = std::make_unique<TFollowNpc>(1900 + slot);
    g->Id = 5000 + slot;
    g->Kind = 4;
    g->Order = order;
    TFollowNpc& ref = *g;
    Player->Generals[size_t(slot)] = std::move(g);
    return ref;
  }

  std::vector<std::string> messages;
  std::unique_ptr<TRoleCountAttrUI> summary;
};

TEST_F(RoleCountAttrTest, RowsAreHeldToTheirLimitsWhileBonusesTakeTheLowSixteenBits) {
  Player->RoleCountValues[901] = 12;       // intelligence, no limit
  Player->RoleCountValues[902] = 0x10040;  // strength, above its limit of 50
  Player->RoleCountValues[921] = 3;        // a general's strength
  EXPECT_EQ(summary->RowText(1), "0/0");
  EXPECT_EQ(summary->RowText(2), "50/50");
  EXPECT_EQ(summary->RowText(3), "0/0") << "no record";
  struct Case {
    uint8_t Kind, Code;
    uint16_t Bonus;
  };
  for (const Case& c : {Case{1, 27, 12}, Case{1, 28, 0x40}, Case{2, 28, 0x40}, Case{9, 27, 12},
                        Case{4, 28, 3}, Case{14, 28, 3}, Case{5, 28, 0}, Case{1, 33, 0}, Case{1, 0, 0}})
    EXPECT_EQ(TRoleCountAttrUI::RoleCounterBonus(c.Kind, c.Code), c.Bonus)
        << "kind " << int(c.Kind) << " code " << int(c.Code);
  TEffectTable table;
  table.fill(9);
  TRoleCountAttrUI::FillRoleCounterBonus(1, table);
  EXPECT_EQ(table[27], 12);
  EXPECT_EQ(table[28], 0x40);
  EXPECT_EQ(table[74], 0);
  EXPECT_EQ(table[100], 0) << "the table is cleared first";
}

TEST_F(RoleCountAttrTest, OnlyTheGeneralInTheActiveSlotGetsItsBonus) {
  Player->RoleCountValues[921] = 3;
  TFollowNpc& first = AddGeneral(1, 1);
  TFollowNpc& second = AddGeneral(2, 2);
  TEffectTable table{};
  Player->FightingGeneralSlot = 2;
  TRoleCountAttrUI::FillGeneralRoleCounterBonus(second, table);
  EXPECT_EQ(table[28], 3);
  TRoleCountAttrUI::FillGeneralRoleCounterBonus(first, table);
  EXPECT_EQ(table[28], 0) << "order 1, active slot 2";
  Player->FightingGeneralSlot = 0;
  TRoleCountAttrUI::FillGeneralRoleCounterBonus(second, table);
  EXPECT_EQ(table[28], 0);
}

TEST_F(RoleCountAttrTest, TheGeneralTabNeedsAnActiveGeneral) {
  Player->Name = "P";
  summary->Show();
  EXPECT_EQ(summary->Tab, 1);
  EXPECT_TRUE(summary->IsShowing());
  summary->SelectTab(2);
  EXPECT_EQ(summary->Tab, 1);
  EXPECT_EQ(messages, std::vector<std::string>{B5("您沒有帶武將") + ",1000"});
  EXPECT_TRUE(summary->Tabs[1]->Latched);
  AddGeneral(3, 1);
  Player->FightingGeneralSlot = 3;
  Player->RoleCountValues[921] = 5;
  summary->SelectTab(2);
  EXPECT_EQ(summary->Tab, 2);
  EXPECT_TRUE(summary->Tabs[2]->Latched && !summary->Tabs[1]->Latched);
  EXPECT_EQ(summary->RowText(2), "5/7");
  summary->Show();
  EXPECT_EQ(summary->Tab, 1) << "showing starts on the player";
}

TEST_F(RoleCountAttrTest, TheGeneralTabFollowsTheActiveGeneralWhileShown) {
  WireGenerals();
  RoleCountAttrUI = std::move(summary);
  AddGeneral(1, 1).Present = 1;
  AddGeneral(2, 2).Present = 1;
  Player->Kind = kKindLocalPlayer;
  Player->SetFightingGeneral(5001);
  RoleCountAttrUI->Show();
  RoleCountAttrUI->SelectTab(2);
  ASSERT_EQ(RoleCountAttrUI->Portrait->Figure().Id, 5001);
  Player->SetFightingGeneral(5002);
  EXPECT_EQ(RoleCountAttrUI->Tab, 2);
  EXPECT_EQ(RoleCountAttrUI->Portrait->Figure().Id, 5002);
  // Hidden, it waits for its next Show.
  RoleCountAttrUI->Hide();
  Player->SetFightingGeneral(5001);
  EXPECT_EQ(RoleCountAttrUI->Portrait->Figure().Id, 5002);
  RoleCountAttrUI.reset();
  character_seams::PlayerHooks = {};
}

}  // namespace
