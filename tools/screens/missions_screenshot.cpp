// Starts the client on the sample program folder through the real window (SDL), enters the world as
// the test server's walker through the test server peer and receives his missions at world entry
// (24/6: 10001 and 10002 at step 2 with two bandits down; 24/15: dungeon 10003 solved once) and two
// dungeon reset tokens. Ctrl+Q opens the mission log with both missions; the track button of 10002
// puts it into the tracker and the server's 24/18 announces 10002 as taken (first shot). The tree button opens the mission tree and a label under
// the mouse shows its hint (second shot). The tree's dungeon tab and its reset button open the reset
// window listing 10003 (third shot); OK sends 23/77 with the token's slot and 10003, and the
// server's answers (24/16, 23/57) take the dungeon off the list. The delete button and OK send 24/3
// for 10002, and the server's 24/4 takes its line away (fourth shot). After the achievement book and
// the titles (fifth and sixth shots; the congratulation with its title light is the last shot), the activities: the week (80/6) fills the activity window,
// which the status panel's button opens; its list shows today's two activities first (seventh
// shot); the join button asks, OK sends 80/1 and the answers show the entry notice and enter the
// activity (eighth shot); 80/4 leaves it; the level header turns the guide to ascending levels
// (ninth shot) and a guide button walks towards the giver; 68/4 opens the festival's pages, turned
// to the second (tenth shot); the award preview lists the sample's set 1 (eleventh shot). Meant to run under Xvfb (see missions.sh); exits with 1 when a step
// fails.
// Usage: missions_screenshot <sample folder> <log.png> <tree.png> <reset.png> <deleted.png>
//        <book.png> <titles.png> <activities.png> <joined.png> <guide.png> <festival.png> <effort.png>
//        <award.png> <query.png> <gained.png>
#include <algorithm>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

#include "AchievementSteps.h"
#include "CrowdSteps.h"
#include "ActivitySteps.h"
#include "MissionSteps.h"
#include "WorldSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "characters/HumManage.h"
#include "characters/Human.h"
#include "characters/MissionFacts.h"
#include "characters/Player.h"
#include "hud/CC_LightButton.h"
#include "map/Map.h"
#include "hud/SM_ActWarning.h"
#include "missions/AchievementMgr.h"
#include "missions/ActivityAwardManager.h"
#include "missions/ActivityAwardUI.h"
#include "missions/LH_ActionRule.h"
#include "missions/LH_ActionStringList.h"
#include "missions/LH_ActivitySceneList.h"
#include "missions/LH_DelDailyCountForm.h"
#include "missions/LH_MissionBranch.h"
#include "missions/LH_MissionDesc.h"
#include "missions/LH_MissionForm.h"
#include "missions/LH_MissionSelectText.h"
#include "missions/LH_MissionTab.h"
#include "missions/MR_FestivalInfoForm.h"
#include "missions/MissionRecord.h"
#include "hud/Se_HotKeyForm.h"
#include "missions/SM_MissionInSpectForm.h"
#include "hud/Se_MainStatus.h"
#include "missions/JD_EffortInfoForm.h"
#include "missions/JD_QueryEffortForm.h"
#include "map/FT_EffectManage.h"
#include "missions/JD_TitleInfoForm.h"
#include "missions/ReelForm.h"
#include "missions/SM_SelectList.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "render/Rect.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/LH_TabButton.h"
#include "widgets/Se_PopUpMenu.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

// Grabs, saves and the resting points of the mouse are all worked out from this size.
constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
// Filled by main before RunWorldShot starts the walk, because the callback receives no file names.
// The log picture is absent since Walk returns it.
std::string gTreeShot, gResetShot, gDeletedShot, gBookShot, gTitlesShot, gActivityShot, gJoinedShot, gGuideShot,
    gFestivalShot, gEffortShot, gAwardShot, gQueryShot, gGainedShot;

// The mission log's button that opens the achievement book.
const TSe_GrBasic* BookButton() {
  // The button is known only by its place in the mission log, so moving it there means changing 17
  // and 26 here. Without a child at that place the result is null, which BookWalk reports as a
  // failed step.
  for (const TSe_GrBasic* child : LH_MissionForm->Children)
    if (child->X == 17 && child->Y == 26) return child;
  return nullptr;
}

// Finds the visible tag with this code. A hidden tag counts as absent, so the function serves both
// as a condition to poll and as the source of the button to click.
const TReelTag* Row(uint32_t Code) {
  for (const TReelTag* row : ReelForm->TagButtons)
    if (row->Visible && row->Code == Code) return row;
  return nullptr;
}

// The book: opening it claims achievements 1 and 2 (89/6), the answers show them reached; the first's
// reward is taken out (89/7).
bool BookWalk(screens::XScreen& x, TForm1& form, platform::Platform& client, testsupport::GameServerPeer& peer) {
  bool ok = true;
  // The mission log has to be open still when this walk begins, since the book is reached through
  // a button on it.
  const TSe_GrBasic* button = BookButton();
  ok &= screens::Check(button != nullptr, "the mission log has the book button");
  // Nothing below can work without the button, and the click would go through a null pointer.
  if (!ok) return false;
  screens::ClickOn(form, client, *button);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return ReelForm && ReelForm->Visible; }),
                       "the book button opens the achievement book on its overview");
  // After 89 and 6 come 16-bit numbers, low byte first: 2, 0 is the count, then 1, 0 and 2, 0 are
  // the two ids. The braces keep the zero bytes, at which a plain string literal would end.
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000,
                        [&] { return screens::Sent(peer, std::string{char(89), 6, 2, 0, 1, 0, 2, 0}); }),
      "opening the book claims achievements 1 and 2 in one 89/6");
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return Player->FlagBit(9003); }),
                       "the answers (8/11, 89/255) mark both reached");
  // Row is asked again at the moment of the click. If the tag is not there, nothing is clicked and
  // the check after it reports the failure.
  if (const TReelTag* tag = Row(2000)) screens::ClickOn(form, client, *tag);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return Row(2001) != nullptr; }),
                       "main tag 2 opens its sub-tag");
  if (const TReelTag* sub = Row(2001)) screens::ClickOn(form, client, *sub);
  // State 1 is reached with the reward not taken, 2 is in progress and 3, seen further down, is
  // taken. The rows are expected in the order of these states.
  ok &= screens::Check(
      screens::RunTicks(form, client, 1000,
                        [] {
                          const auto& rows = ReelForm->Achievements->Rows;
                          return ReelForm->Achievements->Visible && rows[0].State == 1 && rows[1].State == 1 &&
                                 rows[2].State == 2;
                        }),
      "the sub-tag lists both reached achievements before the one in progress");
  // The buttons run parallel to Rows, so button 0 belongs to row 0, which is achievement 1.
  ok &= screens::Check(ReelForm->Achievements->TakeOutButtons[0]->Visible &&
                           !ReelForm->Achievements->TakeOutButtons[1]->Visible,
                       "only the reached achievement with a reward has a take-out button");
  // The pointer rests at 512, 738, low in the picture, so that no button is shown lit or with a
  // hint.
  screens::Mouse(form, platform::EventKind::MouseMove, kW / 2, kH - 30);
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gBookShot, x.Grab(kW, kH), kW, kH);
  screens::ClickOn(form, client, *ReelForm->Achievements->TakeOutButtons[0]);
  // The id follows as 16 bits with the low byte first, so 1, 0 is achievement 1.
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, std::string{char(89), 7, 1, 0}); }),
      "its take-out sends 89/7 for achievement 1");
  // With state 3 achievement 1 drops from row 0 to row 2, behind achievement 2 and the one in
  // progress. Used is tested first so that the record read is that of a filled row.
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           const auto& rows = ReelForm->Achievements->Rows;
                                           return rows[2].Used && rows[2].Record.Id == 1 && rows[2].State == 3;
                                         }),
                       "the answer (89/255 2) moves it to the taken ones");
  ReelForm->Hide();
  return ok;
}

// The titles: with the titles switch on the walker gains titles 1 to 4 (the congratulation shows),
// the status panel's title button opens the titles window, and title 1 is worn (89/1, answered by 89/3).
bool TitlesWalk(screens::XScreen& x, TForm1& form, platform::Platform& client, testsupport::GameServerPeer& peer) {
  bool ok = true;
  // These frames also turn on the titles switch, on which the title button below and the menu
  // entry in QueryEffortWalk depend. This walk therefore has to come before that one.
  for (const std::string& m : testserver::WalkerTitles()) peer.SendFrame(m);
  // Title 3 in the walker's possession shows that the earlier gains were kept, while the window
  // has moved on to the last one, title 4.
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] {
                                           return Player->HasTitle(3) && JD_GetTitleForm &&
                                                  JD_GetTitleForm->Visible && JD_GetTitleForm->GainedTitle == 4;
                                         }),
                       "the gained titles (89/2) bring the congratulation window");
  // Kept short because the light is a passing effect: it must still be playing both when it is
  // checked and when the picture is grabbed.
  screens::RunTicks(form, client, 150);
  ok &= screens::Check(FT_EffectManage && FT_EffectManage->TitleEffectPlaying(), "with the title light over it");
  ok &= screens::Save(gGainedShot, x.Grab(kW, kH), kW, kH);
  // Together with the 150 above this makes 600 before the click, which is past the half second
  // named in the check below.
  screens::RunTicks(form, client, 450);
  screens::ClickOn(form, client, *JD_GetTitleForm->OkButton);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return !JD_GetTitleForm->Visible; }),
                       "its OK closes it after half a second");
  ok &= screens::Check(MainStatus && MainStatus->Buttons[10]->Visible,
                       "the titles switch shows the status panel's title button");
  // The steps from here on go through MainStatus and its button, so a failure ends this walk. The
  // caller still runs the walks that follow.
  if (!ok) return false;
  screens::ClickOn(form, client, *MainStatus->Buttons[10]);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000,
                        [] { return JD_TitleInfoForm && JD_TitleInfoForm->Visible && JD_TitleInfoForm->List->LineCount() == 2; }),
      "the title button opens the titles window with the timed and the general title");
  if (!ok) return false;
  const TJD_TitleSelectText& list = *JD_TitleInfoForm->List;
  const TPoint at = list.GetAbsolutePos();
  // Aims at the middle of the second row, a little higher: with a row height of 20 that is 20 + 10
  // - 2 = 28 below the list's top edge. The first row holds the timed title.
  screens::Click(form, client, at.X + 40, at.Y + list.RowHeight + list.RowHeight / 2 - 2);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return JD_TitleInfoForm->SelectedTitle == 1; }),
                       "a click on the second row selects title 1");
  screens::ClickOn(form, client, *JD_TitleInfoForm->UseButton);
  // The title's id is sent as 32 bits, low byte first, so 1, 0, 0, 0 is title 1. The achievement
  // ids in 89/6 and 89/7 take only 16 bits.
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000,
                        [&] { return screens::Sent(peer, std::string{char(89), 1, 1, 0, 0, 0}); }),
      "the use button sends 89/1 with title 1");
  // The use button is only a request; the worn title is expected once the server's answer has come
  // in.
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return Player->TitleId1 == 1; }),
                       "the answer (89/3) makes it the worn title");
  screens::Mouse(form, platform::EventKind::MouseMove, kW / 2, kH - 30);
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gTitlesShot, x.Grab(kW, kH), kW, kH);

  // The achievement window from the titles window: kind 1's first sub-kind lists achievements 1 and 2.
  screens::ClickOn(form, client, *JD_TitleInfoForm->EffortButton);
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000,
                        [&] { return JD_EffortInfoForm && JD_EffortInfoForm->Visible && screens::Sent(peer, 89, 3); }),
      "the achievement button opens the achievement window, which asks for its data (89/3)");
  // Hidden only now, because the button that opens the achievement window lies on it. It stands
  // before the return so that the titles window is gone after a failure too.
  JD_TitleInfoForm->Hide();
  if (!ok) return false;
  screens::ClickOn(form, client, *JD_EffortInfoForm->KindButtons[1]);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return JD_EffortInfoForm->SubList->Visible; }),
                       "kind 1 opens its sub-kind list");
  const TPoint sub = JD_EffortInfoForm->SubList->GetAbsolutePos();
  // Five below the top edge falls into the first row, so the row height is not needed.
  screens::Click(form, client, sub.X + 20, sub.Y + 5);
  ok &= screens::Check(screens::RunTicks(form, client, 1000,
                                         [] {
                                           // Entry 0 is achievement 1, which the walker owns, so
                                           // its Done mark shows that the window uses his record
                                           // and not just the list of achievements.
                                           const auto& p = *JD_EffortInfoForm->SubKindPanel;
                                           return p.Visible && p.Entries.size() == 2 && p.Entries[0].Done;
                                         }),
                       "its first sub-kind lists achievements 1 (owned) and 2");
  screens::Mouse(form, platform::EventKind::MouseMove, kW / 2, kH - 30);
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gEffortShot, x.Grab(kW, kH), kW, kH);
  JD_EffortInfoForm->Hide();
  return ok;
}

// Rests the mouse on points above crowd member 2001's feet until the map reports a player figure
// under it; the point found, or {-1, -1}.
TPoint FindPlayerFigure(TForm1& form, platform::Platform& client) {
  const int32_t slot = HumManage->FindHumanSlot(2001);
  // A slot is usable from 1 to kPlayers and only while a figure stands in it. The test comes
  // before the indexing because the lookup can also give a number outside that range.
  if (slot <= 0 || slot > THumManage::kPlayers || !HumManage->Players[size_t(slot)]) return {-1, -1};
  const THuman& f = *HumManage->Players[size_t(slot)];
  // The figure's own position lacks the map's centring offset, so it is added to get the point in
  // the window where the mouse must go. Without a map the offset counts as 0.
  const int feetX = f.ScreenX + (Map ? Map->CentreOffsetX : 0), feetY = f.ScreenY + (Map ? Map->CentreOffsetY : 0);
  // Tries heights 10, 18 and so on up to 90 above the feet, with five columns at each, the middle
  // one first. That is 11 x 5 = 55 points at the most, and the first hit ends the search.
  for (int dy = 10; dy <= 90; dy += 8)
    for (int dx : {0, -6, 6, -12, 12}) {
      screens::Mouse(form, platform::EventKind::MouseMove, feetX + dx, feetY - dy);
      // The hover state is read only after the client has run a little, so that it belongs to the
      // new mouse position and not to the point tried before.
      screens::RunTicks(form, client, 60);
      // HoverKind tells that a player is under the mouse, not which one. The caller brings in a
      // single crowd member, so the find is not mixed up with others of the crowd.
      if (HumManage->HoverValid && HumManage->HoverKind == kKindPlayer) return {feetX + dx, feetY - dy};
    }
  // Reached only when no point matched; the figure's place in the window and on the map helps to
  // see why.
  std::cout << "  figure 2001 at " << feetX << "," << feetY << " (map " << f.MapX << "," << f.MapY << ")\n";
  return {-1, -1};
}

// Another player's achievements: crowd member 2001 stands above the walker; a right click on him
// opens the player menu, whose "觀看成就" asks for his record (89/5 with his id) and the three parts
// of the answer (89/13) open the query window on his achievements.
bool QueryEffortWalk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                     testsupport::GameServerPeer& peer) {
  bool ok = true;
  // The log is still open from the earlier steps and would lie over the map, where the figure has
  // to be found and clicked.
  if (LH_MissionForm) LH_MissionForm->Hide();
  // A crowd of one, placed at 550, 530. That is 60 above the walker, so the two do not stand on
  // one spot.
  testserver::Crowd crowd(1, kMap, kX, kY - 60);
  for (const std::string& m : crowd.Arrivals()) peer.SendFrame(m);
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [] { return HumManage && HumManage->FindHumanSlot(2001) > 0; }),
      "crowd member 2001 arrives above the walker");
  if (!ok) return false;
  const TPoint at = FindPlayerFigure(form, client);
  // FindPlayerFigure gives -1, -1 when it finds nothing, so a negative X is enough to tell.
  ok &= screens::Check(at.X >= 0, "the mouse finds his figure on the map");
  if (!ok) return false;
  screens::RightClick(form, client, at.X, at.Y);
  TSe_PopUpMenu& menu = *MainStatus->Menu;
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [&] { return menu.Visible; }),
                       "a right click on him opens the player menu");
  const TMR_SelectText& items = *menu.ItemList;
  // The entry is looked up by its text because what the menu offers depends on the switches, so a
  // fixed line number would not hold. A negative result means that the entry is not offered.
  const int32_t line = items.IndexOfLine(B5("觀看成就"));
  ok &= screens::Check(line >= 0, "with the titles switch on the menu offers his achievements");
  if (!ok) return false;
  const TPoint list = items.GetAbsolutePos();
  screens::Click(form, client, list.X + 20, list.Y + (line - items.TopLine) * items.RowHeight + items.RowHeight / 2);
  // The id is 32 bits, low byte first: D1, 07, 00, 00 is 0x7D1 = 2001. The cast on 0xD1 is needed
  // because 209 does not fit a signed char and the braces refuse to narrow it.
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000,
                        [&] { return screens::Sent(peer, std::string{char(89), 5, char(0xD1), 7, 0, 0}); }),
      "choosing it asks for 2001's achievements (89/5)");
  // Achievement 4 must be absent, which shows that the window holds his record rather than marking
  // everything as reached. PlayerId ties the answer to the player asked about.
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] {
                                           return JD_QueryEffortForm && JD_QueryEffortForm->Visible &&
                                                  JD_QueryEffortForm->PlayerId == 2001 &&
                                                  JD_QueryEffortForm->HasAchievement(1) &&
                                                  JD_QueryEffortForm->HasAchievement(2) &&
                                                  !JD_QueryEffortForm->HasAchievement(4);
                                         }),
                       "the answer (89/13) opens his achievements: 1 and 2 reached");
  screens::Mouse(form, platform::EventKind::MouseMove, kW / 2, kH - 30);
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gQueryShot, x.Grab(kW, kH), kW, kH);
  JD_QueryEffortForm->Hide();
  return ok;
}

// Parks the pointer at 512, 668 and lets the client run on, so that hover marks and hints are gone
// before a grab. ActivityWalk calls it ahead of its pictures.
void Away(TForm1& form, platform::Platform& client) {
  screens::Mouse(form, platform::EventKind::MouseMove, kW / 2, kH - 100);
  screens::RunTicks(form, client, 400);
}

// Collects the tags in line order, so comparing two results checks the order of the lines as well
// as what they hold.
std::vector<int32_t> Tags(const TLH_SelectText& List) {
  std::vector<int32_t> tags;
  for (int32_t i = 0; i < List.LineCount(); ++i) tags.push_back(List.ItemTag(i));
  return tags;
}

// A guide line's tag is not a mission id but the position handed to ReadMissionAt, which gives the
// record with the level. The levels come in line order, so they show how the guide is sorted.
std::vector<int32_t> GuideLevels() {
  std::vector<int32_t> levels;
  for (int32_t tag : Tags(*LH_ActivitySceneList->GuideList))
    levels.push_back(missions::ReadMissionAt(uint32_t(tag)).Level);
  return levels;
}

// The activity window against the peer: the week (80/6) fills it, the status panel's button opens
// it on the guide, the list tab shows today's two activities first; joining the first asks, sends
// 80/1 and the answers (80/1 kind 5, 80/2) show the notice and enter the activity; the level header
// sorts the guide and a guide row walks to the giver; the festival date (68/4) opens its pages.
void ActivityWalk(screens::XScreen& x, TForm1& form, platform::Platform& client, testsupport::GameServerPeer& peer,
                  bool& ok) {
  // The windows the walks before left open.
  for (TSe_GrBasic* window : std::initializer_list<TSe_GrBasic*>{LH_MissionForm.get(), JD_TitleInfoForm.get(), JD_GetTitleForm.get(),
                                                                        ReelForm.get()})
    if (window) window->Hide();
  // The week is built around the weekday that the client itself reckons with, so the same two
  // activities fall on today whatever day the tool is run.
  peer.SendFrame(testserver::WalkerActivities(TLH_ActivitySceneList::ServerWeekDay()));
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [] {
                                           return LH_ActivitySceneList &&
                                                  LH_ActivitySceneList->ActivityList->LineCount() == 3;
                                         }),
                       "80/6 fills the activity list with the walker's three activities");
  // ok arrives with the results of the earlier walks, so a failure in any of them ends this walk
  // here too, not only an activity list that stayed empty.
  if (!ok) return;
  TLH_ActivitySceneList& w = *LH_ActivitySceneList;
  screens::ClickOn(form, client, *MainStatus->Buttons[0]);
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [&] { return w.Visible && w.Page == 2; }),
                       "the status panel's activity button opens the window on the guide");
  // Sort key 2 is the level. This is the order on opening, before any header was clicked, and the
  // later test of the header starts from it.
  ok &= screens::Check(w.SortKey == 2 && w.SortDescending == 1, "the guide shows sorted by level, descending");
  screens::ClickOn(form, client, *w.Tabs[1]);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [&] { return w.Page == 1; }), "the list tab shows the week");
  ok &= screens::Check(Tags(*w.ActivityList) == std::vector<int32_t>{1, 2, 3} &&
                           w.ActivityList->ItemTextColor(0) == 0x91EBF4 &&
                           w.ActivityList->ItemTextColor(2) == 0x808080,
                       "today's two activities come first, the other day's is grey");
  ok &= screens::Check(w.MarqueeNames.size() == 1, "one name of today in the marquee");
  Away(form, client);
  ok &= screens::Save(gActivityShot, x.Grab(kW, kH), kW, kH);

  // Rule and join buttons are numbered by row, so index 0 is the activity that the list shows
  // first today.
  screens::ClickOn(form, client, *w.RuleButtons[0]);
  // More than one line is asked for, so a window that opens without its text does not pass.
  ok &= screens::Check(
      screens::RunTicks(form, client, 1000, [] { return LH_ActionRule && LH_ActionRule->Visible && LH_ActionRule->Memo->LineCount > 1; }),
      "the rules button shows txt\\Race.txt");
  // The rules window must be gone before the join button of the window behind it is clicked.
  if (LH_ActionRule) LH_ActionRule->Hide();
  // The walker's own level (20) lets him join.
  peer.SendFrame(testserver::StatsRecord(testserver::WorldCharacter{}.Level));
  // The level comes in a frame of its own, so the walk waits until it has been taken in; a join
  // click before that would be judged on the old level.
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return Player->Level >= 1; }), "the walker has his level");
  screens::ClickOn(form, client, *w.JoinButtons[0]);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return DialogBox && DialogBox->Visible; }),
                       "the join button asks");
  // Lets the question box settle before its OK is clicked.
  screens::RunTicks(form, client, 600);
  if (DialogBox && DialogBox->OkButton) screens::ClickOn(form, client, *DialogBox->OkButton);
  // The activity's id is 16 bits with the low byte first, so 1, 0 is activity 1.
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, std::string{80, 1, 1, 0}); }),
                       "OK sends 80/1 with activity 1");
  // All of these must hold at the same moment: the player is in the activity, its window has
  // closed by itself, and both the announcement box and the HUD's entry window are up.
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [&] {
                                           return Player->ActivityType == 1 && !w.Visible && NoticeBox &&
                                                  NoticeBox->Visible && SM_ActWarning && SM_ActWarning->Visible;
                                         }),
                       "the answers show the entry notice and enter activity 1");
  // The HUD's entry window has shown; the shot is of the notice in the announcement box and the chat.
  if (SM_ActWarning) SM_ActWarning->Hide();
  Away(form, client);
  ok &= screens::Save(gJoinedShot, x.Grab(kW, kH), kW, kH);
  peer.SendFrame(testserver::LeaveActivity(1));
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [] { return Player->ActivityType == 0; }),
                       "80/4 leaves the activity");
  // Waits for the entry notice to close by itself, so that it is out of the way of the next
  // clicks. The result is not part of ok; this is only a pause that ends early when the box is
  // gone.
  screens::RunTicks(form, client, 11000, [] { return NoticeBox && !NoticeBox->Visible; });

  screens::ClickOn(form, client, *MainStatus->Buttons[0]);
  // The window was last on page 1, the list, so page 2 shows that the status button itself chooses
  // the guide.
  ok &= screens::Check(screens::RunTicks(form, client, 2000, [&] { return w.Visible && w.Page == 2; }),
                       "the button opens the guide again");
  // The levels are read on both sides of the click with no RunTicks call of this walk in between,
  // since both orders are needed for the comparison.
  const std::vector<int32_t> descending = GuideLevels();
  // The header buttons count from 0, so SortButtons[1] belongs to sort key 2. Clicking the key
  // already in use turns its direction round.
  screens::ClickOn(form, client, *w.SortButtons[1]);
  const std::vector<int32_t> ascending = GuideLevels();
  // A descending list read backwards must ascend: 30, 20, 10 becomes 10, 20, 30. At least three
  // entries are asked for because an empty list or a single entry counts as sorted either way.
  ok &= screens::Check(ascending.size() >= 3 && std::is_sorted(ascending.begin(), ascending.end()) &&
                           std::is_sorted(descending.rbegin(), descending.rend()) && w.SortDescending == 0,
                       "the level header turns the guide to ascending levels");
  Away(form, client);
  ok &= screens::Save(gGuideShot, x.Grab(kW, kH), kW, kH);
  // The row depends on the order just chosen, so it is looked up through the mission's id. The
  // first match ends the loop, and -1 remains when there is none.
  int32_t row = -1;
  for (int32_t i = 0; i < w.GuideList->LineCount() && row < 0; ++i)
    if (missions::ReadMissionAt(uint32_t(w.GuideList->ItemTag(i))).Id == 10006) row = i;
  // There are guide buttons only for the rows on show, so the number must be below kRows before it
  // may index them. The list is not scrolled here, which lets the line number serve as the button
  // number.
  ok &= screens::Check(row >= 0 && row < TLH_ActivitySceneList::kRows, "the patrol mission is listed");
  // Taken before the click, because the check below only asks whether either coordinate has
  // changed and not where the walk ends.
  const int32_t startX = Player->MapX, startY = Player->MapY;
  if (row >= 0 && row < TLH_ActivitySceneList::kRows) screens::ClickOn(form, client, *w.NavigateButtons[size_t(row)]);
  ok &= screens::Check(screens::RunTicks(form, client, 3000,
                                         [&] { return Player->MapX != startX || Player->MapY != startY; }),
                       "its guide button walks the player towards the village head");
  w.Hide();

  peer.SendFrame(testserver::FestivalMessage());
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] { return MR_FestivalInfoForm && MR_FestivalInfoForm->Visible && MR_FestivalInfoForm->PageCount == 2; }),
                       "68/4 opens the festival's two pages");
  if (MR_FestivalInfoForm) screens::ClickOn(form, client, *MR_FestivalInfoForm->NextArrow);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return MR_FestivalInfoForm->Page == 2; }),
                       "the right arrow turns to page 2");
  Away(form, client);
  ok &= screens::Save(gFestivalShot, x.Grab(kW, kH), kW, kH);
  // Hidden so that the award preview is photographed without the festival pages over or under it.
  if (MR_FestivalInfoForm) MR_FestivalInfoForm->Hide();

  // The award preview as the stage pages open it, on the sample folder's set 1.
  ok &= screens::Check(ActivityAwardManager && ActivityAwardManager->SlotsNeeded(1) == 2 && ActivityAwardUI,
                       "award set 1 needs a free slot for each of its two groups");
  // The preview is used directly from here on, so it must exist, and ok also carries every earlier
  // result.
  if (!ok) return;
  // Filled first and placed afterwards, so that it is centred by the size it has then: a width of
  // 424 would put it at (1024 - 424) / 2 = 300.
  ActivityAwardUI->ShowAward(B5("賽跑獎勵"), 1, 0);
  ActivityAwardUI->SetPosition((kW - ActivityAwardUI->Width) / 2, (kH - ActivityAwardUI->Height) / 2);
  ActivityAwardUI->Show();
  // One section for the sure items and one for each of the two random groups make 3. Of the 6
  // slots in use, two hold the sure items and the other four belong to the groups.
  ok &= screens::Check(ActivityAwardUI->SectionCount == 3 && ActivityAwardUI->UsedSlots == 6,
                       "the preview shows the two sure items and one section per random group");
  Away(form, client);
  ok &= screens::Save(gAwardShot, x.Grab(kW, kH), kW, kH);
  ActivityAwardUI->Hide();
}

}  // namespace

// The order of the steps matters. The mission log stays open until the book has been reached
// through it, mission 10002 must be tracked and announced before it is deleted, and the later
// walks build on switches set by earlier ones. A failed check clears ok, and most steps go on
// after it.
std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  // Each payload from the client is offered to all three answer functions, and what they return is
  // sent back in this order. It is set before the first frame goes out, so no request can come too
  // early for it.
  peer.SetOnPayload([](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::MissionAnswer(payload)) p.SendFrame(m);
    for (const std::string& m : testserver::AchievementAnswer(payload)) p.SendFrame(m);
    for (const std::string& m : testserver::JoinAnswer(payload)) p.SendFrame(m);
  });
  for (const std::string& m : testserver::WalkerMissions()) peer.SendFrame(m);
  for (const std::string& m : testserver::WalkerAchievements()) peer.SendFrame(m);
  peer.SendFrame(testserver::ResetTokens());
  // Quest slots count from 1 with 0 for a mission that is not carried, so 2 puts 10002 behind
  // 10001. Waiting for the daily count as well makes sure that both messages have been taken in.
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000,
                        [] { return Player->FindQuestSlot(10002) == 2 && Player->DailyCount(10003) == 1; }),
      "24/6 gives the walker two missions and 24/15 the dungeon's count");
  screens::RunTicks(form, client, 300);
  if (NoticeBox) NoticeBox->Hide();  // the sample folder's data-set warning

  screens::Key(form, 'Q', platform::ssCtrl);
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 2000,
          [] { return LH_MissionForm && LH_MissionForm->Visible && LH_MissionForm->List->LineCount() == 2; }),
      "Ctrl+Q opens the mission log with both missions");
  // In this list the tag is the mission id itself, unlike in the activity guide, where it is a
  // position.
  ok &= screens::Check(LH_MissionForm->List->ItemTag(0) == 10001, "the beginner mission comes first");
  screens::RunTicks(form, client, 300);
  ok &= screens::Check(LH_MissionForm->TrackButtons[2]->Visible,
                       "10002's step has goals: it has a track button");
  screens::ClickOn(form, client, *LH_MissionForm->TrackButtons[2]);
  // IndexOf gives 0 for a mission that is not tracked, so anything else means that it was added.
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 2000,
          [] { return SM_MissionInSpectForm->IndexOf(10002) != 0 && SM_MissionInSpectForm->Visible; }),
      "its track button puts 10002 into the tracker");
  {
    // Compares the two windows as rectangles in window coordinates. IntersectRect reports whether
    // they share an area; the area itself is not used.
    const TPoint t = SM_MissionInSpectForm->GetAbsolutePos();
    const TPoint k = Se_HotKeyForm->GetAbsolutePos();
    TRect overlap;
    const bool covered = IntersectRect(
        overlap, TRect{t.X, t.Y, t.X + SM_MissionInSpectForm->Width, t.Y + SM_MissionInSpectForm->Height},
        TRect{k.X, k.Y, k.X + Se_HotKeyForm->Width, k.Y + Se_HotKeyForm->Height});
    ok &= screens::Check(Se_HotKeyForm->Visible && !covered, "the tracker leaves the hot-key bar uncovered");
  }
  // The server's 24/18 names a mission just taken in a yellow rising notice.
  peer.SendFrame(testserver::MissionTaken(10002));
  // The expected notice is put together from the mission's name in the client's own data, because
  // the frame is made from the number 10002 alone.
  const std::string taken = B5("您已取得 ") + mission_facts::Name(10002) + B5(" 任務");
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [&] {
                                           // The font size is compared too, so that the same words
                                           // in a message of another kind do not pass.
                                           for (const rMsgFlash& m : MsgFlash->Messages)
                                             if (m.Text == taken && m.FontSize == 24) return true;
                                           return false;
                                         }),
                       "24/18 announces mission 10002 by name");
  screens::Mouse(form, platform::EventKind::MouseMove, kW / 2, kH - 100);
  screens::RunTicks(form, client, 1300);  // the notice rises above the log
  // Kept here and returned at the very end, so the later steps cannot change this picture.
  std::vector<uint16_t> logShot = x.Grab(kW, kH);

  screens::ClickOn(form, client, *LH_MissionForm->TreeButton);
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 2000,
          [] { return LH_MissionBranch && LH_MissionBranch->Visible && LH_MissionBranch->LabelCount > 0; }),
      "the tree button opens the mission tree with its labels");
  // Picks the first label that is visible and stands for a mission. Labels with mission id 0 are
  // passed over, since the hint wanted below is that of a mission.
  const TLH_MissionTab* label = nullptr;
  for (int32_t i = 0; LH_MissionBranch && i < LH_MissionBranch->LabelCount && !label; ++i) {
    const TLH_MissionTab* l = LH_MissionBranch->Labels[size_t(i)];
    if (l && l->Visible && l->MissionId != 0) label = l;
  }
  ok &= screens::Check(label != nullptr, "the chart shows a mission label");
  if (label) {
    // The middle of the label is used, so a small shift of its edges does not matter.
    const TPoint at = label->GetAbsolutePos();
    screens::Mouse(form, platform::EventKind::MouseMove, at.X + label->Width / 2, at.Y + label->Height / 2);
  }
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 2000,
          [] { return LH_MissionDesc && LH_MissionDesc->Visible && !LH_MissionDesc->Lines.empty(); }),
      "a label under the mouse shows its hint");
  screens::RunTicks(form, client, 300);
  ok &= screens::Save(gTreeShot, x.Grab(kW, kH), kW, kH);

  // Tabs[2] is the dungeon tab, and the reset button is looked for only after the tab has had time
  // to switch.
  if (LH_MissionBranch) screens::ClickOn(form, client, *LH_MissionBranch->Tabs[2]);
  screens::RunTicks(form, client, 300);
  ok &= screens::Check(LH_MissionBranch && LH_MissionBranch->ResetButton->Visible,
                       "the dungeon tab shows the reset button");
  // Clicked only while everything so far has passed, which includes the check just above that the
  // tree and its button are there.
  if (ok) screens::ClickOn(form, client, *LH_MissionBranch->ResetButton);
  ok &= screens::Check(screens::RunTicks(form, client, 2000,
                                         [] {
                                           return LH_DelDailyCountForm && LH_DelDailyCountForm->Visible &&
                                                  LH_DelDailyCountForm->ListedMissions() ==
                                                      std::vector<uint16_t>{10003};
                                         }),
                       "the reset button opens the reset window listing dungeon 10003");
  screens::Mouse(form, platform::EventKind::MouseMove, kW / 2, kH - 100);
  screens::RunTicks(form, client, 400);
  ok &= screens::Save(gResetShot, x.Grab(kW, kH), kW, kH);
  // Gives the bag slot of the tokens, with 0 for none. It is read before OK is clicked because the
  // check of the request needs the slot as it was when the request went out.
  const uint8_t token = TLH_DelDailyCountForm::FindResetItem();
  ok &= screens::Check(token != 0, "the reset tokens are carried");
  if (LH_DelDailyCountForm) screens::ClickOn(form, client, *LH_DelDailyCountForm->OkButton);
  // The slot is followed by the mission id, low byte first: 13, 27 is 0x2713 = 10003.
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000,
                        [&] {
                          return screens::Sent(peer, std::string{23, 77, char(token), 0x13, 0x27});
                        }),
      "OK sends 23/77 with the token's slot and 10003");
  // The count and the list are tested together: a count of 0 alone would not show that the open
  // window has been refreshed.
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 3000,
          [] { return Player->DailyCount(10003) == 0 && LH_DelDailyCountForm->ListedMissions().empty(); }),
      "the server's answers clear the count and the list");
  if (LH_DelDailyCountForm) LH_DelDailyCountForm->Hide();
  if (LH_MissionBranch) LH_MissionBranch->Hide();
  // The box is given more than twice its own 3000 to close, and the walk waits for it so that it
  // does not cover the mission log.
  ok &= screens::Check(
      screens::RunTicks(form, client, 8000, [] { return NoticeBox && !NoticeBox->Visible; }),
      "the reset's success box (3000 ms) closes by itself");

  LH_MissionForm->List->SelectLine(1);
  screens::RunTicks(form, client, 200);
  // The delete button acts on the selected mission, so the selection is checked before the button
  // is used.
  ok &= screens::Check(LH_MissionForm->SelMissionId == 10002 && LH_MissionForm->DeleteButton->Visible,
                       "10002 selected shows its delete button");
  screens::ClickOn(form, client, *LH_MissionForm->DeleteButton);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return DialogBox && DialogBox->Visible; }),
                       "the delete button asks to confirm");
  // The question box gets time to settle before OK is clicked.
  screens::RunTicks(form, client, 800);
  if (DialogBox && DialogBox->OkButton) screens::ClickOn(form, client, *DialogBox->OkButton);
  // 0x18 is 24, followed by 3, the id 0x2712 = 10002 with its low byte first, and the step, 2. The
  // length is given, so the string takes exactly these five bytes.
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000,
                        [&] { return screens::Sent(peer, std::string("\x18\x03\x12\x27\x02", 5)); }),
      "OK sends 24/3 with 10002 and its step 2");
  // Slot 0 means that the mission is no longer carried, and the one line left in the log is 10001.
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 3000,
          [] { return Player->FindQuestSlot(10002) == 0 && LH_MissionForm->List->LineCount() == 1; }),
      "the answer (24/4) takes its line away");
  screens::Mouse(form, platform::EventKind::MouseMove, kW / 2, kH - 100);
  // The question box shrinks away before it hides.
  screens::RunTicks(form, client, 3000, [] { return !DialogBox || !DialogBox->Visible; });
  screens::RunTicks(form, client, 300);
  ok &= screens::Save(gDeletedShot, x.Grab(kW, kH), kW, kH);
  // The walks are joined with &=, which does not cut short, so the next one runs even after a
  // failure. The query walk has to follow the titles walk, whose switch adds the entry to the
  // player menu.
  ok &= BookWalk(x, form, client, peer);
  ok &= TitlesWalk(x, form, client, peer);
  ok &= QueryEffortWalk(x, form, client, peer);
  // Takes ok by reference instead of returning a result, so it sees the earlier failures and may
  // stop early because of them.
  ActivityWalk(x, form, client, peer, ok);
  // The first picture is handed back, and RunWorldShot receives its file name as argv[2].
  return logShot;
}

int main(int argc, char** argv) {
  // The program name and fifteen arguments make 16. Fewer would leave some of the reads below
  // without a file name.
  if (argc < 16) {
    std::cerr << "usage: missions_screenshot <sample folder> <log.png> <tree.png> <reset.png> <deleted.png> "
                 "<book.png> <titles.png> <activities.png> <joined.png> <guide.png> <festival.png> <effort.png> "
                 "<award.png> <query.png> <gained.png>\n";
    return 2;
  }
  // The names start at argv[3] because argv[1] is the sample folder and argv[2] belongs to the
  // returned log picture. A new picture needs its place here, in the usage text and in the count
  // above.
  gTreeShot = argv[3];
  gResetShot = argv[4];
  gDeletedShot = argv[5];
  gBookShot = argv[6];
  gTitlesShot = argv[7];
  gActivityShot = argv[8];
  gJoinedShot = argv[9];
  gGuideShot = argv[10];
  gFestivalShot = argv[11];
  gEffortShot = argv[12];
  gAwardShot = argv[13];
  gQueryShot = argv[14];
  gGainedShot = argv[15];
  // The arguments are passed on unchanged, since the folder and the returned picture's name
  // already stand first. The marriage tool has to build a list of its own for this, as its
  // returned picture is named last.
  return screens::RunWorldShot(argc, argv, "missions_screenshot", kOwnId, kMap, kX, kY, Walk);
}
