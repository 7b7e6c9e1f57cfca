// Starts the client on the sample program folder through the real window (SDL), connects it to the
// test server peer, enters the world and lets the server pay the player (26/1), give a bag back
// into the bag (23/69, then 23/78) and send a gift to the treasure box (66/3). Grabs the money
// notice and the gift notice. Meant to run under Xvfb (see shoot.sh). Exits with 1 when the purse,
// the bag or a notice is not the expected one.
// Usage: purse_screenshot <sample folder> <money.png> <gift.png>
#include <iostream>
#include <string>
#include <vector>

#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "characters/Player.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "text/PngWriter.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;

std::string Le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s.push_back(char(v >> (8 * i)));
  return s;
}

bool BoxShows(const std::string& text) {
  if (!NoticeBox || !NoticeBox->Visible) return false;
  std::string shown;
  for (int i = 0; i < NoticeBox->Lines.Count(); ++i) shown += NoticeBox->Lines[i];
  return shown.find(text) != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: purse_screenshot <sample folder> <money.png> <gift.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "purse_screenshot", argv[1]);
  if (!platform) return 1;
  testsupport::GameServerPeer peer;
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  bool ok = screens::EnterWorldThroughPeer(form, *platform, peer, 1001, 1002, 400, 400);
  screens::RunTicks(form, *platform, 500);

  // 500 pieces of money, told on the screen.
  peer.SendFrame("\x1A\x01" + Le(500, 4) + std::string(1, '\0'));
  const std::string money = B5("獲得 500 兩銀子");
  ok = screens::RunTicks(form, *platform, 3000, [&] { return BoxShows(money); }) && ok;
  screens::RunTicks(form, *platform, 300);
  const std::vector<uint16_t> moneyShot = x.Grab(kW, kH);
  const bool paid = Player && Player->Gold == 500;
  std::cout << "gold " << (Player ? Player->Gold : -1) << (paid ? "" : " (expected 500)") << "\n";

  // Extra bag page 1 holds item 4 as its bag; the server gives it back into the bag.
  peer.SendFrame("\x17\x45\x01\x01" + Le(4, 2) + std::string(1, '\0'));
  peer.SendFrame(std::string("\x17\x4E\x01", 3));
  screens::RunTicks(form, *platform, 3000, [] { return Player && Player->BagItems[1].ItemId() == 4; });
  const bool bagged = Player && Player->BagItems[1].ItemId() == 4 && Player->ExtraBags[1].BagItemId == 0;
  std::cout << "bag slot 1: item " << (Player ? Player->BagItems[1].ItemId() : 0)
            << (bagged ? "" : " (expected 4)") << "\n";

  // A gift from "Amy" to treasure box place 30 while the mall is closed.
  peer.SendFrame("\x42\x03\x03" + std::string("Amy") + "\x1E" + std::string(40, '\0'));
  const std::string gift = B5(" 玩家送禮給您，快去聚寶閣看看吧");
  ok = screens::RunTicks(form, *platform, 3000, [&] { return BoxShows(gift); }) && ok;
  screens::RunTicks(form, *platform, 300);
  const std::vector<uint16_t> giftShot = x.Grab(kW, kH);
  const bool boxed = Player && Player->FreeMallBoxSlots() == 49;
  std::cout << "money notice " << (BoxShows(money) || paid ? "seen" : "missing") << ", gift notice "
            << (BoxShows(gift) ? "shown" : "missing") << ", treasure box "
            << (boxed ? "holds the gift" : "empty") << "\n";
  ok = ok && paid && bagged && boxed;
  form.CloseConfirmed = true;  // no closing question over the world
  if (!fixture::WritePng565(argv[2], moneyShot.data(), kW, kH)) return 1;
  std::cout << argv[2] << " written\n";
  return screens::FinishPeerShot(form, ok, giftShot, argv[3]);
}
