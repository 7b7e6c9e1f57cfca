#pragma once
#include <cstdint>
#include <functional>
#include <string>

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

// What the general skill-upgrade window reads of the army and where its refusals go besides the
// notice. Empty hooks answer 0 (no army) and add no chat line.
struct TGeneralUpgradeHooks {
  std::function<uint8_t()> ArmyScale;
  // Resource K: 1 gold, 2 food, 3 ore, 4 wood, 5 cloth, 6 leather.
  std::function<int32_t(int K)> ArmyResource;
  std::function<uint8_t()> CostFactor;
  std::function<int32_t()> Contribution;  // the player's army contribution points
  std::function<void(const std::string& Big5)> ChatLine;
};
inline TGeneralUpgradeHooks GeneralUpgradeHooks;

// The server clock (a date-time) the breakthrough window compares usable dates with; 0 when empty.
struct TGrowthHooks {
  std::function<double()> ServerNow;
};
inline TGrowthHooks GrowthHooks;
