#pragma once
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// One participant of a fight as the server announces it.
struct Fighter {
  uint8_t State = 1;
  uint8_t Kind = 6;  // 2 a player, 4 a general, 6 an NPC-table enemy
  int32_t Id = 0;
  uint8_t Column = 0, Row = 0;
  int32_t Owner = 0;
  int32_t HP = 100, MaxHP = 100;
  uint16_t Level = 10;
  int32_t SP = 60, MaxSP = 60;
};

// The enemies of the sample folder's Npc table (rows 10, 11 and 12).
std::vector<Fighter> SampleEnemies();
// 11/250: field Field, the player Id on side 1 (column 3, row 2) with his Allies (his fighting
// general: kind 4, the NPC number as id, the player as owner) and the enemies on side 2; FightNo
// names a special fight of the map's event block (0: an ordinary fight).
std::string FightStart(int32_t OwnId, uint8_t Field, const std::vector<Fighter>& Enemies,
                       const std::vector<Fighter>& Allies = {}, uint8_t FightNo = 0);
// 11/10: the fight kind and rule.
std::string FightKind(uint8_t Kind, uint8_t Rule);
// 11/5: fighters joining with one state.
std::string FightJoin(uint8_t State, const std::vector<Fighter>& Joining);
// 11/1: the fighter on a place leaves; 11/0: a participant left.
std::string FighterLeaves(uint8_t Column, uint8_t Row);
std::string ParticipantLeft(int32_t Id, uint16_t NpcSlot);
// 11/4 for one player, 22/4 for one map NPC.
std::string FigureFightState(int32_t PlayerId, uint8_t State);
std::string MapNpcUpdate(uint16_t Slot, uint16_t X, uint16_t Y, uint8_t Flag, uint32_t HideMs);

// 11/250 of a fight the character OwnId watches: his own record stands at column 255 with state 4,
// beside another player (id 2002) against the sample enemies.
std::string WatchedFightStart(int32_t OwnId, uint8_t Field);
// The server's answer to a request of the character OwnId: a watcher's escape (11/1 with result 3)
// is answered by 11/0 for him, which ends his watching; empty for anything else.
std::string WatchAnswer(int32_t OwnId, const std::string& Request);
// Registers WatchAnswer with the game server.
void AddWatchSteps(GameServer& Game, int32_t OwnId);

// The rounds of one fight as the server plays them: each command the player sends (50/1..50/4,
// ten bytes) in a command phase is answered by a round result (50/1) in which the player's plain
// attack hits the enemy on the command's target place (falling when its HP runs out) and the first
// living enemy strikes back; then, after the playback, the next command phase (52/1), or, with every
// enemy down, the player's own place leaves (11/1). When no command came in the turn's time (the
// client's countdown of the fight kind, and a margin for the fight's entry), the round
// plays without the player's action, as a game server does.
class FightReferee {
 public:
  static constexpr int32_t kPlayerDamage = 70;
  static constexpr int32_t kEnemyDamage = 25;
  // The server waits this long past the turn's seconds: the client starts its countdown only once
  // the fight's entry has played, and takes one more second to run it out.
  static constexpr uint32_t kTurnMarginMs = 4000;
  using Clock = std::chrono::steady_clock;
  // A skill the player's action plays instead of the plain attack (10000); with one, every enemy
  // standing takes the blow, as an area spell deals it.
  uint16_t Skill = 10000;

  // 11/250 (the player on column 3, row 2), 11/10, the first 52/1 and each enemy's ready mark (53/5).
  std::vector<std::string> Open(int32_t OwnId, uint8_t Field, const std::vector<Fighter>& Enemies,
                                uint8_t FightNo = 0);
  // A PK fight on the crowd player RivalId (a player on column 0, row 2) beside two sample enemies.
  std::vector<std::string> OpenPk(int32_t OwnId, int32_t RivalId);
  // The fight's events after its first round, once: a status on the first enemy standing (53/1,
  // skill 16101 in holder 1 for three rounds), a helper's line (53/6), loot from the last enemy
  // (53/4) and its flight (53/3), after which it counts as down. Empty before the first round and
  // after the events went out.
  std::vector<std::string> Events();
  // The round result for one command; empty when the payload is no command of this fight or no
  // command phase is open.
  std::string Answer(const std::string& Command);
  // The round result without the player's action once the open command phase has lasted the turn's
  // seconds and the margin by Now; empty before that, and when no phase is open.
  std::string TurnRunsOut(Clock::time_point Now = Clock::now());
  // What follows a round once it has played; a new command phase starts the turn's time.
  std::string NextStep();
  // The walker's experience (his stats record's at his level) raised by 1500 once every enemy is
  // down (8/1, code 36), before the last 11/1.
  static std::string Reward(uint16_t Level = 20);
  bool Over() const;

 private:
  Fighter* EnemyAt(uint8_t Column, uint8_t Row);
  bool AllDown() const;
  // The round's result: the player's action on Target (none without one), then the enemy's blow.
  std::string PlayRound(Fighter* Target);
  mutable std::mutex mutex_;
  std::vector<Fighter> enemies_;
  int32_t ownHp_ = 0;
  int rounds_ = 0;
  bool eventsSent_ = false;
  uint8_t turnSeconds_ = 20;
  std::optional<Clock::time_point> phaseOpened_;  // while a command phase waits for the command
};

// The command time of a round by the fight kind (11/10), as the client counts it down.
uint8_t TurnSeconds(uint8_t FightKind);

// The referee's steps on the game server: every 50/x gets its result at once, as does a command
// phase whose time ran out, and the next step after PauseMs, long enough for the client to play the
// round back.
void AddFightRoundSteps(GameServer& Server, FightReferee& Referee, uint32_t PauseMs = 2500);

// 11/2 with request kind 2, a PK request (11, 2, 2, the target's id, its 2-byte slot): the referee
// opens a PK fight on that player (a crowd member); empty for anything else.
std::vector<std::string> PkAnswer(FightReferee& Referee, int32_t OwnId, const std::string& Request);
// Registers PkAnswer with the game server; a PK fight's rounds play the sample area spell 15002.
void AddPkSteps(GameServer& Game, FightReferee& Referee, int32_t OwnId);

// Commands of the interactive server: "fight [field] [skill]" opens a fight for the character Id with
// the sample enemies, sends its kind and, with a referee, the first command phase (the player's
// rounds play the skill, 10000 the plain attack); "fightwatch [field]" opens
// one he watches; "fightjoin", "fightleave c r",
// "fightleft id [slot]", "fightstate id state" and "npcupdate slot x y flag [hide]" send the rest.
bool FightCommand(const std::string& Line, int32_t OwnId, std::vector<std::string>& Messages,
                  std::string& Error, FightReferee* Referee = nullptr);

}  // namespace testserver
