// Starts the client on the sample program folder through the real window (SDL), enters the world
// on map 1002 through the test server peer and plays a whole fight against the test server's
// referee: the command phase shows its countdown and the acting indicator; in the first round the
// fight bar's list button opens the fight list, whose button for the enemy (its name as hint) picks
// it as a click on the field does; in the later rounds the player clicks the enemy on the field; each
// time the server gets the exact ten-byte 50/3, its round result plays back (numbers rise, the
// enemy's HP falls), round after round until the last enemy falls and 11/1 ends the fight with the
// exit transition and the map returns. In the second round the fight bar's condition button shows
// the fight's conditions for five seconds (grabbed when a fourth path is given): the "command" walk
// fights the sample map's special fight 5, whose own lists name the bandit on place 7 and the leader
// general, the "hit" walk an ordinary fight with the default conditions. Grabs the screen at the
// command phase ("command"), just after the first hit ("hit") or, with the referee's rounds playing
// the run-in strike 15001 ("trail"), while the player's jump toward the enemy trails its
// afterimages. Exits with 1 when any of that does not happen. Meant to run under Xvfb (see
// fight_command.sh, fight_hit.sh, fight_trail.sh).
// Usage: fight_round_screenshot <sample folder> <out.png> command|hit|trail [<conditions.png>]
#include <iostream>
#include <string>
#include <vector>

#include "FightSteps.h"
#include "GameServer.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WorldSteps.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "fight/FightManage.h"
#include "hud/SM_SysTemBar.h"
#include "minigames/CL_FightList.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
constexpr uint8_t kSpecialFight = 5;

// The slot of the first enemy still standing, -1 when none.
int LivingEnemy() {
  for (int s = 1; s < TFightField::kSlots; ++s) {
    const TFightHum& f = FightField->Fighter(s);
    if (f.Present && f.HP > 0 && f.Column <= 1) return s;
  }
  return -1;
}

// The client's commands (family 50) since Seen payloads.
std::vector<std::string> Commands(testsupport::GameServerPeer& Peer, size_t& Seen) {
  std::vector<std::string> out;
  const std::vector<std::string> all = Peer.Payloads();
  for (; Seen < all.size(); ++Seen)
    if (!all[Seen].empty() && static_cast<uint8_t>(all[Seen][0]) == 50) out.push_back(all[Seen]);
  return out;
}

void ClickOn(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& Element) {
  const TPoint at = Element.GetAbsolutePos();
  screens::Click(Form, Client, at.X + Element.Width / 2, at.Y + Element.Height / 2);
}

// The fight bar's list button (command 17) opens the fight list: one button per fighter; returns the
// button of the fighter on (Column, Row), null when the list does not show it.
TSe_Button* OpenFightList(TForm1& Form, platform::Platform& Client, uint8_t Column, uint8_t Row, bool& Ok) {
  TSe_FixedButton* listButton = SM_SysTemBar ? SM_SysTemBar->CommandButtons[7] : nullptr;
  Ok &= screens::Check(listButton && listButton->Visible, "the fight bar shows its list button");
  if (!listButton) return nullptr;
  // The fight panel slides in with the command phase: the button is clicked where it comes to rest.
  screens::RunTicks(Form, Client, 800);
  ClickOn(Form, Client, *listButton);
  Ok &= screens::Check(
      screens::RunTicks(Form, Client, 1000, [] { return CL_FightList && CL_FightList->Visible; }),
      "the list button opens the fight list");
  if (!CL_FightList || !CL_FightList->Visible) return nullptr;
  int shown = 0;
  for (TSe_Button* b : CL_FightList->Buttons) shown += b->Visible;
  Ok &= screens::Check(shown == 4, "the list shows the player and the three enemies");
  TSe_Button* b = CL_FightList->Buttons[size_t(Column * 5 + Row)];
  Ok &= screens::Check(
      b->Visible && b->GetHintText() == FightField->Fighter(FightField->FighterAt(Column, Row)).Name,
      "the enemy's button has the enemy's name as hint");
  return b;
}

// The shown message box's text, its lines joined.
std::string DialogText() {
  std::string text;
  if (DialogBox && DialogBox->Visible)
    for (int i = 0; i < DialogBox->Lines.Count(); ++i) text += DialogBox->Lines[i];
  return text;
}

bool Has(const std::string& Text, const char* Piece) {
  return Text.find(B5(Piece)) != std::string::npos;
}

// The fight bar's condition button (command 16) shows the fight's victory and defeat conditions in
// the message box for five seconds; grabbed while shown. An ordinary fight shows the default ones, the
// special fight the lists of its record in the map's event block.
std::vector<uint16_t> ShowConditions(TForm1& Form, platform::Platform& Client, screens::XScreen& X,
                                     bool Special, bool& Ok) {
  TSe_FixedButton* button = SM_SysTemBar ? SM_SysTemBar->CommandButtons[6] : nullptr;
  Ok &= screens::Check(button && button->Visible, "the fight bar shows its condition button");
  if (!button) return X.Grab(1024, 768);
  screens::RunTicks(Form, Client, 800);
  ClickOn(Form, Client, *button);
  if (Special) {
    Ok &= screens::Check(screens::RunTicks(Form, Client, 1000, [] { return !DialogText().empty(); }),
                         "the condition box opens");
    const std::string text = DialogText();
    std::cout << "conditions: " << text << "\n";
    Ok &= screens::Check(Has(text, "敵方人員") && Has(text, "山賊") &&
                             text.find("HP <= 0") != std::string::npos && Has(text, "且") &&
                             Has(text, "戰鬥少於") && text.find(" 10 ") != std::string::npos,
                         "the special fight wins when the bandit on place 7 is down within 10 rounds");
    Ok &= screens::Check(Has(text, "隊長武將") && Has(text, "趙雲") && Has(text, "死亡或離開戰鬥"),
                         "and loses when the leader general Zhao Yun falls or leaves");
    Ok &= screens::Check(!Has(text, "敵方全滅") && !Has(text, "我方全滅"), "not the ordinary fight's text");
  } else {
    Ok &=
        screens::Check(screens::RunTicks(Form, Client, 1000,
                                         [] {
                                           const std::string text = DialogText();
                                           return Has(text, "敵方全滅") && Has(text, "我方全滅");
                                         }),
                       "it shows the ordinary fight's conditions: all enemies down wins, all of ours loses");
  }
  screens::RunTicks(Form, Client, 300);
  std::vector<uint16_t> shot = X.Grab(1024, 768);
  Ok &= screens::Check(screens::RunTicks(Form, Client, 6000, [] { return !DialogBox->Visible; }),
                       "for five seconds");
  return shot;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc >= 4 ? argv[3] : "";
  if (mode != "command" && mode != "hit" && mode != "trail") {
    std::cerr << "usage: fight_round_screenshot <sample folder> <out.png> command|hit|trail\n";
    return 2;
  }
  const bool shootCommand = mode == "command";
  const bool shootTrail = mode == "trail";
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "fight_round_screenshot", argv[1]);
  if (!platform) return 1;
  std::vector<uint16_t> shot;
  bool ok = true;
  {
    testsupport::GameServerPeer peer;
    testserver::FightReferee referee;
    if (shootTrail) referee.Skill = 15001;  // the run-in strike, whose jumps trail afterimages
    TForm1 form(*platform);
    form.FormCreate();
    form.WaitForLoadingThread();
    ok &= screens::EnterWorldThroughPeer(form, *platform, peer, kOwnId, kMap, kX, kY);
    peer.SendFrame(testserver::StatsRecord(20));
    screens::RunTicks(form, *platform, 300);
    size_t seen = peer.Payloads().size();
    const uint8_t fightNo = shootCommand ? kSpecialFight : 0;
    for (const std::string& m : referee.Open(kOwnId, 101, testserver::SampleEnemies(), fightNo))
      peer.SendFrame(m);
    ok &= screens::Check(screens::RunTicks(form, *platform, 5000,
                                           [&] {
                                             return FightField && form.StillShown &&
                                                    form.TransitionKind == 0 && FCtrl->HoldState == 0 &&
                                                    FightField->ActingIndex == 0;
                                           }),
                         "the entry plays and the first command phase makes the player act");
    ok &= screens::Check(FightField && FightField->Countdown != 255 && FightField->Countdown <= 20,
                         "the countdown runs");
    ok &= screens::Check(FightField && FightField->SpecialFightNo == fightNo,
                         "the field keeps the fight-start message's fight number");
    bool firstHit = true;
    for (int round = 0; ok && round < 10 && FightField && !referee.Over(); ++round) {
      const int target = LivingEnemy();
      if (!screens::Check(target > 0, "an enemy stands")) {
        ok = false;
        break;
      }
      const TFightHum& enemy = FightField->Fighter(target);
      const uint8_t column = enemy.Column, row = enemy.Row;
      const int hp = enemy.HP;
      if (round == 1) {
        std::vector<uint16_t> conditions = ShowConditions(form, *platform, x, fightNo != 0, ok);
        if (argc > 4) ok &= screens::Save(argv[4], conditions, 1024, 768);
      }
      TSe_Button* listed = round == 0 ? OpenFightList(form, *platform, column, row, ok) : nullptr;
      const int32_t pointX = listed ? listed->GetAbsolutePos().X + 18 : enemy.ScreenX;
      const int32_t pointY = listed ? listed->GetAbsolutePos().Y + 8 : enemy.ScreenY - 20;
      for (int i = 0; i < 6; ++i) {
        screens::Mouse(form, platform::EventKind::MouseMove, pointX, pointY);
        screens::RunTicks(form, *platform, 50);
      }
      if (round == 0) {
        screens::RunTicks(form, *platform, 400);
        if (shootCommand) shot = x.Grab(1024, 768);
      }
      screens::Click(form, *platform, pointX, pointY);
      std::vector<std::string> commands;
      screens::RunTicks(form, *platform, 2000, [&] {
        for (const std::string& c : Commands(peer, seen)) commands.push_back(c);
        return !commands.empty();
      });
      if (!screens::Check(commands.size() == 1, "a click on an enemy sends one command")) {
        ok = false;
        break;
      }
      const std::string hex = testserver::Hex(commands[0]);
      std::cout << "command: " << hex << "\n";
      const std::string expected = testserver::Hex(
          std::string{char(50), char(3), char(3), char(2), char(column), char(row), char(0x10), char(0x27)});
      ok &= screens::Check(commands[0].size() == 10 && hex.rfind(expected, 0) == 0,
                           "the command is the plain attack 50/3 from (3, 2) on the enemy's place");
      if (listed) CL_FightList->Hide();
      peer.SendFrame(referee.Answer(commands[0]));
      if (shootTrail && firstHit) {
        // The player's jump toward the enemy trails copies at the points it passed (special move 3).
        const TFightHum& own = FightField->Fighter(0);
        const auto spread = [&own] {
          int points = 1;
          for (size_t i = 1; i < own.TrailPoints.size(); ++i)
            points += own.TrailPoints[i] != own.TrailPoints[i - 1];
          return points;
        };
        ok &= screens::Check(
            screens::RunTicks(form, *platform, 2000, [&] { return own.TrailKind == 3 && spread() >= 4; }),
            "the skill's jump gives the player the trail move and its afterimages (kind 3)");
        shot = x.Grab(1024, 768);
      }
      ok &=
          screens::Check(screens::RunTicks(form, *platform, 2500,
                                           [&] { return FightField && FightField->Fighter(target).HP < hp; }),
                         "the round result takes the enemy's HP");
      if (firstHit) {
        firstHit = false;
        // The attacker still stands before its target, the spark and the number just started.
        screens::RunTicks(form, *platform, 40);
        if (mode == "hit") shot = x.Grab(1024, 768);
      }
      screens::RunTicks(form, *platform, 1500);
      peer.SendFrame(referee.NextStep());
      if (!referee.Over())
        ok &= screens::Check(screens::RunTicks(form, *platform, 2000,
                                               [] { return FightField && FightField->ActingIndex == 0; }),
                             "the next command phase makes the player act again");
    }
    ok &= screens::Check(referee.Over(), "every enemy fell");
    ok &= screens::Check(
        screens::RunTicks(form, *platform, 6000,
                          [&] { return !FightField && Player->InFight == 0 && FCtrl->HoldState == 0; }),
        "11/1 for the player's place ends the fight and the map returns");
    form.CloseConfirmed = true;  // nobody answers the closing question here
    return screens::FinishPeerShot(form, ok, shot, argv[2]);
  }
}
