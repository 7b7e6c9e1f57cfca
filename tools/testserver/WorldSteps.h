#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The character the test server keeps for one account: logging in with that account enters the
// world on the sample folder's large map.
struct WorldCharacter {
  std::string Account = "walker";
  int32_t Id = 1001;
  std::string Name = "Walker";
  uint16_t Map = 1002;
  uint16_t Scene = 0;  // the scene set: 0 is the map's own number
  uint16_t X = 550, Y = 590;  // inside the walled yard
  uint16_t Level = 20;
  // The account's entry sends its own feature switches (1/15), which no later block may overwrite.
  bool OwnSwitches = false;
};

// More characters that enter the world as the world steps' own does, each by its own account; the
// steps of a feature add theirs before a client logs in.
std::vector<WorldCharacter>& MoreWorldCharacters();

// The stats record (5/3) of a character of that level with four learned skills (one is the inspect
// command, 11002; the others SkillSteps.h lists), 500 martial points and a cap of ten skills.
std::string StatsRecord(uint16_t Level);
// The experience StatsRecord gives a character of that level.
int64_t StatsExperience(uint16_t Level);
// The hot-key bar the server keeps (40/1): skill 1001 in slot 1, the inspect command in slot 2,
// emote 7 in slot 3, action 26 in slot 4 and the fight item 4 in slot 5.
std::string HotKeyBar();
// Temporary states for the buff window of character Id: an item buff of 30 minutes (5/17, item
// 34 in slot 1), a booster running for 90 minutes (23/73, item 35), bad luck 1 (24/8), two welfare
// horns and five horns (23/118) and an experience coupon at 1200 of 5000 for 20 coins (23/77).
std::vector<std::string> BuffStates(int32_t Id);
// The sample NPC the character's one general is (關平, a one-piece body).
constexpr uint16_t kGeneralNpc = 8;
// The character's generals (15/8): 關平 in slot 1, level 18, bound, no unbind countdown.
std::string GeneralRecords();
// One general's record (15/8): growable, loyalty 80, 1200 experience, nothing equipped, of grade
// Talent (4 is 極品).
std::string GeneralRecord(uint8_t Slot, uint16_t Npc, const std::string& Name, uint16_t Level, bool Bound,
                          uint8_t Talent = 2);
// The server's answer to 17/0: its date-time now (days since 1899-12-30).
std::string ServerTime();
// "6/1 check 5B ok" or "... expected 5C": the walk report's check byte recomputed.
std::string CheckLine(const std::string& Payload, const WorldCharacter& Character);

// The scene-ready report (5/4): the client stands in its scene; its walking waits for it.
std::string SceneReady();

// How the world steps answer a scene change's 12/1: with 5/4 at once, as a server does, or, while
// held, only once released, so that a walk can show what waits for it.
class SceneReadyGate {
 public:
  void Hold();
  // Sends the 5/4 held back, if a 12/1 came meanwhile, and answers at once again; whether it sent.
  bool Release(GameServer& Server);
  // A 12/1 arrived.
  void Answer(GameServer& Server);

 private:
  std::mutex mutex_;
  bool held_ = false;
  bool owed_ = false;
};
// The world steps' gate: one test server runs in a process.
SceneReadyGate& WorldSceneReady();

// The commands of the scene: "sceneready hold" and "sceneready release" (the gate above);
// "cityguests" lists the character OwnId and crowd member 2001 as city-war guests (41/51). False
// for any other line.
bool SceneCommand(const std::string& Line, int32_t OwnId, GameServer& Server, std::string& Reply);

// The world steps: a login with the character's account is answered with 1/10 (its id and the
// account), its own record (family 3), its stats (5/3), its hot-key bar (40/1), its items (23/11,
// 23/5), its general (15/8) and at last 5/4; other logins go
// on as AddLoginSteps answers them. 17/0 is answered with the time; 6/1 and 6/2 get a line with
// the check byte recomputed; 12/1 gets 5/4 through WorldSceneReady. Log gets those lines (the
// decoded payloads are logged by the server itself).
void AddWorldSteps(GameServer& Server, const WorldCharacter& Character,
                   std::function<void(const std::string&)> Log = {});

}  // namespace testserver
