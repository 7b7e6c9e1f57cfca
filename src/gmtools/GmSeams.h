#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the game-master and developer tools ask of the shell and of owners above them.
namespace gm_seams {

struct Shell {
  // The account's game-master kind may use the feature (25 broadcast, 70 item request, 73 money,
  // 105 mark, pose, sound and item tools).
  std::function<bool(int32_t AccountId, uint8_t Feature)> FeatureAllowed;
  // The platform's message box.
  std::function<void(const std::string& Text)> ShowMessage;
  // The developer menu's windows that live in the shell: the agreement and the sound volumes.
  std::function<void()> ToggleAgreement;
  std::function<void()> ToggleSoundVolume;
};

inline Shell ShellHooks;

}  // namespace gm_seams
