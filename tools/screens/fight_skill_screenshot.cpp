// Starts the client on the sample program folder through the real window (SDL), enters the world on
// map 1002 through the test server peer with a crowd player beside the walker, and fights him: in
// click mode 1 (PK) a click on the player sends 11/2 with his id, the server's PK step opens the
// fight (him and two sample enemies), a click on an enemy sends the plain attack and the server's
// round result plays the sample area spell 15002 with a light on each of the three targets; after
// the round a status (16101) loops on a fighter, a helper speaks, loot flies and an enemy flees;
// the rounds go on until the last enemy falls, and the fight's end shows the experience gained.
// Grabs the screen while the spell's lights play ("skill"), while the fleeing enemy rises with its
// afterimages ("flight") or after the end ("rewards"). Exits
// with 1 when any of that does not happen. Meant to run under Xvfb (fight_skill.sh,
// fight_rewards.sh).
// Usage: fight_skill_screenshot <sample folder> <out.png> skill|flight|rewards
#include <iostream>
#include <string>
#include <vector>

#include "CrowdSteps.h"
#include "FightSteps.h"
#include "GameServer.h"
#include "ServerWalk.h"
#include "WorldSteps.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "fight/Attack.h"
#include "fight/BaseStatus.h"
#include "fight/FightField.h"
#include "fight/SkillPlayer.h"
#include "map/PictureS.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "social/TalkMsgForm.h"
#include "support/GameServerPeer.h"
#include "widgets/CY_MsgFlash.h"

namespace {

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
constexpr int32_t kRival = testserver::Crowd::kFirstId;

enum class Shot { Skill, Flight, Rewards };
Shot shotKind = Shot::Skill;

int LivingEnemy() {
  for (int s = 1; s < TFightField::kSlots; ++s) {
    const TFightHum& f = FightField->Fighter(s);
    if (f.Present && f.HP > 0 && f.Column <= 1 && f.MoveType != 7) return s;
  }
  return -1;
}

// Requests of one family since Seen payloads.
std::vector<std::string> Requests(testsupport::GameServerPeer& Peer, size_t& Seen, uint8_t Family) {
  std::vector<std::string> out;
  const std::vector<std::string> all = Peer.Payloads();
  for (; Seen < all.size(); ++Seen)
    if (!all[Seen].empty() && static_cast<uint8_t>(all[Seen][0]) == Family) out.push_back(all[Seen]);
  return out;
}

// The targets of the player's spell that show a light picture.
int LitTargets() {
  const TSkillPlayer* p = FightField ? FightField->Attacks[0]->ScriptPlayer() : nullptr;
  if (!p) return 0;
  int lit = 0;
  for (int i = 0; i < p->TargetCount; ++i)
    if (const TLightInfoProcess* l = const_cast<TSkillPlayer*>(p)->TargetLights(p->Targets[size_t(i)]))
      lit += l->Picture(6) != nullptr;
  return lit;
}

bool Flashed(const std::string& Text) {
  for (const rMsgFlash& m : MsgFlash->Messages)
    if (m.Text.find(Text) != std::string::npos) return true;
  return false;
}

// Plays one round: clicks the first standing enemy, checks the 50/3 and answers it.
bool PlayRound(screens::XScreen& x, TForm1& form, platform::Platform& client,
               testsupport::GameServerPeer& peer, testserver::FightReferee& referee, size_t& seen, bool First,
               std::vector<uint16_t>& shot) {
  const int target = LivingEnemy();
  if (!screens::Check(target > 0, "an enemy stands")) return false;
  const TFightHum& enemy = FightField->Fighter(target);
  for (int i = 0; i < 6; ++i) {
    screens::Mouse(form, platform::EventKind::MouseMove, enemy.ScreenX, enemy.ScreenY - 20);
    screens::RunTicks(form, client, 50);
  }
  screens::Click(form, client, enemy.ScreenX, enemy.ScreenY - 20);
  std::vector<std::string> commands;
  screens::RunTicks(form, client, 2000, [&] {
    for (const std::string& c : Requests(peer, seen, 50)) commands.push_back(c);
    return !commands.empty();
  });
  if (!screens::Check(commands.size() == 1, "a click on an enemy sends one command")) return false;
  peer.SendFrame(referee.Answer(commands[0]));
  bool ok = true;
  if (First) {
    ok &= screens::Check(screens::RunTicks(form, client, 3000, [] { return LitTargets() == 3; }),
                         "the spell 15002 plays with a light on each of its three targets");
    screens::RunTicks(form, client, 320);  // the bursts at their widest
    if (shotKind == Shot::Skill) shot = x.Grab(1024, 768);
  }
  ok &=
      screens::Check(screens::RunTicks(form, client, 5000,
                                       [] { return !FightField || !FightField->Attacks[0]->ScriptPlayer(); }),
                     "the round plays to its end");
  screens::RunTicks(form, client, 600);
  if (referee.Over()) peer.SendFrame(testserver::FightReferee::Reward());
  peer.SendFrame(referee.NextStep());
  for (const std::string& e : referee.Events()) peer.SendFrame(e);
  return ok;
}

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  std::vector<uint16_t> shot;
  testserver::FightReferee referee;
  peer.SendFrame(testserver::StatsRecord(20));
  testserver::Crowd crowd(1, kMap, kX + 120, kY - 40);
  for (const std::string& m : crowd.Arrivals()) peer.SendFrame(m);
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [] { return HumManage->FindHumanSlot(kRival) != 0; }),
      "crowd member 2001 stands near the walker");
  screens::RunTicks(form, client, 300);
  if (!ok) return shot;
  const int slot = HumManage->FindHumanSlot(kRival);
  const TPlayers& rival = *HumManage->Players[size_t(slot)];
  form.SetupMouse(1);
  size_t seen = peer.Payloads().size();
  for (int i = 0; i < 4; ++i) {
    screens::Mouse(form, platform::EventKind::MouseMove, rival.ScreenX, rival.ScreenY - 30);
    screens::RunTicks(form, client, 50);
  }
  screens::Click(form, client, rival.ScreenX, rival.ScreenY - 30);
  std::vector<std::string> requests;
  screens::RunTicks(form, client, 2000, [&] {
    for (const std::string& r : Requests(peer, seen, 11)) requests.push_back(r);
    return !requests.empty();
  });
  // Request kind 2 (PK), his id, slot 0.
  const std::string expected = std::string{char(11), char(2), char(2)} + char(kRival & 0xFF) +
                               char(kRival >> 8) + std::string(4, '\0');
  ok &= screens::Check(requests.size() == 1 && requests[0] == expected,
                       "the PK click sends 11/2 with his id (" +
                           (requests.empty() ? std::string("none") : testserver::Hex(requests[0])) + ")");
  if (!ok) return shot;
  for (const std::string& m : testserver::PkAnswer(referee, kOwnId, requests[0])) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(form, client, 6000,
                                         [&] {
                                           return FightField && form.StillShown && form.TransitionKind == 0 &&
                                                  FCtrl->HoldState == 0 && FightField->ActingIndex == 0;
                                         }),
                       "11/250 opens the PK fight and the first command phase makes the player act");
  seen = peer.Payloads().size();
  for (int round = 0; ok && round < 8 && FightField && !referee.Over(); ++round) {
    ok &= PlayRound(x, form, client, peer, referee, seen, round == 0, shot);
    if (round == 0) {
      // 53/3: the last enemy flees; it rises faint out of the fight and stands faint where it stood.
      int fleeing = -1;
      ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                             [&] {
                                               for (int s = 1; s < TFightField::kSlots; ++s) {
                                                 const TFightHum& f = FightField->Fighter(s);
                                                 if (f.Present && f.MoveType == 7) fleeing = s;
                                               }
                                               return fleeing > 0;
                                             }),
                           "53/3 makes an enemy flee (move type 7)");
      if (fleeing > 0) {
        const TFightHum& f = FightField->Fighter(fleeing);
        ok &= screens::Check(f.TrailKind == 7, "the flight draws its afterimages (kind 7)");
        ok &= screens::Check(screens::RunTicks(form, client, 1500,
                                               [&] { return f.TrailPoints[0][1] - f.TrailPoints[1][1] >= 120; }),
                             "its rising copy leaves the place it stood");
        if (shotKind == Shot::Flight) shot = x.Grab(1024, 768);
      }
      ok &= screens::Check(
          screens::RunTicks(form, client, 2000,
                            [] {
                              for (int s = 1; s < TFightField::kSlots; ++s) {
                                const TFightHum& f = FightField->Fighter(s);
                                if (f.Present && f.Status1->Script && !f.Status1->Script->Finished)
                                  return true;
                              }
                              return false;
                            }),
          "53/1 sets status 16101, whose script loops on its fighter");
      screens::RunTicks(form, client, 1500);
      int looping = 0;
      for (int s = 1; s < TFightField::kSlots; ++s) {
        const TFightHum& f = FightField->Fighter(s);
        looping += f.Present && f.Status1->Script && !f.Status1->Script->Finished &&
                   f.Status1->Script->Own().Picture(1) != nullptr;
      }
      ok &= screens::Check(looping == 1, "and still holds its circling light a while later");
    }
    if (!referee.Over())
      ok &= screens::Check(
          screens::RunTicks(form, client, 3000, [] { return FightField && FightField->ActingIndex == 0; }),
          "the next command phase makes the player act again");
  }
  ok &= screens::Check(referee.Over(), "every enemy fell or fled");
  ok &= screens::Check(
      screens::RunTicks(form, client, 6000,
                        [&] { return !FightField && Player->InFight == 0 && FCtrl->HoldState == 0; }),
      "11/1 for the player's place ends the fight and the map returns");
  ok &= screens::Check(Flashed(B5(" 得到經驗值:")), "the reward notice tells the experience gained");
  for (const rMsgFlash& m : MsgFlash->Messages) std::cout << "  notice: " << m.Text << "\n";
  screens::RunTicks(form, client, 300);
  if (shotKind == Shot::Rewards) shot = x.Grab(1024, 768);
  form.CloseConfirmed = true;
  return shot;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc >= 4 ? argv[3] : "";
  if (mode != "skill" && mode != "flight" && mode != "rewards") {
    std::cerr << "usage: fight_skill_screenshot <sample folder> <out.png> skill|flight|rewards\n";
    return 2;
  }
  shotKind = mode == "skill" ? Shot::Skill : mode == "flight" ? Shot::Flight : Shot::Rewards;
  return screens::RunWorldShot(argc, argv, "fight_skill_screenshot", kOwnId, kMap, kX, kY, Walk);
}
