#pragma once
#include <cstdint>
#include <functional>

// What the party manager reaches outside the characters: the connection for its two requests and
// the party windows. An empty hook answers 0 and does
// nothing.
namespace character_seams {

struct TTeamHooks {
  // 13/1 (join the target's party) and 13/7 (invite the target), carrying the target's id.
  std::function<void(uint8_t SubCode, int32_t TargetId)> SendRequest;
  std::function<void()> ClearPromptFlag;               // the party prompt window's pending flag
  std::function<void(uint8_t Flag)> ToggleGeneralBar;  // the status panel's general bar
};
inline TTeamHooks TeamHooks;

}  // namespace character_seams
