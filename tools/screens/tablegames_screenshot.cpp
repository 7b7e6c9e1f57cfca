// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's "gambler" (1007) through the test server peer, which answers the table-game
// requests as tools/testserver does. The gambler's money (26/4, 5000) and the dice table (57/1
// kind 1) arrive; the cup comes down, the stake button opens the stake dialog and the up arrow
// raises the stake to 300 (first shot), OK takes it; a click on small sends 58 with side 2 and 300;
// the answer (58/1: dice 2, 3, 4, won) lifts the cup and announces "9點，小！" (second shot), the
// verdict shows "You Win" (third shot) and the money rises by 300 to 5300. Leaving sends 57/1; the
// server ends the table (57/2), the map is drawn again, and the draw machine (57/1 kind 6) gets two
// tickets, five prize classes and six numbers, which fly out one by one (the returned shot once all
// six landed, the tickets' matches marked). Its exit button sends 57/1 and 57/2 ends it. Then the
// three-dice table (57/1 kind 2): a stake of 100 from its dialog, a throw sends 59/1 with 100, the
// player's and the house's throws (59/2) and the result (59/3 won) show 200 (fourth shot); and the
// lottery (57/1 kind 4) with the jackpot (61/2) and a ticket (61/1): five balls clicked on the grid
// are picked (fifth shot). Meant to run under Xvfb (see tablegames.sh). Exits with 1 when any of that
// does not happen.
// Usage: tablegames_screenshot <sample folder> <draw.png> <stake.png> <announce.png> <win.png>
//        <threedice.png> <lotto.png>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "TableGameSteps.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/Player.h"
#include "minigames/LottoForms.h"
#include "minigames/LottoManager.h"
#include "minigames/MachineManager.h"
#include "minigames/RE_BiDaXiao.h"
#include "minigames/RE_BiDaXiaoForms.h"
#include "minigames/SBDManager.h"
#include "minigames/ShiBaDoForms.h"
#include "minigames/SportManage.h"
#include "net/PayloadCodec.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
std::string gStakeShot, gAnnounceShot, gWinShot, gThreeDiceShot, gLottoShot;

std::string Message(uint8_t Family, uint8_t Sub, const std::string& Fields = {}) {
  return std::string{char(Family), char(Sub)} + Fields;
}

bool BoxSays(const char* Utf8) {
  return screens::NoticeShows(B5(Utf8));
}

using screens::Check;
using screens::RunTicks;

// Clicks the first point of Element that no other window covers (the interface's own windows lie
// over the table's bottom plates on a 1024 x 768 surface); false when every point is covered.
bool ClickUncovered(TForm1& form, platform::Platform& client, const TSe_GrBasic& Element) {
  const TPoint at = Element.GetAbsolutePos();
  for (int y = at.Y + 2; y < at.Y + Element.Height; y += 4)
    for (int x = at.X + 2; x < at.X + Element.Width; x += 6) {
      screens::Mouse(form, platform::EventKind::MouseMove, x, y);
      RunTicks(form, client, 40);
      if (Se_HInputDevice && Se_HInputDevice->FStopObject == &Element) {
        screens::Click(form, client, x, y);
        return true;
      }
    }
  return false;
}

void Shoot(screens::XScreen& x, TForm1& form, platform::Platform& client, const std::string& path, bool& ok) {
  RunTicks(form, client, 300);
  ok &= screens::Save(path, x.Grab(kW, kH), kW, kH);
}

void Dice(screens::XScreen& x, TForm1& form, platform::Platform& client, testsupport::GameServerPeer& peer,
          bool& ok) {
  for (const std::string& m : testserver::GamblerEntry()) peer.SendFrame(m);
  ok &= Check(RunTicks(form, client, 3000,
                       [] {
                         return SportManage && SportManage->Kind == TSportManage::kDice && RE_BackGround &&
                                RE_BackGround->Visible && Player && Player->Gold == 5000;
                       }),
              "the gambler's 5000 money arrives and 57/1 kind 1 opens the dice table");
  if (NoticeBox) NoticeBox->Hide();  // the sample folder's data-set warning
  ok &= Check(!SportManage->IsPlaying(), "the dice table does not stop the map");
  ok &= Check(RunTicks(form, client, 5000,
                       [] { return RE_BiDaXiao && RE_BiDaXiao->State == TRE_BiDaXiao::kBetting; }),
              "the cup comes down and the table takes bets");
  ok &=
      Check(ClickUncovered(form, client, *RE_BackGround->StakeButton), "a part of the stake button is free");
  ok &= Check(RunTicks(form, client, 1000, [] { return RE_Bet && RE_Bet->Visible; }),
              "the stake button opens the stake dialog");
  ok &= Check(RE_Bet->AmountBox->GetText() == "10", "the dialog starts at 10");
  for (int i = 0; i < 29; ++i) screens::ClickOn(form, client, *RE_Bet->UpButton);
  ok &= Check(RE_Bet->AmountBox->GetText() == "300", "29 steps up make 300");
  Shoot(x, form, client, gStakeShot, ok);
  screens::ClickOn(form, client, *RE_Bet->OkButton);
  ok &= Check(RE_BiDaXiao->Stake == 300 && !RE_Bet->Visible, "OK takes the stake of 300");
  ok &= Check(ClickUncovered(form, client, *RE_BackGround->SmallButton), "a click on the small area's band");
  const std::string bet = std::string("\x3A\x02", 2) + TPayloadCodec::WriteI32(300);
  ok &= Check(RunTicks(form, client, 4000, [&] { return screens::Sent(peer, bet); }),
              "a click on small sends 58 with side 2 and 300");
  ok &= Check(RunTicks(form, client, 5000, [] { return BoxSays("9點，小！"); }),
              "the server's dice 2, 3, 4 lift the cup and announce 9, small");
  ok &= Check(RE_BiDaXiao->Dice[0] == 2 && RE_BiDaXiao->Dice[1] == 3 && RE_BiDaXiao->Dice[2] == 4,
              "the dice show 2, 3 and 4");
  Shoot(x, form, client, gAnnounceShot, ok);
  ok &= Check(
      RunTicks(
          form, client, 4000,
          [] { return RE_BiDaXiao->State == TRE_BiDaXiao::kVerdict && NoticeBox && !NoticeBox->Visible; }),
      "the verdict follows the announcement");
  Shoot(x, form, client, gWinShot, ok);
  ok &= Check(RunTicks(form, client, 4000, [] { return Player->Gold == 5300; }),
              "the prize is booked: the money rises by 300");
}

std::vector<uint16_t> DrawMachine(screens::XScreen& x, TForm1& form, platform::Platform& client,
                                  testsupport::GameServerPeer& peer, bool& ok) {
  ok &= Check(RunTicks(form, client, 6000,
                       [] { return RE_BiDaXiao && RE_BiDaXiao->State == TRE_BiDaXiao::kBetting; }),
              "the next round waits for a bet");
  screens::ClickOn(form, client, *RE_BackGround->LeaveButton);
  ok &= Check(RunTicks(form, client, 3000, [&] { return screens::Sent(peer, std::string("\x39\x01", 2)); }),
              "leaving the table sends 57/1");
  ok &= Check(
      RunTicks(form, client, 3000,
               [] { return SportManage->Kind == TSportManage::kMachine && MachineManager && !RE_BiDaXiao; }),
      "57/2 ends the dice table and 57/1 kind 6 opens the draw machine");
  ok &= Check(!SportManage->IsPlaying() && !RE_BackGround->Visible,
              "the map is drawn again, the table is gone");
  ok &=
      Check(RunTicks(form, client, 3000,
                     [] { return MachineManager->TicketCount == 2 && MachineManager->PrizeSum == 1075000; }),
            "two tickets and the five prize classes arrive");
  if (NoticeBox) NoticeBox->Hide();
  ok &= Check(RunTicks(form, client, 45000, [] { return MachineManager->Landed == 6; }),
              "six balls fly out of the drum one after another");
  ok &= Check(MachineManager->StripOf(21) == 9 && MachineManager->StripOf(8) == 10 &&
                  MachineManager->StripOf(12) == 11,
              "the tickets' matches are marked once the sixth ball landed");
  RunTicks(form, client, 500);
  std::vector<uint16_t> shot = x.Grab(kW, kH);
  screens::ClickOn(form, client, *LottoMachineMain->ExitButton);
  ok &= Check(RunTicks(form, client, 3000, [] { return SportManage->Kind == 0 && !MachineManager; }),
              "the exit button sends 57/1 and 57/2 ends the draw");
  return shot;
}

void ThreeDice(screens::XScreen& x, TForm1& form, platform::Platform& client,
               testsupport::GameServerPeer& peer, bool& ok) {
  peer.SendFrame(Message(57, 1, std::string("\x02", 1)));
  ok &= Check(RunTicks(form, client, 3000, [] { return SBDManager && ShiBaDoMain && ShiBaDoMain->Visible; }),
              "57/1 kind 2 opens the three-dice table");
  ok &= Check(SportManage->IsPlaying(), "the three-dice table covers the map");
  screens::ClickOn(form, client, *ShiBaDoMain->StakeButton);
  ok &= Check(RunTicks(form, client, 1000, [] { return StakesMoeny->Visible; }),
              "the stake button opens the dialog");
  ok &= Check(StakesMoeny->AmountBox->GetText() == "100", "the dialog offers 100");
  screens::ClickOn(form, client, *StakesMoeny->OkButton);
  ok &= Check(SBDManager->Stake == 100 && !StakesMoeny->Visible, "OK takes the stake of 100");
  screens::ClickOn(form, client, *ShiBaDoMain->ThrowButton);
  ok &= Check(
      RunTicks(
          form, client, 2000,
          [&] { return screens::Sent(peer, std::string("\x3B\x01", 2) + TPayloadCodec::WriteI32(100)); }),
      "the throw button sends 59/1 with 100");
  const auto settled = [] {
    return SBDManager->DieStep[0] == 5 && SBDManager->DieStep[1] == 5 && SBDManager->DieStep[2] == 5;
  };
  peer.SendFrame(Message(59, 2, std::string("\x03\x03\x05\x05", 4)));
  ok &= Check(RunTicks(form, client, 8000, settled), "the player's dice tumble and settle on 3, 3, 5");
  peer.SendFrame(Message(59, 1, std::string("\x01", 1)));
  peer.SendFrame(Message(59, 2, std::string("\x02\x02\x01\x01", 4)));
  RunTicks(form, client, 300);
  ok &= Check(RunTicks(form, client, 8000, settled), "the house's dice settle on 2, 2, 1");
  peer.SendFrame(Message(59, 3, std::string("\x02", 1)));
  ok &= Check(
      RunTicks(form, client, 2000, [] { return SBDManager->ResultAmount == 200 && SBDManager->Busy == 0; }),
      "the house's point 1 loses to the player's 5: 200 on the first plate");
  ok &= Check(SBDManager->ShowPlayerDice == 1, "the player's dice stay small beside the house's");
  Shoot(x, form, client, gThreeDiceShot, ok);
  screens::ClickOn(form, client, *ShiBaDoMain->LeaveButton);
  ok &= Check(RunTicks(form, client, 3000, [] { return SportManage->Kind == 0 && !SBDManager; }),
              "leaving sends 57/1 and 57/2 ends the three-dice table");
}

void Lotto(screens::XScreen& x, TForm1& form, platform::Platform& client, testsupport::GameServerPeer& peer,
           bool& ok) {
  peer.SendFrame(Message(57, 1, std::string("\x04", 1)));
  peer.SendFrame(Message(61, 2, TPayloadCodec::WriteI32(1234)));
  peer.SendFrame(Message(61, 1, std::string("\x01\x07\x0C\x17\x22\x29", 6)));
  ok &= Check(RunTicks(form, client, 3000,
                       [] { return LottoManager && LottoMain->Visible && LottoManager->TicketCount == 1; }),
              "57/1 kind 4 opens the lottery with its jackpot and a ticket");
  if (NoticeBox) NoticeBox->Hide();
  for (int n : {3, 9, 17, 25, 38})
    screens::Click(form, client, TLottoManager::BallLeft(n) + 20, TLottoManager::BallTop(n) + 20);
  ok &= Check(LottoManager->PickCount == 5 && LottoManager->Picks[5] == 38,
              "five balls clicked on the grid are picked");
  screens::Click(form, client, TLottoManager::BallLeft(9) + 20, TLottoManager::BallTop(9) + 20);
  ok &= Check(LottoManager->PickCount == 4, "a picked ball clicked again is put back");
  screens::Click(form, client, TLottoManager::BallLeft(33) + 20, TLottoManager::BallTop(33) + 20);
  screens::Mouse(form, platform::EventKind::MouseMove, TLottoManager::BallLeft(14) + 20,
                 TLottoManager::BallTop(14) + 20);
  Shoot(x, form, client, gLottoShot, ok);
  screens::ClickOn(form, client, *LottoMain->ExitButton);
  ok &= Check(RunTicks(form, client, 3000, [] { return SportManage->Kind == 0 && !LottoManager; }),
              "the exit button sends 57/1 and 57/2 ends the lottery");
}

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  auto state = std::make_shared<testserver::TableGameState>();
  peer.SetOnPayload([state](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::TableGameAnswer(payload, *state)) p.SendFrame(m);
  });
  Dice(x, form, client, peer, ok);
  std::vector<uint16_t> shot = DrawMachine(x, form, client, peer, ok);
  // From here on a leave is simply ended.
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    if (payload == std::string("\x39\x01", 2)) p.SendFrame(Message(57, 2));
  });
  ThreeDice(x, form, client, peer, ok);
  Lotto(x, form, client, peer, ok);
  return shot;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 8) {
    std::cerr
        << "usage: tablegames_screenshot <sample folder> <draw.png> <stake.png> <announce.png> <win.png> "
           "<threedice.png> <lotto.png>\n";
    return 2;
  }
  gStakeShot = argv[3];
  gAnnounceShot = argv[4];
  gWinShot = argv[5];
  gThreeDiceShot = argv[6];
  gLottoShot = argv[7];
  return screens::RunWorldShot(argc, argv, "tablegames_screenshot", testserver::Gambler().Id, kMap, kX, kY,
                               Walk);
}
