#pragma once
#include <cstdint>

// The action process of one fighter slot. It records the action it was asked to start and ends it
// on the next step, so an entry run (38) never holds a fighter; the exit (39) runs until the field
// sees its fighter arrive (State counts its steps).
class TAttack {
 public:
  static constexpr uint8_t kPlainAttack = 18;
  static constexpr uint8_t kEntryRun = 38;
  static constexpr uint8_t kExit = 39;
  static constexpr uint8_t kEscape = 180;  // runs until the next reset
  static constexpr uint8_t kScript = 1;    // a skill script, which ends at once

  explicit TAttack(int32_t Slot) : Slot(Slot) {}
  void Start(uint8_t NewKind) {
    Kind = NewKind;
    Started = true;
    State = 0;
  }
  void StartScript(uint16_t SkillId) {
    ScriptSkill = SkillId;
    Start(kScript);
  }
  // One frame; the action that ended in it (0: none).
  uint8_t Step() {
    if (!Started || Kind == 0 || Kind == kEscape || Kind == kExit) return 0;
    const uint8_t ended = Kind;
    Kind = 0;
    Started = false;
    ScriptSkill = 0;
    return ended;
  }
  void Reset() {
    Kind = 0;
    Started = false;
    ScriptSkill = 0;
    Target = -1;
    State = 0;
  }

  int32_t Slot = 0;
  uint8_t Kind = 0;  // the running action, 0 none
  bool Started = false;
  int32_t Target = -1;
  uint16_t ScriptSkill = 0;
  uint8_t State = 0;
};
