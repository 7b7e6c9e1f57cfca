// Starts the client on the sample program folder through the real window (SDL), connects it to the
// test server peer and enters the world on map 1002; the server then gives the player a mission,
// counts two of its kills (the progress notices rise) and starts a timed action of kind 2: the
// action time bar runs and the emote shows over the player, who tells the server with 32/1. Grabs
// what the X server shows. Meant to run under Xvfb (see skills.sh). Exits with 1 when any of that
// does not happen.
// Usage: skills_screenshot <sample folder> <out.png>
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "characters/Player.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_TimeBar.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 400, kY = 400;

bool SentEmote(const testsupport::GameServerPeer& Peer) {
  const auto payloads = Peer.Payloads();
  return std::any_of(payloads.begin(), payloads.end(), [](const std::string& p) {
    return p.size() >= 3 && p[0] == 32 && p[1] == 1 && (p[2] == 114 || p[2] == 115);
  });
}

bool Noticed(const std::string& Utf8) {
  if (!MsgFlash) return false;
  const std::string text = B5(Utf8);
  return std::any_of(MsgFlash->Messages.begin(), MsgFlash->Messages.end(),
                     [&](const rMsgFlash& m) { return m.Text == text; });
}

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  std::vector<uint16_t> shot;
  screens::RunTicks(form, client, 300);

  // 24/1: mission 10002 at step 2 (kill five bandits); 24/12: its kill counter at 3, then 5.
  peer.SendFrame(std::string("\x18\x01\x12\x27\x02", 5));
  ok &=
      screens::Check(screens::RunTicks(form, client, 3000, [] { return Player->FindQuestSlot(10002) == 1; }),
                     "24/1 gives the player the mission");
  peer.SendFrame(std::string("\x18\x0C\x01\x03\x00\x00", 6));
  screens::RunTicks(form, client, 250);
  peer.SendFrame(std::string("\x18\x0C\x01\x05\x00\x00", 6));
  ok &=
      screens::Check(screens::RunTicks(form, client, 3000, [] { return Noticed("擊殺 盜匪  5 / 5   完成"); }),
                     "the kill counter's notices rise");
  ok &= screens::Check(Noticed("盜匪  3 / 5  "), "the count below the goal shows alone");

  // 86/1 kind 2: a timed action with the bar and an emote, no pose.
  peer.SendFrame(std::string("\x56\x01\x02", 3));
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [&] { return SentEmote(peer); }),
                       "86/1 starts the action and the client sends 32/1 with its emote");
  screens::RunTicks(form, client, 1200);
  ok &= screens::Check(ActionTimeBar && ActionTimeBar->Visible && ActionTimeBar->Kind == 2 &&
                           ActionTimeBar->FillWidth() > 0 &&
                           ActionTimeBar->FillWidth() < TLH_TimeBar::kFullWidth,
                       "the action time bar fills");
  ok &= screens::Check(Player->EmotePicture != nullptr, "the emote shows over the player");
  shot = x.Grab(kW, kH);
  return shot;
}

int main(int argc, char** argv) {
  return screens::RunWorldShot(argc, argv, "skills_screenshot", kOwnId, kMap, kX, kY, Walk);
}
