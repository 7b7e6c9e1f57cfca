// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's "walker" through the test server peer, which plays the trade partner "Trader"
// as tools/testserver does. Trader stands beside the walker and invites him (25/4); OK on the timed
// question accepts (25/4) and 25/1 opens the item trade window. The walker picks his elixirs, types
// 150 money (first shot), agrees (25/2: the amount and slot 1), Trader's offer arrives (25/3: 200
// money and a sword), and the walker confirms (25/3, decision 1; second shot, before the answer);
// the result 25/2 closes the window, the elixirs are gone, the sword is carried and the money is
// 1050. Meant to run under Xvfb (see trade.sh); exits with 1 when any of that does not happen.
// Usage: trade_screenshot <sample folder> <choosing.png> <offered.png>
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
#include "platform/Events.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "trade/CY_TradeImage.h"
#include "trade/CY_TradeMenu.h"
#include "widgets/CL_TalkMsgForm.h"
#include "widgets/MS_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: trade_screenshot <sample folder> <choosing.png> <offered.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "trade_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  testserver::TradeState trade;
  testsupport::GameServerPeer peer;
  peer.SetOnPayload([&trade](testsupport::GameServerPeer& p, const std::string& payload) {
    if (const std::string answer = testserver::ItemAnswer(payload); !answer.empty()) p.SendFrame(answer);
    for (const std::string& m : testserver::TradeAnswer(payload, trade)) p.SendFrame(m);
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
                                           return Player->BagItems[1].Count() == 5 && Player->Gold == 1000 &&
                                                  HumManage->FindHumanSlot(testserver::kTrader) != 0;
                                         }),
                       "the walker carries five elixirs and 1000 money, and Trader stands beside him");

  peer.SendFrame(testserver::TraderInvites());
  ok &= screens::Check(
      screens::RunTicks(f, client, 3000, [] { return TeamQuestionBox && TeamQuestionBox->Visible; }),
      "Trader's invitation (25/4) asks the walker");
  if (TeamQuestionBox && TeamQuestionBox->Visible) screens::ClickOn(f, client, *TeamQuestionBox->OkButton);
  ok &=
      screens::Check(screens::RunTicks(f, client, 3000, [] { return CY_TradeMenu && CY_TradeMenu->Visible; }),
                     "OK accepts (25/4) and 25/1 opens the item trade window");
  if (!CY_TradeMenu || !CY_TradeMenu->Visible)
    return screens::FinishPeerShot(f, false, x.Grab(kW, kH), argv[3]);
  TCY_TradeMenu& menu = *CY_TradeMenu;
  screens::RunTicks(f, client, 200);
  screens::ClickOn(f, client, *menu.OwnIcons[1]);
  ok &= screens::Check(menu.OwnIcons[1]->Selected, "a click picks the elixirs of slot 1");
  screens::ClickOn(f, client, *menu.OfferMoneyEdit);
  screens::Type(f, "150");
  screens::RunTicks(f, client, 300);
  ok &= screens::Check(menu.OfferMoneyEdit->GetText() == "150", "150 is typed as the offered money");
  screens::Mouse(f, platform::EventKind::MouseMove, 700, 700);
  screens::RunTicks(f, client, 300);
  ok &= screens::Save(argv[2], x.Grab(kW, kH), kW, kH);

  screens::ClickOn(f, client, *menu.AgreeButton);
  ok &= screens::Check(
      screens::RunTicks(f, client, 3000,
                        [&] { return screens::Sent(peer, std::string("\x19\x02\x96\x00\x00\x00\x01", 7)); }),
      "Agree sends 25/2 with 150 money and slot 1");
  ok &= screens::Check(screens::RunTicks(f, client, 3000,
                                         [&] {
                                           return menu.PartnerOffered &&
                                                  menu.PartnerIcons[1]->ItemId() == 32 &&
                                                  menu.PartnerMoneyEdit->GetText() == "200";
                                         }),
                       "Trader's offer (25/3) shows 200 money and a sword");
  // The answer to the confirmation is held back until the second shot is taken.
  peer.SetOnPayload([](testsupport::GameServerPeer&, const std::string&) {});
  screens::Mouse(f, platform::EventKind::MouseMove, 700, 700);
  screens::RunTicks(f, client, 300);
  screens::ClickOn(f, client, *menu.TradeButton);
  ok &= screens::Check(
      screens::RunTicks(f, client, 3000, [&] { return screens::Sent(peer, std::string("\x19\x03\x01", 3)); }),
      "Trade confirms (25/3 with decision 1)");
  screens::Mouse(f, platform::EventKind::MouseMove, 700, 700);
  screens::RunTicks(f, client, 300);
  const std::vector<uint16_t> offered = x.Grab(kW, kH);
  for (const std::string& m : testserver::TradeAnswer(std::string("\x19\x03\x01", 3), trade))
    peer.SendFrame(m);
  ok &= screens::Check(
      screens::RunTicks(f, client, 3000,
                        [] {
                          return !CY_TradeMenu->Visible && Player->BagItems[1].ItemId() != 31 &&
                                 Player->Gold == 1050;
                        }),
      "the result (25/2, code 4) closes the window; the elixirs are gone and the money is 1050");
  bool sword = false;
  for (int k = 1; k <= 25; ++k) sword |= Player->BagItems[size_t(k)].ItemId() == 32 && k != 2;
  ok &= screens::Check(sword, "the sword Trader gave is carried (23/6), in the freed slot");
  return screens::FinishPeerShot(f, ok, offered, argv[3]);
}
