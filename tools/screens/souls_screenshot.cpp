// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's "walker" through the test server peer, which answers the fight-soul requests as
// tools/testserver does, and receives his general (two soul slots), his souls (62/1: five in the
// bag, one worn) and 50000 money. The equipment window's fight-soul button opens the soul window; a
// double click on the first bag soul puts it on the general (62/2, answered by 62/2: it joins his
// worn cells, which are ordered by soul id; first shot), and hovering a soul cell shows its tooltip. On the
// level-up tab a click chooses the next soul, the level-up button opens the level-up window, plus raises the
// target by one more level and OK sends 62/3; the answer (62/3) moves the window on to the new level (second
// shot). Then the dismantle tab's select-all for grade 2 and the dismantle button, asked and confirmed, send
// 62/5; the answers (62/5, 62/6) take both souls from the bag. The soul essence, which no message carries
// yet, is given directly. Last Trader (beside the walker) invites him to a soul trade (25/64); OK accepts
// and the answer (25/61) opens the trade window; the walker offers soul 2 with 300 money (Agree, 25/62),
// Trader's offer (25/63) ungreys Trade (third shot), Trade sends 25/63 with 1 and the result (25/62)
// closes the window. The trade allowance, which no message carries either, is given directly too.
// Meant to run under Xvfb (see souls.sh). Exits with 1 when any of that does not happen.
// Usage: souls_screenshot <sample folder> <equip.png> <levelup.png> <trade.png>
#include <iostream>
#include <string>

#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "SoulSteps.h"
#include "StatusSteps.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "hud/Se_PopInfoForm.h"
#include "items/FightSoulImage.h"
#include "items/FightSoulTradeMgr.h"
#include "items/FightSoulUI.h"
#include "items/FightSoul_Del.h"
#include "items/FightSoul_Equip.h"
#include "items/FightSoul_LvUp.h"
#include "items/FightSoul_LvUp2.h"
#include "items/SM_EquipForm.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/CL_TalkMsgForm.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;

void Click(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& On, bool Double = false) {
  const TPoint at = screens::Centre(On);
  screens::Hover(Form, Client, at);
  for (int i = 0; i < (Double ? 2 : 1); ++i) {
    screens::Press(Form, platform::EventKind::MouseDown, at, i == 1 ? uint32_t(platform::ssDouble) : 0u);
    screens::RunTicks(Form, Client, 20);
    screens::Press(Form, platform::EventKind::MouseUp, at);
    screens::RunTicks(Form, Client, 40);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr
        << "usage: souls_screenshot <sample folder> <equip.png> <levelup.png> <trade.png> [tooltip.png]\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "souls_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  testsupport::GameServerPeer peer;
  testserver::SoulSteps souls;
  peer.SetOnPayload([&souls](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : souls.Answer(payload)) p.SendFrame(m);
  });
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  ok &= screens::EnterWorldThroughPeer(form, *platform, peer, kOwnId, kMap, kX, kY);
  peer.SendFrame(testserver::GeneralRecords());
  for (const std::string& m : testserver::GeneralMaxima(1, 320, 90)) peer.SendFrame(m);
  peer.SendFrame(souls.SoulList());
  peer.SendFrame(std::string{char(26), char(1), char(0x50), char(0xC3), 0, 0});  // 50000 money
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [] {
                                           return FightSoulUI && FightSoulUI->BagSouls.size() == 5 &&
                                                  FightSoulUI->EquippedSouls.size() == 1 &&
                                                  Player->Gold == 50000;
                                         }),
                       "62/1 fills the soul bag and the general's worn soul; 26/1 gives 50000");
  const TFollowNpc* general = Player->General(1);
  ok &= screens::Check(general && general->Present && general->GeneralByteB == 2,
                       "15/8 gives the general two soul slots");
  ok &= screens::Check(SM_EquipForm && FightSoul_LvUp2, "the equipment and level-up windows are built");
  if (!ok) return screens::FinishPeerShot(form, ok, x.Grab(1024, 768), argv[3]);
  SM_EquipForm->X = 20;
  SM_EquipForm->Show();
  screens::RunTicks(form, *platform, 300);
  Click(form, *platform, *SM_EquipForm->FightSoulButton);
  ok &= screens::Check(screens::RunTicks(form, *platform, 1000, [] { return FightSoulUI->Visible; }),
                       "the equipment window's fight-soul button opens the soul window");
  const TFightSoul_Equip& equip = *FightSoulUI->Equip;
  ok &= screens::Check(equip.GeneralId() == testserver::SoulSteps::kGeneral && equip.WornCells[1]->HasSoul &&
                           equip.WornCells[3]->BackgroundName == "FightSoul_008",
                       "the equip view shows the general, his worn soul and the closed third cell");

  Click(form, *platform, *FightSoulUI->Cells[1], true);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [&] { return screens::Sent(peer, std::string("\x3E\x02\x08\x00\x01\x00\x01", 7)); }),
      "a double click on the first bag soul sends 62/2 (general 8, soul 1, on)");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] {
                                           return FightSoulUI->BagSouls.size() == 4 &&
                                                  equip.WornCells[1]->Soul.Serial == 1001 &&
                                                  equip.WornCells[2]->Soul.Serial == 1006;
                                         }),
                       "on 62/2 the soul joins his worn cells, ordered by soul id");
  screens::Hover(form, *platform, {1000, 740});
  screens::RunTicks(form, *platform, 400);
  ok &= screens::Save(argv[2], x.Grab(1024, 768), 1024, 768);

  screens::Hover(form, *platform, screens::Centre(*FightSoulUI->Cells[2]));
  ok &= screens::Check(screens::RunTicks(form, *platform, 1000,
                                         [] {
                                           return Se_PopInfoForm && Se_PopInfoForm->Visible &&
                                                  Se_PopInfoForm->SoulLayout == TFightSoulImage::kSoulKind;
                                         }),
                       "hovering a soul cell shows the soul tooltip");
  if (argc > 5) {  // the tooltip with its grade light
    screens::RunTicks(form, *platform, 400);
    ok &= screens::Save(argv[5], x.Grab(1024, 768), 1024, 768);
  }

  Click(form, *platform, *FightSoulUI->Tabs[TFightSoulUI::kLevelUp]);
  ok &=
      screens::Check(FightSoulUI->Mode == TFightSoulUI::kLevelUp, "the second tab shows the level-up panel");
  Click(form, *platform, *FightSoulUI->Cells[1]);
  ok &= screens::Check(FightSoulUI->LvUp->SelectedSerial == 1002, "a click chooses the level-10 soul");
  Click(form, *platform, *FightSoulUI->LvUp->LevelUpButton);
  ok &= screens::Check(FightSoul_LvUp2->Visible && FightSoul_LvUp2->Target == 11,
                       "the level-up button opens the level-up window at level 11");
  Click(form, *platform, *FightSoul_LvUp2->PlusButton);
  ok &= screens::Check(FightSoul_LvUp2->Target == 12, "plus raises the target to 12");
  Click(form, *platform, *FightSoul_LvUp2->OkButton);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [&] { return screens::Sent(peer, std::string("\x3E\x03\x02\x00\x02\x00", 6)); }),
      "OK sends 62/3 (soul 2, two levels)");
  ok &= screens::Check(
      screens::RunTicks(
          form, *platform, 3000,
          [] { return FightSoul_LvUp2->Current == 12 && FightSoulUI->FindBagSoul(2)->Record.Level == 12; }),
      "on 62/3 the soul and the level-up window are at level 12");
  screens::Hover(form, *platform, {1000, 740});
  screens::RunTicks(form, *platform, 400);
  const std::vector<uint16_t> levelled = x.Grab(1024, 768);

  Click(form, *platform, *FightSoul_LvUp2->CancelButton);
  Click(form, *platform, *FightSoulUI->Tabs[TFightSoulUI::kDismantle]);
  Click(form, *platform, *FightSoulUI->Del->SelectAllButtons[2]);
  ok &= screens::Check(FightSoulUI->Del->Chosen[2].size() == 2,
                       "select-all on the dismantle tab chooses both grade-2 souls");
  Click(form, *platform, *FightSoulUI->Del->DismantleButton);
  ok &=
      screens::Check(screens::RunTicks(form, *platform, 2000, [] { return DialogBox && DialogBox->Visible; }),
                     "the dismantle button asks first");
  screens::RunTicks(form, *platform, 300);  // the question settles before its button is pressed
  if (DialogBox && DialogBox->OkButton) Click(form, *platform, *DialogBox->OkButton);
  ok &= screens::Check(
      screens::RunTicks(
          form, *platform, 3000,
          [&] { return screens::Sent(peer, std::string("\x3E\x05\x02\x00\x03\x00\x05\x00", 8)); }),
      "OK sends 62/5 (souls 3 and 5)");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [] {
                                           return FightSoulUI->BagSouls.size() == 2 &&
                                                  FightSoulUI->Mode == TFightSoulUI::kDismantle &&
                                                  FightSoulUI->Del->Chosen[2].empty();
                                         }),
                       "on 62/5 and 62/6 both leave the bag and the tab starts afresh");
  if (!ok) return screens::FinishPeerShot(form, ok, levelled, argv[3]);

  // The soul trade: Trader invites, the walker accepts, offers soul 2 with 300 money and trades.
  SM_EquipForm->Hide();
  for (const std::string& m : testserver::SoulTradeInvitation(kMap, kX + 60, kY)) peer.SendFrame(m);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000, [] { return TeamQuestionBox && TeamQuestionBox->Visible; }),
      "Trader's soul-trade invitation (25/64) asks the walker");
  if (TeamQuestionBox && TeamQuestionBox->Visible) Click(form, *platform, *TeamQuestionBox->OkButton);
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] {
                                           return screens::Sent(peer, std::string("\x19\x40", 2)) &&
                                                  FightSoulTradeMgr && FightSoulTradeMgr->Visible;
                                         }),
                       "OK accepts (25/64) and 25/61 opens the soul trade window");
  if (!FightSoulTradeMgr || !FightSoulTradeMgr->Visible)
    return screens::FinishPeerShot(form, false, levelled, argv[3]);
  TFightSoulTradeMgr& trade = *FightSoulTradeMgr;
  ok &= screens::Check(
      !FightSoulUI->Visible && trade.PageCount == 1 && trade.OwnSouls.size() == 2 &&
          trade.Own.Cells[1]->Soul.Serial == 1002 && !trade.Other.OwnerName.empty(),
      "the window replaces the soul window, shows Trader and the walker's two tradeable souls");
  Click(form, *platform, *trade.Own.Cells[1]);
  ok &= screens::Check(trade.Own.ChosenSerial == 1002, "a click chooses soul 2 to offer");
  Click(form, *platform, *trade.Own.MoneyField);
  screens::Type(form, "300");
  screens::RunTicks(form, *platform, 200);
  ok &= screens::Check(trade.Own.Money() == 300, "300 typed in the money field");
  Click(form, *platform, *trade.AgreeButton);
  ok &= screens::Check(
      screens::RunTicks(
          form, *platform, 3000,
          [&] { return screens::Sent(peer, std::string("\x19\x3E\x2C\x01\x00\x00\x02\x00", 8)); }),
      "Agree sends 25/62 (300 money, soul 2)");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] {
                                           return trade.OtherAgreed && trade.Other.ChosenSerial == 9001 &&
                                                  trade.Other.Money() == 300 && !trade.TradeButton->Latched;
                                         }),
                       "Trader's offer (25/63: soul 9001, 300 money) shows and Trade is ungreyed");
  screens::Hover(form, *platform, {1000, 740});
  screens::RunTicks(form, *platform, 400);
  ok &= screens::Save(argv[4], x.Grab(1024, 768), 1024, 768);
  Click(form, *platform, *trade.TradeButton);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [&] { return screens::Sent(peer, std::string("\x19\x3F\x01\x00", 4)); }),
      "Trade sends 25/63 with 1");
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [&] {
                                           return !trade.Visible && NoticeBox && NoticeBox->Visible &&
                                                  screens::Sent(peer, std::string("\x19\x3F\x02\x00", 4));
                                         }),
                       "the result (25/62 code 4) shows, closes the window and closing sends 25/63 with 2");
  return screens::FinishPeerShot(form, ok, levelled, argv[3]);
}
