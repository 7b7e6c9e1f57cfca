// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's "walker" through the test server peer, which answers as tools/testserver does
// (StallSteps): the walker gets a stall permit with 16 places (23/79), the trading skill and level
// 30, and the keeper "攤主" with 張飛 and 黃忠 stands beside him with a general stall (15/31). The
// money hub's stall button opens the own stall; the elixirs and the sword go into the goods with
// 500 and 1200 typed, and the stall opens (23/30 both ways). A scripted buyer takes one elixir
// (23/34, 23/9): the chat line and "獲利：500" show (first shot). The window closes and the stall
// sign stands over the walker beside the keeper's (second shot). A click on the keeper's sign asks
// for his generals (15/32, 15/33: third shot); choosing 張飛 asks for his details (15/33, 15/34:
// fourth shot), buying asks the loyalty question, OK sends 15/34 and 張飛 joins the walker (15/8).
// The pedlar's item stall sign shows his goods (23/32, 23/33); three elixirs are bought (23/33;
// shot when a sixth path is given). Last, a click on his own sign shows his stall again and its
// advertising tab broadcasts a typed message in the world channel (2/8), shot when a fifth path is
// given.
// Meant to run under Xvfb (see stalls.sh); exits with 1 when any of that does not happen.
// Usage: stalls_screenshot <sample folder> <own.png> <sign.png> <buy.png> <details.png> [<advert.png>
//        [<shop.png>]]
#include <iostream>
#include <string>
#include <vector>

#include "CrowdSteps.h"
#include "ItemSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "StallSteps.h"
#include "WalkInput.h"
#include "characters/FollowNpc.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "hud/CY_MoneyMenu.h"
#include "platform/Events.h"
#include "platform/Keys.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "trade/CL_Vender_OnAir.h"
#include "trade/CY_VenderImage.h"
#include "trade/CY_VenderMenu.h"
#include "trade/LH_SalePanel.h"
#include "trade/MS_BuyFNpcVenderMenu.h"
#include "trade/MS_FNpcVenderImg.h"
#include "trade/MS_FNpcVenderInfo.h"
#include "trade/SM_BuyVenderMenu.h"
#include "widgets/CY_ItemImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/VenderItem.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: stalls_screenshot <sample folder> <own.png> <sign.png> <buy.png> <details.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "stalls_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  testserver::StallState stall = testserver::WalkerStall();
  stall.WalkerId = kOwnId;
  testsupport::GameServerPeer peer;
  peer.SetOnPayload([&stall](testsupport::GameServerPeer& p, const std::string& payload) {
    if (const std::string answer = testserver::ItemAnswer(payload); !answer.empty()) p.SendFrame(answer);
    for (const std::string& m : testserver::StallAnswer(payload, stall)) p.SendFrame(m);
  });
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  TForm1& f = form;
  platform::Platform& client = *platform;
  ok &= screens::EnterWorldThroughPeer(f, client, peer, kOwnId, kMap, kX, kY);
  for (const std::string& m : testserver::WalkerItems()) peer.SendFrame(m);
  for (const std::string& m : testserver::StallPermit()) peer.SendFrame(m);
  peer.SendFrame(testserver::OwnAttribute(35, 30));
  peer.SendFrame(std::string{15, 10, 2});  // two general places
  for (const std::string& m : testserver::StallKeeperArrives(kMap, kX + 150, kY, stall)) peer.SendFrame(m);
  TBasePlayer* keeper = nullptr;
  ok &= screens::Check(
      screens::RunTicks(f, client, 4000,
                        [&] {
                          const int32_t slot = HumManage->FindHumanSlot(testserver::kStallKeeper);
                          keeper = slot > 0 ? HumManage->Players[size_t(slot)].get() : nullptr;
                          return Player->StallPlaceCount == 16 && Player->Level == 30 &&
                                 Player->FindSkillSlot(testserver::kTradingSkill) != 0 &&
                                 Player->BagItems[1].Count() == 5 && keeper && keeper->GeneralStallOpen &&
                                 keeper->General(2)->Id != 0;
                        }),
      "the permit (16 places), the trading skill, level 30 and the keeper's general stall arrive");
  screens::RunTicks(f, client, 2500);  // the permit's and the general places' boxes close

  // The money hub's stall button opens the own stall.
  CY_MoneyMenu->Show();
  screens::RunTicks(f, client, 300);
  screens::ClickOn(f, client, *CY_MoneyMenu->Buttons[TCY_MoneyMenu::kStall]);
  ok &= screens::Check(
      screens::RunTicks(f, client, 2000, [] { return CY_VenderMenu && CY_VenderMenu->Visible; }),
      "the money hub's stall button opens the own stall window");
  CY_MoneyMenu->Hide();
  if (!CY_VenderMenu || !CY_VenderMenu->Visible)
    return screens::FinishPeerShot(f, false, x.Grab(kW, kH), argv[5]);
  TCY_VenderMenu& menu = *CY_VenderMenu;
  screens::RunTicks(f, client, 300);
  screens::ClickOn(f, client, *menu.BagIcons[1]);
  screens::ClickOn(f, client, *menu.BagIcons[2]);
  ok &= screens::Check(menu.BagIcons[1]->Selected && menu.BagIcons[2]->Selected,
                       "the elixirs and the sword are picked");
  screens::ClickOn(f, client, *menu.AddButton);
  screens::RunTicks(f, client, 300);
  ok &= screens::Check(menu.GoodsIcons[1]->GoodsSlot == 1 && menu.GoodsIcons[2]->GoodsSlot == 2,
                       "the arrow puts them into goods 1 and 2");
  // Each box is emptied with End and Backspace before typing, as a person does.
  for (auto [edit, text] :
       {std::pair{menu.PriceEdits[1], "500"}, {menu.PriceEdits[2], "1200"}, {menu.ShopNameEdit, "Elixirs"}}) {
    screens::ClickOn(f, client, *edit);
    screens::Key(f, platform::VK_END);
    for (size_t k = edit->GetText().size(); k > 0; --k) screens::Key(f, platform::VK_BACK);
    screens::Type(f, text);
  }
  screens::RunTicks(f, client, 300);
  screens::ClickOn(f, client, *menu.StallButton);
  ok &= screens::Check(screens::RunTicks(f, client, 3000, [] { return Player->ItemStallOpen != 0; }),
                       "opening sends 23/30 and the answer opens the stall");
  ok &= screens::Check(
      screens::LastSent(peer, 23, 30) == std::string("\x17\x1E\x07"
                                                     "Elixirs\x01\x01\xF4\x01\x00\x00\x02\xB0\x04\x00\x00",
                                                     21),
      "23/30 carries the name, logo 1, slot 1 at 500 and slot 2 at 1200");
  ok &= screens::Check(menu.PriceEdits[1]->GetText() == "500" && Player->BagItems[1].StallMark,
                       "the prices are read as numbers and the elixirs carry the stall mark");
  for (const std::string& m : testserver::StallBuyer(stall)) peer.SendFrame(m);
  ok &= screens::Check(
      screens::RunTicks(f, client, 3000,
                        [&] { return menu.ProfitTotal == 500 && Player->BagItems[1].Count() == 4; }),
      "the buyer's purchase (23/34, 23/9) adds 500 to the profit and takes one elixir");
  screens::MouseAway(f, client);
  ok &= screens::Save(argv[2], x.Grab(kW, kH), kW, kH);

  screens::ClickOn(f, client, *menu.BottomCloseButton);
  ok &= screens::Check(screens::RunTicks(f, client, 2000, [&] { return !menu.Visible; }),
                       "the close button hides the window; the stall stays open");
  ok &= screens::Check(Player->ItemStallOpen && Player->StallItems && keeper && keeper->GeneralStallItems,
                       "the walker's stall sign and the keeper's general stall sign stand on the map");
  screens::MouseAway(f, client);
  ok &= screens::Save(argv[3], x.Grab(kW, kH), kW, kH);
  if (!keeper || !keeper->GeneralStallItems)
    return screens::FinishPeerShot(f, false, x.Grab(kW, kH), argv[5]);

  screens::ClickOn(f, client, *keeper->GeneralStallItems);
  ok &= screens::Check(screens::RunTicks(f, client, 3000,
                                         [] {
                                           return MS_BuyFNpcVenderMenu->Visible &&
                                                  MS_BuyFNpcVenderMenu->GeneralCount == 2 &&
                                                  MS_BuyFNpcVenderMenu->ListImages[2]->HasGeneral();
                                         }),
                       "a click on the keeper's sign sends 15/32 and 15/33 lists his two generals");
  TMS_BuyFNpcVenderMenu& buy = *MS_BuyFNpcVenderMenu;
  screens::MouseAway(f, client);
  ok &= screens::Save(argv[4], x.Grab(kW, kH), kW, kH);

  screens::ClickOn(f, client, *buy.ListImages[1]);
  ok &= screens::Check(
      screens::RunTicks(
          f, client, 3000,
          [&] { return buy.Info->General->Loyalty == 18 && buy.Info->General->Equip[6].ItemId() == 32; }),
      "choosing 張飛 sends 15/33 once and his details (15/34) show loyalty 18 and his sword");
  screens::ClickOn(f, client, *buy.ListImages[1]);
  screens::ClickOn(f, client, *buy.ListImages[1]);
  int asked = 0;
  for (const std::string& p : peer.Payloads()) asked += p.size() >= 2 && p[0] == 15 && p[1] == 33;
  ok &= screens::Check(asked == 1, "choosing him again asks for nothing more");
  screens::MouseAway(f, client);
  const std::vector<uint16_t> details = x.Grab(kW, kH);

  screens::ClickOn(f, client, *buy.BuyButton);
  ok &= screens::Check(screens::RunTicks(f, client, 2000, [] { return DialogBox && DialogBox->Visible; }),
                       "loyalty 18 asks before buying");
  screens::RunTicks(f, client, 800);  // the box has slid into its place
  if (DialogBox && DialogBox->Visible && DialogBox->OkButton)
    screens::ClickOn(f, client, *DialogBox->OkButton);
  ok &= screens::Check(screens::RunTicks(f, client, 3000, [&] { return screens::Sent(peer, 15, 34); }),
                       "OK sends 15/34");
  ok &= screens::Check(
      screens::LastSent(peer, 15, 34) == std::string("\x0F\x22\x1D\x0C\x00\x00\x01\x12\x00", 9),
      "15/34 carries the keeper, general 1 and its id");
  ok &=
      screens::Check(screens::RunTicks(f, client, 3000,
                                       [&] { return Player->General(2)->Id == 18 && buy.GeneralCount == 1; }),
                     "張飛 joins the walker (15/8) and the keeper's stall lists one general");

  // The pedlar's item stall: his sign shows his goods (23/32, 23/33) and three elixirs are bought.
  if (buy.Visible) buy.Hide();
  for (const std::string& m : testserver::PedlarArrives(kMap, kX - 150, kY)) peer.SendFrame(m);
  TBasePlayer* pedlar = nullptr;
  ok &= screens::Check(screens::RunTicks(f, client, 3000,
                                         [&] {
                                           const int32_t slot = HumManage->FindHumanSlot(testserver::kPedlar);
                                           pedlar =
                                               slot > 0 ? HumManage->Players[size_t(slot)].get() : nullptr;
                                           return pedlar && pedlar->ItemStallOpen && pedlar->StallItems;
                                         }),
                       "the pedlar's item stall sign stands on the map (23/31)");
  if (!pedlar || !pedlar->StallItems) return screens::FinishPeerShot(f, false, details, argv[5]);
  screens::ClickOn(f, client, *pedlar->StallItems);
  ok &= screens::Check(
      screens::RunTicks(f, client, 3000,
                        [] { return SM_BuyVenderMenu->Visible && SM_BuyVenderMenu->GoodsCount == 2; }),
      "a click on his sign sends 23/32 and 23/33 shows his two goods, the bound sword among them");
  TSM_BuyVenderMenu& shop = *SM_BuyVenderMenu;
  screens::ClickOn(f, client, *shop.Cells[0]->Icon);
  screens::ClickOn(f, client, *shop.QuantityEdit);
  screens::Key(f, platform::VK_END);
  for (size_t k = shop.QuantityEdit->GetText().size(); k > 0; --k) screens::Key(f, platform::VK_BACK);
  screens::Type(f, "3");
  ok &= screens::Check(shop.Selected && shop.QuantityEdit->GetText() == "3",
                       "the elixirs are chosen and 3 typed");
  if (argc > 7) {
    screens::MouseAway(f, client);
    ok &= screens::Save(argv[7], x.Grab(kW, kH), kW, kH);
  }
  screens::ClickOn(f, client, *shop.BuyButton);
  ok &= screens::Check(screens::RunTicks(f, client, 3000,
                                         [&] {
                                           return screens::LastSent(peer, 23, 33) ==
                                                  std::string("\x17\x21\x1E\x0C\x00\x00\x03\x03", 8);
                                         }),
                       "Buy sends 23/33 with the pedlar, his slot 3 and 3 pieces");
  ok &= screens::Check(
      screens::RunTicks(f, client, 3000, [&] { return shop.Visible && shop.Goods[0].Count == 7; }),
      "the pedlar's goods come again with seven elixirs left");
  shop.Hide();

  // The own sign opens the own stall again; its second tab advertises the stall in the world channel.
  peer.SendFrame(std::string{23, 118, 0, 5, 0});  // five horns
  screens::ClickOn(f, client, *Player->StallItems);
  ok &= screens::Check(
      screens::RunTicks(f, client, 2000, [&] { return menu.Visible && Player->HornCount() == 5; }),
      "a click on the own sign shows the own stall window again");
  screens::ClickOn(f, client, *menu.TabButtons[2]);
  ok &= screens::Check(menu.OnAir->Visible, "the second tab shows the advertising panel");
  screens::ClickOn(f, client, *menu.OnAir->MessageMemo);
  screens::Type(f, "Cheap elixirs");
  screens::ClickOn(f, client, *menu.OnAir->StartButton);
  ok &= screens::Check(
      screens::RunTicks(
          f, client, 3000,
          [&] { return screens::LastSent(peer, 2, 8).find("Cheap elixirs") != std::string::npos; }),
      "Start broadcasts the memo in the world channel (2/8) at once");
  ok &= screens::Check(menu.OnAir->Running, "the panel keeps running for the next interval");
  if (argc > 6) {
    screens::MouseAway(f, client);
    ok &= screens::Save(argv[6], x.Grab(kW, kH), kW, kH);
  }
  return screens::FinishPeerShot(f, ok, details, argv[5]);
}
