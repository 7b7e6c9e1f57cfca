#pragma once
#include <functional>

class TSM_SkillBtn;

// Windows the skill book reaches that are not built yet. Each is empty until its owner wires it.
struct TSkillBookHooks {
  // The F1..F8 pop-up: opened for the button, or hidden when it is already open for it.
  std::function<void(TSM_SkillBtn& Button)> TogglePopHotSkillMenu;
};
inline TSkillBookHooks SkillBookHooks;

// The server's feature switches the skill tree reads (byte 0..50).
struct TSkillTreeHooks {
  std::function<bool(int Byte)> FeatureOn;
};
inline TSkillTreeHooks SkillTreeHooks;
