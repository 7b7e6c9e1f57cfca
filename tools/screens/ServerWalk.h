#pragma once
// Walks of the real client window against a test server: ServerWalk runs the whole test server in
// this process (server list, status feed and game server) and reaches the login window through it;
// the free functions drive a client straight into the world through the game server peer.
#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "ScreenHarness.h"

class TForm1;
class TSe_GrBasic;
class TSe_SelectText;
namespace platform {
struct Platform;
}
namespace testserver {
class GameServer;
}
namespace testsupport {
class GameServerPeer;
}

namespace screens {

// A walk through the test server: the shared set-up, the way to the login window, and the waits,
// clicks and grabs the walks are made of. Under X it grabs into the output folder; without a
// display (SDL's dummy driver) it only walks.
class ServerWalk {
 public:
  // Tool names the program in its lines; Out is the folder the shots go to (none: no shots).
  ServerWalk(const XScreen& X, std::string Tool, std::string Out);
  virtual ~ServerWalk() = default;
  // Starts the servers and the client on the program folder Folder and runs Walk: 0 when every
  // step held, 1 when one failed.
  int Run(const std::string& Folder);

 protected:
  // The game server's steps beyond the login's.
  virtual void AddSteps(testserver::GameServer& Game) = 0;
  virtual int Walk() = 0;

  // Chooses the first server of the list (which must hold at least MinLines lines), waits for the
  // game server's greeting and the login window, and hides the login window.
  bool ReachLogin(int MinLines = 1);
  // Chooses the first server as ReachLogin does, then logs in as a player: the account typed, the
  // password keyed on the on-screen keyboard, the login button pressed; true once the server's
  // answer has taken the login window away.
  bool LogIn(int MinLines = 1);
  // Whether the game server logged a request with exactly these hex bytes.
  bool Logged(const std::string& Hex);
  // Whether it logged a request whose hex begins with Head and ends with Tail.
  bool LoggedAround(const std::string& Head, const std::string& Tail);
  int Fail(const std::string& Why);
  // Runs frames until Done holds (a line saying What) or 15 s pass (a failure line).
  bool Until(const char* What, const std::function<bool()>& Done);
  void Frames(int Ms);
  // Lets drawing settle before a grab; nothing to wait for without one.
  void Settle(int Ms);
  bool Grabbing() const;
  void Click(const TSe_GrBasic& Element);
  void ClickLine(const TSe_SelectText& List, int Line);
  void Save(const std::string& Name);

  // Frames after a click on an element and on a list line.
  int ClickFrames = 40;
  int LineFrames = 40;
  const std::string Tool;
  TForm1* Form = nullptr;
  platform::Platform* Client = nullptr;
  testserver::GameServer* Game = nullptr;

 private:
  // The first server of the list chosen (at least MinLines lines), the greeting and the login window.
  bool ChooseServer(int MinLines);

  const XScreen& x_;
  std::string out_;
  std::mutex mutex_;
  std::vector<std::string> requests_;
};

// Prints "What: yes" or "What: NO"; gives Ok back.
bool Check(bool Ok, const std::string& What);
// Up to 4 s of ticks until Done holds, checked as What.
bool RunUntil(TForm1& Form, platform::Platform& Client, const std::string& What,
              const std::function<bool()>& Done);
// A click on the middle of Element, then 150 ms of ticks for its answer.
void ClickThenRun(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& Element);
// The mouse moved off and 400 ms run, then the 1024 x 768 screen saved to Path (nothing when Path is
// empty or there is no screen).
void ShootScreen(XScreen& X, TForm1& Form, platform::Platform& Client, const std::string& Path);
// Opens the game link to Peer; true once the game server greets. When the client's settings name
// Peer (a client RunPeerCase started) a player does it: the agreement accepted, the first server of
// the list picked, and the peer greets with 1/9, which brings the login window in. A client started
// elsewhere knows no server list, so the link is opened as choosing a server would open it.
bool ConnectToPeer(TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer);
// The server's acceptance (1/10) of Id's login for a client started elsewhere, which connects
// without typing the account: it is put where the login window leaves it as the login goes out, and
// the acceptance names it.
std::string AcceptLogin(int32_t Id);
// At the login window ConnectToPeer brought in: when the client's settings name Peer a player logs
// in (account typed, password keyed, login pressed) and once the server has the login it accepts it
// as Id (1/10), which takes the login windows away. A client started elsewhere shows no login
// window; the server only accepts. False when a step failed.
bool LogInThroughPeer(TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer,
                      int32_t Id);
// Connects, logs in as Id and sends the own record that places "Tester" at (X, Y) on map Map;
// true once the client is in the world with that map loaded, and the entry transition is let run.
// When the client's settings name Peer a player logs in at the login window (account typed,
// password keyed, login pressed), which takes the login windows away; else they are hidden, as the
// world entry's game windows would replace them.
bool EnterWorldThroughPeer(TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer,
                           int32_t Id, uint16_t Map, uint16_t X, uint16_t Y);
// Writes Shot to Path, then closes the client without its closing question (after the memo's lines
// when the walk failed); the program's exit code.
int FinishPeerShot(TForm1& Form, bool Ok, const std::vector<uint16_t>& Shot, const std::string& Path);

// The steps of a screenshot program that talks to the client through a test-server peer: they
// clear Ok on a failed check and return the grabbed shot.
using PeerWalk = std::function<std::vector<uint16_t>(XScreen& X, TForm1& Form, platform::Platform& Client,
                                                     testsupport::GameServerPeer& Peer, bool& Ok)>;
// The whole program: checks the arguments (<sample folder> <out.png>), starts the client on the
// folder through the real window, runs Walk and writes its shot; the exit code.
int RunPeerShot(int argc, char** argv, const char* Tool, const PeerWalk& Walk);
// The same, with the client first in the world as Id at (X, Y) on map Map.
int RunWorldShot(int argc, char** argv, const char* Tool, int32_t Id, uint16_t Map, uint16_t X, uint16_t Y,
                 const PeerWalk& Walk);

// The message box is up and one of its lines holds Big5.
bool NoticeShows(const std::string& Big5);
// The data-set warning that the first mouse walk shows on the sample folder (whose figure archive
// is no full data set), waited for up to WaitMs and closed with a click as a player closes it, when
// it comes; false when it stays up.
bool CloseDataSetWarning(TForm1& Form, platform::Platform& Client, int WaitMs = 0);

// The steps the cases of a peer walk share: checks that clear Ok, waits on the client's ticks, and
// shots written beside Out.
class PeerSteps {
 public:
  PeerSteps(XScreen& X, TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer,
            std::string Out);
  virtual ~PeerSteps() = default;

  bool Ok = true;

  bool Check(bool Held, const std::string& What);
  bool Until(int Ms, const std::function<bool()>& Done, const std::string& What);
  void Ticks(int Ms);
  // The data-set warning that the first mouse walk shows on the sample folder (whose figure archive
  // is no full data set), closed with a click as a player closes it, when it is up.
  void CloseDataSetWarning();
  // The data-set warning closed, the mouse moved off, SettleMs of ticks, then the screen saved as Out
  // with Suffix before its ".png" (nothing without a screen or Out).
  void Shot(const std::string& Suffix, int SettleMs = 400);
  // After the world entry: TransitionMs of ticks let the entry's transition run, the player's values
  // arrive, and (with Agree) a fresh folder's agreement is accepted when nothing covers it, checked as
  // What.
  void SettleInWorld(int TransitionMs, bool Agree, const std::string& What);

 protected:
  XScreen& x_;
  TForm1& f_;
  platform::Platform& c_;
  testsupport::GameServerPeer& peer_;
  std::string out_;
};

// One case of a peer walk on a fresh client: points the client's settings on Folder at a server
// list whose first server is the peer, opens the client on Folder (the real window under X, else
// SDL's dummy driver), runs Walk with Out, closes the client (after the memo's lines when the
// walk failed) and prints "<Tool> <Label>: ok" or ": FAILED"; the exit code.
using PeerCase = std::function<bool(XScreen& X, TForm1& Form, platform::Platform& Client,
                                    testsupport::GameServerPeer& Peer, const std::string& Out)>;
int RunPeerCase(const char* Tool, const std::string& Folder, const std::string& Label, const std::string& Out,
                const PeerCase& Walk);

// The whole program of a walk whose cases are members of W (a PeerSteps):
// <Tool> <sample folder> <case> [<out.png>].
template <class W>
int RunPeerCases(int argc, char** argv, const char* Tool, const std::map<std::string, void (W::*)()>& Cases) {
  if (argc < 3) {
    std::cerr << "usage: " << Tool << " <sample folder> <case> [<out.png>]\n";
    return 2;
  }
  const auto chosen = Cases.find(argv[2]);
  if (chosen == Cases.end()) {
    std::cerr << Tool << ": no case " << argv[2] << "\n";
    return 2;
  }
  return RunPeerCase(Tool, argv[1], argv[2], argc > 3 ? argv[3] : "",
                     [&](XScreen& x, TForm1& form, platform::Platform& client,
                         testsupport::GameServerPeer& peer, const std::string& out) {
                       W walk(x, form, client, peer, out);
                       (walk.*chosen->second)();
                       return walk.Ok;
                     });
}

}  // namespace screens
