#pragma once
#include <cstdint>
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
// 11/250: field Field, the player Id on side 1 (column 3, row 2) and the enemies on side 2.
std::string FightStart(int32_t OwnId, uint8_t Field, const std::vector<Fighter>& Enemies);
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

// Commands of the interactive server: "fight [field]" opens a fight for the character Id with the
// sample enemies and sends its kind; "fightjoin", "fightleave c r", "fightleft id [slot]",
// "fightstate id state" and "npcupdate slot x y flag [hide]" send the rest.
bool FightCommand(const std::string& Line, int32_t OwnId, std::vector<std::string>& Messages,
                  std::string& Error);

}  // namespace testserver
