#pragma once
#include <iostream>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "GameServer.h"
#include "ServerList.h"
#include "WalkDriver.h"
#include "WorldSteps.h"

namespace walk {

// The login chain of a walk into the world: the agreement accepted, the first server chosen, the
// account typed and the password keyed on the on-screen keyboard, the login button pressed. 0 when
// every step held, else the driver's failure code.
int LogInToWorld(WalkDriver& Driver, const std::string& Account, const char* Password);

// The own record has entered the world and the scene's map is loaded.
bool InWorld();

// LogInToWorld, then the wait until the account is in the world and the entry's transition has
// ended: 0 when both came, else 1 (or the login's failure code).
int EnterWorld(WalkDriver& Driver, const std::string& Account, const char* Password);

// What the test server received: its hex lines and the world steps' check lines.
class ServerLog {
 public:
  void Add(const std::string& line);
  bool Has(const std::string& line);
  std::vector<std::string> Starting(const std::string& prefix);

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

// The body of a walk program into the world: a test server with the world steps for the sample
// folder given first, then Walk(driver, log, character).Run() on the client window.
template <class Walk>
int RunWorldWalk(int argc, char** argv, const char* name) {
  if (argc < 2) {
    std::cerr << "usage: " << name << " <sample program folder> [screens folder]\n";
    return 2;
  }
  std::string folder = argv[1];
  if (folder.back() != '/') folder += '/';

  ServerLog log;
  const testserver::WorldCharacter character;
  testserver::ListAndFeed list(testserver::DefaultServers());
  testserver::GameServer game({}, [&log](const std::string& hex) { log.Add(hex); });
  testserver::AddWorldSteps(game, character, [&log](const std::string& line) { log.Add(line); });
  list.WriteClientSettings(folder, game.Port(), false);

  WalkDriver driver(folder, argc > 2 ? argv[2] : "");
  if (!driver.Open()) return driver.Fail("no SDL video");
  // A walk that drives the server too (dropping the line, say) takes it as a fourth argument.
  if constexpr (std::is_constructible_v<Walk, WalkDriver&, ServerLog&, const testserver::WorldCharacter&,
                                        testserver::GameServer&>) {
    Walk walk(driver, log, character, game);
    return walk.Run();
  } else {
    Walk walk(driver, log, character);
    return walk.Run();
  }
}

}  // namespace walk
