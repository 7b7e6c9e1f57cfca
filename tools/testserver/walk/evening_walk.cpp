// A player's evening through the real client window against the test server, one case a run:
//
//   evening_walk <sample program folder> <case> [screens folder]
//
//   hud      ten presses of Esc, then Ctrl+N twice brings back every main HUD window and Enter
//            gives the chat line the focus again
//   fight    a click on an enemy in a fight sends the fight command (50/3) and no map walk (6/1)
//   field111 a fight on field 111 is drawn over its JPEG from the program folder's pic\, not over
//            the map
//   crowd    thirty players walk round the walker for 20 s and no figure's area of the back buffer
//            turns solid black
//   mail     a click on the mail animation never walks the map (no 6/1)
//   follow   a following party member's click on the map walks nowhere (no 6/1); once he has left
//            the party the same click walks; following again, his Left arrow walks nowhere, and on
//            his own it walks
//   followstalled  the follow case's clicks with every frame stalled by 250 ms, as on a busy
//            machine: the follower's click still walks nowhere and his own click still walks
//   logout   the logout leaves no shaded chat-log boxes on the server list
//   accounts "chessman" opens the chess table list from the mini-game list (57/5) and "lucky"
//            keeps its slot machine, poke board and experience slot switches after its world steps
//
// With a screens folder (under Xvfb) the screens are grabbed into evening-<case>*.png there.
// Exits 0 when every step of the case held.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "ArmySteps.h"
#include "ChatSteps.h"
#include "ChessTableSteps.h"
#include "CrowdSteps.h"
#include "FightSteps.h"
#include "GameServer.h"
#include "ScreenHarness.h"
#include "ServerList.h"
#include "SlotSteps.h"
#include "WalkDriver.h"
#include "WorldLogIn.h"
#include "WorldSteps.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "fight/FightField.h"
#include "fight/FightHum.h"
#include "hud/CY_OptionForm.h"
#include "hud/MR_BuffForm.h"
#include "hud/SM_GameListForm.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_HotKeyForm.h"
#include "hud/Se_InputBar.h"
#include "hud/Se_MainStatus.h"
#include "login/Se_SelectServer.h"
#include "map/Map.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "shell/FCtrl.h"
#include "shell/FuncsManage.h"
#include "shell/ft_Agree.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

// A pixel no light or glyph leaves: black, or the near black a picture's black turns into.
bool Dark(uint16_t p) {
  return (p >> 11) < 2 && ((p >> 5) & 63) < 4 && (p & 31) < 2;
}

// Whether a Side x Side square of dark pixels lies inside the rectangle of a ScreenWidth x
// ScreenHeight frame (clipped to it).
bool SolidDarkSquare(const std::vector<uint16_t>& frame, int left, int top, int right, int bottom, int side) {
  left = std::max(left, 0), top = std::max(top, 0);
  right = std::min<int>(right, ScreenWidth), bottom = std::min<int>(bottom, ScreenHeight);
  if (right - left < side || bottom - top < side) return false;
  std::vector<int> column(size_t(right - left), 0);
  for (int y = top; y < bottom; ++y) {
    int run = 0;
    for (int x = left; x < right; ++x) {
      int& h = column[size_t(x - left)];
      h = Dark(frame[size_t(y) * ScreenWidth + x]) ? h + 1 : 0;
      run = h >= side ? run + 1 : 0;
      if (run >= side) return true;
    }
  }
  return false;
}

class EveningWalk {
 public:
  EveningWalk(walk::WalkDriver& driver, walk::ServerLog& log, testserver::GameServer& game)
      : d_(driver), log_(log), game_(game) {}

  int Run(const std::string& name) {
    return walk::RunCase(d_, *this, name,
                         {{"hud", &EveningWalk::Hud},
                          {"fight", &EveningWalk::Fight},
                          {"field111", &EveningWalk::Field111},
                          {"crowd", &EveningWalk::CrowdOfThirty},
                          {"mail", &EveningWalk::MailIcon},
                          {"follow", &EveningWalk::Follow},
                          {"followstalled", &EveningWalk::FollowOnStalledFrames},
                          {"logout", &EveningWalk::Logout},
                          {"accounts", &EveningWalk::Accounts}});
  }

 private:
  int Enter(const std::string& account) {
    if (int failed = walk::EnterWorld(d_, account, "KV9")) return failed;
    if (!d_.Until("the chat bar shows", [] { return Se_InputBar && Se_InputBar->Visible; })) return 1;
    d_.Frames(20);
    return 0;
  }

  // The windows the main interface shows, by name.
  static std::vector<std::pair<const char*, TSe_Component*>> MainWindows() {
    return {{"the status panel", MainStatus.get()},    {"the system bar", SM_SysTemBar.get()},
            {"the chat input bar", Se_InputBar.get()}, {"the hot-key bar", Se_HotKeyForm.get()},
            {"the notice lines", MsgFlash.get()},      {"the chat log", TalkMsgForm.get()},
            {"the system log", SysMsgForm.get()},      {"the buff window", MR_BuffForm.get()}};
  }

  int Hud() {
    if (int failed = Enter("walker")) return failed;
    for (int press = 0; press < 10; ++press) {
      d_.Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
      d_.Frames(3);
    }
    if (Se_InputBar->Visible) return d_.Fail("ten presses of Esc left the chat input bar");
    d_.Screen("evening-hud-esc");
    d_.Key(SDLK_n, SDL_SCANCODE_N, KMOD_LCTRL);
    d_.Frames(5);
    d_.Key(SDLK_n, SDL_SCANCODE_N, KMOD_LCTRL);
    for (const auto& [what, window] : MainWindows()) {
      if (!window) return d_.Fail(std::string(what) + " was never built");
      if (!d_.Until((std::string("Ctrl+N twice shows ") + what).c_str(), [w = window] { return w->Visible; }))
        return 1;
    }
    d_.Frames(20);
    d_.Screen("evening-hud-back");
    d_.Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    if (!d_.Until("Enter gives the chat line the focus",
                  [] { return Se_HInputDevice && Se_HInputDevice->FFocusedObject == Se_InputBar->Editor; }))
      return 1;
    std::cout << "evening walk: Ctrl+N brought every main window back and Enter opened the chat\n";
    return 0;
  }

  static int LivingEnemy() {
    for (int s = 1; s < TFightField::kSlots; ++s) {
      const TFightHum& f = FightField->Fighter(s);
      if (f.Present && f.HP > 0 && f.Column <= 1) return s;
    }
    return -1;
  }

  int Fight() {
    if (int failed = Enter("walker")) return failed;
    testserver::FightReferee referee;
    for (const std::string& m : referee.Open(Player->Id, 101, testserver::SampleEnemies())) game_.Send(m);
    if (!d_.Until("the fight's entry plays and the player acts", [this] {
          return FightField && d_.Form().TransitionKind == 0 && FCtrl->HoldState == 0 &&
                 FightField->ActingIndex == 0;
        }))
      return 1;
    const size_t walksBefore = log_.Starting("06 01").size();
    const int target = LivingEnemy();
    if (target < 0) return d_.Fail("no enemy stands");
    const TFightHum& enemy = FightField->Fighter(target);
    d_.Key(SDLK_a, SDL_SCANCODE_A, KMOD_LALT);
    for (int i = 0; i < 3; ++i) d_.MoveTo(enemy.ScreenX, enemy.ScreenY - 20);
    d_.Screen("evening-fight-aim");
    d_.ClickAt(enemy.ScreenX, enemy.ScreenY - 20);
    if (!d_.Until("the click sends the fight command 50/3",
                  [this] { return !log_.Starting("32 03").empty(); }))
      return 1;
    d_.Frames(60);
    if (log_.Starting("06 01").size() != walksBefore)
      return d_.Fail("the fight click also walked the map (6/1)");
    if (DialogBox && DialogBox->Visible) return d_.Fail("a map talk opened over the fight");
    std::cout << "evening walk: the fight click sent " << log_.Starting("32 03")[0] << " and no 6/1\n";
    return 0;
  }

  // Field 111's JPEG: earth 0x3A4A6B, the stone floor 30, 28, 24 lighter, both shaded by up to 8.
  static bool OnField111(uint16_t p) {
    const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
    const auto near = [&](int R, int G, int B) {
      return std::abs(r - R) <= 24 && std::abs(g - G) <= 24 && std::abs(b - B) <= 24;
    };
    return near(0x3A, 0x4A, 0x6B) || near(0x3A + 30, 0x4A + 28, 0x6B + 24) || near(0x5A, 0x50, 0x48);
  }

  int Field111() {
    if (int failed = Enter("walker")) return failed;
    testserver::FightReferee referee;
    for (const std::string& m : referee.Open(Player->Id, 111, testserver::SampleEnemies())) game_.Send(m);
    if (!d_.Until("the fight's entry plays on field 111", [this] {
          return FightField && FightField->FieldId == 111 && d_.Form().TransitionKind == 0 &&
                 FCtrl->HoldState == 0;
        }))
      return 1;
    const int32_t jpeg = Se_CachePicDB ? Se_CachePicDB->FindJpg("FField111") : -1;
    if (jpeg < 0 || FightField->BackPicture != jpeg)
      return d_.Fail("field 111 did not take pic\\FField111.jpg as its background");
    d_.Frames(20);
    d_.Screen("evening-field111");
    const std::vector<uint16_t> frame = d_.ShownFrame();
    if (frame.empty()) return d_.Fail("no frame to look at");
    // Points right of the second side's places, clear of fighters and windows.
    int matching = 0, points = 0;
    for (int y = 440; y <= 640; y += 40)
      for (int x = 850; x <= 930; x += 40, ++points)
        matching += OnField111(frame[size_t(y) * ScreenWidth + x]) ? 1 : 0;
    if (matching * 4 < points * 3)
      return d_.Fail("only " + std::to_string(matching) + " of " + std::to_string(points) +
                     " points show field 111's floor");
    std::cout << "evening walk: field 111 drew its JPEG (" << matching << " of " << points << " points)\n";
    return 0;
  }

  int CrowdOfThirty() {
    if (int failed = Enter("walker")) return failed;
    testserver::CrowdCommands crowd(game_, Player->Id);
    std::string reply;
    crowd.Handle("crowd 30", reply);
    std::cout << reply << "\n";
    if (!d_.Until("the crowd arrives", [] { return Shown() >= 20; })) return 1;
    int checks = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      d_.Step();
      const std::vector<uint16_t> frame = d_.ShownFrame();
      if (frame.empty())
        return d_.Fail(std::string("the shown frame cannot be read back: ") + SDL_GetError());
      ++checks;
      for (int slot = 1; slot <= HumManage->HighestPlayerSlot; ++slot) {
        const TPlayers* f = HumManage->Players[size_t(slot)].get();
        if (!f || !f->Present) continue;
        if (SolidDarkSquare(frame, f->ScreenX - 32, f->ScreenY - 110, f->ScreenX + 32, f->ScreenY + 20, 12)) {
          d_.Screen("evening-crowd-black");
          if (const char* dump = std::getenv("EVENING_DUMP"))
            screens::Save(dump, frame, ScreenWidth, ScreenHeight);
          return d_.Fail("player " + std::to_string(f->Id) + " aura " + std::to_string(f->AuraIndex) +
                         " drew a solid black box at (" + std::to_string(f->ScreenX) + ", " +
                         std::to_string(f->ScreenY) + ")");
        }
      }
    }
    d_.Screen("evening-crowd");
    std::cout << "evening walk: " << Shown() << " figures, " << checks << " frames without a black box\n";
    return 0;
  }

  int MailIcon() {
    if (int failed = Enter("walker")) return failed;
    game_.Send(testserver::OneMail());
    if (!d_.Until("a new mail shows the mail animation", [] {
          const TRect& r = SM_SysTemBar->MailRect;
          return r.Right > r.Left && r.Bottom > r.Top;
        }))
      return 1;
    const size_t walksBefore = log_.Starting("06 01").size();
    const TRect r = SM_SysTemBar->MailRect;
    d_.Screen("evening-mail");
    d_.ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    d_.Frames(40);
    if (log_.Starting("06 01").size() != walksBefore)
      return d_.Fail("a click on the mail animation walked the map");
    std::cout << "evening walk: the mail animation kept its click from the map\n";
    return 0;
  }

  // The follow case with every frame stalled, as on a busy machine: no click is lost.
  int FollowOnStalledFrames() {
    stallMs_ = 250;
    return Follow();
  }

  int Follow() {
    if (int failed = Enter("walker")) return failed;
    testserver::CrowdCommands crowd(game_, Player->Id);
    std::string reply;
    crowd.Handle("crowd 2", reply);
    if (!d_.Until("the crowd arrives", [] { return Shown() >= 2; })) return 1;
    crowd.Handle("follow", reply);
    std::cout << reply << "\n";
    if (!d_.Until("the player follows the party's leader", [] { return Player->PartyRole == 2; })) return 1;
    d_.StallFrames(stallMs_);
    // The leader walks on the server's clock and takes his follower along, as on a busy machine,
    // where the frames between the party's steps outlast his pace.
    const int32_t fromX = Player->MapX, fromY = Player->MapY;
    if (!d_.Until("the leader walks and the player follows him",
                  [=] { return Player->MapX != fromX || Player->MapY != fromY; }))
      return 1;
    d_.Frames(20);
    const size_t walksBefore = log_.Starting("06 01").size();
    ClickBesideThePlayer();
    d_.Frames(40);
    d_.Screen("evening-follow");
    if (log_.Starting("06 01").size() != walksBefore)
      return d_.Fail("a following member's click walked the map");
    crowd.Handle("follow", reply);
    std::cout << reply << "\n";
    if (!d_.Until("the player leaves the party and stands", [] {
          return Player->PartyRole == 0 && Player->Idle && Player->RouteIndex == Player->RouteLength;
        }))
      return 1;
    ClickBesideThePlayer();
    if (!d_.Until("the same click walks once he leads himself (6/1)",
                  [this, walksBefore] { return log_.Starting("06 01").size() > walksBefore; }))
      return 1;
    if (stallMs_ != 0) {
      d_.StallFrames(0);
      std::cout << "evening walk: on frames stalled by " << stallMs_
                << " ms the following member's click walked nowhere and on his own it walked\n";
      return 0;
    }
    // The arrow keys, once he follows again.
    d_.Frames(60);
    crowd.Handle("follow", reply);
    std::cout << reply << "\n";
    if (!d_.Until("the player follows the leader again", [] { return Player->PartyRole == 2; })) return 1;
    d_.Frames(20);
    const size_t keyWalksBefore = log_.Starting("06 01").size();
    HoldLeft(1600);
    if (log_.Starting("06 01").size() != keyWalksBefore)
      return d_.Fail("a following member's arrow key walked the map");
    crowd.Handle("follow", reply);
    std::cout << reply << "\n";
    if (!d_.Until("the player leaves the party again", [] { return Player->PartyRole == 0; })) return 1;
    HoldLeft(1600);
    if (log_.Starting("06 01").size() == keyWalksBefore)
      return d_.Fail("on his own the arrow key walked nowhere");
    std::cout << "evening walk: the following member's click and arrow key walked nowhere; on his own both "
                 "walked\n";
    return 0;
  }

  // Holds the Left arrow for ms on the client's clock, a keyboard step's pause at a time.
  void HoldLeft(uint32_t ms) {
    d_.HoldKey(SDL_SCANCODE_LEFT, true);
    for (uint32_t held = 0; held < ms; held += 400) {
      d_.Advance(400);
      d_.Frames(3);
    }
    d_.HoldKey(SDL_SCANCODE_LEFT, false);
    d_.Frames(20);
  }

  // Following takes the player far from any fixed map point, which may then lie off the screen:
  // the click goes to the ground beside him, toward the screen's middle.
  void ClickBesideThePlayer() {
    d_.ClickAt(Player->ScreenX + (Player->ScreenX < ScreenWidth / 2 ? 150 : -150),
               Player->ScreenY + (Player->ScreenY < ScreenHeight / 2 ? 60 : -60));
  }

  static int Shown() {
    int n = 0;
    for (int slot = 1; slot <= HumManage->HighestPlayerSlot; ++slot) {
      const TPlayers* f = HumManage->Players[size_t(slot)].get();
      n += f && f->Present;
    }
    return n;
  }

  int Logout() {
    // The server list as the first start shows it, before any login: the picture to compare with.
    if (!d_.Until("the agreement shows", [] { return ft_Agree && ft_Agree->Visible; })) return 1;
    d_.Click(*ft_Agree->AcceptButton);
    if (!d_.Until("the server list drops in", [] {
          return Se_SelectServer && Se_SelectServer->Visible && Se_SelectServer->ShowStep == 5;
        }))
      return 1;
    d_.Frames(30);
    const std::vector<uint16_t> first = d_.ShownFrame();
    if (int failed = Enter("walker")) return failed;
    const TRect logRect = TalkMsgForm->GetScreenRect();
    if (int failed = LogOut()) return failed;
    if (TalkMsgForm->Visible || SysMsgForm->Visible)
      return d_.Fail("a chat log stayed shown on the server list");
    // A shaded box darkens every pixel of its face: the log's place must look as it did before.
    const std::vector<uint16_t> now = d_.ShownFrame();
    const int before = DarkerCount(first, first, logRect), darker = DarkerCount(first, now, logRect);
    d_.Screen("evening-logout");
    const int area = (logRect.Right - logRect.Left) * (logRect.Bottom - logRect.Top);
    std::cout << "evening walk: " << darker << " of the log's " << area
              << " pixels are darker after the logout than before the login\n";
    if (before != 0 || darker < 0 || darker * 4 > area)
      return d_.Fail("the server list shows a dark box where the chat log was");
    return 0;
  }

  // The pixels of the rectangle whose three channels are all lower in Now than in Then.
  static int DarkerCount(const std::vector<uint16_t>& then, const std::vector<uint16_t>& now,
                         const TRect& r) {
    const size_t all = size_t(ScreenWidth) * ScreenHeight;
    if (then.size() != all || now.size() != all) return -1;
    int n = 0;
    for (int y = std::max(r.Top, 0); y < std::min<int>(r.Bottom, ScreenHeight); ++y)
      for (int x = std::max(r.Left, 0); x < std::min<int>(r.Right, ScreenWidth); ++x) {
        const uint16_t a = then[size_t(y) * ScreenWidth + x], b = now[size_t(y) * ScreenWidth + x];
        n += (b >> 11) < (a >> 11) && ((b >> 5) & 63) < ((a >> 5) & 63) && (b & 31) < (a & 31);
      }
    return n;
  }

  // Options, 登出, OK: back on the server list.
  int LogOut() {
    d_.Key(SDLK_o, SDL_SCANCODE_O, KMOD_LCTRL);
    if (!d_.Until("Ctrl+O opens the options", [] { return CY_OptionForm && CY_OptionForm->Visible; }))
      return 1;
    d_.Click(*CY_OptionForm->ActionButtons[8]);
    if (!d_.Until("the logout asks",
                  [] { return DialogBox && DialogBox->Visible && DialogBox->OkButton->Visible; }))
      return 1;
    d_.Click(*DialogBox->OkButton);
    if (!d_.Until("the logout shows the server list", [] {
          return Se_SelectServer && Se_SelectServer->Visible && Se_SelectServer->ShowStep == 5;
        }))
      return 1;
    d_.Frames(30);
    return 0;
  }

  int Accounts() {
    if (int failed = Enter("chessman")) return failed;
    d_.Frames(30);
    if (int failed = walk::OpenMiniGameList(d_)) return failed;
    d_.Frames(10);
    d_.Screen("evening-accounts-games");
    d_.Click(*SM_GameListForm->Tiles[2]);
    if (!d_.Until("chessman's chess tile asks for the tables (57/5)",
                  [this] { return !log_.Starting("39 05").empty(); }))
      return 1;
    std::cout << "evening walk: chessman reached the chess tables\n";
    // Lucky's slot machine, poke board and experience slot stay on after the entry's later steps.
    for (int press = 0; press < 6 && (SM_GameListForm->Visible || CY_OptionForm->Visible); ++press)
      d_.Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    if (SM_GameListForm->Visible || CY_OptionForm->Visible) return d_.Fail("Esc left the menus open");
    if (int failed = LogOut()) return failed;
    if (int failed = Enter("lucky")) return failed;
    if (!d_.Until("lucky's entry asks for its world steps (95/4)",
                  [this] { return log_.Starting("5F 04").size() >= 2; }))
      return 1;
    d_.Frames(60);
    for (const size_t byte : {11, 23, 32})
      if (!FuncsManage || FuncsManage->Flag(byte) != 1)
        return d_.Fail("lucky's switch byte " + std::to_string(byte) + " went off");
    std::cout << "evening walk: lucky kept its slot machine, poke board and experience slot\n";
    return 0;
  }

  walk::WalkDriver& d_;
  walk::ServerLog& log_;
  testserver::GameServer& game_;
  uint32_t stallMs_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  return walk::RunWalk<walk::WorldServer>(
      argc, argv, "evening_walk", true,
      [](walk::WorldServerRun& run) {
        return EveningWalk(run.driver, run.log, run.server.game).Run(run.args.caseName);
      },
      [](walk::WorldServer& server, walk::ServerLog& log, const walk::WalkArguments&) {
        testserver::AddChessTableSteps(server.game, log.Sink());
        testserver::AddSlotSteps(server.game, log.Sink());
        testserver::AddArmySteps(server.game, server.walker);
      });
}
