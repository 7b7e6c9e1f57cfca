// The line to the server against the test server, through the real client window, one case a run:
//
//   line_walk <sample program folder> <case> [screens folder]
//
//   world     the server drops the line in the world: Esc, pressed again and again, leaves the
//             closing notice up and the reconnection pending; its back button still leads to the
//             server list
//   fight     the same in a fight, while the player chooses his command
//   cutscene  the same while an NPC's event plays a cut-scene: Esc ends the cut-scene, and the notice
//             and the reconnection stay
//   quitno    the server drops the line; the notice's close button and its leave button each ask
//             whether to end the game, and a no keeps the notice and its countdown: when the wait
//             runs out the client reconnects and is back in the world
//   login     at the login window, with nothing typed, the server sends own records, an acceptance
//             of an empty account and world messages: none enters the world, sends anything or
//             opens a box; a refusal still shows; then the real login enters the world
//   refused   the server refuses the login (1/6), then accepts the same account (1/10) and sends its
//             own record: the client goes back to the server list and never enters the world
//
// With a screens folder (under Xvfb) the screens are grabbed into line-<case>.png there. Exits 0
// when every step of the case held.
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "CrowdSteps.h"
#include "EventSteps.h"
#include "FightSteps.h"
#include "GameServer.h"
#include "WalkDriver.h"
#include "WorldLogIn.h"
#include "characters/MapNpc.h"
#include "characters/MapNpcFigures.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "hud/DZ_WillCloseForm1.h"
#include "login/Se_IDPassored.h"
#include "login/Se_SelectServer.h"
#include "platform/Clock.h"
#include "runtime/Big5Text.h"
#include "shell/FCtrl.h"
#include "support/PeerReplies.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr char kPassword[] = "KV9";
constexpr int kEscPresses = 5;
// The sample folder's closing scene of the story: it chains nothing after it.
constexpr int32_t kCutScene = 1000105;

std::string Le32(int32_t v) {
  return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}

bool NoticeCounts() {
  return DZ_WillCloseForm1 && DZ_WillCloseForm1->Visible && FCtrl && FCtrl->ReconnectPending;
}

bool MoviePlays() {
  return FCtrl && (FCtrl->MovieState == 1 || FCtrl->MovieState == 3);
}

class LineWalk {
 public:
  LineWalk(walk::WalkDriver& driver, walk::ServerLog& log, walk::WorldServer& server)
      : d_(driver), log_(log), server_(server) {}

  int Run(const std::string& name) {
    return walk::RunCase(d_, *this, name,
                         {{"world", &LineWalk::World},
                          {"fight", &LineWalk::Fight},
                          {"cutscene", &LineWalk::CutScene},
                          {"quitno", &LineWalk::QuitAnsweredNo},
                          {"login", &LineWalk::Login},
                          {"refused", &LineWalk::Refused}});
  }

 private:
  int Enter() { return walk::EnterPastEntryNotes(d_, log_, server_.walker.Account, kPassword); }

  // The server drops the line; once the notice counts down, Esc is pressed again and again. The
  // notice and the wait it counts must outlast every press.
  int DropAndPressEsc(const std::string& screen) {
    server_.game.Drop();
    if (!d_.Until("the drop shows the counting notice", NoticeCounts)) return 1;
    const uint32_t start = FCtrl->ReconnectStart;
    for (int press = 0; press < kEscPresses; ++press) {
      d_.Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
      d_.Frames(3);
    }
    d_.Frames(20);
    if (!DZ_WillCloseForm1->Visible) return d_.Fail("Esc closed the closing notice");
    if (!FCtrl->ReconnectPending) return d_.Fail("Esc cancelled the reconnection");
    if (FCtrl->ReconnectStart != start) return d_.Fail("Esc restarted the reconnection's wait");
    d_.Screen(screen);
    return 0;
  }

  int World() {
    if (int failed = Enter()) return failed;
    if (int failed = DropAndPressEsc("line-world")) return failed;
    d_.Click(*DZ_WillCloseForm1->BackButton);
    if (!d_.Until("back shows the server list", [] { return Se_SelectServer && Se_SelectServer->Visible; }))
      return 1;
    return FCtrl->ReconnectPending ? d_.Fail("back left the reconnection pending") : 0;
  }

  int Fight() {
    if (int failed = Enter()) return failed;
    testserver::FightReferee referee;
    for (const std::string& m : referee.Open(Player->Id, 101, testserver::SampleEnemies()))
      server_.game.Send(m);
    if (!d_.Until("the fight's entry plays and the player acts", [this] {
          return FightField && d_.Form().TransitionKind == 0 && FCtrl->HoldState == 0 &&
                 FightField->ActingIndex == 0;
        }))
      return 1;
    if (int failed = DropAndPressEsc("line-fight")) return failed;
    return Player->InFight ? 0 : d_.Fail("the fight ended with the line");
  }

  int QuitAnsweredNo() {
    if (int failed = Enter()) return failed;
    server_.game.Drop();
    if (!d_.Until("the drop shows the counting notice", NoticeCounts)) return 1;
    d_.AnswerQuestions(false);
    const TSe_GrBasic* buttons[] = {DZ_WillCloseForm1->CloseButton, DZ_WillCloseForm1->QuitButton};
    for (const TSe_GrBasic* button : buttons) {
      const size_t asked = d_.QuestionsAsked().size();
      d_.Click(*button);
      if (!d_.Until("the client asks whether to end the game",
                    [this, asked] { return d_.QuestionsAsked().size() > asked; }))
        return 1;
      if (d_.QuestionsAsked().back() != B5("確定結束遊戲?")) return d_.Fail("another question was asked");
      d_.Frames(10);
      if (!NoticeCounts()) return d_.Fail("a no took the notice or its countdown away");
    }
    d_.Screen("line-quitno");
    const uint32_t left = FCtrl->ReconnectStart + FCtrl->ReconnectWait - platform::GetTickCount();
    if (left > 1500) d_.Advance(left - 1500);
    if (!d_.Until("the client reconnects and logs in again",
                  [] { return FCtrl->LoggedIn && !DZ_WillCloseForm1->Visible; }))
      return 1;
    return d_.Until("it is back in the world", walk::InWorld) ? 0 : 1;
  }

  // A click on the elder starts his event (20/1); its result plays a cut-scene.
  int CutScene() {
    if (int failed = Enter()) return failed;
    const TMapNpc* elder = MapNpcFigures ? MapNpcFigures->At(1) : nullptr;
    if (!elder) return d_.Fail("the elder is not on the map");
    d_.ClickAt(elder->ScreenX, elder->ScreenY - 30);
    if (!d_.Until("a click on the elder sends 20/1",
                  [this] { return !log_.Starting("14 01 01 00").empty(); }))
      return 1;
    server_.game.Send(testserver::EventResult(1, 5, 0, 0, 1, kCutScene, 0));
    if (!d_.Until("the event plays its cut-scene", MoviePlays)) return 1;
    if (int failed = DropAndPressEsc("line-cutscene")) return failed;
    return d_.Until("Esc ended the cut-scene", [] { return FCtrl->MovieState == 0; }) ? 0 : 1;
  }

  // World messages that show a box, a line or change a table over the world: an army's answer
  // (39/64), the auto-play time (65/4), a refused join (33/1), a prize of the experience wheel
  // (91/4) and a dismissed vice-leader (39/13).
  std::vector<std::string> WorldMessages() const {
    const int32_t id = server_.walker.Id;
    return {std::string{char(39), char(64), char(1)}, std::string{char(65), char(4), char(0)} + Le32(60),
            std::string{char(33), char(1), char(1)},
            std::string{char(91), char(4), char(1)} + Le32(id + 1) + Le32(0),
            std::string{char(39), char(13)} + Le32(id)};
  }

  int Login() {
    if (int failed = walk::ReachLoginWindow(d_)) return failed;
    d_.Frames(20);
    const size_t heard = log_.Starting("").size();
    const testserver::WorldCharacter& c = server_.walker;
    std::vector<std::string> messages{testserver::OwnRecord(0, c.Map, c.X, c.Y, ""),
                                      testserver::OwnRecord(c.Id, c.Map, c.X, c.Y, c.Name)};
    for (const std::string& m : WorldMessages()) messages.push_back(m);
    // An acceptance of the empty account box, and the record it would let in.
    messages.push_back(testsupport::LoginAccepted(c.Id, ""));
    messages.push_back(testserver::OwnRecord(c.Id, c.Map, c.X, c.Y, c.Name));
    for (const std::string& m : messages) server_.game.Send(m);
    d_.Frames(90);
    d_.Screen("line-login");
    if (FCtrl->InWorld || Player->EnteredWorld)
      return d_.Fail("an own record entered the world at the login");
    if (log_.Starting("").size() != heard)
      return d_.Fail("the client answered at the login: " + log_.Starting("").back());
    if (NoticeBox && NoticeBox->Visible) return d_.Fail("a world message opened a box over the login");
    if (MsgFlash && !MsgFlash->Messages.empty()) return d_.Fail("a world message rose a line over the login");
    if (!Se_IDPassored->Visible) return d_.Fail("the login window went away");
    // The login's own replies are still read: a refusal shows its box.
    server_.game.Send(testsupport::LoginReply(6));
    if (!d_.Until("the refusal shows its box", [] {
          return NoticeBox && NoticeBox->Visible && NoticeBox->Lines.Count() > 0 &&
                 NoticeBox->Lines[0] == B5("帳號密碼不對");
        }))
      return 1;
    if (!d_.Until("the box goes", [] { return !NoticeBox->Visible; })) return 1;
    if (int failed = walk::LogInFromLoginWindow(d_, c.Account, kPassword)) return failed;
    if (!d_.Until("the real login enters the world", walk::InWorld)) return 1;
    return Player->Name == c.Name ? 0 : d_.Fail("the world was entered as " + Player->Name);
  }

  // The account box is emptied by the refusal while the client still holds the last account: an
  // acceptance that names it is for no login the player sent.
  int Refused() {
    server_.game.On(
        1, 1, [](testserver::GameServer& s, const std::string&) { s.Send(testsupport::LoginReply(6)); });
    const testserver::WorldCharacter& c = server_.walker;
    if (int failed = walk::LogInToWorld(d_, c.Account, kPassword)) return failed;
    if (!d_.Until("the refusal shows its box", [] {
          return NoticeBox && NoticeBox->Visible && NoticeBox->Lines.Count() > 0 &&
                 NoticeBox->Lines[0] == B5("帳號密碼不對");
        }))
      return 1;
    if (!d_.Until("the login window is back", [] { return Se_IDPassored->Visible; })) return 1;
    for (const std::string& m : {testsupport::LoginAccepted(c.Id, c.Account),
                                 testserver::OwnRecord(c.Id, c.Map, c.X, c.Y, c.Name, c.Scene),
                                 testserver::StatsRecord(c.Level), testserver::SceneReady()})
      server_.game.Send(m);
    if (!d_.Until("the acceptance leads back to the server list",
                  [] { return Se_SelectServer && Se_SelectServer->Visible; }))
      return 1;
    d_.Frames(90);
    d_.Screen("line-refused");
    for (const char* entry : {"25 01", "17 59", "5F 04", "14 06"})
      if (!log_.Starting(entry).empty())
        return d_.Fail(std::string("the client sent ") + entry + " after a refusal");
    if (FCtrl->InWorld || Player->EnteredWorld) return d_.Fail("the own record entered the world");
    return 0;
  }

  walk::WalkDriver& d_;
  walk::ServerLog& log_;
  walk::WorldServer& server_;
};

}  // namespace

int main(int argc, char** argv) {
  return walk::RunWalk<walk::WorldServer>(argc, argv, "line_walk", true, [](walk::WorldServerRun& run) {
    return LineWalk(run.driver, run.log, run.server).Run(run.args.caseName);
  });
}
