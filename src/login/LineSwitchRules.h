#pragma once
#include <cstdint>
#include <string>

// What OK in the line switch window does, decided from the state it reads elsewhere.
namespace lineswitch {

struct ConfirmInputs {
  bool SlotSpinRunning = false;  // the slot machine window is visible with a spin running
  bool HasSelection = false;     // a line of the list is chosen
  uint16_t SelectedTag = 0;      // group number * 100 + line number
  uint16_t CurrentServer = 0;    // the entry logged into
  int SceneKind = 0;             // 0 when the scene is not in the table
  int TrashCanItems = 0;
};

struct ConfirmOutcome {
  enum class Kind { Nothing, Notice, Ask } What = Kind::Nothing;
  std::string Text;  // the notice or the question
  uint32_t NoticeMs = 0;
  bool ResetChosenLine = false;  // the current line was chosen again
  uint8_t ChosenLine = 0;        // for Ask
};

ConfirmOutcome DecideConfirm(const ConfirmInputs& in);

// "目前位置：" and the caption, cut before the load tag's first "%".
std::string LocationText(const std::string& caption);

}  // namespace lineswitch
