// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's walker through the test server peer and receives the test server's army and
// the other armies at world entry: the army list (43/4), the cities (41/5), two siege broadcasts
// (41/9) and the emblems (39/31, answered 39/32 after the client's 39/19). A crowd tagged into both
// armies (39/9) shows the emblems over the names. The rival asks for an alliance (the test server's
// "ally", 43/1): the question is grabbed, OK sends 43/2 and the answer joins the alliance. Then
// "warscene": the war record (39/80) and a scene change to the battlefield 47103 with the crowd of
// both armies: the war panel shows the names and fighters. Meant to run under Xvfb (see
// armywar.sh); exits with 1 when a step fails.
// Usage: armywar_screenshot <sample folder> <alliance.png> <battle.png>
#include <iostream>
#include <string>
#include <vector>

#include "ArmySteps.h"
#include "CrowdSteps.h"
#include "EventSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "army/CY_Organ.h"
#include "army/CityManage.h"
#include "army/MR_BattleForm.h"
#include "army/OrganBattleManage.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "social/TalkMsgForm.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kWarScene = 47103;
constexpr uint16_t kX = 550, kY = 590;
std::string gBattleShot;

std::string Le32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
  return s;
}

bool ChatHas(const std::string& Big5) {
  if (!TalkMsgForm) return false;
  for (const auto& m : TalkMsgForm->Messages())
    if (m.Text.find(Big5) != std::string::npos) return true;
  return false;
}

void SendCrowd(testsupport::GameServerPeer& Peer, uint16_t Map) {
  const testserver::Crowd crowd(6, Map, kX, kY, 3);
  for (const std::string& m : crowd.Arrivals()) Peer.SendFrame(m);
  Peer.SendFrame(testserver::ArmyWarTags(kOwnId));
}

bool CrowdTagged() {
  if (!HumManage) return false;
  const int32_t slot = HumManage->FindHumanSlot(2005);
  const auto* f = slot > 0 ? HumManage->Players[size_t(slot)].get() : nullptr;
  return f && f->ArmyId == int32_t(testserver::kRivalArmy) && f->TitleIcon >= 0;
}

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    if (payload.size() >= 2 && uint8_t(payload[0]) == 39 && uint8_t(payload[1]) == 19)
      p.SendFrame(testserver::ArmyEmblems());
    if (payload.size() >= 7 && uint8_t(payload[0]) == 43 && uint8_t(payload[1]) == 2 && payload[6] == 1)
      p.SendFrame(std::string("\x2b\x02\x01", 3) + Le32(int32_t(testserver::kRivalArmy)) + Le32(2));
  });
  for (const std::string& m : testserver::ArmyEntryMessages(kOwnId)) peer.SendFrame(m);
  for (const std::string& m : testserver::ArmyWorldMessages()) peer.SendFrame(m);
  peer.SendFrame(testserver::ArmyEmblemIndex());
  SendCrowd(peer, kMap);
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] {
                                           return CY_OrganManage && CY_OrganManage->Armies.size() == 2 &&
                                                  CY_OrganManage->OwnOrgData.ArmyId == testserver::kOwnArmy;
                                         }),
                       "the army list keeps the own army apart and two others");
  ok &= screens::Check(CityManage && CityManage->Cities[2].OwnerName == B5("赤壁軍團"),
                       "city 2 is held by the rival");
  ok &= screens::Check(ChatHas(B5("城門遭受到猛烈攻擊，城門耐久減少1000！")),
                       "the gate broadcast is in the chat");
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [] { return CrowdTagged(); }),
                       "the emblems arrive after 39/19 and mark the rival's figures");
  if (NoticeBox) NoticeBox->Hide();  // the sample folder's data-set warning

  std::vector<std::string> ally;
  std::string error;
  ok &= screens::Check(testserver::ArmyCommand("ally", kOwnId, ally, error) && error.empty(),
                       "the test server knows \"ally\"");
  for (const std::string& m : ally) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return DialogBox && DialogBox->Visible; }),
                       "the rival's alliance question is shown");
  screens::RunTicks(form, client, 800);  // the box has slid into its place
  std::vector<uint16_t> question = x.Grab(kW, kH);
  if (DialogBox && DialogBox->OkButton) {
    const TPoint at = DialogBox->OkButton->GetAbsolutePos();
    screens::Click(form, client, at.X + DialogBox->OkButton->Width / 2,
                   at.Y + DialogBox->OkButton->Height / 2);
  }
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [&] {
                                           return screens::Sent(
                                               peer, std::string("\x2b\x02", 2) +
                                                         Le32(int32_t(testserver::kRivalArmy)) + "\x01");
                                         }),
                       "OK sends 43/2 accepting the rival's alliance");
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [] { return CY_OrganManage->OwnOrgData.AllianceId == 2; }),
      "the answer puts the own army into alliance 2");

  // The war: the test server's "warscene": the record, then the battlefield with both armies' fighters.
  std::vector<std::string> war;
  ok &= screens::Check(testserver::ArmyCommand("warscene", kOwnId, war, error) && error.empty(),
                       "the test server knows \"warscene\"");
  for (const std::string& m : war) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] {
                                           return Player && Player->SceneNumber == kWarScene &&
                                                  MR_BattleForm && MR_BattleForm->Visible;
                                         }),
                       "on the battlefield the war panel shows");
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 3000,
          [] { return CrowdTagged() && MR_BattleForm->LeftCount == 4 && MR_BattleForm->RightCount == 3; }),
      "it counts four defenders and three attackers");
  ok &=
      screens::Check(MR_BattleForm->LeftName == B5("測試軍團") && MR_BattleForm->RightName == B5("赤壁軍團"),
                     "the defenders are the walker's army, the attackers the rival");
  // The scene's name (shown for three seconds in the notice box over the panel) has gone.
  screens::RunTicks(form, client, 4000, [] { return !NoticeBox || !NoticeBox->Visible; });
  screens::RunTicks(form, client, 600);
  ok &= screens::Save(gBattleShot, x.Grab(kW, kH), kW, kH);
  return question;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: armywar_screenshot <sample folder> <alliance.png> <battle.png>\n";
    return 2;
  }
  gBattleShot = argv[3];
  return screens::RunWorldShot(argc, argv, "armywar_screenshot", kOwnId, kMap, kX, kY, Walk);
}
