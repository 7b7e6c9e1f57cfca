// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's walker with the test server's army, and walks the war windows against the test
// server's answers: the rival's declaration (39/81) is accepted from the overview page (39/67); the
// army window's war page opens the battle information, which asks for the
// wars (39/68) and pages through the eleven of 39/83; the rival's hostility gift (the test server's
// "hostile", 39/86) opens the gift window in receive mode, whose Cancel asks the refusal and sends
// 39/70 with answer 2; "citywar" moves the walker onto 許昌's main scene under the rival's siege and
// fills the score panel (41/55 gate 37, 41/54 three scores, 41/56 the own army's score on side 2);
// the status panel's ladder button shows the ladder (81/1 answered by every kind) and its army tab
// (39/64) lists the armies with their emblems over two pages; the equipment tab's watch button asks
// for the first ranked player (81/2) and his equipment opens. The army window's territory button
// shows the minimap's territory view with the five cities; 洛陽's row shows the rival's city with
// its emblem, the score button opens the city scores (41/5 answered by the city states and 41/57)
// and the garrison button the camps' city counts in its place. Meant to run under Xvfb (see
// warwin.sh); exits with 1 when a step fails.
// Usage: warwin_screenshot <sample folder> <battle.png> <hostile.png> <citywar.png> <ladder.png>
//   <territory.png> <garrison.png>
#include <iostream>
#include <string>
#include <vector>

#include "ArmySteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "WarSteps.h"
#include "WorldSteps.h"
#include "army/CL_CityWarScore.h"
#include "army/CityManage.h"
#include "army/JD_GPSCityScoreForm.h"
#include "army/CY_Organ.h"
#include "army/Ladder/SM_LadderForm.h"
#include "army/MR_Form.h"
#include "army/MR_NeetBattleForm.h"
#include "army/MS_HostileBreakForm.h"
#include "army/MS_OrganBattleForm.h"
#include "hud/SM_MarQuee.h"
#include "hud/SM_MarQuee.h"
#include "characters/Player.h"
#include "hud/Se_MainStatus.h"
#include "map/se_MapFrame.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "social/LH_PlayersEqForm.h"
#include "support/GameServerPeer.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
constexpr uint16_t kCityScene = 1205;
std::string gHostileShot, gCityWarShot, gLadderShot, gTerritoryShot, gGarrisonShot;

std::string Le32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
  return s;
}

void SendAll(testsupport::GameServerPeer& Peer, const std::vector<std::string>& Messages) {
  for (const std::string& m : Messages) Peer.SendFrame(m);
}

// A marquee line wider than its rectangle enters from the right edge two pixels a frame, scrolls out
// at the left and starts again at the right edge; a line that fits stands still at the left edge.
bool MarqueeRuns(TForm1& Form, platform::Platform& Client, const TSM_MarQuee& Line) {
  std::cout << "  marquee: text " << Line.TextWidth << " px in " << Line.Width << " px\n";
  if (Line.TextWidth <= Line.Width) {
    screens::RunTicks(Form, Client, 500);
    return Line.ScrollOffset == 0 && Line.LeadIn == 0;
  }
  const int32_t lead = Line.LeadIn;
  screens::RunTicks(Form, Client, 100);
  if (lead > 0 && Line.LeadIn >= lead) return false;
  bool scrolled = false;
  return screens::RunTicks(Form, Client, 30000, [&] {
    if (Line.LeadIn <= 0 && Line.ScrollOffset > 0) scrolled = true;
    return scrolled && Line.ScrollOffset == 0 && Line.LeadIn > 0;
  });
}

// Clicks a point of a window given relative to it.
void ClickIn(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& Window, int X, int Y) {
  const TPoint at = Window.GetAbsolutePos();
  screens::Click(Form, Client, at.X + X, at.Y + Y);
}

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    if (payload.size() < 2) return;
    const uint8_t family = uint8_t(payload[0]), sub = uint8_t(payload[1]);
    if (family == 39 && sub == 19) p.SendFrame(testserver::ArmyEmblems());
    if (family == 39 && sub == 68) p.SendFrame(testserver::WarList());
    if (family == 81 && sub == 2) p.SendFrame(testserver::LadderDetail());
    if (family == 81 && sub == 1)
      for (const std::string& m : testserver::LadderBlocks()) p.SendFrame(m);
    if (family == 41 && sub == 5)
      for (const std::string& m : testserver::CityScoreAnswer()) p.SendFrame(m);
  });
  SendAll(peer, testserver::ArmyEntryMessages(kOwnId));
  SendAll(peer, testserver::ArmyWorldMessages());
  peer.SendFrame(testserver::ArmyEmblemIndex());
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] {
                                           return CY_OrganManage && CY_OrganManage->Armies.size() == 2 &&
                                                  CY_OrganManage->OwnOrgData.ArmyId == testserver::kOwnArmy;
                                         }),
                       "the walker's army and the other armies arrive");
  if (NoticeBox) NoticeBox->Hide();  // the sample folder's data-set warning

  // The battle information from the army window's war page.
  // The rival's declaration (39/81) against the walker's army, before the army window opens.
  peer.SendFrame(std::string("\x27\x51\x01\x02\x00\x00", 6) + Le32(int32_t(testserver::kRivalArmy)));
  screens::RunTicks(form, client, 500);
  screens::Key(form, 'W', platform::ssCtrl);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [] { return MR_ArmyForm && MR_ArmyForm->Visible; }),
      "Ctrl+W opens the army window");
  // The rival's declaration (39/81) against the walker's army: the overview's answer button opens
  // the declaration window, whose accept button asks and sends 39/67.
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [] { return MR_ArmyForm->AcceptWarButton->Visible; }),
      "a declaration shows the overview's answer button");
  screens::ClickOn(form, client, *MR_ArmyForm->AcceptWarButton);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [] { return MR_NeetBattleForm && MR_NeetBattleForm->Visible; }),
      "it opens the declaration window");
  ClickIn(form, client, *MR_NeetBattleForm, 35 + 36, MR_NeetBattleForm->Height - 38 + 12);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return DialogBox && DialogBox->Visible; }),
                       "accepting asks first");
  screens::RunTicks(form, client, 800);
  screens::ClickOn(form, client, *DialogBox->OkButton);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [&] {
                                           return screens::Sent(peer,
                                                                std::string("\x27\x43\x01", 3) +
                                                                    Le32(int32_t(testserver::kRivalArmy))) &&
                                                  !MR_NeetBattleForm->Visible;
                                         }),
                       "OK sends 39/67 accepting the rival's war and the window closes");
  screens::ClickOn(form, client, *MR_ArmyForm->Tabs[6]);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return MR_ArmyForm->CurrentTab == 6; }),
                       "its war page is chosen");
  screens::ClickOn(form, client, *MR_ArmyForm->BattleInfoButton);
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [&] {
                                           return MS_OrganBattleForm && MS_OrganBattleForm->Visible &&
                                                  screens::Sent(peer, 39, 68) &&
                                                  MS_OrganBattleForm->Count == 11;
                                         }),
                       "the battle information asks for the wars (39/68) and lists eleven");
  ok &= screens::Check(MS_OrganBattleForm->PageCount == 2, "on two pages");
  ok &= screens::Check(!MS_OrganBattleForm->TopText.empty() && MS_OrganBattleForm->TopNotice->Visible,
                       "the war page gave its notice line the declaration");
  ok &= screens::Check(MarqueeRuns(form, client, *MS_OrganBattleForm->TopNotice),
                       "the declaration line scrolls in from the right and starts again once it has left");
  screens::Key(form, 'W', platform::ssCtrl);  // the army window goes away behind it
  screens::RunTicks(form, client, 5000);  // the notice has scrolled in
  std::vector<uint16_t> battle = x.Grab(kW, kH);
  ClickIn(form, client, *MS_OrganBattleForm, MS_OrganBattleForm->Width - 64 + 7, 342 + 7);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return MS_OrganBattleForm->Page == 2; }),
                       "the right arrow shows the second page");
  ClickIn(form, client, *MS_OrganBattleForm, 200 + 36, 372 + 12);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return !MS_OrganBattleForm->Visible; }),
                       "its close button hides it");

  // The rival's gift to end the hostility, refused.
  std::vector<std::string> war;
  ok &= screens::Check(testserver::WarCommand("hostile", kOwnId, war), "the test server knows \"hostile\"");
  SendAll(peer, war);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return MS_HostileBreakForm && MS_HostileBreakForm->Visible &&
                                                  MS_HostileBreakForm->Mode == TMS_HostileBreakForm::kReceive;
                                         }),
                       "39/86 opens the gift window in receive mode");
  ok &= screens::Check(
      MS_HostileBreakForm->Editors[1]->Text == "1000" && MS_HostileBreakForm->ArmyName == B5("赤壁軍團"),
      "it shows the rival's 1000 gold");
  screens::RunTicks(form, client, 2500);
  ok &= screens::Check(MS_HostileBreakForm->Countdown < 60, "its countdown runs");
  ok &= screens::Save(gHostileShot, x.Grab(kW, kH), kW, kH);
  screens::ClickOn(form, client, *MS_HostileBreakForm->CancelButton);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return DialogBox && DialogBox->Visible; }),
                       "Cancel asks the refusal");
  screens::RunTicks(form, client, 800);
  screens::ClickOn(form, client, *DialogBox->OkButton);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [&] {
                                           const std::string a = screens::LastSent(peer, 39, 70);
                                           return a.size() == 31 && uint8_t(a[6]) == 2;
                                         }),
                       "OK refuses the gift with 39/70, answer 2 and the offered amounts");

  // The city war's score panel on 許昌's main scene.
  ok &= screens::Check(testserver::WarCommand("citywar", kOwnId, war), "the test server knows \"citywar\"");
  SendAll(peer, war);
  peer.SendFrame(testserver::SceneReady());
  ok &= screens::Check(screens::RunTicks(form, client, 4000,
                                         [] {
                                           return Player && Player->MapNo == kCityScene &&
                                                  CL_CityWarScore && CL_CityWarScore->Visible &&
                                                  !CL_CityWarScore->Scores[3].Name.empty() &&
                                                  CL_CityWarScore->OwnScore == 280;
                                         }),
                       "on the city's main scene the panel shows three scores and the own army's");
  ok &= screens::Check(TCL_CityWarScore::ShowsOwnScore(), "the walker's army stands on side 2");
  ok &= screens::Check(TCL_CityWarScore::GateLine() == B5("城門耐久:37000"), "the gate stands at 37000");
  screens::RunTicks(form, client, 4000, [] { return !NoticeBox || !NoticeBox->Visible; });
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gCityWarShot, x.Grab(kW, kH), kW, kH);

  // The ladder from the status panel, on its army tab.
  TSe_FixedButton* ladderButton = MainStatus ? MainStatus->Buttons[6] : nullptr;
  ok &= screens::Check(ladderButton != nullptr, "the status panel has its ladder button");
  if (ladderButton) screens::ClickOn(form, client, *ladderButton);
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [&] {
                                           return SM_LadderForm && SM_LadderForm->Visible &&
                                                  screens::Sent(peer, 81, 1) &&
                                                  !SM_LadderForm->Entry(5, 11, 49).Name.empty();
                                         }),
                       "the ladder asks for every list (81/1) and gets them all");
  ok &= screens::Check(MarqueeRuns(form, client, *SM_LadderForm->RuleLine),
                       "the ladder's rule line runs as its width asks");
  screens::ClickOn(form, client, *SM_LadderForm->CategoryButtons[4]);
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 2000,
          [&] { return SM_LadderForm->Category == 4 && screens::SentCount(peer, 39, 64) >= 2; }),
      "the army tab asks for the army (39/64)");
  ok &= screens::Check(SM_LadderForm->PageCount == 2 && SM_LadderForm->OwnRank == 2,
                       "ten armies on two pages, the walker's second");
  ok &= screens::Check(SM_LadderForm->Emblems[1].Version == 1 && CY_OrganManage->EnsignOf(603) != nullptr,
                       "the emblems fill the slots and the army emblem list");
  ClickIn(form, client, *SM_LadderForm, 535 + 7, 392 + 7);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return SM_LadderForm->Page == 2; }),
                       "the right arrow pages to the second page");
  ClickIn(form, client, *SM_LadderForm, 462 + 7, 392 + 7);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return SM_LadderForm->Page == 1; }),
                       "and the left one back");
  screens::RunTicks(form, client, 600);
  ok &= screens::Save(gLadderShot, x.Grab(kW, kH), kW, kH);
  // The equipment tab's first row: its watch button asks for the ranked player (81/2).
  screens::ClickOn(form, client, *SM_LadderForm->CategoryButtons[3]);
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 2000,
          [] { return SM_LadderForm->Category == 3 && SM_LadderForm->WatchButtons[1]->Visible; }),
      "the equipment tab shows the watch buttons");
  screens::ClickOn(form, client, *SM_LadderForm->WatchButtons[1]);
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [&] {
                                           return screens::Sent(peer, std::string("\x51\x02\x04\x01", 4)) &&
                                                  LH_PlayersEqForm && LH_PlayersEqForm->Visible &&
                                                  LH_PlayersEqForm->NameEditor->Text == B5("兵器1");
                                         }),
                       "its watch asks for rank 1 (81/2) and the answer shows his equipment");
  LH_PlayersEqForm->Hide();
  SM_LadderForm->Hide();

  // The minimap's territory view from the army window's war page.
  screens::Key(form, 'W', platform::ssCtrl);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [] { return MR_ArmyForm && MR_ArmyForm->Visible; }),
      "Ctrl+W opens the army window again");
  screens::ClickOn(form, client, *MR_ArmyForm->Tabs[6]);
  screens::RunTicks(form, client, 300);
  screens::ClickOn(form, client, *MR_ArmyForm->TerritoryButton);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return se_MapFrame && se_MapFrame->Visible && se_MapFrame->TerritoryView &&
                                                  se_MapFrame->CityList->LineCount() == 5;
                                         }),
                       "the territory button shows the minimap's territory view with five cities");
  ok &= screens::Check(se_MapFrame->CityList->Lines[1] == B5("洛陽") &&
                           se_MapFrame->CityList->ItemTextColor(1) == uint32_t(TCityManage::CampColourOf(2)) &&
                           se_MapFrame->CityList->ItemTextColor(0) == 0xFFFFFFu,
                       "the rival's 洛陽 in its camp's colour, the free cities white");
  ok &= screens::Check(se_MapFrame->TerritoryButton->Visible, "with the army switch on");
  screens::Key(form, 'W', platform::ssCtrl);
  screens::RunTicks(form, client, 300);
  {
    const TLH_SelectText& cities = *se_MapFrame->CityList;
    const TPoint at = cities.GetAbsolutePos();
    screens::DoubleClickAt(form, client, at.X + 40, at.Y + cities.RowHeight + cities.RowHeight / 2);
  }
  // The sample world map is narrow: the view's left edge stops at its right end.
  ok &= screens::Check(screens::RunTicks(form, client, 1000,
                                         [] { return se_MapFrame->ViewY == 60 && !se_MapFrame->FollowPlayer; }),
                       "a double click on 洛陽's row turns the view to it");
  screens::ClickOn(form, client, *se_MapFrame->ScoreQueryButton);
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [&] {
                                           return JD_GPSCityScoreForm && JD_GPSCityScoreForm->Visible &&
                                                  screens::Sent(peer, 41, 5) &&
                                                  JD_GPSCityScoreForm->CityLines[1][3].Score == 150;
                                         }),
                       "the score button opens the city scores, which ask (41/5) and get three armies for 許昌");
  ok &= screens::Check(CityManage->Cities[2].OwnerEnsignIndex >= 0, "the rival's city carries its emblem");
  screens::MouseAway(form, client);
  screens::RunTicks(form, client, 600);
  ok &= screens::Save(gTerritoryShot, x.Grab(kW, kH), kW, kH);
  // The score window covers the garrison button's left part.
  ClickIn(form, client, *se_MapFrame->LastWeekButton, se_MapFrame->LastWeekButton->Width - 8, 12);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return JD_GPSCityGarForm && JD_GPSCityGarForm->Visible &&
                                                  !JD_GPSCityScoreForm->Visible;
                                         }),
                       "the garrison button opens the camps' counts in the scores' place");
  ok &= screens::Check(JD_GPSCityGarForm->CampCounts == std::array<uint8_t, 5>{4, 0, 1, 0, 0},
                       "camp 2 holds the rival's city, 東漢 the four others");
  screens::MouseAway(form, client);
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gGarrisonShot, x.Grab(kW, kH), kW, kH);
  return battle;
}

int main(int argc, char** argv) {
  if (argc < 8) {
    std::cerr << "usage: warwin_screenshot <sample folder> <battle.png> <hostile.png> <citywar.png> <ladder.png> "
                 "<territory.png> <garrison.png>\n";
    return 2;
  }
  gHostileShot = argv[3];
  gCityWarShot = argv[4];
  gLadderShot = argv[5];
  gTerritoryShot = argv[6];
  gGarrisonShot = argv[7];
  return screens::RunWorldShot(argc, argv, "warwin_screenshot", kOwnId, kMap, kX, kY, Walk);
}
