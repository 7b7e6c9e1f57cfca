// Starts the client on the sample program folder through the real window, enters the world as the
// test server's "lucky" (1012) through the test server peer, which answers as tools/testserver does
// (SlotSteps): level 40, 1000 official silver, 50,000 money, five experience-slot plays and two
// growable generals of level 20. The money hub's slot button opens the slot machine (84/5, answered
// by 84/4, the board and the coins); ten coins are bought (84/4 with 10, 84/6), one is put in (84/6)
// and start sends 84/2: the server's prize goes into carried slot 3, hidden until the light has
// passed the mark three times and stopped on board slot 5; the win line reaches the chat log and
// the item flies into the prize box (first shot). The poke button opens the poke board (88/1,
// answered by 88/5, the prizes and 10 fingers); a poke on hole 13 of box 1 (88/2) opens the hole
// (second shot). The experience button opens the experience slot (91/1 both ways); the bar pulls
// for 關平 (91/2 with slot 1), the server answers code 13 (91/3, 91/4) and the reels stop on 3, 3 and
// another symbol with the own line in the chat log and 91/3 sent (third shot). Meant to run under
// Xvfb (see coins.sh); exits with 1 when any of that does not happen.
// Usage: coins_screenshot <sample folder> <slot.png> <poke.png> <expslot.png>
#include <iostream>
#include <string>
#include <vector>

#include "CrowdSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "SlotSteps.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/Player.h"
#include "hud/CY_MoneyMenu.h"
#include "items/Thing.h"
#include "minigames/CC_FNpcExpSlot.h"
#include "minigames/CC_Slot.h"
#include "minigames/JD_Poke.h"
#include "minigames/JD_PokeWindows.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "social/TalkMsgForm.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"

namespace {

constexpr int kW = 1024, kH = 768;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;

bool ChatHolds(const std::string& Text) {
  if (!TalkMsgForm) return false;
  for (const auto& m : TalkMsgForm->Messages())
    if (m.Text.find(Text) != std::string::npos) return true;
  return false;
}

void OpenFromHub(TForm1& Form, platform::Platform& Client, int Button) {
  CY_MoneyMenu->Show();
  screens::RunTicks(Form, Client, 300);
  screens::ClickOn(Form, Client, *CY_MoneyMenu->Buttons[size_t(Button)]);
  CY_MoneyMenu->Hide();
}

bool SlotMachine(TForm1& f, platform::Platform& client, testsupport::GameServerPeer& peer) {
  bool ok = true;
  OpenFromHub(f, client, TCY_MoneyMenu::kSlot);
  TCC_SlotForm& slot = *CC_SlotForm;
  ok &= screens::Check(
      screens::RunTicks(f, client, 3000,
                        [&] { return slot.Visible && slot.Board[5].Id == testserver::kSlotPrize; }),
      "the slot button sends 84/5; 84/4 shows the machine and 84/1 fills the board");
  ok &= screens::Check(
      screens::RunTicks(f, client, 1000,
                        [&] { return screens::Sent(peer, 84, 5) && screens::Sent(peer, 34, 1); }),
      "84/5 and 34/1 went out");
  screens::ClickOn(f, client, *slot.BuyCoinButton);
  TCC_BuyCoinForm& buy = *CC_BuyCoinForm;
  ok &=
      screens::Check(screens::RunTicks(f, client, 500, [&] { return buy.Visible; }), "the coin window opens");
  buy.CountEditor->SetText("10");
  screens::ClickOn(f, client, *buy.OkButton);
  ok &= screens::Check(screens::RunTicks(f, client, 2000, [&] { return slot.Coins == 10; }),
                       "ten coins are bought: 84/4 with 10 out, 84/6 with 10 back");
  ok &= screens::Check(screens::Sent(peer, std::string("\x54\x04\x0A", 3)), "84/4 carries the count 10");
  screens::ClickOn(f, client, *buy.CancelButton);
  screens::ClickOn(f, client, *slot.PutInButton);
  ok &= screens::Check(screens::RunTicks(f, client, 1000, [&] { return slot.Stake == 1 && slot.Coins == 9; }),
                       "one coin goes in (84/6)");
  ok &= screens::Check(screens::Sent(peer, 84, 6), "84/6 went out");
  screens::ClickOn(f, client, *slot.StartButton);
  ok &= screens::Check(screens::RunTicks(f, client, 2000, [&] { return slot.StopSlot == 5; }),
                       "start sends 84/2; the result names board slot 5");
  ok &=
      screens::Check(Player && Player->BagItems[3].ItemId() == 0, "the prize waits hidden in carried slot 3");
  ok &= screens::Check(screens::RunTicks(f, client, 15000, [&] { return slot.State == 4; }),
                       "the light passes the mark three times and stops");
  ok &= screens::Check(slot.LightPos == 5 && slot.MarkPasses == 3, "the light stands on board slot 5");
  ok &= screens::Check(Player && Player->BagItems[3].ItemId() == testserver::kSlotPrize,
                       "carried slot 3 shows the prize again");
  ok &= screens::Check(ChatHolds(B5("恭喜您獲得")), "the win line is in the chat log");
  ok &= screens::Check(screens::RunTicks(f, client, 3000, [&] { return !slot.Flying; }),
                       "the item flies into the prize box");
  screens::MouseAway(f, client);
  return ok;
}

bool PokeBoard(TForm1& f, platform::Platform& client, testsupport::GameServerPeer& peer) {
  bool ok = true;
  OpenFromHub(f, client, TCY_MoneyMenu::kPokeHole);
  TJD_PokeForm& poke = *JD_PokeForm;
  ok &= screens::Check(
      screens::RunTicks(
          f, client, 3000,
          [&] { return poke.Visible && poke.Fingers == 10 && poke.Prizes[2].Id == testserver::kPokePrize; }),
      "the poke button sends 88/1; 88/5 shows the board, 88/1 the prizes, 88/4 ten fingers");
  ok &= screens::Check(JD_PokeHelp && JD_PokeHelp->Visible, "the rules open with the board");
  if (JD_PokeHelp) JD_PokeHelp->Hide();
  screens::RunTicks(f, client, 300);
  screens::ClickOn(f, client, *poke.Holes[13]);
  ok &= screens::Check(
      screens::RunTicks(f, client, 2000, [&] { return poke.HoleState(1, 13) == TJD_PokeForm::kOpen; }),
      "a poke on hole 13 sends 88/2 and the answer opens it");
  ok &= screens::Check(screens::Sent(peer, std::string("\x58\x02\x01\x0D\x01", 5)),
                       "88/2 names box 1, hole 13, stake 1");
  ok &= screens::Check(poke.Holes[13]->Opened, "hole 13 shows open");
  screens::MouseAway(f, client);
  return ok;
}

bool ExpSlot(TForm1& f, platform::Platform& client, testsupport::GameServerPeer& peer) {
  bool ok = true;
  OpenFromHub(f, client, TCY_MoneyMenu::kExpSlot);
  TCC_FNpcExpSlotForm& reels = *CC_FNpcExpSlotForm;
  ok &= screens::Check(
      screens::RunTicks(f, client, 3000, [&] { return reels.Visible && reels.GeneralSlot == 1; }),
      "the experience button sends 91/1; 91/1 shows the machine for the first general");
  if (CC_FNpcExpSlotHelp) CC_FNpcExpSlotHelp->Hide();
  screens::RunTicks(f, client, 300);
  screens::ClickOn(f, client, *reels.Bar);
  ok &= screens::Check(screens::RunTicks(f, client, 1000, [&] { return reels.Spinning; }), "the bar pulls");
  ok &= screens::Check(screens::Sent(peer, std::string("\x5B\x02\x01", 3)), "91/2 names general slot 1");
  ok &=
      screens::Check(screens::RunTicks(f, client, 15000, [&] { return !reels.Spinning; }), "the reels stop");
  const auto symbol = [&reels](int reel) { return int(reels.Cells[size_t(reel)][1].Frame); };
  ok &= screens::Check(symbol(0) == 3 && symbol(1) == 3 && symbol(2) != 3,
                       "code 13 stops the pay line on 3, 3 and another symbol");
  ok &= screens::Check(ChatHolds(B5("恭喜您的武將 關平 獲得經驗值EXP 200000")),
                       "the own line is in the chat log");
  ok &= screens::Check(screens::RunTicks(f, client, 1000, [&] { return screens::Sent(peer, 91, 3); }),
                       "91/3 tells the server the reels stopped");
  ok &= screens::Check(reels.Visible && reels.FrameLight.Running,
                       "the window stays with the win frame running");
  screens::MouseAway(f, client);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: coins_screenshot <sample folder> <slot.png> <poke.png> <expslot.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "coins_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  testserver::CoinGameState state;
  testsupport::GameServerPeer peer;
  peer.SetOnPayload([&state](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::CoinGameAnswer(payload, state)) p.SendFrame(m);
  });
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  TForm1& f = form;
  platform::Platform& client = *platform;
  ok &= screens::EnterWorldThroughPeer(f, client, peer, testserver::Lucky().Id, kMap, kX, kY);
  peer.SendFrame(testserver::OwnAttribute(35, testserver::Lucky().Level));
  for (const std::string& m : testserver::LuckyEntry()) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(f, client, 3000,
                                         [] {
                                           return Player && Player->Level == 40 && Player->Gold == 50000 &&
                                                  Player->OfficialSilver == 1000 &&
                                                  Player->ExpSlotState == 5 && Player->GeneralCount == 2;
                                         }),
                       "lucky is level 40 with 1000 silver, 50,000 money, five plays and two generals");
  screens::RunTicks(f, client, 10500);  // the silver's ten-second box closes
  if (!CC_SlotForm || !CC_BuyCoinForm || !JD_PokeForm || !CC_FNpcExpSlotForm || !CY_MoneyMenu) {
    std::cout << "the coin games' windows were not built\n";
    return screens::FinishPeerShot(f, false, x.Grab(kW, kH), argv[2]);
  }
  ok &= SlotMachine(f, client, peer);
  ok &= screens::Save(argv[2], x.Grab(kW, kH), kW, kH);
  CC_SlotForm->RequestClose();
  ok &= PokeBoard(f, client, peer);
  ok &= screens::Save(argv[3], x.Grab(kW, kH), kW, kH);
  JD_PokeForm->Hide();
  ok &= ExpSlot(f, client, peer);
  return screens::FinishPeerShot(f, ok, x.Grab(kW, kH), argv[4]);
}
