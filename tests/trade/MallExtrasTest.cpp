/*
 * Exercises the mall's side windows without a server: quick buy, fitting room, card flip, store
 * value and item codes. Each fixture loads a small item table, goods or offer packets on top of
 * MallTest::SetUp, which has to run first. The tests then call form methods as clicks would or
 * feed replies through FConnect->RevMsg. Results are read from the forms' own fields and from two
 * shared logs: sent holds requests as "message/payload bytes" in decimal, and shown holds texts
 * with a prefix for where they appeared. The order of calls matters, since many replies only make
 * sense after the click that asked for them.
 */
#include <gtest/gtest.h>

#include "MallFixture.h"
#include "render/Se_CachePicDB.h"
#include "support/PictureFixtures.h"
#include "support/PictureScreen.h"
#include "trade/FicItemCodeUI.h"

namespace mall_test {
namespace {

// ---- Quick buy ----

class QuickBuy : public MallTest {
 protected:
  void SetUp() override {
    MallTest::SetUp();
    LoadItems({{501}, {22993}});
  }
};

TEST_F(QuickBuy, AnEmptyCategoryShowsNoCards) {
  // The only goods sit in category 1, while the cards in the next test are filled from category
  // 13, so none of the six may show.
  Catalogue({Goods(1, 1, 501)});
  CC_QuickBuyForm->Show();
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(CC_QuickBuyForm->Cards[size_t(i)]->Visible) << i;
  CC_QuickBuyForm->Hide();
  // One entry in the whole log means that Show sent nothing and Hide sent 66/5.
  EXPECT_EQ(sent, (std::vector<std::string>{"66/5"}));
}

TEST_F(QuickBuy, CountsNeedRoomInTheBag) {
  Catalogue({Goods(13, 1, 501), Goods(13, 2, 22993)});
  // A message 66 whose first byte is 11 opens the window from the server's side, so this test does
  // not call Show.
  FConnect->RevMsg(66, S({11}));
  ASSERT_TRUE(CC_QuickBuyForm->Visible);
  EXPECT_TRUE(CC_QuickBuyForm->Cards[1]->Visible);
  EXPECT_FALSE(CC_QuickBuyForm->Cards[1]->FitButton->Visible);
  EXPECT_FALSE(CC_QuickBuyForm->Cards[1]->GiftOffered) << "only the buy button is used";
  EXPECT_FALSE(CC_QuickBuyForm->Cards[3]->Visible);
  CC_QuickBuyForm->BuyCard(1);
  TCC_QuickBuyPopForm& pop = *CC_QuickBuyPopForm;
  // 999 is cut to 255, the largest count that fits the single count byte of the request checked
  // below.
  Type(pop, *pop.BuyCountBox, "999");
  EXPECT_EQ(pop.Count, 255);
  EXPECT_EQ(shown.back(), "box1500:" + T("數量已達上限"));
  FillBag(20);  // 5 free; 255 pieces in stacks of 50 need 6
  sent.clear();
  pop.Confirm();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(shown.back(), "notice16:" + T("您身上物品欄已滿"));
  // 25 - 19 leaves 6 free slots, just enough: five stacks of 50 and one of 5. The refused Confirm
  // has kept the count of 255, so it can simply be repeated.
  FillBag(19);
  pop.Confirm();
  // After the 12 come category 13, position 1, item 501 as 245 + 1 * 256, the count 255, the price
  // 10 in two bytes with the low one first, and 1 for payment in silver. The price is that of one
  // unit, not the total of 2550.
  EXPECT_EQ(sent, (std::vector<std::string>{"66/12 13 1 245 1 255 10 0 1"}));
  CC_QuickBuyForm->BuyCard(2);
  Type(pop, *pop.BuyCountBox, "4");
  EXPECT_EQ(pop.Count, 1) << "22993 one unit at a time";
}

TEST_F(QuickBuy, OnlyResultOneIsShown) {
  Catalogue({Goods(13, 1, 501)});
  CC_QuickBuyForm->Show();
  // The reply carries a result but no item, so the name in the success text has to come from the
  // card bought here.
  CC_QuickBuyForm->BuyCard(1);
  shown.clear();
  // Results other than 1 must stay silent, including 0 and numbers with no known text.
  for (int r : {0, 2, 7}) FConnect->RevMsg(66, S({12, r}));
  EXPECT_TRUE(shown.empty());
  FConnect->RevMsg(66, S({12, 1}));
  EXPECT_EQ(shown, (std::vector<std::string>{"notice24:" + T("購買 i501 成功")}));
}

// ---- Fitting room ----

// 601 a hat, 602 a female-only costume, 603 and 604 mounts (603 with one look), 605 a hair dye.
class FittingRoom : public MallTest {
 protected:
  void SetUp() override {
    MallTest::SetUp();
    // 603 carries mount 7001 alone, while 604 has 7002 and two more looks, 7003 and 7004, in its
    // extra pairs. The 9 of 605 is the hair colour expected after dyeing. 606 is a hat like 601
    // but with the added pair {125, 1}, which is what the hair dye test depends on.
    LoadItems({{601, 16, 0, 0, 1},
               {602, 16, 0, 0, 15, 50, 0, 0, 0, {}, {}, {{106, 2}}},
               {603, 16, 0, 18, 0, 50, 0, 7001},
               {604, 16, 0, 18, 0, 50, 0, 7002, 0, {}, {{137, 7003}, {141, 7004}}},
               {605, 16, 0, 23, 0, 50, 0, 0, 0, {}, {{29, 9}}},
               {606, 16, 0, 0, 1, 50, 0, 0, 0, {}, {}, {{125, 1}}}});
    Catalogue({Goods(1, 1, 601), Goods(1, 2, 602), Goods(1, 3, 603), Goods(1, 4, 604), Goods(1, 5, 605),
               Goods(1, 6, 606)});
    Player->BodySet = 1;
    // The id is stored low byte first: 244 + 1 * 256 = 500. It is set before PrepareModel, so that
    // the model has an own hat to go back to.
    Player->Equip[1].Record[0] = 0xF4, Player->Equip[1].Record[1] = 1;  // her own hat, 500
    SM_MallForm->PrepareModel();
    SM_MallForm->SelectTab(1);
  }
  TFittingModel& Model() { return SM_MallForm->FittingModel; }
};

TEST_F(FittingRoom, TheSameHatTwiceRestoresTheOwn) {
  SM_MallForm->TryOn(1);
  EXPECT_EQ(Model().Equip[1], 601);
  // Trying on an item the model already wears undoes it, and slot 1 goes back to the player's 500
  // rather than to empty.
  SM_MallForm->TryOn(1);
  EXPECT_EQ(Model().Equip[1], 500);
}

TEST_F(FittingRoom, AFemaleCostumeStaysOffAMaleModel) {
  SM_MallForm->TryOn(2);
  EXPECT_EQ(shown.back(), "notice16:" + T("只限女生使用"));
  // Telling the player is not enough; the refused costume must also leave the model unchanged.
  EXPECT_EQ(Model().Costume[2], 0);
}

TEST_F(FittingRoom, MountsAndTheirLooks) {
  SM_MallForm->TryOn(3);
  EXPECT_EQ(Model().Mount, 7001);
  // Mounting turns the model to 22 and dismounting to 12, so each direction falls inside the range
  // that TurningWrapsWithinItsRange expects for that state.
  EXPECT_EQ(Model().Direction, 22);
  EXPECT_FALSE(SM_MallForm->LookLeft->Visible) << "one look hides the arrows";
  SM_MallForm->TryOn(4);
  EXPECT_EQ(Model().Mount, 7002) << "another mount switches";
  EXPECT_EQ(SM_MallForm->MountLookCount, 3);
  EXPECT_TRUE(SM_MallForm->LookRight->Visible);
  SM_MallForm->NextMountLook();
  EXPECT_EQ(Model().Mount, 7003);
  // The looks run 7002, 7003, 7004 and stop there: the first call here reaches 7004 and the second
  // changes nothing. Wrapping round would give 7002.
  SM_MallForm->NextMountLook();
  SM_MallForm->NextMountLook();
  EXPECT_EQ(Model().Mount, 7004);
  SM_MallForm->PrevMountLook();
  EXPECT_EQ(Model().Mount, 7003);
  // Puts the first look back by hand, so that the next TryOn(4) meets the very mount that 604
  // names and takes it as a request to dismount.
  Model().Mount = 7002;
  SM_MallForm->TryOn(4);
  EXPECT_EQ(Model().Mount, 0) << "the ridden mount dismounts";
  EXPECT_EQ(Model().Direction, 12);
}

// On foot the direction runs from 8 to 15, on a mount from 18 to 25. Right adds one and left takes
// one away, and a step past either end lands on the other: 15 goes right to 8, and 18 goes left to
// 25.
TEST_F(FittingRoom, TurningWrapsWithinItsRange) {
  struct Case {
    uint16_t mount;
    uint8_t from;
    bool right;
    uint8_t to;
  } cases[] = {
      {0, 15, true, 8}, {0, 8, false, 15}, {0, 12, true, 13}, {7001, 18, false, 25}, {7001, 25, true, 18}};
  for (const Case& c : cases) {
    Model().Mount = c.mount;
    Model().Direction = c.from;
    c.right ? SM_MallForm->TurnRight() : SM_MallForm->TurnLeft();
    EXPECT_EQ(Model().Direction, c.to) << int(c.from);
  }
}

TEST_F(FittingRoom, AHairDyeTakesOffAHatThatCoversTheHair) {
  // The hat has to go on first, as the dye reacts to what the model is wearing at that moment.
  SM_MallForm->TryOn(6);
  ASSERT_EQ(Model().Equip[1], 606);
  SM_MallForm->TryOn(5);
  EXPECT_EQ(Model().HairColour, 9);
  // The slot ends up empty. Going back to the own hat 500, as a second click on a hat does, is not
  // what is expected here.
  EXPECT_EQ(Model().Equip[1], 0);
}

// ---- Card flip ----

class CardFlip : public MallTest {
 protected:
  void SetUp() override {
    MallTest::SetUp();
    LoadItems({{501}, {502}});
    // The table packet is the byte 53, a 32-bit count and records of 23 bytes: id at 0, item at
    // 12, list price at 14 and offer price at 18. Bytes not filled in stay zero.
    std::string table = S({53}) + U32(2);
    for (auto [id, item, list, price] : {std::array<int32_t, 4>{11, 501, 99999, 50}, {12, 502, 300, 80}}) {
      std::string r(23, '\0');
      r.replace(0, 4, U32(uint32_t(id)));
      r.replace(12, 2, U16(uint16_t(item)));
      r.replace(14, 4, U32(uint32_t(list)));
      r.replace(18, 4, U32(uint32_t(price)));
      table += r;
    }
    FConnect->RevMsg(66, table);
    // The byte pair 50, 1 opens the window. It follows the table, so the offers are already known
    // when the window appears.
    FConnect->RevMsg(66, S({50, 1}));
  }
  TMS_OpportunityAndFateForm& Form() { return *MS_OpportunityAndFateForm; }
};

TEST_F(CardFlip, OneFlipThenTheOffer) {
  ASSERT_TRUE(Form().Visible);
  Form().FlipCard(1);
  EXPECT_EQ(sent, (std::vector<std::string>{"66/51"}));
  Form().FlipCard(2);
  EXPECT_EQ(sent.size(), 1u) << "a second card does nothing";
  // The reply names offer 11 by its id. It arrives while the card is still turning, so it must be
  // kept until Advance reports the end of the animation.
  FConnect->RevMsg(66, S({51}) + U32(11));
  Form().Advance(false);
  EXPECT_EQ(Form().State, TMS_OpportunityAndFateForm::kFlipping) << "the offer waits for the animation";
  Form().Advance(true);
  EXPECT_EQ(Form().State, TMS_OpportunityAndFateForm::kOfferShown);
  EXPECT_TRUE(Form().BuyButton->Visible);
  EXPECT_EQ(TMS_OpportunityAndFateForm::PriceLine(FDiscountItemData->Offer(0)), T("官銀：???　　特價：50"));
  EXPECT_EQ(TMS_OpportunityAndFateForm::PriceLine(FDiscountItemData->Offer(1)), T("官銀：300　　特價：80"));
}

TEST_F(CardFlip, BuyingNeedsTheOfferPriceInSilver) {
  Form().FlipCard(2);
  // The server's id decides the offer, not the card clicked: card 2 was flipped, yet offer 11 with
  // its price of 50 is the one for sale.
  FConnect->RevMsg(66, S({51}) + U32(11));
  Form().Advance(true);
  sent.clear();
  // 49 is one short of the price and 50 meets it exactly, so the comparison has to let equal
  // amounts through.
  Player->OfficialSilver = 49;
  Form().ButtonClick(3);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(shown.back(), "box2000:" + T("您的官銀不足，無法購買此項商品"));
  Player->OfficialSilver = 50;
  Form().ButtonClick(3);
  EXPECT_EQ(sent, (std::vector<std::string>{"66/52"}));
  FConnect->RevMsg(66, S({52, 1}));
  EXPECT_FALSE(Form().Visible);
  EXPECT_EQ(shown.back(), "chat0:" + T("得到 1 個i501 "));
}

TEST_F(CardFlip, ClosingAsksOnlyAfterAFlip) {
  Form().ButtonClick(2);
  EXPECT_EQ(sent, (std::vector<std::string>{"66/53"}));
  EXPECT_FALSE(Form().Visible);
  // The window is opened again by the server, and the earlier close must not prevent a new flip.
  FConnect->RevMsg(66, S({50, 1}));
  Form().FlipCard(1);
  sent.clear();
  Form().ButtonClick(1);
  EXPECT_TRUE(sent.empty());
  // After a flip the click only raises a question. The closing request 66/53 goes out when its
  // okay callback is run.
  ASSERT_TRUE(okay);
  okay();
  EXPECT_EQ(sent, (std::vector<std::string>{"66/53"}));
}

TEST_F(CardFlip, UnknownOffersAreIgnored) {
  Form().FlipCard(1);
  FConnect->RevMsg(66, S({51}) + U32(65547));  // 11 in its low 16 bits
  // The id is compared in full, 65547 = 65536 + 11, so it matches no offer. The finished animation
  // then stops at kFlipped instead of moving on to kOfferShown.
  Form().Advance(true);
  EXPECT_EQ(Form().State, TMS_OpportunityAndFateForm::kFlipped);
}

// ---- Store value and item codes ----

class StoreValue : public MallTest {
 protected:
  // Offers of kind 3: amount, counter id and badge.
  void Offers(std::vector<std::array<uint32_t, 3>> offers) {
    // The packed table is a 32-bit count followed by records of 19 bytes: kind at 0, amount at 4,
    // counter id at 16 and badge at 18.
    std::string f = U32(uint32_t(offers.size()));
    for (auto [amount, counter, badge] : offers) {
      std::string r(19, '\0');
      r[0] = 3;
      r.replace(4, 4, U32(amount));
      r.replace(16, 2, U16(uint16_t(counter)));
      r[18] = char(badge);
      f += r;
    }
    StoreValueUI->Offers->LoadFromBytes(f);
  }
};

TEST_F(StoreValue, PagesAndCardTexts) {
  RoleCountRd = std::make_unique<TRoleCountRd>();
  // Counter records take 13 bytes: id at 0, limit at 2 and reset kind at 10. Both counters have
  // the limit 9 and differ in kind, so only the kind can explain the two results below.
  std::string counters = U32(2);
  for (auto [id, kind] : {std::pair{41, 2}, {42, 4}}) {
    std::string r(13, '\0');
    r.replace(0, 2, U16(uint16_t(id)));
    r.replace(2, 4, U32(9));
    r[10] = char(kind);
    counters += r;
  }
  RoleCountRd->LoadFromBytes(counters);
  // Eleven offers, of which the last, with badge 255, is left out of tab 1. The other ten fill one
  // page of nine and leave one card for the second.
  Offers({{100, 0, 1},
          {700, 0, 0},
          {300, 41, 0},
          {500, 42, 0},
          {1000, 0, 0},
          {2000, 0, 0},
          {3000, 0, 0},
          {5000, 0, 0},
          {10000, 0, 0},
          {30000, 0, 0},
          {50, 0, 255}});
  SM_GSFillForm->ToggleVisible();
  ASSERT_TRUE(StoreValueUI->Visible);
  EXPECT_EQ(StoreValueUI->PageCount, 2) << "ten offers on tab 1";
  const auto& p = StoreValueUI->Parts;
  EXPECT_EQ(p[0]->AmountTextId, 4467);
  // 100 has a text of its own, but 700 has none, so its id is 0 and the amount is carried by
  // PriceValue.
  EXPECT_EQ(p[1]->AmountTextId, 0) << "amount 700";
  EXPECT_EQ(p[1]->PriceValue, 700);
  EXPECT_EQ(p[2]->CounterLimit, 9u);
  EXPECT_EQ(p[3]->CounterLimit, 0u) << "reset kind 4 shows no counter";
  StoreValueUI->NextPage();
  EXPECT_EQ(StoreValueUI->Page, 2);
  // The same card objects are filled again for each page, so those past the last offer must be
  // switched off.
  EXPECT_TRUE(p[0]->Shown);
  EXPECT_FALSE(p[1]->Shown);
  StoreValueUI->NextPage();
  EXPECT_EQ(StoreValueUI->Page, 2);
  StoreValueUI->SelectTab(2);
  EXPECT_EQ(StoreValueUI->PageCount, 1);
  SM_GSFillForm->ToggleVisible();
  EXPECT_FALSE(StoreValueUI->Visible);
}

TEST_F(StoreValue, EachCardIconSitsInItsGridFrame) {
  constexpr int kW = 700, kH = 500;
  pictures_test::TempFolder folder;
  folder.Write("menu/skins/default/icon_ItemGrid_01.bmp", pictures_test::SolidBmp24(36, 36, {0, 0, 255}));
  testsupport::PictureScreen screen(kW, kH, folder);
  // Builds the window again now that the screen and the picture folder are in place, replacing the
  // one made in SetUp.
  StoreValueUI = std::make_unique<TStoreValueUI>();
  Offers({{100, 0, 0}});
  SM_GSFillForm->ToggleVisible();
  StoreValueUI->SetPosition(0, 0);
  TCY_ItemImage& icon = *StoreValueUI->Parts[0]->Icon;
  screen.Clear();
  icon.Paint();
  const TPoint at = icon.GetAbsolutePos();
  // Guards the pixel read below: an icon outside the screen should fail here with its position.
  ASSERT_TRUE(at.X >= 0 && at.Y >= 0 && at.X + 32 < kW && at.Y + 32 < kH) << at.X << "," << at.Y;
  // The middle of the 32-pixel icon must show the blue frame picture. Pure blue in a 16-bit pixel
  // sets just the low five bits, 0x001F.
  EXPECT_EQ(screen.At(at.X + 16, at.Y + 16), 0x001F);
  // The window has to go before screen and folder, which end with this test body, while TearDown
  // runs only afterwards.
  StoreValueUI.reset();
}

TEST_F(StoreValue, PaymentAddressesOpenOnlyAsWebPages) {
  // The packet is the byte 10, two 32-bit lengths and then the two texts, the second being the
  // address.
  auto page = [](const std::string& a, const std::string& b) {
    return S({10}) + U32(uint32_t(a.size())) + U32(uint32_t(b.size())) + a + b;
  };
  SM_GSFillForm->ShowPaymentPage(page("", "https://pay.example/1"));
  SM_GSFillForm->ShowPaymentPage(page("x", "file:///bin/sh"));
  // Added in 32 bits, 0xFFFFFFFF + 3 wraps to 2 and would seem to fit the three bytes that follow,
  // so the lengths must not be checked by such a sum. The next packet simply claims 32 bytes where
  // there are 3.
  SM_GSFillForm->ShowPaymentPage(S({10}) + U32(0xFFFFFFFF) + U32(3) + "abc");
  SM_GSFillForm->ShowPaymentPage(S({10}) + U32(2) + U32(30) + "abc");
  EXPECT_TRUE(shown.empty());
  SM_GSFillForm->ShowPaymentPage(page("x", "https://pay.example/1"));
  EXPECT_EQ(shown, (std::vector<std::string>{"open:https://pay.example/1"}));
}

TEST_F(StoreValue, PurchaseRepliesFromTheStore) {
  auto json = [](const std::string& text) { return S({13, 1}) + U16(uint16_t(text.size())) + text; };
  // Valid JSON that is not an object and text that does not parse are both dropped without a
  // message.
  SteamHttpManager->HandleStoreValueReply(json("[1]"));
  SteamHttpManager->HandleStoreValueReply(json("{bad"));
  EXPECT_TRUE(shown.empty());
  SteamHttpManager->HandleStoreValueReply(json("{\"retcode\": 2}"));
  SteamHttpManager->HandleStoreValueReply(json("{\"retcode\": 1}"));
  // Result 4 comes without JSON, so it must be handled before any text is looked for.
  SteamHttpManager->HandleStoreValueReply(S({13, 4}));
  EXPECT_EQ(shown,
            (std::vector<std::string>{"chat0:" + T("交易失敗 ErrorCode:2"), "chat0:" + T("儲值成功！！！"),
                                      "notice16:" + T("今日儲值已達上限，如需相關協助請聯繫客服中心")}));
}

TEST_F(StoreValue, AnEmptyCodeIsNotRedeemed) {
  TFicItemCodeUI codes;
  codes.Redeem();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(shown.back(), "box2000:" + T("虛寶碼序號未輸入"));
  // Supplies the code when the request is written, so it has to be in place before Redeem is
  // called.
  FConnect->Sources.GiftCode = [&codes] { return codes.PendingCode; };
  codes.CodeBox->SetText("AB12");
  codes.Redeem();
  // The code travels as its length, 4, and then its characters: A, B, 1 and 2 are 65, 66, 49 and
  // 50.
  EXPECT_EQ(sent, (std::vector<std::string>{"35/6 4 65 66 49 50"}));
  EXPECT_EQ(codes.CodeBox->GetText(), "");
}

}  // namespace
}  // namespace mall_test
