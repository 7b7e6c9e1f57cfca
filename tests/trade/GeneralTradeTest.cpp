/*
 * Plays the general trade window through a whole exchange: message 25/10 opens it, SubmitOffer
 * sends the player's side as 25/11, a 25/12 brings the partner's side, and ConfirmTrade answers
 * once both are there. PartnerGeneral builds that incoming record, and the tests vary its NPC
 * number, name, innate flags and items to see what reaches the icons, the figures and the stored
 * general. Further tests check the refusals of an offer and the painted pixels. The window, the
 * text table and the font are globals, set up before use and released afterwards.
 */
#include <gtest/gtest.h>

#include "TradeFixture.h"
#include "characters/FollowNpc.h"
#include "items/FightSoulIcon.h"
#include "tables/TableWriter2.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "text/FontFixture.h"
#include "trade/CY_TradeFNpcMenu.h"
#include "trade/TradeGeneralShow.h"
#include "widgets/CL_StarLight.h"
#include "widgets/CY_EquipImage.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/MS_Editor.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"

namespace {

using trade_test::HintAt;
using trade_test::PictureScreen;
using trade_test::TradeTest;
using trade_test::U32;

// Low byte first, as the messages expect: 501 is 0x01F5 and becomes F5 01. The cast to char drops
// the upper bits.
std::string U16(uint16_t v) {
  return {char(v), char(v >> 8)};
}

// A 25/12 of Money and a general of Npc named Name, with the innate flags, learned skill 1 and
// the equipment items given as wire items.
std::string PartnerGeneral(int32_t money, uint16_t npc, const std::string& name,
                           std::array<uint8_t, 3> innate, const std::vector<std::string>& items) {
  // The name has a length byte in front, so the fields after it have no fixed offset and a reader
  // must advance by the full length sent. Of the later values, 100 and 75 are the greatest and the
  // current vitality, and the following 3 and 2 are the stars and the grade.
  std::string m = "\x0C" + U32(uint32_t(money)) + U16(npc) + U16(12);
  for (uint16_t a : {11, 22, 33, 44, 55, 66}) m += U16(a);
  m += U16(500) + U16(400) + U16(90) + U16(80);
  m += char(name.size()) + name;
  m += char(60) + U16(100) + U16(75) + char(3) + char(2) + char(0) + char(1) + char(2);
  // The level 0x0103 has a non-zero high byte on purpose: a reader that takes the low byte gets 3,
  // one that takes both gets 259.
  m += U16(12005) + U16(0x0103);
  for (int k = 0; k < 3; ++k) m += U16(0) + U16(0);
  m += std::string(innate.begin(), innate.end());
  m += char(items.size());
  for (const std::string& w : items) m += w;
  return m;
}

// The general trade window open with Ann; the player carries generals 1 and 2 (limit 2).
class GeneralTradeTest : public TradeTest {
 protected:
  // The text table holds the "not before" line that a refused trade date shows. The generals and
  // the limit are in place before 25/10 opens the window with Ann, who has to be known by then.
  // What the opening itself sent is cleared, so each test starts with an empty sent.
  void SetUp() override {
    TradeTest::SetUp();
    LoadItems({{501, 16, 0, 0, 3}, {502, 16, 0, 0, 0}, {503, 16, 0, 0, 14}, {504, 16, 0, 0, 5}});
    TextData = std::make_unique<TextDataManager>();
    TextData->LoadFromBytes(table_writer::WriteTextData({{4508, "not before"}, {9394, "souls"}}));
    CY_TradeFNpcMenu = std::make_unique<TCY_TradeFNpcMenu>();
    Player->Gold = 1000;
    Player->GeneralCarryLimit = 2;
    AddGeneral(1, 20);
    AddGeneral(2, 30);
    Other(20, "Ann");
    Trade("\x0A" + U32(20));
    sent.clear();
  }
  // The window goes before the text table and before the base class takes down what it built, the
  // reverse of the order in SetUp.
  void TearDown() override {
    CY_TradeFNpcMenu.reset();
    TextData.reset();
    TradeTest::TearDown();
  }
  TCY_TradeFNpcMenu& Menu() { return *CY_TradeFNpcMenu; }
  // The partner's icons start after index 36: k = 1 is the first learned skill at 37, and k = 5
  // and 6 are the icons of the first two innate flags at 41 and 42.
  TSM_TradSkilBtn& PartnerSkill(int k) { return *Menu().SkillIcons[size_t(36 + k)]; }
};

TEST_F(GeneralTradeTest, OpensForAKnownPartnerAndOffersMoneyAlone) {
  EXPECT_TRUE(Menu().Visible);
  EXPECT_EQ(Menu().PartnerNameEdit->GetText(), "Ann");
  Menu().OfferMoneyEdit->SetText("300");
  Menu().SubmitOffer();
  // The money goes out in four bytes, low byte first, so 300 is 44 + 1 * 256. The last byte is the
  // general's number, and 0 offers money alone.
  EXPECT_EQ(sent, (std::vector<std::string>{"25/11 44 1 0 0 0"}));
  EXPECT_TRUE(Menu().OfferMade);
  EXPECT_TRUE(Menu().OfferMoneyEdit->ReadOnly);
  Menu().NextGeneral();  // the offer is sent: the choice stays
  EXPECT_EQ(Menu().OwnGeneralNo, 0);
}

TEST_F(GeneralTradeTest, TheArrowsCycleThroughTheCarriedGeneralPlaces) {
  std::vector<int> seen{Menu().OwnGeneralNo};
  for (int i = 0; i < 3; ++i) {
    Menu().NextGeneral();
    seen.push_back(Menu().OwnGeneralNo);
  }
  // Place 0 means that no general is offered and belongs to the cycle. With a limit of 2 the third
  // step wraps to 0, and one step back from there lands on 2.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
  Menu().PrevGeneral();
  EXPECT_EQ(Menu().OwnGeneralNo, 2);
}

TEST_F(GeneralTradeTest, AGeneralIsTestedBeforeTheMoney) {
  struct Case {
    const char* what;
    std::function<void(TFollowNpc&)> make;
    std::string shown;
  };
  const Case cases[] = {
      {"quest general", [](TFollowNpc& g) { g.GeneralState = 0; }, "notice:" + T("任務的Npc不能交易")},
      {"retired", [](TFollowNpc& g) { g.Retired = 1; }, "box1200:" + T("武將已下野")},
      {"bound", [](TFollowNpc& g) { g.BindState = TFollowNpc::kBound; }, "box1200:" + T("武將綁定不能交易")},
      {"trade-from date ahead", [this](TFollowNpc& g) { g.GeneralDate = now + 1; }, "notice:not before"},
  };
  Menu().NextGeneral();
  for (const Case& c : cases) {
    TFollowNpc& g = *Player->General(1);
    // The four fields are put back before each case, so a refusal can come from nothing but the
    // one field the case changes.
    g.GeneralState = 1;
    g.Retired = 0;
    g.BindState = 0;
    g.GeneralDate = 0;
    c.make(g);
    Menu().OfferMoneyEdit->SetText("5000");  // too much money as well: the general speaks first
    shown.clear();
    Menu().SubmitOffer();
    EXPECT_EQ(shown, std::vector<std::string>{c.shown}) << c.what;
  }
  EXPECT_TRUE(sent.empty());
  // The last case left a date in the future, which would refuse the offer before the fallen mark
  // could be seen.
  Player->General(1)->GeneralDate = 0;
  Player->FallenGenerals[1] = 1;
  shown.clear();
  Menu().SubmitOffer();
  EXPECT_EQ(shown, (std::vector<std::string>{"box1200:" + T("城戰期間,陣亡武將不能交易")}));
  Player->FallenGenerals[1] = 0;
  Menu().OfferMoneyEdit->SetText("100");
  Menu().SubmitOffer();
  EXPECT_EQ(sent, (std::vector<std::string>{"25/11 100 0 0 0 1"}));
  // An accepted offer records the general's number here, and the stall window refuses to list or
  // sell while it is set. Hiding the window has to clear it, or the general would stay blocked.
  EXPECT_EQ(Menu().ConfirmedGeneral, 1);
  Menu().Hide();
  EXPECT_EQ(Menu().ConfirmedGeneral, 0);
}

TEST_F(GeneralTradeTest, ThePartnersRecordKeepsSeventeenBytesOfALongName) {
  // Three bytes more than the record keeps. If reading went on after 17 bytes instead of 20, each
  // later field would be shifted by three and the vitality would not come out as 75.
  const std::string name(20, 'n');
  Trade(PartnerGeneral(250, 0, name, {0, 0, 0}, {}));
  const TFollowNpc& g = *Menu().PartnerGeneral;
  EXPECT_EQ(g.Name, std::string(17, 'n'));
  EXPECT_EQ(g.Vitality, 75);  // read past all twenty bytes
  EXPECT_EQ(g.MaxVitality, 100);
  EXPECT_EQ(g.SixAttrs[0], 11);
  EXPECT_EQ(g.HP, 400);
  EXPECT_EQ(Menu().PartnerStars, 3);
  EXPECT_EQ(Menu().PartnerMoneyEdit->GetText(), "250");
  EXPECT_TRUE(Menu().PartnerOffered);
  EXPECT_EQ(PartnerSkill(1).SkillId(), 12005);
  EXPECT_EQ(PartnerSkill(1).Level, 3);            // the level's low byte
  EXPECT_FALSE(Menu().PartnerSoulIcon->Visible);  // no NPC number
}

TEST_F(GeneralTradeTest, InnateFlagsAndItemsFillOnlyWhatTheyName) {
  // The two icons are filled beforehand, so an icon that was emptied can be told from one that was
  // left alone.
  PartnerSkill(5).SetSkill(20001, 1);
  PartnerSkill(6).SetSkill(20002, 1);
  // Flag 1 set for an NPC the table does not know: that icon empties; flag 2 clear: it stays.
  Trade(PartnerGeneral(0, 0, "Bo", {1, 0, 0},
                       {Wire(502, 1), Wire(503, 1), Wire(501, 1)}));  // position 0, position 14, position 3
  EXPECT_EQ(PartnerSkill(5).SkillId(), 0);
  EXPECT_EQ(PartnerSkill(6).SkillId(), 20002);
  std::vector<uint16_t> icons;
  // The partner's equipment icons follow index 14, so position 3 is icon 17. Positions 0 and 14
  // lie outside 1 to 13 and fill nothing, and the item sent after those two is still read.
  for (int p = 1; p <= 13; ++p) icons.push_back(Menu().EquipIcons[size_t(14 + p)]->ItemId());
  EXPECT_EQ(icons, (std::vector<uint16_t>{0, 0, 501, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Menu().PartnerGeneral->Equip[3].ItemId(), 501);
}

TEST_F(GeneralTradeTest, EachSideShowsItsGeneralWithStarsAndGradeUntilTheWindowResets) {
  TTradeGeneralShow& partner = *Menu().PartnerShow;
  TTradeGeneralShow& own = *Menu().OwnShow;
  Trade(PartnerGeneral(0, 0, "Bo", {0, 0, 0}, {}));
  EXPECT_FALSE(partner.Shown()) << "a record without an NPC number offers no general";
  Trade(PartnerGeneral(0, 7, "Bo", {0, 0, 0}, {}));
  EXPECT_TRUE(partner.Shown());
  EXPECT_TRUE(partner.Figure->Visible);
  EXPECT_TRUE(partner.Sparkle->Visible);
  EXPECT_EQ(partner.Sparkle->TargetLevel, 3);
  EXPECT_EQ(partner.Grade(), 2);
  EXPECT_FALSE(own.Shown());
  Menu().NextGeneral();
  EXPECT_TRUE(own.Shown());
  Menu().PrevGeneral();
  EXPECT_FALSE(own.Shown()) << "no general chosen";
  // Showing the window again resets it, which clears the partner's general and its sparkle without
  // a message from the server.
  Menu().Show();
  EXPECT_FALSE(partner.Shown());
  EXPECT_FALSE(partner.Sparkle->Visible);
}

TEST_F(GeneralTradeTest, TradeNeedsBothOffersAndCancelGoesAnyTime) {
  Menu().ConfirmTrade();
  EXPECT_TRUE(sent.empty());
  // Cancelling sends its message and leaves the window usable: the offer made next still counts
  // towards the trade.
  Menu().CancelTrade();
  EXPECT_EQ(sent, (std::vector<std::string>{"25/12 2"}));
  Menu().SubmitOffer();
  Trade(PartnerGeneral(0, 0, "Bo", {0, 0, 0}, {}));
  sent.clear();
  Menu().ConfirmTrade();
  EXPECT_EQ(sent, (std::vector<std::string>{"25/12 1"}));
  Trade("\x0B\x04");  // the result closes the window
  EXPECT_FALSE(Menu().Visible);
}

TEST_F(GeneralTradeTest, TheOwnSoulIconCountsTheChosenGeneralsSoulSlots) {
  Player->General(1)->GeneralByteB = 2;
  Player->General(2)->GeneralByteB = 3;
  const struct {
    bool visible;
    // The slot number follows the general's value, 2 and then 3. The third step wraps to place 0,
    // where the icon hides and its slot falls back to 0.
    int32_t slot;
  } steps[] = {{true, 2}, {true, 3}, {false, 0}};
  for (const auto& step : steps) {
    Menu().NextGeneral();
    EXPECT_EQ(Menu().OwnSoulIcon->Visible, step.visible) << int(Menu().OwnGeneralNo);
    EXPECT_EQ(Menu().OwnSoulIcon->Slot, step.slot) << int(Menu().OwnGeneralNo);
  }
}

TEST_F(GeneralTradeTest, TheConfirmedTradeButtonStaysPressedUntilTheNextTrade) {
  // Both offers have to be in before the trade can be confirmed, so they are made ahead of the
  // shared check.
  Menu().SubmitOffer();
  Trade(PartnerGeneral(0, 0, "Bo", {0, 0, 0}, {}));
  trade_test::ExpectConfirmLatchesUntilTheNextTrade(Menu());
}

TEST_F(GeneralTradeTest, BothVigourValuesExplainThemselves) {
  const std::string hint = T("活力值 每戰鬥一場武將活力下降，當活力為0時武將攻防減半");
  EXPECT_EQ(HintAt(Menu(), 36, 425), hint) << "partner";
  EXPECT_EQ(HintAt(Menu(), 293, 425), hint) << "own";
}

TEST_F(GeneralTradeTest, TheAttributePanelsAndMoneyBoxesAreDrawn) {
  constexpr uint16_t kRed = 0xF800, kBlue = 0x001F;
  const PictureScreen screen(
      559, 552, {{"icon_TradeFNpcAttr", 4, 4, {255, 0, 0}}, {"Form_TradeItem", 200, 340, {0, 0, 255}}});
  // With the window at the origin, its own coordinates are also the screen's.
  Menu().SetPosition(0, 0);
  Menu().Paint();
  for (const auto& [x, y] : {std::pair{199, 367}, std::pair{459, 367}})
    EXPECT_EQ(screen.At(x + 1, y + 1), kRed) << x;
  // Each money box is the 150 x 25 cut of the item trade window.
  for (const auto& [x, y] : {std::pair{28, 466}, std::pair{288, 466}, std::pair{28, 506}}) {
    EXPECT_EQ(screen.At(x, y), kBlue) << x << "," << y;
    // The offsets 149 and 24 hit the last column and row of the cut, 150 and 25 the first ones
    // outside. The source picture is larger than that in both directions, so black there shows
    // that the cut was applied.
    EXPECT_EQ(screen.At(x + 149, y + 24), kBlue) << x << "," << y;
    EXPECT_EQ(screen.At(x + 150, y), 0) << x << "," << y;
    EXPECT_EQ(screen.At(x, y + 25), 0) << x << "," << y;
  }
}

// Each digit leaves one pixel at its cell's corner; the strength rows of both halves are compared.
TEST_F(GeneralTradeTest, ThePartnersAttributesStandTwoHundredFiftyNinePixelsLeftOfTheOwn) {
  constexpr int kW = 559, kH = 552;
  std::vector<uint16_t> pixels(size_t(kW) * kH);
  DrawFont = std::make_unique<TDrawFont>("");
  fixture::Fonts fonts;
  for (char c = '0'; c <= '9'; ++c) fonts.Half(c, 0, 0);
  fonts.InstallInto(*DrawFont);
  DrawFont->SetMainTarget(kW, kH, pixels.data());
  Trade(PartnerGeneral(0, 7, "Bo", {0, 0, 0}, {}));
  Menu().NextGeneral();
  // Equal attributes give both halves the same digits, so the distance between them depends on the
  // layout alone.
  Player->General(1)->SixAttrs = Menu().PartnerGeneral->SixAttrs;
  Menu().SetPosition(0, 0);
  Menu().Paint();
  // Goes column by column from the left and returns the first x with a lit pixel in rows 368 to
  // 378, or -1 if the range is dark.
  const auto leftmost = [&](int from, int to) {
    for (int x = from; x <= to; ++x)
      for (int y = 368; y <= 378; ++y)
        if (pixels[size_t(y) * kW + size_t(x)] != 0) return x;
    return -1;
  };
  const int own = leftmost(480, kW - 1), partner = leftmost(230, 279);
  // Without this check a dark partner range would give -1 and the difference below would mean
  // nothing.
  ASSERT_GE(partner, 0);
  EXPECT_EQ(own - partner, 259);
  // The font still points at the local pixel buffer, so it is released before that buffer goes out
  // of scope.
  DrawFont.reset();
}

}  // namespace
