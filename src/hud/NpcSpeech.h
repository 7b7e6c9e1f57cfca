#pragma once

// NPC speech bubbles: the world tick runs the step while the flag is set.
inline bool NpcSpeechActive = false;
inline void ShowNpcSpeechTick() {}
