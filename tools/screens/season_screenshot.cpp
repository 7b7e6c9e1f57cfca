// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's walker through the test server peer and receives the season pass at world entry
// (95/4: pass 7 in period 1; 8/10: 150 pass points, score 60, missions' counter 5), the switch block
// with the pass switches on and a level of 35. The status panel's pass button asks for the pass
// (95/4 with 1) and the answer opens it on page 1 at level 2 with the free rewards of levels 1 and 2
// claimable; level 2's take-out sends 95/2 and the answer (8/11, 95/2) shows it taken (first shot).
// The buy button opens the purchase window (second shot). The missions tab lists period 1's
// missions, the claimable first, and the score track; the first mission's take-out sends 95/3 and
// the answer shows it taken (third shot). Then the awards: the online-time countdown of world entry
// (23/130) runs at the top; the status panel's award button opens the award window (63/1, answered
// with 1,700 seconds online) with login awards 1..5 claimable; award 5's take-out sends 63/2 and the
// answer (8/11, 63/2) marks it taken (fourth shot). The first exchange tab lists exchanges 1 and 2
// (seventh shot): the second is refused for want of its items, the first sends 63/3 and the answer
// takes its five items; the second tab's money exchange sends 63/3. Using the choice box of bag slot 5 opens the
// choose-items window; two of its three items are ticked (fifth shot) and OK sends 23/90; the
// answer takes the box away and the window closes. Then 23/136 opens the swap window on category 1:
// the robe's five items show as three rows of two (sixth shot); the high cap's offer is chosen and
// its exchange sends 23/83; the close button lets the event go on. Meant to run under Xvfb (see season.sh);
// exits with 1 when a step fails. Usage: season_screenshot <sample folder> <pass.png> <buy.png>
// <missions.png> <award.png> <choose.png> <swap.png> <exchange.png>
#include <iostream>
#include <string>
#include <vector>

#include "AwardSteps.h"
#include "PassSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/Player.h"
#include "hud/Se_MainStatus.h"
#include "items/ThingManage.h"
#include "map/EventManage.h"
#include "missions/AwardUI.h"
#include "missions/GC_CountDownForm.h"
#include "missions/JD_SwapItemForm.h"
#include "missions/PassBuyUI.h"
#include "missions/PassDocUI.h"
#include "missions/SelectItemForm.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

// The size in pixels of every grabbed picture and of the files saved from them; RestMouse also
// derives its resting point from it.
constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
// Output paths for the shots taken in the middle of the walk. Walk has a fixed list of parameters
// and hands back one picture only, so main leaves the other six paths here before it starts the
// walk.
std::string gBuyShot, gMissionsShot, gAwardShot, gChooseShot, gSwapShot, gExchangeShot;

// Moves the pointer to (1019, 763), near the bottom right corner, and lets the client run on, so
// that the next grab shows the window drawn with the pointer there and not on the button last
// clicked. Call it before each grab that follows a click.
void RestMouse(TForm1& form, platform::Platform& client) {
  screens::Mouse(form, platform::EventKind::MouseMove, kW - 5, kH - 5);
  screens::RunTicks(form, client, 400);
}

// Expects the pass window open, with nothing covering its tabs. Results are gathered with &=,
// which still evaluates the next check after a failure, so the early returns are what stop the
// walk before it clicks on something the failed check was about.
bool MissionsPage(screens::XScreen& x, TForm1& form, platform::Platform& client,
                  testsupport::GameServerPeer& peer) {
  bool ok = true;
  TPassDocUI& w = *PassDocUI;
  ok &= screens::Check(w.Tabs[1]->Visible, "with a pass and a period the missions tab is offered");
  if (!ok) return false;
  screens::ClickOn(form, client, *w.Tabs[1]);
  ok &= screens::Check(
      screens::RunTicks(form, client, 1000,
                        [&] {
                          // Row states run 0 in progress, 1 claimable, 2 taken. Rows[0] and
                          // Rows[2] are enough to prove the order: the first is claimable and the
                          // third is still in progress.
                          return w.Page == 2 && w.Rows[0].Filled && w.Rows[2].Filled &&
                                 w.Rows[0].State == 1 && w.Rows[2].State == 0;
                        }),
      "the missions tab lists period 1's missions, the two claimable before the one in progress");
  // The steps use the same states as the rows: 60 is at least 50, so Steps[0] is claimable, but
  // below 100, so Steps[1] stays at 0.
  ok &= screens::Check(w.Steps[0].State == 1 && w.Steps[1].State == 0,
                       "the score 60 reaches the first score step of 50, not the second of 100");
  if (!ok) return false;
  screens::ClickOn(form, client, *w.Rows[0].TakeOutButton);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000,
                        [&] {
                          // The braces build the string byte by byte, so the zero bytes stay in
                          // it; a plain character literal without a length would end at the first
                          // zero. After 95 and 3 come pass 7 with its low byte first, then period
                          // 1, then mission 1.
                          return screens::Sent(peer, std::string{char(95), 3, 7, 0, 0, 0, 1, 1, 0, 0, 0});
                        }),
      "the first mission's take-out sends 95/3 with pass 7, period 1 and mission 1");
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [&] {
                                           // The mission is looked up by its number and not by its
                                           // row, because the list is ordered by state and a taken
                                           // mission may have moved away from row 0.
                                           for (const TPassMission& r : w.Rows)
                                             if (r.Filled && r.MissionNo == 1) return r.State == 2;
                                           // Mission 1 is in no filled row at the moment, for
                                           // instance while the list is being rebuilt; false makes
                                           // RunTicks go on waiting until its time is up.
                                           return false;
                                         }),
                       "the answer (8/11, 95/3) shows mission 1 taken");
  RestMouse(form, client);
  ok &= screens::Save(gMissionsShot, x.Grab(kW, kH), kW, kH);
  return ok;
}

// The two exchange tabs: kind 1 trades the five carried items 4 for its first reward and refuses
// the second, whose twenty items 5 are not carried; kind 2 trades 500 money.
bool ExchangeTabs(screens::XScreen& x, TForm1& form, platform::Platform& client,
                  testsupport::GameServerPeer& peer) {
  // The award window must already be open. The walk goes through tab 1 and tab 2 and ends on tab
  // 0, so the caller gets the window back on the login awards, where it left it.
  bool ok = screens::Check(AwardUI->Tabs[1]->Visible && AwardUI->Tabs[2]->Visible,
                           "both redeem kinds have their exchange tab");
  if (!ok) return false;
  screens::ClickOn(form, client, *AwardUI->Tabs[1]);
  // This reference stays in use after the switch to the second tab, where first.Shown must have
  // become false.
  TAwardInfo2& first = *AwardUI->Exchanges[0];
  ok &= screens::Check(screens::RunTicks(form, client, 1000,
                                         [&] {
                                           // The Tag of each exchange button holds the exchange's
                                           // Id, the same number that 63/3 carries later. The
                                           // hidden reward of the third part shows that this tab
                                           // lists two exchanges and no more.
                                           return AwardUI->Tab == 1 && first.Shown && !AwardUI->Login->Shown &&
                                                  first.Parts[0].Exchange->Tag == 1 &&
                                                  first.Parts[1].Exchange->Tag == 2 && !first.Parts[2].Reward->Visible;
                                         }),
                       "the first exchange tab lists exchanges 1 and 2");
  ok &= screens::Check(first.Parts[0].Costs[0]->Have == 5 && first.Parts[0].Costs[0]->Need == 5 &&
                           first.Parts[1].Costs[0]->Have == 0 && first.Parts[1].Costs[0]->Need == 20,
                       "exchange 1's cost shows 5 of 5 items carried, exchange 2's 0 of 20");
  if (!ok) return false;
  RestMouse(form, client);
  ok &= screens::Save(gExchangeShot, x.Grab(kW, kH), kW, kH);
  // The refused exchange is clicked before the accepted one. The check after it looks for a 63/3
  // with any Id, so it would no longer prove a refusal once exchange 1 has sent its own.
  screens::ClickOn(form, client, *first.Parts[1].Exchange);
  screens::RunTicks(form, client, 600);
  ok &= screens::Check(!screens::Sent(peer, 63, 3), "exchange 2 is refused: its twenty items are not carried");
  screens::ClickOn(form, client, *first.Parts[0].Exchange);
  // The two numbers after 63 and 3 take two bytes each, low byte first: 1, 0 is how many times to
  // exchange and the second 1, 0 is the Id. Exchange 3 below differs only in the Id, 3, 0.
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, std::string{63, 3, 1, 0, 1, 0}); }),
      "exchange 1 sends 63/3 with one time and Id 1");
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [&] {
                                           // Waits for both effects of the answer: the bag slot is
                                           // emptied and the tab has read the bag again. Checking
                                           // the slot alone could pass while the tab still shows 5
                                           // of 5.
                                           return Player->BagItems[testserver::kExchangeCostSlot].Count() == 0 &&
                                                  first.Parts[0].Costs[0]->Have == 0;
                                         }),
                       "the answer (23/9, 63/3 0) takes the five items and the tab reloads with none");
  // 500 is 0x01F4, sent low byte first as F4, 01, 0, 0. The cast is needed because 0xF4 does not
  // fit a signed char and a braced list refuses such a narrowing.
  peer.SendFrame(std::string{26, 1, char(0xF4), 1, 0, 0});  // 500 money
  screens::ClickOn(form, client, *AwardUI->Tabs[2]);
  TAwardInfo2& second = *AwardUI->Exchanges[1];
  ok &= screens::Check(screens::RunTicks(form, client, 1000,
                                         [&] {
                                           // Also waits for the money to arrive, since the
                                           // exchange clicked next is paid from it. The test is
                                           // for at least 500, so money the player already had
                                           // does no harm.
                                           return AwardUI->Tab == 2 && second.Shown && !first.Shown &&
                                                  second.Parts[0].Exchange->Tag == 3 && Player->Gold >= 500;
                                         }),
                       "the second exchange tab lists exchange 3, paid in money");
  screens::ClickOn(form, client, *second.Parts[0].Exchange);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, std::string{63, 3, 1, 0, 3, 0}); }),
      "with 500 money exchange 3 sends 63/3 with Id 3");
  screens::ClickOn(form, client, *AwardUI->Tabs[0]);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return AwardUI->Login->Shown; }),
                       "the first tab shows the login awards again");
  return ok;
}

// Runs the award part from the pass window to the closed choose-items window. It closes the pass
// window first, sends the award data, and then each step relies on the state the one before it
// left; a false result keeps the swap part from starting.
bool AwardsWalk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                testsupport::GameServerPeer& peer) {
  bool ok = true;
  if (PassDocUI) screens::ClickOn(form, client, *PassDocUI->CloseButton);
  for (const std::string& m : testserver::WalkerAwards()) peer.SendFrame(m);
  ok &=
      screens::Check(screens::RunTicks(form, client, 3000,
                                       [] {
                                         // All the award data has to be in before the walk goes
                                         // on: the countdown, the five login days that open awards
                                         // 1 to 5, and the choice box in the bag, which is used
                                         // much later.
                                         return GC_CountDownForm && GC_CountDownForm->Visible &&
                                                GC_CountDownForm->Counting &&
                                                Player->RoleCountValues[testserver::kLoginDaysCounter] == 5 &&
                                                Player->BagItems[testserver::kChoiceBoxSlot].ItemId() ==
                                                    testserver::kChoiceBox;
                                       }),
                     "23/130 starts the countdown at the top; five login days and the choice box arrive");
  ok &=
      screens::Check(MainStatus && MainStatus->Buttons[13]->Visible, "the status panel has its award button");
  if (!ok) return false;
  screens::ClickOn(form, client, *MainStatus->Buttons[13]);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000,
                        [&] {
                          // With braces this is the two bytes 63 and 1. Written with parentheses,
                          // std::string(63, 1) would be 63 characters of value 1 and would never
                          // match.
                          return AwardUI && AwardUI->Visible && screens::Sent(peer, std::string{63, 1});
                        }),
      "the award button opens the award window, which asks for the online time (63/1)");
  // The bound is a minimum, so the check also holds if the value has moved past 1,700 when it is
  // read.
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [] { return AwardUI->Login->OnlineSeconds >= 1700; }),
      "the answer (63/1) gives 1,700 seconds online");
  if (!ok) return false;
  const TAwardInfo& login = *AwardUI->Login;
  // Buttons counts from 0 and awards from 1, so Buttons[4] belongs to award 5 and Buttons[5] to
  // award 6, which five login days do not open. Buttons[28] and Buttons[31] belong to the online
  // awards: 1,700 seconds are 28 minutes and 20 seconds, enough for the first of them but not for
  // the second.
  ok &= screens::Check(login.Buttons[4]->Visible && !login.Buttons[5]->Visible &&
                           login.Buttons[28]->Visible && !login.Buttons[31]->Visible,
                       "five login days open awards 1..5, 1,700 seconds the online awards up to 15 minutes");
  if (!ok) return false;
  screens::ClickOn(form, client, *login.Buttons[4]);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [&] {
                                           return screens::Sent(peer, std::string{63, 2, 5, 0});
                                         }),
                       "award 5's take-out sends 63/2 with 5");
  // Taken is indexed by the award's number and not by its button: the click went to Buttons[4],
  // yet the mark to look for is Taken[5].
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [&] { return login.Taken[5]; }),
                       "the answer (8/11, 63/2) marks award 5 taken");
  RestMouse(form, client);
  ok &= screens::Save(gAwardShot, x.Grab(kW, kH), kW, kH);
  if (!ExchangeTabs(x, form, client, peer)) return false;
  screens::ClickOn(form, client, *AwardUI->CloseButton);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return !AwardUI->Visible; }),
                       "its close button closes the award window");

  // The bag's use of slot 5.
  ThingManage->UseItem(testserver::kChoiceBoxSlot, 1, 0, 0);
  ok &= screens::Check(screens::RunTicks(form, client, 1000,
                                         [] {
                                           return SelectItemForm && SelectItemForm->Visible &&
                                                  SelectItemForm->PairCount == 3 &&
                                                  SelectItemForm->ToChoose == 2;
                                         }),
                       "using the choice box opens the choose-items window on its three items, two to pick");
  if (!ok) return false;
  TSelectItemForm& choose = *SelectItemForm;
  // Rows 0 and 2 are ticked and row 1 between them is left out, so the positions sent later cannot
  // be mistaken for a plain count from the first row.
  screens::ClickOn(form, client, *choose.Rows[0].Check);
  screens::ClickOn(form, client, *choose.Rows[2].Check);
  // Selected has reached ToChoose, which is 2, and the window then disables the check of the row
  // not picked. That keeps the player from choosing more than the box allows.
  ok &= screens::Check(
      screens::RunTicks(form, client, 1000,
                        [&] { return choose.Selected == 2 && !choose.Rows[1].Check->Enabled; }),
      "two ticks reach the box's number and the third row can no longer be ticked");
  RestMouse(form, client);
  ok &= screens::Save(gChooseShot, x.Grab(kW, kH), kW, kH);
  screens::ClickOn(form, client, *choose.OkButton);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [&] {
                                           // Group 43 comes low byte first as 43, 0, then the
                                           // number of picks, 2, then the picks themselves.
                                           // Positions count from 1, so Rows[0] is sent as 1 and
                                           // Rows[2] as 3.
                                           return screens::Sent(peer, std::string{23, 90, 43, 0, 2, 1, 3});
                                         }),
                       "OK sends 23/90 with group 43 and positions 1 and 3");
  // The window is expected to close after the server's answer, so this wait covers the way there
  // and back and not just the click.
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [&] { return !choose.Visible; }),
                       "the answer (23/90 0) with the box used up (23/9) closes the window");
  return ok;
}

// Sends the player money and elixirs before it opens the swap window, so that one offer can be
// paid and the other cannot. It tries the refused offer first, then the accepted one, and closes
// the window at the end so that the held event is released.
bool SwapWalk(screens::XScreen& x, TForm1& form, platform::Platform& client,
              testsupport::GameServerPeer& peer) {
  bool ok = true;
  peer.SendFrame(std::string{26, 1, char(0xF4), 1, 0, 0});  // 500 money
  // An item record of 40 bytes, zero except for the bytes set below: byte 0 is the item number 31
  // and byte 2 the count 5. Parentheses are needed here to get 40 zero bytes; braces would make a
  // two-byte string.
  std::string elixirs(40, '\0');                            // five elixirs (31) into bag slot 6
  elixirs[0] = 31;
  elixirs[2] = 5;
  elixirs[3] = elixirs[5] = 100;
  // The message is 23, 5, the bag slot 6 and then the record, 43 bytes in all.
  std::string frame{23, 5, 6};
  frame += elixirs;
  peer.SendFrame(frame);
  // Sent after the money and the elixirs, so that these are on their way to the client before the
  // window opens.
  peer.SendFrame(testserver::OpenSwap(1));
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return JD_SwapItemForm && JD_SwapItemForm->Visible &&
                                                  EventManage && EventManage->ServiceOpen;
                                         }),
                       "23/136 opens the swap window on category 1 and holds the event");
  if (!ok) return false;
  TJD_SwapItemForm& w = *JD_SwapItemForm;
  // Two needed items share a row, so five items take three rows, the last one half filled; NeedBar
  // counts rows and NeedCount counts items.
  ok &= screens::Check(
      w.Offers->LineCount() == 2 && w.Offer.OfferId == 1 && w.NeedCount() == 5 && w.NeedBar->Count == 3,
      "two offers; the first, the robe, needs five items in three rows of two");
  RestMouse(form, client);
  ok &= screens::Save(gSwapShot, x.Grab(kW, kH), kW, kH);
  screens::ClickOn(form, client, *w.SwapButton);
  screens::RunTicks(form, client, 600);
  // As with the exchanges, the refusal is proved by no 23/83 having been sent, which works only
  // before the high cap's exchange sends one.
  ok &= screens::Check(!screens::Sent(peer, 23, 83),
                       "its exchange is refused: the robe's items are not carried");
  // The list row and the chosen offer are set by two separate calls. Both take the index counted
  // from 0, so 1 is the second row, whose OfferId is 2. Its price of 50 is covered by the 500 sent
  // above.
  w.Offers->SelectItem(1);
  w.SelectOffer(1);
  ok &= screens::Check(w.Offer.OfferId == 2 && w.Require.Money == 50, "the second row chooses the high cap");
  screens::ClickOn(form, client, *w.SwapButton);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [&] {
                                           return screens::Sent(peer, std::string{23, 83, 2, 0, 0, 0});
                                         }),
                       "its exchange sends 23/83 with offer 2");
  screens::ClickOn(form, client, *w.CloseButton);
  // ServiceOpen was set when the window opened and holds the event; closing the window has to
  // clear it as well, so both are awaited together.
  ok &= screens::Check(
      screens::RunTicks(form, client, 1000, [&] { return !w.Visible && !EventManage->ServiceOpen; }),
      "the close button closes it and lets the event go on");
  return ok;
}

}  // namespace

// The walk given to RunWorldShot. It works through the pass, missions, award and swap parts in
// that order, reports failures through ok and returns the picture of the pass window. If it stops
// before that picture is taken, the returned vector is empty.
std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  std::vector<uint16_t> shot;
  // Installed before the first message goes out, because the later steps wait for answers that
  // come from here. Each payload from the client is offered to both answer functions, and whatever
  // messages they return are sent back in order.
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::PassAnswer(payload)) p.SendFrame(m);
    for (const std::string& m : testserver::AwardAnswer(payload)) p.SendFrame(m);
  });
  for (const std::string& m : testserver::WalkerPass()) peer.SendFrame(m);
  peer.SendFrame(testserver::PassSwitches());
  peer.SendFrame(testserver::StatsRecord(35));
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000,
                        [] {
                          // The pass, the counter and the level come in separate messages, so the
                          // walk waits until all of them have taken effect before it looks for the
                          // pass button.
                          return PassId == testserver::kPassId && PassPeriod == 1 && Player->Level == 35 &&
                                 Player->RoleCountValues[testserver::kPassPointsCounter] == 150;
                        }),
      "95/4, 8/10 and the record give pass 7 in period 1, 150 points and level 35");
  screens::RunTicks(form, client, 300);
  if (NoticeBox) NoticeBox->Hide();  // the sample folder's data-set warning
  ok &=
      screens::Check(MainStatus && MainStatus->Buttons[14]->Visible, "the status panel has its pass button");
  if (!ok) return shot;
  screens::ClickOn(form, client, *MainStatus->Buttons[14]);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [&] {
                                           // World entry has already brought a 95/4, but that one
                                           // only gives the pass data. The client asks again with
                                           // 1, and the answer carrying action 1 is the one that
                                           // opens the window.
                                           return screens::Sent(peer, std::string{char(95), 4, 1});
                                         }),
                       "the pass button asks for the pass (95/4 with 1)");
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return PassDocUI && PassDocUI->Visible; }),
                       "the answer (95/4 with action 1) opens the pass window");
  if (!ok) return shot;
  TPassDocUI& w = *PassDocUI;
  uint8_t level = 0;
  uint16_t rest = 0;
  // PassLevel hands back the level and the points beyond it through its two arguments, so they are
  // compared only after the call has returned true.
  ok &= screens::Check(w.PassLevel(level, rest) && level == 2 && rest == 50,
                       "150 points make level 2 and 50 more");
  // The slots count from 0 and the levels from 1: FreeSlots[1] is level 2, the highest level
  // reached, and FreeSlots[2] is level 3, still at state 0.
  ok &= screens::Check(
      w.FreeSlots[0].State == 1 && w.FreeSlots[1].State == 1 && w.FreeSlots[2].State == 0 &&
          w.BoughtSlots[1].Locked,
      "the free rewards of levels 1 and 2 are claimable, level 3's not, the bought track locked");
  if (!ok) return shot;
  screens::ClickOn(form, client, *w.FreeSlots[1].TakeOutButton);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000,
                        [&] {
                          // Pass 7 comes low byte first in front, as in 95/3, and level 2 follows
                          // as 2, 0, although the button clicked was that of slot 1.
                          return screens::Sent(peer, std::string{char(95), 2, 7, 0, 0, 0, 2, 0});
                        }),
      "level 2's take-out sends 95/2 with pass 7 and level 2");
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [&] { return w.FreeSlots[1].State == 2; }),
                       "the answer (8/11, 95/2) shows level 2's free reward taken");
  RestMouse(form, client);
  // Taken now and kept until the function returns, because the steps below cover or close the pass
  // window.
  shot = x.Grab(kW, kH);

  screens::ClickOn(form, client, *w.BuyButton);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return PassBuyUI && PassBuyUI->Visible; }),
                       "the buy button opens the purchase window");
  RestMouse(form, client);
  ok &= screens::Save(gBuyShot, x.Grab(kW, kH), kW, kH);
  if (PassBuyUI) screens::ClickOn(form, client, *PassBuyUI->CancelButton);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return !PassBuyUI->Visible; }),
                       "its cancel button closes it");
  ok &= MissionsPage(x, form, client, peer);
  // The award and swap parts run only while everything before them has passed, since they start
  // from the windows, bag and counters left behind; after a failure the picture already taken is
  // still returned.
  if (ok) ok &= AwardsWalk(x, form, client, peer);
  if (ok) ok &= SwapWalk(x, form, client, peer);
  return shot;
}

int main(int argc, char** argv) {
  // The program name and eight arguments make nine. Wrong usage ends with 2, so a script can tell
  // it from a failed step, which ends with 1.
  if (argc < 9) {
    std::cerr << "usage: season_screenshot <sample folder> <pass.png> <buy.png> <missions.png> <award.png> "
                 "<choose.png> <swap.png> <exchange.png>\n";
    return 2;
  }
  // The paths from argv[3] on are stored for the walk; argv[2], the pass picture, is not, because
  // Walk returns that picture and RunWorldShot is given the whole argument list.
  gBuyShot = argv[3];
  gMissionsShot = argv[4];
  gAwardShot = argv[5];
  gChooseShot = argv[6];
  gSwapShot = argv[7];
  gExchangeShot = argv[8];
  return screens::RunWorldShot(argc, argv, "season_screenshot", kOwnId, kMap, kX, kY, Walk);
}
