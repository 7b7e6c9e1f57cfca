#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "widgets/MsgBoxHooks.h"

class TRole;
class TCondition;

// What the map event engine needs of the figures and the local player above it. The shell wires
// these at start-up; an empty seam behaves as if that part did not exist.
namespace event_engine_seams {

// A map NPC figure as the engine sees it.
struct TNpcView {
  bool Exists = false;
  int32_t X = 0, Y = 0;
  uint8_t HideMode = 0;
  uint8_t IdleAction = 0;  // 8 standing, 0 walking
  bool Idle = false;
  uint8_t Action = 0;
  uint16_t NpcNo = 0;
  int32_t Id = 0;
  uint8_t NpcKind = 0;
  bool ShowName = true;
  bool BumpWaiting = false;  // bumped less than 6000 ms ago
  uint32_t AppearTick = 0;
  std::string Name;  // Big5
};

// The local player as the engine sees it.
struct TPlayerView {
  int32_t Id = 0;
  int32_t X = 0, Y = 0;
  uint16_t MapNo = 0;
  uint16_t SceneNo = 0;
  uint8_t FightState = 0;
  uint8_t MapKind = 1;
  uint8_t PartyRole = 0;
  uint8_t BusyState = 0;
  bool ItemStallOpen = false;
  bool Idle = true;
  uint8_t Sex = 0;
  std::string Name;  // Big5
  int32_t LeaderId = 0;
  uint8_t GmKind = 0;
};

struct FigureServices {
  // Creates the figure of role Slot at map entry: look, place, walk mode, visibility, taken cell.
  std::function<void(int Slot, const TRole& Role, int32_t OriginX, int32_t OriginY)> EnterNpc;
  // Frees the figures of slots 0..100.
  std::function<void()> FreeNpcs;
  std::function<TNpcView(int Slot)> Npc;
  std::function<void(int Slot, bool Held)> HoldForTalk;
  std::function<void(int Slot)> StampBump;  // the bump's 6000 ms start now
  std::function<TPlayerView()> Player;
  // The scene change: the player's map, scene and place, its planner fields and its generals.
  std::function<void(uint16_t MapNo, uint16_t SceneNo, int32_t X, int32_t Y)> MovePlayer;
  // The hovered and clicked picks are dropped.
  std::function<void()> DropPicks;
  // Results.
  std::function<void(int Slot, int32_t X, int32_t Y, bool Wait)> NpcWalkTo;
  std::function<void(int Slot, int32_t X, int32_t Y)> NpcPlaceAt;
  std::function<void(int Slot, uint32_t Ms)> NpcHideForRespawn;
  std::function<void(int Slot, uint32_t Ms)> NpcVanishAfter;
  // "Recruit": the clicked NPC of role Slot is offered to join the player as a general.
  std::function<void(int Slot)> OfferNpcJoin;
  // The NPC and the player (with its generals) turn to each other; Sub other than 0 turns the
  // NPC to row Sub + 7 instead.
  std::function<void(int Slot, uint8_t Sub, bool TurnNpc)> FaceEachOther;
  std::function<void()> PlayerStands;
  // The NPC's sprite row (read, and written back when a facing ends).
  std::function<uint8_t(int Slot)> NpcRow;
  std::function<void(int Slot, uint8_t Row)> SetNpcRow;
  // The talk box's speaker from a figure: slot 0 first takes the look of NpcNo (when not 0).
  std::function<TSpeaker(int Slot, uint16_t NpcNo)> SpeakerFromNpc;
  // Quest marks of the player's quest slot 1..40; false when the slot is empty.
  std::function<bool(int Slot, uint8_t& Marks)> QuestMarks;
  // A new count moves the quest on: the mission windows show its step again.
  std::function<void(int Slot, uint8_t Marks)> SetQuestMarks;
  std::function<void(int32_t PlayerId, std::string& Name, uint8_t& Sex)> WorldPlayer;
  // Navigation asked by a result: the player walks to (X, Y) of map MapNo, marked as the event's.
  std::function<void(uint16_t MapNo, int32_t X, int32_t Y)> StartEventNavigation;
  // Quest prompts: one condition against the local player (a TConditionOutcome), the NPC's prompt
  // tick, its two prompt lights (kind 0 frees them, 1 and 2 show that prompt) and, when an
  // evaluation ends, the stamp of its tick with the event position of the fulfilled group.
  std::function<uint8_t(const TCondition& Condition)> Condition;
  std::function<uint32_t(int Slot)> PromptTick;
  std::function<void(int Slot, uint8_t Kind)> SetPromptLights;
  std::function<void(int Slot, uint8_t Fulfilled)> StampPrompt;
};

// What a condition of the quest prompts gives.
enum TConditionOutcome : uint8_t {
  kConditionNotMet = 0,
  kConditionMet = 1,
  kConditionEndsEvent = 2,  // the rest of the event's conditions are passed over
  kConditionError = 3,      // the whole evaluation ends
};

// The service windows an option menu fills: the NPC shop (surface kind 1), the skill level-up
// window (kind 2) and the second shop (kind 3).
struct WindowServices {
  // A sellable item for shop Kind 1 or 3 at its table price; shop 3 also checks its shop flag.
  std::function<void(uint8_t Kind, uint16_t Item, int32_t Price)> AddShopItem;
  std::function<void()> ClearSkillList;
  std::function<void(uint16_t Skill)> AddSkill;
  // The skill level-up window (kind 2).
  std::function<void(uint8_t Kind)> ShowServiceWindow;
  // The NPC shop (kind 1) or the army shop (kind 3), filled by AddShopItem.
  std::function<void(uint8_t Kind)> ShowShop;
};

// The shell: feature switches, the cut-scene state, the cursor and the music.
struct ShellServices {
  std::function<bool(uint16_t Scene, uint8_t Door)> DoorAvailable;
  std::function<bool(uint16_t Scene, uint8_t Door)> DoorSwitchedOff;
  // The server's area switches: 'A' opens 12133, 15133 and 21131, 'B' opens 13901.
  std::function<bool(char Which)> AreaSwitch;
  std::function<uint8_t()> MovieState;
  std::function<void(uint8_t State)> SetMovieState;
  std::function<void(uint16_t Scene)> PlaySceneMusic;
  // The developer view asks for the overlay of trigger ranges and zones.
  std::function<bool()> DeveloperOverlay;
};

inline FigureServices Figures;
inline ShellServices Shell;
inline WindowServices Windows;

}  // namespace event_engine_seams
