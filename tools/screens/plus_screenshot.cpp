// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's "walker" through the test server peer, which plays the trade partner "Trader" as
// tools/testserver does. Trader invites the walker to a combined trade (25/54); OK accepts (25/54)
// and 25/51 opens the combined trade window. The walker picks his elixirs, types 120 money, steps to
// his first general and agrees (25/52: the amount, the general and slot 1); Trader's offer arrives
// (25/53: 200 money, his general and a sword) and the walker confirms (25/53, decision 1; the shot, before the
// answer); the result 25/52 closes the window. Meant to run under Xvfb (see plus.sh); exits with 1
// when any of that does not happen.
// Usage: plus_screenshot <sample folder> <out.png>
#include <iostream>
#include <string>
#include <vector>

#include "ItemSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "TradeSteps.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/FollowNpc.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "trade/CY_TradeImage.h"
#include "trade/MS_TradePlusMenu.h"
#include "trade/TradeGeneralShow.h"
#include "widgets/CL_TalkMsgForm.h"
#include "widgets/MS_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;

bool SentStarting(const testsupport::GameServerPeer& Peer, const std::string& Start) {
  for (const std::string& p : Peer.Payloads())
    if (p.rfind(Start, 0) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  return screens::RunWorldShot(
      argc, argv, "plus_screenshot", kOwnId, kMap, kX, kY,
      [](screens::XScreen& x, TForm1& f, platform::Platform& client, testsupport::GameServerPeer& peer,
         bool& ok) {
        testserver::TradeState trade;
        peer.SetOnPayload([&trade](testsupport::GameServerPeer& p, const std::string& payload) {
          if (const std::string answer = testserver::ItemAnswer(payload); !answer.empty())
            p.SendFrame(answer);
          for (const std::string& m : testserver::TradeAnswer(payload, trade)) p.SendFrame(m);
        });
        for (const std::string& m : testserver::WalkerItems()) peer.SendFrame(m);
        for (const std::string& m : testserver::TraderArrives(kMap, kX + 60, kY, trade)) peer.SendFrame(m);
        ok &= screens::Check(screens::RunTicks(f, client, 3000,
                                               [] {
                                                 return Player->BagItems[1].Count() == 5 &&
                                                        HumManage->FindHumanSlot(testserver::kTrader) != 0;
                                               }),
                             "the walker carries five elixirs and Trader stands beside him");
        // The walker's general, as the world entry's general record would bring it.
        TFollowNpc& general = *Player->General(1);
        general.LoadNpcLook(testserver::kGeneralNpc);
        general.Present = 1;
        general.SetId(9001);
        general.UpgradeStar = 2;
        general.Talent = 3;
        general.StrengthenLevel = 1;
        general.Name = "Guard";
        general.Level = 12;
        general.GeneralState = 1;
        general.HP = general.MaxHP = 300;
        Player->RenumberGenerals();
        peer.SendFrame(testserver::TraderInvites(54));
        ok &= screens::Check(
            screens::RunTicks(f, client, 3000, [] { return TeamQuestionBox && TeamQuestionBox->Visible; }),
            "Trader's invitation (25/54) asks the walker");
        if (TeamQuestionBox && TeamQuestionBox->Visible)
          screens::ClickOn(f, client, *TeamQuestionBox->OkButton);
        ok &= screens::Check(
            screens::RunTicks(f, client, 3000, [] { return MS_TradePlusMenu && MS_TradePlusMenu->Visible; }),
            "OK accepts (25/54) and 25/51 opens the combined trade window");
        if (!MS_TradePlusMenu || !MS_TradePlusMenu->Visible) return x.Grab(kW, kH);
        ok &= screens::Check(screens::CloseFirstTimeHelp(f, client),
                             "the first opening shows the trade's help, and its button closes it");
        TMS_TradePlusMenu& menu = *MS_TradePlusMenu;
        screens::RunTicks(f, client, 200);
        screens::ClickOn(f, client, *menu.OwnItemIcons[1]);
        ok &= screens::Check(menu.OwnItemIcons[1]->Selected, "a click picks the elixirs of slot 1");
        screens::ClickOn(f, client, *menu.OfferMoneyEdit);
        screens::Type(f, "120");
        screens::ClickOn(f, client, *menu.RightArrow);
        ok &= screens::Check(menu.OwnGeneralNo == 1, "the right arrow chooses the first general");
        screens::ClickOn(f, client, *menu.AgreeButton);
        ok &= screens::Check(
            screens::RunTicks(
                f, client, 3000,
                [&] { return SentStarting(peer, std::string("\x19\x34\x78\x00\x00\x00\x01\x29\x23", 9)); }),
            "Agree sends 25/52 with 120 money and general 1");
        ok &= screens::Check(
            screens::RunTicks(
                f, client, 3000,
                [&] { return menu.PartnerOffered && menu.PartnerItemIcons[1]->ItemId() == 32; }),
            "Trader's offer (25/53) shows 200 money and a sword");
        ok &= screens::Check(menu.PartnerShow->Shown() && menu.PartnerShow->Grade() == 1 &&
                                 menu.OwnShow->Shown() && menu.OwnShow->Grade() == 3,
                             "both generals show with their grades");
        // The answer to the confirmation is held back until the shot is taken.
        peer.SetOnPayload([](testsupport::GameServerPeer&, const std::string&) {});
        screens::ClickOn(f, client, *menu.TradeButton);
        ok &= screens::Check(
            screens::RunTicks(f, client, 3000,
                              [&] { return SentStarting(peer, std::string("\x19\x35\x01", 3)); }),
            "Trade confirms (25/53 with decision 1)");
        screens::Mouse(f, platform::EventKind::MouseMove, 1000, 740);
        screens::RunTicks(f, client, 300);
        const std::vector<uint16_t> shot = x.Grab(kW, kH);
        for (const std::string& m : testserver::TradeAnswer(std::string("\x19\x35\x01", 3), trade))
          peer.SendFrame(m);
        ok &= screens::Check(screens::RunTicks(f, client, 3000, [&] { return !menu.Visible; }),
                             "the result (25/52, code 4) closes the window");
        return shot;
      });
}
