#pragma once
#include <string>

// Connects the disconnect reasons, login replies and scene change to the state the shell holds:
// the connection controller's flags and texts, the player folder and its trash deletion, the
// reset, the transitions and the game-master kinds.
void WireReplySeams();

// The auto-play window's reset as far as the shell can do it: its settings file "Cheat.Dat" in
// the player folder goes to the trash. Nothing for an empty folder.
void RemoveAutoPlaySettings(const std::string& playerFolder);
