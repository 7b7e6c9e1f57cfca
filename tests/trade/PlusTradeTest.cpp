/*
 * Drives the combined trade window with hand-built family-25 messages and checks the messages
 * recorded in sent, the notices and boxes recorded in shown, and the state of the window's icons
 * and edits. SetUp opens the window through message 51 and then empties sent, so a test starts
 * inside a running trade with 1000 gold and two generals. Own-side tests step the general, fill
 * the money edit and submit; partner-side tests feed a PlusOffer payload through Trade. Confirming
 * comes after both offers are in.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "TradeFixture.h"
#include "characters/FollowNpc.h"
#include "items/FightSoulIcon.h"
#include "items/ThingData.h"
#include "trade/CY_TradeFNpcMenu.h"
#include "trade/MS_TradePlusMenu.h"
#include "trade/TradeGeneralShow.h"
#include "widgets/CY_EquipImage.h"
#include "widgets/MS_Editor.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"

namespace {

using trade_test::HintAt;
using trade_test::PictureScreen;
using trade_test::TradeTest;
using trade_test::U32;

// Low byte first: 300 becomes 0x2C, 0x01. The braces build a two-character string, so a zero byte
// is kept as data.
std::string U16(uint16_t v) {
  return {char(v), char(v >> 8)};
}

// A 25/53 of Money and a general of Npc named Name (3-byte skills), its equipment and offered items.
std::string PlusOffer(int32_t money, uint16_t npc, const std::string& name,
                      const std::vector<std::string>& equipment, const std::vector<std::string>& offered) {
  std::string m = "\x35" + U32(uint32_t(money)) + U16(npc) + U16(12);
  for (uint16_t a : {11, 22, 33, 44, 55, 66}) m += U16(a);
  m += U16(500) + U16(400) + U16(90) + U16(80);
  // One length byte precedes the name, so all later fields shift with the name's length. With an
  // empty name, 30 bytes run up to and including this length and 25 more follow, which makes the
  // equipment count the 56th byte.
  m += char(name.size()) + name;
  m += char(60) + U16(100) + U16(75) + char(3) + char(2) + char(0) + char(1) + char(2);
  m += U16(12005) + char(4);
  for (int k = 0; k < 3; ++k) m += U16(0) + char(0);
  m += std::string(3, '\0');
  m += char(equipment.size());
  for (const std::string& w : equipment) m += w;
  m += char(offered.size());
  for (const std::string& w : offered) m += w;
  return m;
}

// The combined trade window open with Ann; the player carries generals 1 and 3 (orders 1 and 2).
class PlusTradeTest : public TradeTest {
 protected:
  void SetUp() override {
    TradeTest::SetUp();
    LoadItems({{501, 16, 0, 0, 3}, {502, 53}, {503}});
    MS_TradePlusMenu = std::make_unique<TMS_TradePlusMenu>();
    Player->Gold = 1000;
    AddGeneral(1, 20);
    AddGeneral(3, 30);
    // Ann is put on the map first, because message 51 carries only her id.
    Other(20, "Ann");
    Trade("\x33" + U32(20));
    sent.clear();
  }
  // The window goes first, while the managers and hooks that the base TearDown clears still exist.
  void TearDown() override {
    MS_TradePlusMenu.reset();
    TradeTest::TearDown();
  }
  TMS_TradePlusMenu& Menu() { return *MS_TradePlusMenu; }
};

TEST_F(PlusTradeTest, TheOfferCarriesMoneyTheGeneralAndTheSlots) {
  EXPECT_TRUE(Menu().Visible);
  Carry(2, Item(503, 4));
  Menu().RefreshOwnItems();
  Menu().OwnItemIcons[2]->Selected = true;
  Menu().NextGeneral();
  EXPECT_EQ(Menu().OwnGeneralNo, Player->FindGeneralByOrder(1));
  Menu().OfferMoneyEdit->SetText("300");
  Menu().SubmitOffer();
  const int32_t id = Menu().OwnGeneralId;
  // 300 is 0x012C, so the four money bytes read 44 1 0 0. The general's number, the low two bytes
  // of its id and the picked slot 2 follow.
  EXPECT_EQ(sent, (std::vector<std::string>{"25/52 44 1 0 0 " + std::to_string(Menu().OwnGeneralNo) + " " +
                                            std::to_string(id & 0xFF) + " " +
                                            std::to_string((id >> 8) & 0xFF) + " 2"}));
  EXPECT_TRUE(Menu().OwnItemIcons[2]->Locked);
  EXPECT_EQ(Menu().ConfirmedGeneral, Menu().OwnGeneralNo);
}

TEST_F(PlusTradeTest, TheArrowsStepThroughTheCarriedGenerals) {
  std::vector<int> orders{Menu().OwnGeneralOrder};
  for (int i = 0; i < 3; ++i) {
    Menu().NextGeneral();
    orders.push_back(Menu().OwnGeneralOrder);
  }
  // Order 0 means that no general is chosen. It is part of the cycle, so stepping back from it
  // wraps to order 2, which is general 3.
  EXPECT_EQ(orders, (std::vector<int>{0, 1, 2, 0}));
  Menu().PrevGeneral();
  EXPECT_EQ(Menu().OwnGeneralOrder, 2);
  EXPECT_EQ(Menu().OwnGeneralNo, 3);
}

// Both faults are present in the first offer: 5000 exceeds the 1000 gold and the general is bound.
// Only the money notice may appear; the bound text shows once the amount is affordable, and
// neither attempt sends anything.
TEST_F(PlusTradeTest, MoneyIsTestedBeforeTheGeneral) {
  Menu().NextGeneral();
  Player->General(Menu().OwnGeneralNo)->BindState = TFollowNpc::kBound;
  Menu().OfferMoneyEdit->SetText("5000");
  Menu().SubmitOffer();
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("身上金錢不足夠")}));
  shown.clear();
  Menu().OfferMoneyEdit->SetText("5");
  Menu().SubmitOffer();
  EXPECT_EQ(shown, (std::vector<std::string>{"box1200:" + T("武將綁定不能交易")}));
  EXPECT_TRUE(sent.empty());
}

TEST_F(PlusTradeTest, AnEmptyRecordStillReadsBothItemLists) {
  // No name and no general: the equipment count stands at 56 + 0, the offered items follow.
  Trade(PlusOffer(70, 0, "", {Wire(501, 1)}, {Wire(503, 2), Wire(503, 3), Wire(501, 1)}));
  EXPECT_EQ(Menu().PartnerMoneyEdit->GetText(), "70");
  // The only equipment record lands on icon 3, not icon 1, so its position in the message does not
  // choose the icon. The 3 in item 501's table row matches it.
  EXPECT_EQ(Menu().PartnerEquipIcons[3]->ItemId(), 501);
  std::vector<uint16_t> offered;
  // Offered items do fill the icons in message order, and the fourth icon is read to show that it
  // stays empty after three records.
  for (int n = 1; n <= 4; ++n) offered.push_back(Menu().PartnerItemIcons[size_t(n)]->ItemId());
  EXPECT_EQ(offered, (std::vector<uint16_t>{503, 503, 501, 0}));
  EXPECT_FALSE(Menu().PartnerSoulIcon->Visible);
  EXPECT_TRUE(Menu().PartnerOffered);
  // This is the first skill record that PlusOffer writes, id 12005 at level 4.
  EXPECT_EQ(Menu().SkillIcons[9]->SkillId(), 12005);
  EXPECT_EQ(Menu().SkillIcons[9]->Level, 4);
}

TEST_F(PlusTradeTest, ArmyItemsShowOnlyBetweenPlayersOfOneArmy) {
  Carry(1, Item(502, 1));
  Menu().RefreshOwnItems();
  EXPECT_TRUE(Menu().OwnItemIcons[1]->Visible);  // neither has an army
  // Ann keeps her default army, so the two now differ, and the next refresh hides the item.
  Player->ArmyId = 7;
  Menu().RefreshOwnItems();
  EXPECT_FALSE(Menu().OwnItemIcons[1]->Visible);
}

TEST_F(PlusTradeTest, FrameVariantsCountStrongEquipment) {
  struct Case {
    int items;
    uint8_t strength;
    uint8_t variant;
  };
  // The variant depends on both the number of items and their strength: three items of 5 reach
  // variant 1, two do not. Strength 11 yields 0 even on seven items.
  for (const Case c : {Case{7, 8, 3}, Case{4, 6, 2}, Case{3, 5, 1}, Case{2, 5, 0}, Case{7, 11, 0}}) {
    TFollowNpc g(-2);
    for (int p = 1; p <= c.items; ++p) {
      g.Equip[size_t(p)].Record = Item(501, 1);
      // The strength is written straight into the raw record at its field offset, since Item has
      // not been given it.
      g.Equip[size_t(p)].Record[offsetof(rThingData, Strength)] = c.strength;
    }
    EXPECT_EQ(TTradeGeneralShow::FrameVariant(g), c.variant) << c.items << " of " << int(c.strength);
  }
  EXPECT_EQ(TTradeGeneralShow::FramePicture(3, 2), "Sage_Better");
  EXPECT_EQ(TTradeGeneralShow::FramePicture(9, 1), "Citizen_Normal");
  // Variant 0 has no frame, hence the empty picture name.
  EXPECT_EQ(TTradeGeneralShow::FramePicture(1, 0), "");
}

TEST_F(PlusTradeTest, TheHelpOpensOnTheFirstShowOnly) {
  int toggles = 0;
  bool pending = true;
  // The hooks capture this test's locals by reference and are cleared in the base TearDown. They
  // are set after SetUp has opened the window, so only the two Show calls below are counted.
  trade_seams::TradeHooks.ToggleOnlineHelp = [&](int32_t, int32_t, int32_t) { ++toggles; };
  trade_seams::TradeHooks.HelpPending = [&](trade_seams::THelpFlag) { return pending; };
  // Marking the help as seen turns pending off, which is what keeps the second Show from toggling
  // it again.
  trade_seams::TradeHooks.HelpSeen = [&](trade_seams::THelpFlag) { pending = false; };
  Menu().Show();
  Menu().Show();
  EXPECT_EQ(toggles, 1);
}

TEST_F(PlusTradeTest, ConfirmAndCancelSendTheDecision) {
  // Both offers must be in before the confirmation; sent is then cleared so that only the two
  // decisions remain, 1 for confirm and 2 for cancel.
  Menu().SubmitOffer();
  Trade(PlusOffer(0, 0, "", {}, {}));
  sent.clear();
  Menu().ConfirmTrade();
  Menu().CancelTrade();
  EXPECT_EQ(sent, (std::vector<std::string>{"25/53 1", "25/53 2"}));
  Trade("\x34\x08");  // code 8 has no text of its own
  EXPECT_FALSE(Menu().Visible);
  EXPECT_EQ(shown.back(), "box1000:" + T("系統中斷交易"));
}

TEST_F(PlusTradeTest, TheOwnSoulIconCountsTheChosenGeneralsSoulSlots) {
  Player->General(Player->FindGeneralByOrder(1))->GeneralByteB = 2;
  Player->General(Player->FindGeneralByOrder(2))->GeneralByteB = 3;
  const struct {
    bool visible;
    int32_t slot;
  } steps[] = {{true, 2}, {true, 3}, {false, 0}};
  // The steps visit orders 1, 2 and 0. The icon's slot follows GeneralByteB of the chosen general,
  // 2 and then 3, and the icon hides when no general is chosen.
  for (const auto& step : steps) {
    Menu().NextGeneral();
    EXPECT_EQ(Menu().OwnSoulIcon->Visible, step.visible) << Menu().OwnGeneralOrder;
    EXPECT_EQ(Menu().OwnSoulIcon->Slot, step.slot) << Menu().OwnGeneralOrder;
  }
}

TEST_F(PlusTradeTest, TheConfirmedTradeButtonStaysPressedUntilTheNextTrade) {
  Menu().SubmitOffer();
  Trade(PlusOffer(0, 0, "", {}, {}));
  trade_test::ExpectConfirmLatchesUntilTheNextTrade(Menu());
}

TEST_F(PlusTradeTest, BothVigourValuesExplainThemselves) {
  const std::string hint = T("活力值 每戰鬥一場武將活力下降，當活力為0時武將攻防減半");
  EXPECT_EQ(HintAt(Menu(), 290, 205), hint) << "own";
  EXPECT_EQ(HintAt(Menu(), 290, 427), hint) << "partner";
}

TEST_F(PlusTradeTest, TheAttributePanelsAreDrawnOnBothHalves) {
  const PictureScreen screen(800, 550, {{"icon_TradeFNpcAttr", 4, 4, {255, 0, 0}}});
  // At 0,0 the window's coordinates equal screen coordinates, so the panel positions below can be
  // sampled directly. The sample lies one pixel inside the 4x4 picture, and pure red in 16-bit
  // 5-6-5 form is 0xF800.
  Menu().SetPosition(0, 0);
  Menu().Paint();
  for (const auto& [x, y] : {std::pair{458, 142}, std::pair{459, 366}})
    EXPECT_EQ(screen.At(x + 1, y + 1), 0xF800) << x << "," << y;
}

}  // namespace
