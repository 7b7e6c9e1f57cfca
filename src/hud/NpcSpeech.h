#pragma once
#include <string>

// An NPC's name and speech line over the world for 3000 ms; the world tick runs the step while the
// flag is set. Nothing shows a line yet.
inline bool NpcSpeechActive = false;
void ShowNpcSpeechLine(const std::string& Name, const std::string& Text);
// Draws the line, and ends it once its time has passed.
void ShowNpcSpeechTick();
