#pragma once
#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/SiegeSeams.h"
#include "runtime/Big5Text.h"

// The message box and the seat questions the engine and post clicks share.
namespace siege_questions {

inline void Box(const char* Utf8) {
  character_seams::Call(character_seams::HudHooks.MessageBox, B5(Utf8), 1500u);
}

inline uint8_t CursorMode() {
  return character_seams::Ask(character_seams::HudHooks.CursorMode, uint8_t{0});
}

// Asks with Speaker shown; OK runs the local player's answer, Cancel hides the riding menu.
inline void Ask(const THuman* Speaker, const char* Utf8, void (TPlayer::*Ok)()) {
  namespace cs = character_seams;
  if (!cs::SiegeHooks.Ask) return;
  cs::SiegeHooks.Ask(
      Speaker, B5(Utf8),
      [Ok] {
        if (Player) (Player.get()->*Ok)();
      },
      [] { cs::Call(cs::SiegeHooks.HideRidingMenu); });
}

}  // namespace siege_questions
