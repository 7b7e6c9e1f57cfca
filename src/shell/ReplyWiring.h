#pragma once
#include <string>

// Connects the disconnect reasons, login replies and scene change to the state the shell holds:
// the connection controller's flags and texts, the player folder and its trash deletion, the
// reset, the transitions and the game-master kinds.
void WireReplySeams();

// Whether a backslash path names one player's own folder, "User\<group>\<player>" with both names
// non-empty (Big5 aware: a trail byte 0x5C is no separator). An empty player name would otherwise
// make the whole group's folder the player's.
bool IsPlayerFolderPath(const std::string& windowsPath);

// The auto-play window's reset as far as the shell can do it: its settings file "Cheat.Dat" in
// the player folder goes to the trash. Nothing for an empty folder.
void RemoveAutoPlaySettings(const std::string& playerFolder);
