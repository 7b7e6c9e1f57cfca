// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's "walker" through the test server peer, which answers the item requests as
// tools/testserver does, and receives the walker's items (23/11 and 23/5). A test view of the ten
// first carried slots shows them; a double-click on the elixir sends 23/15 and its count drops on
// 23/9; the view's equip action (a right click) on the sword sends 23/11 and the sword leaves its
// slot on 23/17. Grabs the view before and after. Meant to run under Xvfb (see carried.sh). Exits
// with 1 when any of that does not happen.
// Usage: carried_screenshot <sample folder> <before.png> <after.png>
#include <iostream>
#include <string>
#include <vector>

#include "CrowdSteps.h"
#include "ItemSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "characters/Player.h"
#include "items/EquipManage.h"
#include "items/ThingManage.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/ItemScenario.h"

namespace {

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;

void Press(TForm1& Form, platform::EventKind Kind, int X, int Y, platform::MouseButton Button,
           uint32_t Shift = 0) {
  platform::InputEvent e;
  e.kind = Kind;
  e.x = X;
  e.y = Y;
  e.button = Button;
  e.shift = Shift;
  Form.HandleEvent(e);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: carried_screenshot <sample folder> <before.png> <after.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "carried_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  testsupport::GameServerPeer peer;
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    if (const std::string answer = testserver::ItemAnswer(payload); !answer.empty()) p.SendFrame(answer);
  });
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  ok &= screens::EnterWorldThroughPeer(form, *platform, peer, kOwnId, kMap, kX, kY);
  // The walker is raised to level 10 first, so the sword's level asks nothing of him.
  peer.SendFrame(testserver::OwnAttribute(35, 10));
  for (const std::string& m : testserver::WalkerItems()) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000,
                                         [] {
                                           return Player->BagItems[1].Count() == 5 &&
                                                  Player->BagItems[2].ItemId() == 32 &&
                                                  Player->Equip[1].ItemId() == 11;
                                         }),
                       "23/11 and 23/5 fill the worn helmet and three carried slots");

  item_scenario::BagWindow view;
  for (TCY_ItemImage* icon : view.icons) {
    icon->OnDblClickTag = [](int32_t slot) {
      if (ThingManage) ThingManage->UseItem(slot, 1, 0, 0);
    };
    icon->OnRightUpTag = [](int32_t slot) {
      if (EquipManage) EquipManage->EquipItem(slot, 1, 0);
    };
  }
  const auto settle = [&](int ms) {
    for (int t = 0; t < ms; t += 40) {
      view.Refill();
      screens::RunTicks(form, *platform, 40);
    }
  };
  settle(600);
  ok &= screens::Save(argv[2], x.Grab(1024, 768), 1024, 768);

  // The elixir in slot 1: a double-click.
  const int ex = view.CentreX(1), ey = view.CentreY(1);
  screens::Mouse(form, platform::EventKind::MouseMove, ex, ey);
  settle(120);
  for (int i = 0; i < 2; ++i) {
    // The platform marks the second press of a double click.
    Press(form, platform::EventKind::MouseDown, ex, ey, platform::MouseButton::Left,
          i == 1 ? static_cast<uint32_t>(platform::ssDouble) : 0u);
    screens::RunTicks(form, *platform, 20);
    Press(form, platform::EventKind::MouseUp, ex, ey, platform::MouseButton::Left);
    screens::RunTicks(form, *platform, 20);
  }
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [&] { return screens::Sent(peer, std::string("\x17\x0F\x01\x01\x00\x00", 6)); }),
      "a double-click on the elixir sends 23/15 (slot 1, count 1, the player, extra 0)");
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000, [] { return Player->BagItems[1].Count() == 4; }),
      "its count drops to 4 on 23/9");

  // The sword in slot 2: the view's equip action.
  const int sx = view.CentreX(2), sy = view.CentreY(2);
  screens::Mouse(form, platform::EventKind::MouseMove, sx, sy);
  settle(120);
  Press(form, platform::EventKind::MouseDown, sx, sy, platform::MouseButton::Right);
  screens::RunTicks(form, *platform, 40);
  Press(form, platform::EventKind::MouseUp, sx, sy, platform::MouseButton::Right);
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [&] { return screens::Sent(peer, std::string("\x17\x0B\x02\x01", 4)); }),
      "the equip action sends 23/11 (slot 2, the worn set)");
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000,
                        [] { return Player->BagItems[2].Count() == 0 && Player->Equip[6].ItemId() == 32; }),
      "on 23/17 the sword leaves slot 2 for the weapon position");
  screens::Mouse(form, platform::EventKind::MouseMove, 700, 600);
  settle(600);
  return screens::FinishPeerShot(form, ok, x.Grab(1024, 768), argv[3]);
}
