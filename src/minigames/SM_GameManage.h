#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/LH_DirectionForm.h"

// The event game the server started (family 74): 0 none, 1 the cube-face puzzle, 2 the food
// matching game. Nothing reads it back; it records what runs.
class TSM_GameManage {
 public:
  void Reset();
  // 74/1, from the sub-code byte on.
  void StartGame(std::string_view Payload);
  // 74/2.
  void EndGame();
  void SendLeave();

  std::string GameText;
  uint8_t CurrentGame = 0;
};

inline std::unique_ptr<TSM_GameManage> SM_GameManage;

// The rules window of the timed puzzle events, opened and closed by each event window's rules
// button (its tag is the event type).
class TSM_Rule : public TLH_DirectionForm {
 public:
  TSM_Rule();
  void ShowRules(int32_t EventType);
};

inline std::unique_ptr<TSM_Rule> SM_Rule;
