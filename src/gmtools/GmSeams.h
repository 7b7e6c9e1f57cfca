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

// The fight's players of the test console.
struct Fight {
  // TFightManage.PlaySkillTest: the built-in attack of 10000, 10003, 10004, 10005 and 11002, else
  // the script "<id>.skl", from fighter Fighter at fighter Target.
  std::function<void(int32_t Fighter, int32_t Target, int32_t SkillId)> PlaySkillTest;
  // The fighter's effect step of kind 2..7 (shake, afterimage, soul, split, dodge, fly), restarted.
  std::function<void(int32_t Fighter, uint8_t Kind)> StartEffect;
};

inline Shell ShellHooks;
inline Fight FightHooks;

}  // namespace gm_seams
