// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's walker through the test server peer, which answers the mall as tools/testserver
// does (MallSteps). The mall command's messages bring the switches, the catalogue (66/6) and the
// balances (35/4); the system bar's mall button asks to open (66/4, granted by 66/5); the first
// card's buy button opens the purchase dialog, whose arrow makes two potions (second shot) and whose
// OK buys them (66/1, answered by 66/1 and 66/3 into box place 1); the box icon is picked and taken
// out (66/2, answered by 66/4 and 23/6 into the bag; first shot); the third card's helmet is tried
// on the fitting model, which is turned and rides the sixth card's horse (third shot). The equipment window's
// quick-buy button opens the quick buy (66/11) and buys a potion (66/12); the store value shows the sample
// packages and an item code is sent (35/6, answered by 93). The card-flip item is used from the equipment window
// (66/50, answered by 66/53 and 66/50) and the window shows its cards; the
// Opportunity card is flipped (66/51, its offer in the table) and the offer shown (fourth shot), then
// bought (66/52). Meant to run under Xvfb (see mall.sh); exits with 1 when any of that does not
// happen.
// Usage: mall_screenshot <sample folder> <mall.png> <mall-buy.png> <mall-fitting.png> <cardflip.png>
#include <iostream>
#include <string>
#include <vector>

#include "BankSteps.h"
#include "MallSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "characters/Player.h"
#include "hud/SM_SysTemBar.h"
#include "items/SM_EquipForm.h"
#include "items/SM_HumanItem.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "trade/CC_QuickBuyForm.h"
#include "trade/CC_QuickBuyPopForm.h"
#include "trade/FGoodsSale.h"
#include "trade/FicItemCodeUI.h"
#include "trade/MS_OpportunityAndFateForm.h"
#include "trade/SM_MallForm.h"
#include "trade/SM_MallItemImg.h"
#include "trade/SM_MallItemPanel.h"
#include "trade/SM_MallPopForm.h"
#include "trade/StoreValueUI.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/MS_Editor.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
constexpr uint16_t kPotion = 4, kHelmet = 12, kElixir = 31, kCardFlipItem = 55;
constexpr uint16_t kHorse = 90;  // the sample mount item's NPC

int Carried(uint16_t Item) {
  int n = 0;
  for (int i = 1; i <= 25; ++i)
    if (Player->BagItems[size_t(i)].ItemId() == Item) n += Player->BagItems[size_t(i)].Count();
  return n;
}

uint16_t BoxItem(int Place) {
  const auto& b = Player->MallBoxes[size_t(Place)].Bytes;
  return uint16_t(b[0] | b[1] << 8);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: mall_screenshot <sample folder> <mall.png> <mall-buy.png> <mall-fitting.png> "
                 "<cardflip.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "mall_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  testserver::MallState mall;
  testsupport::GameServerPeer peer;
  peer.SetOnPayload([&mall](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::MallAnswer(payload, mall)) p.SendFrame(m);
  });
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  TForm1& f = form;
  platform::Platform& client = *platform;
  ok &= screens::EnterWorldThroughPeer(f, client, peer, kOwnId, kMap, kX, kY);
  std::vector<std::string> messages;
  testserver::MallCommand("mall", messages);
  for (const std::string& m : messages) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(f, client, 3000, [] { return Player->OfficialSilver == 1000; }),
                       "the mall command's 35/4 gives the walker 1000 official silver");
  ok &= screens::Check(
      screens::RunTicks(f, client, 3000, [] { return FGoodsSale && FGoodsSale->CategoryCount(1) == 6; }),
      "the catalogue (66/6) lists six goods in category 1");
  if (FGoodsSale) std::cout << "catalogue records " << FGoodsSale->RecordCount << "\n";
  screens::RunTicks(f, client, 10500);  // the balance box closes by itself
  if (!SM_MallForm || !SM_MallPopForm || !CC_QuickBuyForm || !CC_QuickBuyPopForm ||
      !MS_OpportunityAndFateForm || !SM_SysTemBar || !SM_EquipForm) {
    std::cout << "the mall windows were not built\n";
    return screens::FinishPeerShot(f, false, x.Grab(kW, kH), argv[2]);
  }

  // Opening: 66/4 asks, 66/5 grants.
  TSM_MallForm& shop = *SM_MallForm;
  screens::ClickOn(f, client, *SM_SysTemBar->SystemButtons[8]);
  ok &= screens::Check(screens::RunTicks(f, client, 3000, [&] { return shop.Visible; }),
                       "the system bar's mall button asks (66/4) and the grant (66/5) opens the mall");
  ok &= screens::Check(screens::Sent(peer, std::string("\x42\x04", 2)), "the mall asked to open");
  ok &= screens::Check(shop.Tab == 1 && shop.PageCount == 1 && shop.Cards[1]->Visible &&
                           shop.Cards[6]->Visible && !shop.Cards[7]->Visible,
                       "tab 1 shows its six goods");

  // Two potions for oneself.
  screens::ClickOn(f, client, *shop.Cards[1]->BuyButton);
  TSM_MallPopForm& pop = *SM_MallPopForm;
  ok &=
      screens::Check(screens::RunTicks(f, client, 1000, [&] { return pop.Visible && pop.ItemId == kPotion; }),
                     "the buy button opens the purchase dialog for the potion");
  screens::RunTicks(f, client, 200);
  screens::ClickOn(f, client, *pop.BuyUpButton);
  ok &= screens::Check(screens::RunTicks(f, client, 1000, [&] { return pop.Count == 2; }),
                       "the arrow makes it two");
  screens::MouseAway(f, client);
  ok &= screens::Save(argv[3], x.Grab(kW, kH), kW, kH);
  screens::ClickOn(f, client, *pop.OkButton);
  ok &= screens::Check(screens::RunTicks(f, client, 3000, [] { return BoxItem(1) == kPotion; }),
                       "OK buys (66/1) and the potions wait in box place 1 (66/3)");
  ok &= screens::Check(
      screens::Sent(peer, std::string("\x42\x01\x06Tester\x02\x01\x01\x04\x00\x14\x00\x01", 17)),
      "the purchase names the walker, two units, goods (1, 1), item 4, 20 silver, currency 1");
  screens::RunTicks(f, client, 600);

  // Out of the box into the bag.
  TSM_MallItemImg& boxIcon = *shop.BoxIcons[1];
  ok &= screens::Check(screens::RunTicks(f, client, 1000, [&] { return boxIcon.ItemId() == kPotion; }),
                       "the box icon shows the potions");
  screens::ClickOn(f, client, boxIcon);
  ok &= screens::Check(boxIcon.Selected, "a press picks the box icon");
  screens::ClickOn(f, client, *shop.TakeOutButton);
  ok &= screens::Check(
      screens::RunTicks(f, client, 3000, [] { return Carried(kPotion) == 2 && BoxItem(1) == 0; }),
      "the take-out (66/2) empties place 1 (66/4) and the bag gets two potions (23/6)");
  ok &= screens::Check(screens::Sent(peer, std::string("\x42\x02\x01\x01", 4)), "the take-out names place 1");
  screens::RunTicks(f, client, 2000);
  screens::MouseAway(f, client);
  ok &= screens::Save(argv[2], x.Grab(kW, kH), kW, kH);

  // The helmet on the fitting model.
  screens::ClickOn(f, client, *shop.Cards[3]->FitButton);
  ok &= screens::Check(
      screens::RunTicks(f, client, 1000, [&] { return shop.FittingModel.Equip[1] == kHelmet; }),
      "the third card's try-on puts the helmet on the model");
  screens::ClickOn(f, client, *shop.RotateRight);
  ok &= screens::Check(shop.FittingModel.Direction == 13, "the right turn button turns the model");
  // The sixth card's mount: the model rides it, turned the same way.
  screens::ClickOn(f, client, *shop.Cards[6]->FitButton);
  ok &= screens::Check(
      screens::RunTicks(
          f, client, 1000,
          [&] { return shop.FittingModel.Mount == kHorse && shop.ModelView->Figure().MountNpc == kHorse; }),
      "the sixth card's try-on puts the model on the horse");
  ok &= screens::Check(shop.FittingModel.Direction == 23 && !shop.LookRight->Visible,
                       "riding, it faces the same way; a mount of one look shows no look arrows");
  screens::RunTicks(f, client, 300);
  screens::MouseAway(f, client);
  ok &= screens::Save(argv[4], x.Grab(kW, kH), kW, kH);

  // The store value from the mall.
  screens::ClickOn(f, client, *shop.FillButton);
  ok &= screens::Check(StoreValueUI && StoreValueUI->Visible && StoreValueUI->PageCount == 1 &&
                           StoreValueUI->Parts[1]->Shown && !StoreValueUI->Parts[2]->Shown,
                       "the mall's store-value button opens the packages: the sample table's two on tab 1");
  if (StoreValueUI) StoreValueUI->Hide();
  screens::ClickOn(f, client, *shop.LeaveButton);
  ok &= screens::Check(
      screens::RunTicks(f, client, 1000, [&] { return !shop.Visible && screens::Sent(peer, "\x42\x05"); }),
      "leaving closes the mall and tells the server (66/5)");

  // Quick buy from the equipment window.
  SM_EquipForm->Show();
  screens::RunTicks(f, client, 300);
  screens::ClickOn(f, client, *SM_EquipForm->QuickBuyButton);
  TCC_QuickBuyForm& quick = *CC_QuickBuyForm;
  ok &= screens::Check(
      screens::RunTicks(f, client, 3000, [&] { return quick.Visible && quick.Cards[1]->Visible; }),
      "the equipment window's quick-buy button asks (66/11) and the quick buy opens");
  screens::ClickOn(f, client, *quick.Cards[1]->BuyButton);
  ok &= screens::Check(screens::RunTicks(f, client, 1000, [] { return CC_QuickBuyPopForm->Visible; }),
                       "its buy button opens the quick-buy dialog");
  screens::ClickOn(f, client, *CC_QuickBuyPopForm->OkButton);
  ok &= screens::Check(screens::RunTicks(f, client, 3000, [] { return Carried(kPotion) == 3; }),
                       "OK buys into the bag (66/12 and 23/6)");
  ok &= screens::Check(screens::Sent(peer, std::string("\x42\x0C\x0D\x01\x04\x00\x01\x14\x00\x01", 10)),
                       "the quick buy names goods (13, 1), item 4, one unit, 20 silver, currency 1");
  screens::ClickOn(f, client, *quick.LeaveButton);
  SM_EquipForm->Hide();
  screens::RunTicks(f, client, 2500);

  // An item code (35/6), answered with 93 result 0.
  if (FicItemCodeUI) {
    FicItemCodeUI->Show();
    screens::ClickOn(f, client, *FicItemCodeUI->CodeBox);
    screens::Type(f, "MALL2026");
    screens::ClickOn(f, client, *FicItemCodeUI->OkButton);
    ok &= screens::Check(
        screens::RunTicks(f, client, 3000,
                          [&] { return screens::Sent(peer, std::string("\x23\x06\x08MALL2026", 11)); }),
        "the item-code window sends the typed code (35/6)");
    FicItemCodeUI->Hide();
    screens::RunTicks(f, client, 2500);
  }

  // The card flip: the walker gets its item (23/6) and uses it from the equipment window.
  peer.SendFrame(std::string{char(23), char(6)} + testserver::WireItem(kCardFlipItem, 1));
  ok &= screens::Check(screens::RunTicks(f, client, 3000, [] { return Carried(kCardFlipItem) == 1; }),
                       "the card-flip item arrives");
  SM_EquipForm->Show();
  screens::RunTicks(f, client, 300);
  int cardSlot = 0;
  for (int i = 1; i <= 25 && cardSlot == 0; ++i)
    if (Player->BagItems[size_t(i)].ItemId() == kCardFlipItem) cardSlot = i;
  if (cardSlot > 0) {
    const TPoint at = screens::Centre(*SM_EquipForm->Carried[size_t(cardSlot)]);
    screens::Mouse(f, platform::EventKind::MouseMove, at.X, at.Y);
    screens::RunTicks(f, client, 100);
    screens::DoubleClickAt(f, client, at.X, at.Y);
  }
  TMS_OpportunityAndFateForm& flip = *MS_OpportunityAndFateForm;
  ok &= screens::Check(screens::RunTicks(f, client, 3000, [&] { return flip.Visible; }),
                       "using the item sends 66/50; the answer's 66/53 and 66/50 mode 1 open the card flip");
  ok &= screens::Check(screens::Sent(peer, std::string{char(66), char(50), char(kCardFlipItem), 0}),
                       "66/50 names the item");
  SM_EquipForm->Hide();
  screens::ClickOn(f, client, *flip.OpportunityCard);
  ok &=
      screens::Check(screens::RunTicks(f, client, 4000,
                                       [&] { return flip.State == TMS_OpportunityAndFateForm::kOfferShown; }),
                     "the Opportunity card flips (66/51) and the offer shows");
  ok &= screens::Check(flip.OfferId == 70001, "the offer is the table's first");
  screens::MouseAway(f, client);
  const std::vector<uint16_t> flipShot = x.Grab(kW, kH);
  screens::ClickOn(f, client, *flip.BuyButton);
  ok &= screens::Check(
      screens::RunTicks(f, client, 3000, [&] { return !flip.Visible && Carried(kElixir) == 1; }),
      "the buy button buys the offer (66/52) and the elixir arrives (23/6)");
  return screens::FinishPeerShot(f, ok, flipShot, argv[5]);
}
