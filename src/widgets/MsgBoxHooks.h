#pragma once
#include <cstdint>
#include <functional>
#include <string>

class TSe_GrBasic;

// What the message box needs of the speaking figure; filled by whoever sets the speaker.
struct TSpeaker {
  int32_t Id = 0;    // 0: no speaker
  uint8_t Kind = 0;  // 1 local player, 2 other players, 3 map NPCs, 4 generals, 22 cut-scene actors
  int32_t FrameWidth = 0;
  int32_t FrameHeight = 0;
  std::string Name;        // Big5
  int32_t NpcPicture = 0;  // the picture number of an NPC speaker ("npc_%d")
  // A figure of the playing cut-scene rather than of the map: 1 a party actor, 2 a scripted actor,
  // with its number. A party actor keeps the kind of the player whose look it took.
  uint8_t CutSceneActor = 0;
  int32_t CutSceneSlot = 0;
};

// Calls the message box and the notice lines make into higher layers; an empty hook answers false
// and does nothing.
struct TMsgBoxHooks {
  // A cut-scene plays (the controller's movie state is 1 or 3).
  std::function<bool()> InCutScene;
  std::function<bool()> LocalPlayerInFight;
  // The local player is a party member who is not the leader.
  std::function<bool()> PartyMemberNotLeader;
  // The chat input bar's editor, which keeps the focus while a box is up.
  std::function<bool(const TSe_GrBasic* element)> IsChatEditor;
  // A ground item, which is never remembered as the focus to give back.
  std::function<bool(const TSe_GrBasic* element)> IsGroundItem;
  // Draws the speaker's figure standing at (x, y).
  std::function<void(const TSpeaker& speaker, int32_t x, int32_t y)> DrawSpeakerFigure;
};

inline TMsgBoxHooks MsgBoxHooks;
