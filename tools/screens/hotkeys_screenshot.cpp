// Starts the client on the sample program folder through the real window (SDL), enters the world on
// map 1002 through the test server peer and walks the hot-key bar: the server's 40/1 restores the
// bar (each slot saved back, the item the player does not carry saved empty), a slot dragged onto
// another is moved and both saves reach the server, an item put on the bar is saved; the mouse
// over a skill slot shows the skill tooltip, over an item slot the item tooltip; in a fight F1
// chooses the skill of slot 1 and the click on an enemy sends it as 50/1. Grabs the bar, the two
// tooltips. Exits with 1 when any of that does not happen. Meant to run under Xvfb (see hotkeys.sh).
// Usage: hotkeys_screenshot <sample folder> <bar.png> <skill.png> <item.png>
#include <iostream>
#include <string>
#include <vector>

#include "FightSteps.h"
#include "GameServer.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "fight/FightHum.h"
#include "hud/CL_PopSkillInfoForm.h"
#include "hud/HotKeyImage.h"
#include "hud/Se_HotKeyForm.h"
#include "hud/Se_PopInfoForm.h"
#include "platform/Events.h"
#include "platform/Keys.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"

namespace {

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
constexpr uint16_t kSkill = 1001;
constexpr uint16_t kPotion = 4;

std::string Save(uint8_t Kind, uint16_t Number, uint8_t Slot) {
  return std::string{char(40), char(1), char(Kind), char(Number & 0xFF), char(Number >> 8), char(Slot)};
}

// The skill command 50/1, which names the skill by the player's skill slot.
bool SentSkillCommand(const testsupport::GameServerPeer& Peer, int Slot) {
  for (const std::string& p : Peer.Payloads())
    if (p.size() >= 8 && uint8_t(p[0]) == 50 && uint8_t(p[1]) == 1 &&
        (uint8_t(p[6]) | uint8_t(p[7]) << 8) == Slot)
      return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: hotkeys_screenshot <sample folder> <bar.png> <skill.png> <item.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "hotkeys_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  testsupport::GameServerPeer peer;
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  ok &= screens::EnterWorldThroughPeer(form, *platform, peer, kOwnId, kMap, kX, kY);
  // The bag's own messages belong to the item manager: the walk puts the potion in the first slot
  // as they would.
  Player->BagItems[1].Record[0] = uint8_t(kPotion);
  Player->BagItems[1].Record[2] = 5;
  peer.SendFrame(testserver::StatsRecord(20));
  peer.SendFrame(testserver::HotKeyBar());
  ok &= screens::Check(
      screens::RunTicks(
          form, *platform, 3000,
          [] { return Se_HotKeyForm && Se_HotKeyForm->Slot(1).Holds(THotKeyImage::kSkill, kSkill); }),
      "the server's 40/1 restores the bar");
  ok &= screens::Check(Se_HotKeyForm->Visible && !Se_HotKeyForm->Horizontal &&
                           Se_HotKeyForm->X == 1024 - 44 && Se_HotKeyForm->Y == 75,
                       "a new player's bar stands vertical at (screen width - 44, 75)");
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000, [&] { return screens::Sent(peer, Save(2, kSkill, 1)); }),
      "each restored slot is saved back (40/1 kind, number, slot)");
  ok &= screens::Check(
      screens::RunTicks(
          form, *platform, 3000,
          [&] { return screens::Sent(peer, Save(1, kPotion, 5)) && screens::Sent(peer, Save(4, 26, 4)); }),
      "the item and the action too");

  // Slot 4's action dragged onto the empty slot 6.
  const TPoint from = screens::Centre(Se_HotKeyForm->Slot(4)), to = screens::Centre(Se_HotKeyForm->Slot(6));
  screens::Hover(form, *platform, from);
  screens::Mouse(form, platform::EventKind::MouseDown, from.X, from.Y);
  screens::RunTicks(form, *platform, 100);
  for (int i = 1; i <= 4; ++i) {
    screens::Mouse(form, platform::EventKind::MouseMove, from.X, from.Y + (to.Y - from.Y) * i / 4);
    screens::RunTicks(form, *platform, 40);
  }
  screens::Mouse(form, platform::EventKind::MouseUp, to.X, to.Y);
  ok &= screens::Check(
      screens::RunTicks(
          form, *platform, 2000,
          [&] { return screens::Sent(peer, Save(4, 26, 6)) && screens::Sent(peer, Save(0, 0, 4)); }),
      "the drag moves the action and both slots are saved");
  screens::Hover(form, *platform, {500, 400});
  screens::RunTicks(form, *platform, 300);
  ok &= screens::Save(argv[2], x.Grab(1024, 768), 1024, 768);

  screens::Hover(form, *platform, screens::Centre(Se_HotKeyForm->Slot(1)));
  ok &= screens::Check(screens::RunTicks(form, *platform, 1000,
                                         [] { return CL_PopSkillInfoForm && CL_PopSkillInfoForm->Visible; }),
                       "the mouse over the skill slot shows the skill tooltip");
  screens::RunTicks(form, *platform, 200);
  ok &= screens::Save(argv[3], x.Grab(1024, 768), 1024, 768);
  screens::Hover(form, *platform, screens::Centre(Se_HotKeyForm->Slot(5)));
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 1000, [] { return Se_PopInfoForm && Se_PopInfoForm->Visible; }),
      "the mouse over the item slot shows the item tooltip");
  ok &= screens::Check(!CL_PopSkillInfoForm->Visible, "and the skill tooltip goes");
  screens::RunTicks(form, *platform, 200);
  const std::vector<uint16_t> itemShot = x.Grab(1024, 768);
  screens::Hover(form, *platform, {500, 400});

  // In a fight F1 chooses slot 1's skill for the acting player; the click on an enemy sends it.
  peer.SendFrame(testserver::FightStart(kOwnId, 101, testserver::SampleEnemies()));
  peer.SendFrame(testserver::FightKind(1, 0));
  ok &= screens::Check(screens::RunTicks(form, *platform, 3000, [] { return FightField != nullptr; }),
                       "the server's 11/250 opens the field");
  screens::RunTicks(form, *platform, 1500);
  peer.SendFrame(std::string{char(52), char(1)});
  ok &= screens::Check(
      screens::RunTicks(form, *platform, 3000, [] { return FightField && FightField->ActingIndex == 0; }),
      "the command phase makes the player act");
  screens::RunTicks(form, *platform, 300);
  screens::Key(form, platform::VK_F1);
  ok &= screens::Check(FightField && FightField->Fighter(0).ChosenSkill == kSkill, "F1 chooses the skill");
  if (FightField) {
    const TFightHum& enemy = FightField->Fighter(2);
    screens::Hover(form, *platform, {enemy.ScreenX, enemy.ScreenY - 20});
    screens::Click(form, *platform, enemy.ScreenX, enemy.ScreenY - 20);
  }
  ok &=
      screens::Check(screens::RunTicks(form, *platform, 3000,
                                       [&] { return SentSkillCommand(peer, Player->FindSkillSlot(kSkill)); }),
                     "the click on an enemy sends the skill (its slot) as 50/1");
  for (const std::string& p : peer.Payloads())
    if (!p.empty() && uint8_t(p[0]) == 50) std::cout << "command: " << testserver::Hex(p) << "\n";
  form.CloseConfirmed = true;  // nobody answers the closing question here
  return screens::FinishPeerShot(form, ok, itemShot, argv[4]);
}
