#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/SeamCall.h"

// What the army manager and its window reach above them or in owners built elsewhere. Wired in
// src/shell; an empty seam answers as a client without that owner would.
namespace army_seams {

struct Shell {
  std::function<double()> ServerNow;  // the server's date-time
  // The option "軍團詢問" (ask about army invitations; on when empty).
  std::function<bool()> AskArmyInvitations;
  // The local player's team-state byte (2 or more: following a team leader).
  std::function<uint8_t()> TeamState;
  // The system bar's army button attention marker.
  std::function<void(bool On)> MarkArmyButton;
  // The city look-up of a scene with match kind 250 (main or war scene): true when it is a city's.
  std::function<bool(uint16_t Scene)> IsCityScene;
  // The number of the five cities the player's army owns.
  std::function<int32_t()> OwnedCityCount;
  // The program folder (native, ending in '/') and the chosen server's number.
  std::function<std::string()> ProgramFolder;
  // The player's folder (Windows form, below the program folder), empty before a character is chosen.
  std::function<std::string()> PlayerFolder;
  std::function<int32_t()> ServerNumber;
  // A mini-game in progress.
  std::function<bool()> SportRunning;
  // The main form's cursor (click) mode.
  std::function<void(uint8_t Mode)> SetupMouse;
  // The local player helps defend an allied army's war.
  std::function<bool()> AllyDefender;
  // The server's army-founding switch.
  std::function<bool()> FoundingOpen;
  // The event engine's click guard: the click that closed a window does not reach an NPC.
  std::function<void()> GuardNpcClick;
};

// The army's companion windows and the windows of other subsystems the army window opens.
struct Windows {
  // The founding window: the name typed there, and emptying its name box.
  std::function<std::string()> FoundingName;
  std::function<void()> ClearFoundingName;
  // The charter editor: its text, and placing and toggling it.
  std::function<void(const std::string& Text)> SetCharterEditorText;
  std::function<void(int32_t X, int32_t Y)> ToggleCharterEditor;
  // The donation window: toggled with the member's contribution, hidden when shown.
  std::function<void(int32_t Contribution)> ToggleDonation;
  std::function<void()> HideDonation;
  // The war-declaration answer window.
  std::function<void()> ShowDeclarationAnswer;
  // The leader self-recommendation window, toggled in mode 1 (recommend) or 2 (veto).
  std::function<void(uint8_t Mode)> ToggleRecommendation;
  // The write-mail window: to a player, or to the whole army.
  std::function<void(const std::string& Name)> WriteMailTo;
  std::function<void()> WriteArmyMail;
  // The activity list, shown on its army activity entry (kind 3).
  std::function<void()> ShowArmyActivities;
  // The army shop and the skill level-up window in its army mode, refreshed when open.
  std::function<void()> RefreshArmyShop;
  std::function<void()> RefreshArmySkillLevelUp;
  // The army battle window takes a war-news line of kinds 1..5, 29 and 30.
  std::function<void(uint8_t Kind, const std::string& Line)> TakeWarNews;
  // The city-war score panel closes and empties its lines (the siege opening's broadcast).
  std::function<void()> ResetCityWarScore;
  // The hostility-end window, given the hostile army's name and id, is shown.
  std::function<void(const std::string& Name, uint32_t ArmyId)> ShowHostileBreak;
  // The army battle window: its notice line, and toggling it.
  std::function<void(const std::string& Line)> SetBattleNotice;
  std::function<void()> ToggleOrganBattle;
  // The minimap window is shown and switched to the world map.
  std::function<void()> ShowTerritory;
  // The lines of the online help's system text (the emblem editor's help is lines 56..66).
  std::function<std::vector<std::string>()> SystemHelpLines;
};

inline Shell ShellHooks;
inline Windows WindowHooks;

using seam_call::Ask;
using seam_call::Run;

}  // namespace army_seams
