#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/SeamCall.h"

// What the chat and the relationship model reach above them or in owners built elsewhere. Wired in
// src/shell; an empty seam answers as a client without that owner would.
namespace social_seams {

// The shell: time, the player's folder, the connection and the side window.
struct Shell {
  std::function<double()> ServerNow;
  // The native path of folder Sub below the accepted player folder ("" the folder itself), made
  // without following links; empty when there is no accepted folder or a link is in the way.
  std::function<std::string(const std::string& Sub)> PlayerSubfolder;
  // The same folder as the player reads it: Windows form, relative to the program folder.
  std::function<std::string()> PlayerFolder;
  // The character name the player folder was made for; empty when none was accepted.
  std::function<std::string()> AcceptedName;
  std::function<int32_t()> ServerLine;    // the server line (channel) the client is connected to
  std::function<int32_t()> ServerNumber;  // the chosen server's number: names the per-server folders
  std::function<bool()> InWorld;
  // The side window's surface size (false without one) and showing or hiding it.
  std::function<bool(int32_t& Width, int32_t& Height)> SideWindowSize;
  std::function<void(bool Shown)> ShowSideWindow;
  // The side window's two panes, split by its strip: the system log lays itself out in the upper,
  // the chat log in the lower one.
  std::function<int32_t(bool Upper)> SidePaneHeight;
  std::function<void(bool Upper, int32_t Height)> SetSidePaneHeight;
  // The main form's click mode and its cursor (0 the plain one).
  std::function<void(uint8_t Mode)> SetCursorMode;
};

// Owners of other subsystems the chat's name menu and lines reach.
struct Neighbours {
  std::function<std::string(int32_t Id)> MemberNameOf;   // the army member table
  std::function<void(const std::string& Name)> WriteTo;  // the write-mail window
  // The own army duty (1 leader, 2 vice-leader, 0 none) and the own army's name.
  std::function<uint8_t()> OwnArmyDuty;
  std::function<std::string()> OwnArmyName;
  std::function<bool()> GmShoutsShown;  // the GM form's check box 2
  // The party-room manager: a recruitment call, the level check and joining a room.
  std::function<void(int32_t Line, int32_t Stage, int32_t Room, int32_t Sender, const std::string& Name,
                     uint32_t Level)>
      PartyRoomCall;
  std::function<bool(int32_t Stage, int32_t Level)> PartyRoomLevelOk;
  std::function<void(int32_t Stage, int32_t Level, int32_t Room)> JoinPartyRoom;
  // The party-room window is shown; a friend invited into the own room.
  std::function<bool()> PartyRoomWindowShown;
  std::function<void(int32_t Id)> InviteToRoom;
  // The couple state (1, 4 lovers, 2 married) with the partner's name and server line; false
  // without a partner record.
  std::function<bool(uint8_t& Status, std::string& Name, uint16_t& Line)> Partner;
  // The generals roster's leader and leave questions.
  std::function<void(int32_t Id)> AskChangeLeader;
  std::function<void()> AskLeaveTeam;
  std::function<std::string(const std::string& Text, int32_t PlayerId)> ExpandTalkText;
  // The request-handling option "交友詢問" (on when empty).
  std::function<bool()> AskFriendInvitations;
};

inline Shell ShellHooks;
inline Neighbours NeighbourHooks;

using seam_call::Ask;
using seam_call::Run;

}  // namespace social_seams
