#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "FullServer.h"
#include "GameServer.h"
#include "ServerList.h"
#include "WalkDriver.h"
#include "WorldSteps.h"

class TSe_GrBasic;

namespace walk {

// The agreement accepted and the first server chosen: 0 once the login window is up, else the
// driver's failure code.
int ReachLoginWindow(WalkDriver& Driver);
// From the login window: the account typed, the password keyed on the on-screen keyboard, the login
// button pressed. 0 when every step held, else the driver's failure code.
int LogInFromLoginWindow(WalkDriver& Driver, const std::string& Account, const char* Password);

// The login chain of a walk into the world: the agreement accepted, the first server chosen, the
// account typed and the password keyed on the on-screen keyboard, the login button pressed. 0 when
// every step held, else the driver's failure code.
int LogInToWorld(WalkDriver& Driver, const std::string& Account, const char* Password);

// The own record has entered the world and the scene's map is loaded.
bool InWorld();

// LogInToWorld, then the wait until the account is in the world and the entry's transition has
// ended: 0 when both came, else 1 (or the login's failure code).
int EnterWorld(WalkDriver& Driver, const std::string& Account, const char* Password);

// The entry's tip window and the sample folder's notice, closed as a player closes them.
void CloseEntryNotes(WalkDriver& Driver);

// The notice box, closed as a player closes it: its OK or close button when it shows one, else a
// click on the box; one that takes no click goes at its own time. 0 once it is gone, else 1.
int CloseNotice(WalkDriver& Driver);

// The mini-game list, opened as a player opens it: Ctrl+O, then the options' 小遊戲. 0 once it shows.
int OpenMiniGameList(WalkDriver& Driver);

// Window closed as a player closes it, by a click on its close control Close: 0 once it is hidden,
// else 1.
int CloseWindow(WalkDriver& Driver, const TSe_GrBasic& Window, const TSe_GrBasic& Close, const char* What);

// What the test server received: its hex lines and the world steps' check lines.
class ServerLog {
 public:
  void Add(const std::string& line);
  // A server's log line that lands here.
  testserver::GameServer::LogLine Sink() {
    return [this](const std::string& line) { Add(line); };
  }
  bool Has(const std::string& line);
  std::vector<std::string> Starting(const std::string& prefix);

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

// EnterWorld, then the wait until the server hears the entry's 95/4 (its hex line starting with
// EntryHex), a moment for the entry's windows, and CloseEntryNotes: 0 when all came, else 1 (or the
// login's failure code).
int EnterPastEntryNotes(WalkDriver& Driver, ServerLog& Log, const std::string& Account, const char* Password,
                        const std::string& EntryHex = "5F 04");

// The server of the smaller walks: the server list and a game server with the world steps for the
// default character; a walk adds the other steps it needs.
struct WorldServer {
  // Print takes the steps' check lines, Raw every request's hex line.
  WorldServer(testserver::GameServer::LogLine Print, testserver::GameServer::LogLine Raw);

  const testserver::WorldCharacter walker;
  testserver::ListAndFeed list;
  testserver::GameServer game;
};

// What a walk plays with: the client window, what the server heard, the server, its command line.
template <class Server>
struct WalkRun {
  WalkDriver& driver;
  ServerLog& log;
  Server& server;
  const WalkArguments& args;
};

using FullServerRun = WalkRun<testserver::FullServer>;
using WorldServerRun = WalkRun<WorldServer>;

// The body of a walk program: its command line, the test server (testserver::FullServer or
// WorldServer) with both its log lines in the walk's log, set up further by setUp (the steps a walk
// adds, the files the client finds at its start), then play on the client window.
template <class Server>
int RunWalk(int argc, char** argv, const char* name, bool withCase,
            const std::function<int(WalkRun<Server>&)>& play,
            const std::function<void(Server&, ServerLog&, const WalkArguments&)>& setUp = {}) {
  WalkArguments args;
  if (!ReadWalkArguments(argc, argv, name, withCase, args)) return 2;
  ServerLog log;
  Server server(log.Sink(), log.Sink());
  if (setUp) setUp(server, log, args);
  return PlayWalk(name, args, server.list, server.game.Port(), [&](WalkDriver& driver) {
    WalkRun<Server> run{driver, log, server, args};
    return play(run);
  });
}

// A walk into the world without cases: Walk(driver, log, character).Run() against the world steps.
template <class Walk>
int RunWorldWalk(int argc, char** argv, const char* name) {
  return RunWalk<WorldServer>(argc, argv, name, false, [](WalkRun<WorldServer>& run) {
    // A walk that drives the server too (dropping the line, say) takes it as a fourth argument.
    if constexpr (std::is_constructible_v<Walk, WalkDriver&, ServerLog&, const testserver::WorldCharacter&,
                                          testserver::GameServer&>) {
      Walk walk(run.driver, run.log, run.server.walker, run.server.game);
      return walk.Run();
    } else {
      Walk walk(run.driver, run.log, run.server.walker);
      return walk.Run();
    }
  });
}

}  // namespace walk
