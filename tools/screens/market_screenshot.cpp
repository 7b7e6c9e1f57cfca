// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's "walker" through the test server peer, which answers the official-silver market
// and the auction house as tools/testserver does. The market opens (25/56 brings Trader's three
// offers), the walker buys the second (25/58, the offer removed by 25/60) and offers 200 official
// silver for 2500 (its confirmation is the second shot; 25/57: his offer is listed and the stop
// button shows; first shot). Closing sends
// 25/60; the auction button's 90/1 opens the auction house with Trader's sword on panel 1, the walker
// bids 600 (90/4) and leads (90/5 and the panel again; third shot), then puts his elixirs up for
// 800 (90/3), and the listing result (90/2) locks the slot. Meant to run under Xvfb (see market.sh);
// exits with 1 when any of that does not happen.
// Usage: market_screenshot <sample folder> <market.png> <market-confirm.png> <auction.png>
#include <iostream>
#include <string>
#include <vector>

#include "ItemSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "TradeSteps.h"
#include "WalkInput.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "items/SM_HumanItem.h"
#include "net/FConnect.h"
#include "platform/Events.h"
#include "platform/Keys.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "trade/CC_AuctionForm.h"
#include "trade/CC_AuctionSaleForm.h"
#include "trade/CC_CreditTradeForm.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/MS_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_SelectTextPlus.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;

// The question box opens in steps; its buttons take clicks once it is open.
bool Asked(TForm1& Form, platform::Platform& Client) {
  return screens::RunTicks(Form, Client, 3000,
                           [] { return DialogBox && DialogBox->Visible && DialogBox->ContentVisible; });
}

// OK on the question box, once it is open.
bool Agree(TForm1& Form, platform::Platform& Client) {
  if (!Asked(Form, Client)) return false;
  screens::ClickOn(Form, Client, *DialogBox->OkButton);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: market_screenshot <sample folder> <market.png> <market-confirm.png> <auction.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "market_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  testserver::TradeState trade;
  testserver::MarketState market;
  market.WalkerId = kOwnId;
  trade.Money = market.WalkerMoney;
  testsupport::GameServerPeer peer;
  peer.SetOnPayload([&market](testsupport::GameServerPeer& p, const std::string& payload) {
    if (const std::string answer = testserver::ItemAnswer(payload); !answer.empty()) p.SendFrame(answer);
    for (const std::string& m : testserver::MarketAnswer(payload, market)) p.SendFrame(m);
  });
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  TForm1& f = form;
  platform::Platform& client = *platform;
  ok &= screens::EnterWorldThroughPeer(f, client, peer, kOwnId, kMap, kX, kY);
  for (const std::string& m : testserver::WalkerItems()) peer.SendFrame(m);
  for (const std::string& m : testserver::TraderArrives(kMap, kX + 60, kY, trade)) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(f, client, 3000,
                                         [] {
                                           return Player->BagItems[1].Count() == 5 && Player->Gold == 5000 &&
                                                  HumManage->FindHumanSlot(testserver::kTrader) != 0;
                                         }),
                       "the walker carries five elixirs and 5000 money, and Trader stands beside him");
  // The premium balance arrives with the mall's messages, which this walk does not play.
  Player->OfficialSilver = 800;
  if (!CC_CreditTradeForm || !CC_AuctionForm || !CC_AuctionSaleForm) {
    std::cout << "the market and auction windows were not built\n";
    return screens::FinishPeerShot(f, false, x.Grab(kW, kH), argv[4]);
  }

  TCC_CreditTradeForm& credit = *CC_CreditTradeForm;
  credit.Show();
  ok &= screens::Check(screens::CloseFirstTimeHelp(f, client),
                       "the first opening shows the market's help, and its button closes it");
  ok &= screens::Check(screens::RunTicks(f, client, 3000, [&] { return credit.OfferList->LineCount() == 3; }),
                       "opening asks for the offers (25/56) and lists Trader's three");
  const TPoint list = credit.OfferList->GetAbsolutePos();
  screens::Click(f, client, list.X + 100, list.Y + 28 + 14);
  ok &= screens::Check(credit.Selected == 2, "a click on the second row chooses the second offer");
  screens::ClickOn(f, client, *credit.BuyButton);
  ok &= screens::Check(Agree(f, client), "Buy asks for a confirmation");
  ok &= screens::Check(
      screens::RunTicks(f, client, 3000,
                        [&] { return credit.OfferList->LineCount() == 2 && credit.OfferCount == 2; }),
      "OK buys (25/58) and the bought offer goes (25/60)");
  ok &= screens::Check(screens::RunTicks(f, client, 3000, [] { return Player->Gold == 1700; }),
                       "the purchase pays 3300 (26/4)");
  ok &= screens::Check(
      screens::Sent(peer, std::string("\x19\x3A\x02\xB9\x0B\x00\x00\x2C\x01\xE4\x0C\x00\x00", 13)),
      "the purchase names offer 2, its seller, 300 silver and 3300");
  credit.AmountList->SetItemIndex(1);
  credit.AmountList->ApplySelection();
  screens::ClickOn(f, client, *credit.PriceBox);
  screens::Type(f, "2500");
  screens::RunTicks(f, client, 200);
  screens::ClickOn(f, client, *credit.SaleButton);
  ok &= screens::Check(Asked(f, client), "Sell asks for a confirmation");
  screens::RunTicks(f, client, 600);
  screens::MouseAway(f, client);
  ok &= screens::Save(argv[3], x.Grab(kW, kH), kW, kH);
  ok &= screens::Check(Agree(f, client), "OK confirms the sale");
  ok &= screens::Check(screens::RunTicks(f, client, 3000, [&] { return credit.StopSaleButton->Visible; }),
                       "OK sells 200 for 2500 (25/57) and the own offer switches to the stop button");
  ok &= screens::Check(screens::Sent(peer, std::string("\x19\x39\xC8\x00\xC4\x09\x00\x00", 8)),
                       "the sale carries 200 silver and the price 2500");
  screens::RunTicks(f, client, 2200);  // the success box closes by itself
  screens::MouseAway(f, client);
  const std::vector<uint16_t> marketShot = x.Grab(kW, kH);
  ok &= screens::Save(argv[2], marketShot, kW, kH);
  ok &= screens::Check(credit.OfferList->LineCount() == 3, "the bought offer stays gone when the list comes again");
  screens::ClickOn(f, client, *credit.CloseSmallButton);
  ok &= screens::Check(
      screens::RunTicks(f, client, 3000,
                        [&] { return !credit.Visible && screens::Sent(peer, std::string("\x19\x3C", 2)); }),
      "closing sends 25/60");

  // The money hub's auction button sends 90/1; the hub is not part of this walk.
  FConnect->SedMsg(90, 1);
  TCC_AuctionForm& house = *CC_AuctionForm;
  ok &= screens::Check(
      screens::RunTicks(f, client, 3000,
                        [&] { return house.Visible && house.Panel(1).Lot.SellerId == testserver::kTrader; }),
      "90/1 opens the auction house with Trader's sword on panel 1");
  ok &= screens::Check(house.FirstFreeLot() == 4, "the lot list (90/6) holds three lots");
  screens::ClickOn(f, client, *house.Panel(1).BidBox);
  screens::Type(f, "600");
  screens::RunTicks(f, client, 200);
  screens::ClickOn(f, client, *house.Panel(1).BidButton);
  ok &= screens::Check(
      screens::RunTicks(f, client, 3000, [&] { return house.Panel(1).Lot.TopBidderId == kOwnId; }),
      "the bid of 600 (90/4) makes the walker the leading bidder (90/5, 90/3)");
  ok &= screens::Check(
      house.Panel(1).Lot.TopBidderName == Player->Name && house.Panel(1).Lot.CurrentPrice == 600,
      "the panel shows the walker's name and 600");
  screens::RunTicks(f, client, 2200);
  screens::MouseAway(f, client);
  const std::vector<uint16_t> auctionShot = x.Grab(kW, kH);

  screens::ClickOn(f, client, *house.SaleButton);
  TCC_AuctionSaleForm& sale = *CC_AuctionSaleForm;
  ok &= screens::Check(screens::RunTicks(f, client, 1000, [&] { return sale.Visible; }),
                       "the put-up dialog opens");
  screens::RunTicks(f, client, 200);
  screens::ClickOn(f, client, *sale.Icons[1]);
  sale.PickItem(1);  // as a double-click on the icon does
  ok &= screens::Check(sale.ChosenSlot == 1, "the elixirs are chosen");
  screens::ClickOn(f, client, *sale.PriceBox);
  for (int i = 0; i < 2; ++i) {
    platform::InputEvent back;
    back.kind = platform::EventKind::KeyDown;
    back.key = platform::VK_BACK;
    f.HandleEvent(back);
  }
  screens::Type(f, "800");
  screens::RunTicks(f, client, 200);
  screens::ClickOn(f, client, *sale.SaleButton);
  ok &= screens::Check(
      screens::RunTicks(f, client, 3000,
                        [&] { return screens::Sent(peer, std::string("\x5A\x03\x01\x20\x03\x00\x00", 7)); }),
      "putting up sends 90/3 with slot 1 and 800");
  ok &= screens::Check(screens::RunTicks(f, client, 3000, [] { return Player->BagItems[1].LockMark == 1; }),
                       "the listing result (90/2) locks the slot");
  return screens::FinishPeerShot(f, ok, auctionShot, argv[4]);
}
