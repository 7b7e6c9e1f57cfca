#pragma once

class TFConnect;

// Wires the local player's quests, missions, skills and timed actions: their messages, the windows
// that read them and the message box they show in.
void WireQuests(TFConnect& connect);
