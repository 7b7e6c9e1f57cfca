// Starts the client on the sample program folder through the real window (SDL) and enters the world
// through the test server peer, answered as tools/testserver answers game-master requests.
// As the game master "keeper" (id 42, kind 10): the name search (16/14) shows the GM form with two
// names on its first page; "help" typed on the "Function" page and sent by "文字指令" goes out as
// 16/100 and comes back (16/28 code 0) as "Commend Success" in the chat log, "mapinfo" comes back as
// the map monster list (16/30 kind 1: the three bandits of map 1002 in one line); Ctrl+F12 opens the
// developer menu, whose "金錢" opens the money tool, and 500 added sends 26/1, answered by 26/1 (the
// money grows by 500). As "walker" (1001, no game-master kind): the same name search fills the memo
// but leaves the form hidden, "文字指令" sends nothing, and the menu's tools stay closed.
// Meant to run under Xvfb (see gmtools.sh); exits with 1 when a step fails.
// Usage: gmtools_screenshot <sample folder> <form.png> <command.png> <money.png>
//        gmtools_screenshot <sample folder> <walker.png> walker
#include <iostream>
#include <string>
#include <vector>

#include "GmSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "characters/Player.h"
#include "gmtools/DZ_DebugMenu.h"
#include "gmtools/GmForm.h"
#include "gmtools/GmTools.h"
#include "net/PayloadCodec.h"
#include "platform/Keys.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "social/TalkMsgForm.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kWalkerId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
std::string gCommandShot, gMoneyShot;

bool ChatHas(const std::string& Text) {
  if (!TalkMsgForm) return false;
  for (const auto& m : TalkMsgForm->Messages())
    if (m.Text.find(Text) != std::string::npos) return true;
  return false;
}

void Answer(testsupport::GameServerPeer& peer, int32_t id) {
  peer.SetOnPayload([id](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::GmAnswer(payload, id)) p.SendFrame(m);
  });
}

bool NameSearchArrives(TForm1& form, platform::Platform& client, testsupport::GameServerPeer& peer) {
  if (NoticeBox) NoticeBox->Hide();  // the sample folder's data-set warning
  peer.SendFrame(testserver::GmNameSearch());
  return screens::RunTicks(form, client, 3000,
                           [] { return GmForm && MemoLinesOf(*GmForm->Memo1).size() == 2; });
}

std::vector<uint16_t> KeeperWalk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                                 testsupport::GameServerPeer& peer, bool& ok) {
  Answer(peer, testserver::kKeeperId);
  ok &= screens::Check(NameSearchArrives(form, client, peer), "the name search (16/14) fills Memo1 with two names");
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return GmForm->Visible; }),
                       "and shows the GM form to the game master");
  ok &= screens::Check(GmForm->PageIndex == 0, "on its first page");
  screens::RunTicks(form, client, 300);
  std::vector<uint16_t> first = x.Grab(kW, kH);

  screens::ClickOn(form, client, *GmForm->Tabs[4]);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return GmForm->PageIndex == 4; }),
                       "the Function tab opens its page");
  screens::ClickOn(form, client, *GmForm->StrEdit);
  screens::RunTicks(form, client, 200);
  screens::Type(form, "help");
  screens::RunTicks(form, client, 200);
  ok &= screens::Check(GmForm->CommandText() == "help", "help is typed into StrEdit");
  screens::ClickOn(form, client, *GmForm->Button59);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, std::string("\x10\x64help")); }),
      "文字指令 sends 16/100 with the text");
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [] { return ChatHas("Commend Success"); }),
                       "the answer (16/28 code 0) writes Commend Success into the chat log");
  GmForm->StrEdit->SetText("");
  screens::ClickOn(form, client, *GmForm->StrEdit);
  screens::Type(form, "mapinfo");
  screens::RunTicks(form, client, 200);
  screens::ClickOn(form, client, *GmForm->Button59);
  // The map's three bandits stand far east of the yard: one entry counting three.
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [] { return ChatHas(B5("Name:山賊")) && ChatHas("Number:3"); }),
      "the monster list (16/30 kind 1) counts the map's three bandits in one line");
  screens::RunTicks(form, client, 300);
  ok &= screens::Save(gCommandShot, x.Grab(kW, kH), kW, kH);

  screens::ClickOn(form, client, *GmForm->Tabs[5]);
  screens::RunTicks(form, client, 300);
  screens::ClickOn(form, client, *GmForm->Button36);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return !GmForm->Visible; }),
                       "Close Form hides the form");
  screens::Key(form, platform::VK_F12, platform::ssCtrl);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return DZ_DebugMenu && DZ_DebugMenu->Visible; }),
                       "Ctrl+F12 opens the developer menu");
  screens::ClickOn(form, client, *DZ_DebugMenu->ButtonOf("金錢"));
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return GoldForm && GoldForm->Visible; }),
                       "金錢 opens the money tool");
  const int32_t before = Player ? Player->Gold : 0;
  screens::ClickOn(form, client, *GoldForm->AmountEdit);
  screens::RunTicks(form, client, 200);
  screens::Type(form, "500");
  screens::RunTicks(form, client, 200);
  screens::ClickOn(form, client, *GoldForm->Buttons[0]);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [&] {
                                           return screens::Sent(
                                               peer, std::string("\x1A\x01", 2) + TPayloadCodec::WriteI32(500));
                                         }),
                       "增加金錢 sends 26/1 with 500");
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [&] { return Player && Player->Gold == before + 500; }),
      "the answer (26/1) adds 500 to the money");
  screens::RunTicks(form, client, 300);
  ok &= screens::Save(gMoneyShot, x.Grab(kW, kH), kW, kH);
  return first;
}

std::vector<uint16_t> WalkerWalk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                                 testsupport::GameServerPeer& peer, bool& ok) {
  Answer(peer, kWalkerId);
  ok &= screens::Check(NameSearchArrives(form, client, peer), "the name search (16/14) fills Memo1 all the same");
  screens::RunTicks(form, client, 500);
  ok &= screens::Check(!GmForm->Visible, "but leaves the GM form hidden for an ordinary player");
  GmForm->StrEdit->SetText("help");
  GmForm->Button59Click();
  screens::Key(form, platform::VK_F12, platform::ssCtrl);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return DZ_DebugMenu && DZ_DebugMenu->Visible; }),
                       "Ctrl+F12 opens the developer menu");
  for (const char* tool : {"金錢", "標記", "得物品", "物品"}) {
    screens::ClickOn(form, client, *DZ_DebugMenu->ButtonOf(tool));
    screens::RunTicks(form, client, 300);
  }
  ok &= screens::Check(!GoldForm->Visible && !MissionForm->Visible && !CY_DebugGetItem->Visible &&
                           !CY_ThingMenu->Visible,
                       "the menu's tools stay closed");
  ok &= screens::Check(!screens::Sent(peer, 16, 100), "and no text command went out");
  screens::RunTicks(form, client, 300);
  return x.Grab(kW, kH);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[3]) == "walker")
    return screens::RunWorldShot(3, argv, "gmtools_screenshot", kWalkerId, kMap, kX, kY, WalkerWalk);
  if (argc < 5) {
    std::cerr << "usage: gmtools_screenshot <sample folder> <form.png> <command.png> <money.png>\n"
                 "       gmtools_screenshot <sample folder> <walker.png> walker\n";
    return 2;
  }
  gCommandShot = argv[3];
  gMoneyShot = argv[4];
  return screens::RunWorldShot(3, argv, "gmtools_screenshot", testserver::kKeeperId, kMap, kX, kY, KeeperWalk);
}
