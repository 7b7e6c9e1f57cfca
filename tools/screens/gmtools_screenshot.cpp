// Starts the client on the sample program folder through the real window (SDL) and enters the world
// through the test server peer, answered as tools/testserver answers game-master requests.
// As the game master "keeper" (id 42, kind 10): the name search (16/14) shows the GM form with two
// names on its first page; "help" typed on the "Function" page and sent by "文字指令" goes out as
// 16/100 and comes back (16/28 code 0) as "Commend Success" in the chat log, "mapinfo" comes back as
// the map monster list (16/30 kind 1: the three bandits of map 1002 in one line); Ctrl+F12 opens the
// developer menu, whose "金錢" opens the money tool, and 500 added sends 26/1, answered by 26/1 (the
// money grows by 500). As "walker" (1001, no game-master kind): the same name search fills the memo
// but leaves the form hidden, "文字指令" sends nothing, and the menu's tools stay closed.
// The fight test console, as "keeper": "fighttest" sent by "文字指令" opens a fight against the sample
// enemies; Ctrl+F12's "Pose", "Action", "Skill" and "戰音" open the four lists over it; "1" makes
// fighter 1 the one controlled, "躺" lays him down, "震" shakes him and "魂" draws his soul out of him,
// "砍重" and "砍強" play WB0002 and WB0003; "0" and "殘" give fighter 0 afterimages and "瞬" his
// movement kind blink, "隱身" plays script 11080 and "肉搏" the plain attack of fighter 0 at fighter 1,
// grabbed in its run with its afterimages.
// Meant to run under Xvfb (see gmtools.sh); exits with 1 when a step fails.
// Usage: gmtools_screenshot <sample folder> <form.png> <command.png> <money.png>
//        gmtools_screenshot <sample folder> <walker.png> walker
//        gmtools_screenshot <sample folder> <console.png> console
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "GmSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "WalkInput.h"
#include "characters/Player.h"
#include "fight/Attack.h"
#include "fight/FightField.h"
#include "fight/FightHum.h"
#include "gmtools/DZ_DebugMenu.h"
#include "gmtools/DZ_FightMenu.h"
#include "gmtools/GmForm.h"
#include "gmtools/GmTools.h"
#include "net/PayloadCodec.h"
#include "platform/Keys.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "social/TalkMsgForm.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WidgetHooks.h"

namespace {

// The size goes to both Grab and Save, so the saved pixel buffer and its stated width and height
// have to agree.
constexpr int kW = 1024;
constexpr int kH = 768;
// The id given to RunWorldShot in main has to match the one the walk hands to Answer: WalkerWalk
// uses this id, KeeperWalk and ConsoleWalk use testserver::kKeeperId.
constexpr int32_t kWalkerId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 550, kY = 590;
// Paths of the second and third picture. They are globals because the walk's signature has no
// place for them: main fills them before RunWorldShot, and KeeperWalk saves to them itself, while
// its first picture goes back as the return value.
std::string gCommandShot, gMoneyShot;

// Searches the whole log for a part of a message, so an older line satisfies it as well as a new
// one; a wait needs a text that was not there before. With no TalkMsgForm the answer is false,
// which lets it serve as a wait condition.
bool ChatHas(const std::string& Text) {
  if (!TalkMsgForm) return false;
  for (const auto& m : TalkMsgForm->Messages())
    if (m.Text.find(Text) != std::string::npos) return true;
  return false;
}

// Makes the peer reply to each payload with whatever GmAnswer returns for it, in that order; an
// empty result sends nothing. The id is captured by value because the callback runs long after
// this function has returned. A walk calls this before its first request, or that request would
// get no reply.
void Answer(testsupport::GameServerPeer& peer, int32_t id) {
  peer.SetOnPayload([id](testsupport::GameServerPeer& p, const std::string& payload) {
    for (const std::string& m : testserver::GmAnswer(payload, id)) p.SendFrame(m);
  });
}

// Takes two lines in Memo1 as the sign of arrival, not the form's visibility, since the memo fills
// for an ordinary player too while the form stays hidden. The callers test visibility themselves.
// The count has to be exactly two.
bool NameSearchArrives(TForm1& form, platform::Platform& client, testsupport::GameServerPeer& peer) {
  if (NoticeBox) NoticeBox->Hide();  // the sample folder's data-set warning
  peer.SendFrame(testserver::GmNameSearch());
  return screens::RunTicks(form, client, 3000,
                           [] { return GmForm && MemoLinesOf(*GmForm->Memo1).size() == 2; });
}

// Each check is joined with &=, which evaluates its right side even when ok is already false, so
// later steps still run and report after a failed one.
std::vector<uint16_t> KeeperWalk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                                 testsupport::GameServerPeer& peer, bool& ok) {
  Answer(peer, testserver::kKeeperId);
  ok &= screens::Check(NameSearchArrives(form, client, peer),
                       "the name search (16/14) fills Memo1 with two names");
  // A separate wait from the one above, so the output tells a message that never arrived from a
  // form that was not shown.
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return GmForm->Visible; }),
                       "and shows the GM form to the game master");
  ok &= screens::Check(GmForm->PageIndex == 0, "on its first page");
  screens::RunTicks(form, client, 300);
  // Grabbed before the tab click below, while page 0 is still showing, and kept until the end as
  // the walk's return value.
  std::vector<uint16_t> first = x.Grab(kW, kH);

  screens::ClickOn(form, client, *GmForm->Tabs[4]);
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return GmForm->PageIndex == 4; }),
                       "the Function tab opens its page");
  // The typed characters are sent to the main form, not to a widget, so the click has to pick the
  // editor first.
  screens::ClickOn(form, client, *GmForm->StrEdit);
  screens::RunTicks(form, client, 200);
  screens::Type(form, "help");
  screens::RunTicks(form, client, 200);
  ok &= screens::Check(GmForm->CommandText() == "help", "help is typed into StrEdit");
  screens::ClickOn(form, client, *GmForm->Button59);
  // The bytes are 0x10 = 16 and 0x64 = 100, then the text without a length or end mark. The escape
  // stops after 64 because h is not a hex digit; a command starting with a to f could not be
  // written this way, see SendCommand.
  ok &= screens::Check(
      screens::RunTicks(form, client, 2000, [&] { return screens::Sent(peer, std::string("\x10\x64help")); }),
      "文字指令 sends 16/100 with the text");
  ok &= screens::Check(screens::RunTicks(form, client, 3000, [] { return ChatHas("Commend Success"); }),
                       "the answer (16/28 code 0) writes Commend Success into the chat log");
  // Empties the editor directly, so that anything left of the first command cannot end up in front
  // of the second, as in "helpmapinfo".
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
  ok &= screens::Check(
      screens::RunTicks(form, client, 1000, [] { return DZ_DebugMenu && DZ_DebugMenu->Visible; }),
      "Ctrl+F12 opens the developer menu");
  // The caption is passed as it stands in this source, without B5, whereas Chinese text compared
  // with the client's messages goes through B5.
  screens::ClickOn(form, client, *DZ_DebugMenu->ButtonOf("金錢"));
  ok &= screens::Check(screens::RunTicks(form, client, 1000, [] { return GoldForm && GoldForm->Visible; }),
                       "金錢 opens the money tool");
  // Read before the button is clicked, because the later check is relative: a player who starts
  // with 1000 has to end with 1500. Read after the answer, it would already contain the 500 and
  // the wait would run out.
  const int32_t before = Player ? Player->Gold : 0;
  screens::ClickOn(form, client, *GoldForm->AmountEdit);
  screens::RunTicks(form, client, 200);
  screens::Type(form, "500");
  screens::RunTicks(form, client, 200);
  screens::ClickOn(form, client, *GoldForm->Buttons[0]);
  // The expected amount is built with the client's own codec, 500 as a 32-bit number behind the
  // bytes 26 and 1. The amount has to match exactly, so any other digits left in the field would
  // fail here.
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 2000,
          [&] { return screens::Sent(peer, std::string("\x1A\x01", 2) + TPayloadCodec::WriteI32(500)); }),
      "增加金錢 sends 26/1 with 500");
  ok &= screens::Check(
      screens::RunTicks(form, client, 3000, [&] { return Player && Player->Gold == before + 500; }),
      "the answer (26/1) adds 500 to the money");
  screens::RunTicks(form, client, 300);
  ok &= screens::Save(gMoneyShot, x.Grab(kW, kH), kW, kH);
  return first;
}

// Types Text into StrEdit on the "Function" page and sends it by "文字指令".
bool SendCommand(TForm1& form, platform::Platform& client, testsupport::GameServerPeer& peer,
                 const std::string& Text) {
  // Selecting the tab each time makes the function independent of the page the form was left on.
  screens::ClickOn(form, client, *GmForm->Tabs[4]);
  screens::RunTicks(form, client, 200);
  GmForm->StrEdit->SetText("");
  screens::ClickOn(form, client, *GmForm->StrEdit);
  screens::Type(form, Text);
  screens::RunTicks(form, client, 200);
  screens::ClickOn(form, client, *GmForm->Button59);
  // The two leading bytes are a string of their own because a hex escape takes every hex digit
  // that follows: written in one literal, "\x64fighttest" would read the f as part of the number.
  // True means that the request reached the peer, not that it was answered.
  return screens::RunTicks(form, client, 2000,
                           [&] { return screens::Sent(peer, std::string("\x10\x64", 2) + Text); });
}

// Unlike KeeperWalk, this walk stops at two points with an empty picture, since the steps after
// them dereference the fight and the lists that the earlier steps open.
std::vector<uint16_t> ConsoleWalk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                                  testsupport::GameServerPeer& peer, bool& ok) {
  Answer(peer, testserver::kKeeperId);
  // What the console plays and says, seen on its way to the sound manager and the message box.
  std::vector<std::string> sounds, messages;
  // Copies all hooks before they are replaced below and puts them back on every way out, the early
  // returns included. The new hooks hold references to sounds and messages; restore is declared
  // after these vectors and so destroyed before them, which means no hook is left pointing at a
  // dead vector. Keep this order of declarations.
  struct Restore {
    TWidgetHooks saved = WidgetHooks;
    ~Restore() { WidgetHooks = saved; }
  } restore;
  // The capture copies the current hook before the assignment replaces it. The new hook notes the
  // file name and then passes it on, so the sound still plays; calling WidgetHooks.PlayEffect
  // inside the body instead would call itself without end. An unset previous hook is skipped.
  WidgetHooks.PlayEffect = [&sounds, play = WidgetHooks.PlayEffect](const std::string& file) {
    sounds.push_back(file);
    if (play) play(file);
  };
  // Wraps the message hook in the same way; the duration is passed on but not noted.
  WidgetHooks.ShowShortMessage = [&messages, show = WidgetHooks.ShowShortMessage](const std::string& text,
                                                                                  int ms) {
    messages.push_back(text);
    if (show) show(text, ms);
  };
  // The && matters: GmForm is dereferenced in the second wait, which runs only after the first has
  // found the form to exist.
  ok &= screens::Check(NameSearchArrives(form, client, peer) &&
                           screens::RunTicks(form, client, 1000, [] { return GmForm->Visible; }),
                       "the name search shows the GM form");
  ok &= screens::Check(SendCommand(form, client, peer, "fighttest"), "文字指令 sends 16/100 fighttest");
  // Waits for more than the fight object: the still picture has to be shown, the transition over,
  // the hold state back to 0 and fighter 1 present, since the clicks below act on a fight that is
  // ready. FightField is tested first because it is null until the fight opens.
  ok &= screens::Check(screens::RunTicks(form, client, 6000,
                                         [&] {
                                           return FightField && form.StillShown && form.TransitionKind == 0 &&
                                                  FCtrl->HoldState == 0 && FightField->Fighter(1).Present;
                                         }),
                       "the answer (11/250) opens the fight against the sample enemies");
  if (!ok) return {};
  // Hidden directly, since the form's own close button is tested in KeeperWalk.
  GmForm->Hide();
  screens::Key(form, platform::VK_F12, platform::ssCtrl);
  ok &= screens::Check(
      screens::RunTicks(form, client, 1000, [] { return DZ_DebugMenu && DZ_DebugMenu->Visible; }),
      "Ctrl+F12 opens the developer menu in the fight");
  for (const char* list : {"Pose", "Action", "Skill", "戰音"}) {
    screens::ClickOn(form, client, *DZ_DebugMenu->ButtonOf(list));
    screens::RunTicks(form, client, 200);
  }
  ok &= screens::Check(CY_PoseListMenu->Visible && CY_ActionListMenu->Visible && CY_SkillListMenu->Visible &&
                           CY_SoundListMenu->Visible,
                       "Pose, Action, Skill and 戰音 open their lists");
  if (!ok) return {};

  screens::ClickOn(form, client, *CY_ActionListMenu->ButtonOf("1"));
  ok &= screens::Check(screens::RunTicks(form, client, 500, [] { return CurrentTestFighter == 1; }),
                       "the action list's 1 makes fighter 1 the one controlled");
  // Looks at the latest message, so it has to come before any other button that might say
  // something. The test for empty protects back(), which is undefined on an empty vector.
  ok &=
      screens::Check(!messages.empty() && messages.back() == B5("控制FightHum:1"), "and says 控制FightHum:1");
  screens::ClickOn(form, client, *CY_PoseListMenu->ButtonOf("躺"));
  ok &=
      screens::Check(screens::RunTicks(form, client, 200, [] { return FightField->Fighter(1).Action == 26; }),
                     "躺 lays fighter 1 down (pose 26)");
  // A reference, not a copy, so the waits below see the fighter's fields change as the ticks run.
  // It holds as long as the fight stays open.
  const TFightHum& lying = FightField->Fighter(1);
  screens::ClickOn(form, client, *CY_ActionListMenu->ButtonOf("震"));
  // Taken after the click, so that the wait sees a change made while the effect runs and not the
  // one made by starting it.
  const uint8_t shaken = lying.EffectShaken;
  ok &= screens::Check(lying.EffectKind == 2 && screens::RunTicks(form, client, 400, [&] {
                         return lying.EffectShaken != shaken;
                       }),
                       "震 shakes fighter 1 (his drawing point moves every 80 ms)");
  screens::ClickOn(form, client, *CY_ActionListMenu->ButtonOf("魂"));
  // The two kinds are read right after the click without a wait; the trail then gets time to grow.
  // The count is compared for equality, so it has to be seen at exactly 21.
  ok &= screens::Check(lying.EffectKind == 4 && lying.TrailKind == 4 &&
                           screens::RunTicks(form, client, 1000, [&] { return lying.TrailCount == 21; }),
                       "魂 draws fighter 1's soul out of him (afterimage kind 4)");
  screens::ClickOn(form, client, *CY_ActionListMenu->ButtonOf("0"));
  // Lets the choice of fighter 0 take effect before the next button, which acts on the fighter
  // chosen at that moment; the check below tests both together.
  screens::RunTicks(form, client, 100);
  screens::ClickOn(form, client, *CY_ActionListMenu->ButtonOf("殘"));
  ok &= screens::Check(screens::RunTicks(form, client, 300,
                                         [] {
                                           const TFightHum& f = FightField->Fighter(0);
                                           return CurrentTestFighter == 0 && f.EffectKind == 3 &&
                                                  f.TrailKind == 3;
                                         }),
                       "0 and 殘 give fighter 0 afterimages (kind 3)");
  screens::ClickOn(form, client, *CY_ActionListMenu->ButtonOf("瞬"));
  // Depends on the step before: TrailKind 3 is what 殘 left behind, and 瞬 must not clear it.
  // MoveKind and MoveType are different fields; the button changes the first to 3 and leaves the
  // second at 0.
  ok &= screens::Check(screens::RunTicks(form, client, 300,
                                         [] {
                                           const TFightHum& f = FightField->Fighter(0);
                                           return f.MoveKind == 3 && f.MoveType == 0 && f.TrailKind == 3;
                                         }),
                       "瞬 gives fighter 0 the movement kind blink (3); his fight move and afterimages stay");
  // Marks where the list stands now, so that sounds from the earlier clicks are not counted.
  const size_t heard = sounds.size();
  for (const char* sound : {"砍重", "砍強"}) {
    screens::ClickOn(form, client, *CY_SoundListMenu->ButtonOf(sound));
    screens::RunTicks(form, client, 100);
  }
  std::vector<std::string> played;
  // rfind with position 0 is a test of the beginning: "sound\WB0002.ogg" is kept, while an effect
  // with another beginning, which a click may cause, is dropped.
  for (size_t i = heard; i < sounds.size(); ++i)
    if (sounds[i].rfind("sound\\WB00", 0) == 0) played.push_back(sounds[i]);
  for (const std::string& p : played) std::cout << "  played: " << p << "\n";
  // Comparing whole vectors demands both files, in the order of the clicks, with none missing,
  // repeated or added.
  ok &= screens::Check(played == std::vector<std::string>{"sound\\WB0002.ogg", "sound\\WB0003.ogg"},
                       "砍重 plays sound\\WB0002.ogg and 砍強 sound\\WB0003.ogg");
  // The pose and action lists cover the player's place: their close buttons hide them.
  for (TSe_Form* list : std::initializer_list<TSe_Form*>{CY_PoseListMenu.get(), CY_ActionListMenu.get()}) {
    for (TSe_GrBasic* c : list->Children)
      if (auto* b = dynamic_cast<TSe_Button*>(c); b && b->Caption.empty()) {
        // The close button is recognised by its empty caption. The loop stops at the first match,
        // so each list gets a single click.
        screens::ClickOn(form, client, *b);
        break;
      }
    screens::RunTicks(form, client, 200);
  }
  ok &= screens::Check(!CY_PoseListMenu->Visible && !CY_ActionListMenu->Visible,
                       "their close buttons hide them");

  // Follows the fight's first attack slot live; both the script and the plain attack below are
  // seen through it.
  const TAttack& attack = *FightField->Attacks[0];
  screens::ClickOn(form, client, *CY_SkillListMenu->ButtonOf("隱身"));
  // Checks the way from button to fight: the id the menu chose, the kind of attack and the script
  // that the attack really holds.
  ok &= screens::Check(screens::RunTicks(form, client, 300,
                                         [&] {
                                           return CY_SkillListMenu->ScriptId == 11080 &&
                                                  attack.Kind == TAttack::kScript &&
                                                  attack.ScriptSkill == 11080;
                                         }),
                       "隱身 plays script 11080 from fighter 0");
  // Accepts either sign of the end, as the attack may already be back at kind 0 when it is looked
  // at. The plain attack below starts only after this wait.
  ok &= screens::Check(
      screens::RunTicks(form, client, 5000, [&] { return attack.Kind == 0 || attack.IsFinished(); }),
      "and it ends");
  screens::ClickOn(form, client, *CY_SkillListMenu->ButtonOf("肉搏"));
  ok &= screens::Check(screens::RunTicks(form, client, 300,
                                         [&] {
                                           return CY_SkillListMenu->ScriptId == 10000 &&
                                                  attack.Kind == TAttack::kPlainAttack && attack.Target == 1;
                                         }),
                       "肉搏 starts fighter 0's plain attack at fighter 1");
  const TFightHum& actor = FightField->Fighter(0);
  // Copied as plain values, since actor itself moves. The distance is the sum of both axes: 80
  // across and 50 down make 130 and end the wait, 80 and 30 make 110 and do not.
  const int32_t homeX = actor.ScreenX, homeY = actor.ScreenY;
  ok &= screens::Check(
      screens::RunTicks(
          form, client, 3000,
          [&] { return std::abs(actor.ScreenX - homeX) + std::abs(actor.ScreenY - homeY) > 120; }),
      "and fighter 0 runs out of his place toward fighter 1");
  ok &= screens::Check(screens::RunTicks(form, client, 1000,
                                         [&] {
                                           // Counts the trail points that differ from point 0,
                                           // which is why the loop starts at 1. Points A, B, C, D
                                           // give 3 and pass; A, A, B, C give 2 and wait on, so
                                           // the picture shows the afterimages spread out.
                                           int apart = 0;
                                           for (size_t i = 1; i < actor.TrailPoints.size(); ++i)
                                             apart += actor.TrailPoints[i] != actor.TrailPoints[0];
                                           return apart >= 3;
                                         }),
                       "his run leaves afterimages at the points he passed");
  // Grabbed at once, without further ticks, because the fighter is still running.
  std::vector<uint16_t> shot = x.Grab(kW, kH);
  // Tested last, so that it covers all the console's clicks above.
  ok &= screens::Check(
      !screens::Sent(peer, 50, 1) && !screens::Sent(peer, 11, 0) && !screens::Sent(peer, 11, 1),
      "the console sent no fight command and no result");
  form.CloseConfirmed = true;
  return shot;
}

std::vector<uint16_t> WalkerWalk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                                 testsupport::GameServerPeer& peer, bool& ok) {
  Answer(peer, kWalkerId);
  ok &= screens::Check(NameSearchArrives(form, client, peer),
                       "the name search (16/14) fills Memo1 all the same");
  // A plain wait without a condition: that something does not appear can only be judged after
  // giving it time.
  screens::RunTicks(form, client, 500);
  ok &= screens::Check(!GmForm->Visible, "but leaves the GM form hidden for an ordinary player");
  // The form is hidden and cannot be clicked, so the text is set and the button's handler called
  // directly; this tests the refusal in the handler itself.
  GmForm->StrEdit->SetText("help");
  GmForm->Button59Click();
  screens::Key(form, platform::VK_F12, platform::ssCtrl);
  ok &= screens::Check(
      screens::RunTicks(form, client, 1000, [] { return DZ_DebugMenu && DZ_DebugMenu->Visible; }),
      "Ctrl+F12 opens the developer menu");
  for (const char* tool : {"金錢", "標記", "得物品", "物品"}) {
    screens::ClickOn(form, client, *DZ_DebugMenu->ButtonOf(tool));
    screens::RunTicks(form, client, 300);
  }
  ok &= screens::Check(
      !GoldForm->Visible && !MissionForm->Visible && !CY_DebugGetItem->Visible && !CY_ThingMenu->Visible,
      "the menu's tools stay closed");
  // Comes after the menu steps, so a request sent late by the handler would still be noticed.
  ok &= screens::Check(!screens::Sent(peer, 16, 100), "and no text command went out");
  screens::RunTicks(form, client, 300);
  return x.Grab(kW, kH);
}

}  // namespace

int main(int argc, char** argv) {
  // The two modes with a keyword are tested before the count below, which would turn their four
  // arguments away. RunWorldShot is told of three, so the keyword stays out of its sight. Any
  // other word in that place ends at the usage text.
  if (argc == 4 && std::string(argv[3]) == "console")
    return screens::RunWorldShot(3, argv, "gmtools_screenshot", testserver::kKeeperId, kMap, kX, kY,
                                 ConsoleWalk);
  if (argc == 4 && std::string(argv[3]) == "walker")
    return screens::RunWorldShot(3, argv, "gmtools_screenshot", kWalkerId, kMap, kX, kY, WalkerWalk);
  if (argc < 5) {
    std::cerr << "usage: gmtools_screenshot <sample folder> <form.png> <command.png> <money.png>\n"
                 "       gmtools_screenshot <sample folder> <walker.png> walker\n"
                 "       gmtools_screenshot <sample folder> <console.png> console\n";
    // Wrong usage gives 2, to tell it from the 1 of a failed step.
    return 2;
  }
  gCommandShot = argv[3];
  gMoneyShot = argv[4];
  return screens::RunWorldShot(3, argv, "gmtools_screenshot", testserver::kKeeperId, kMap, kX, kY,
                               KeeperWalk);
}
