#pragma once
#include <cstdint>

#include "items/FightSoul.h"

class TFightSoulUI;
class TSe_FixedButton;
struct TFightSoulObj;

// The fight-soul window's level-up tab: the soul clicked in the grid with its level, attributes,
// effect lines and the cost of its next level; the button opens the level-up window.
class TFightSoul_LvUp {
 public:
  explicit TFightSoul_LvUp(TFightSoulUI& Window);

  void Activate();
  void Deactivate();
  void ClearSelection();
  void TakeSoul(const TFightSoulObj* Soul);
  void OpenLevelUp();
  void Paint();

  bool Active = false;
  uint32_t SelectedSerial = 0;
  uint16_t Level = 0;
  TSoulEffects Effects{};
  TSe_FixedButton* LevelUpButton = nullptr;

 private:
  TFightSoulUI& window_;
};

// Shared drawing of the level-up panel and window (screen coordinates).
void DrawSoulEffectLines(int32_t X, int32_t Y, int32_t LineHeight, const TSoulEffects& Effects, int Grade,
                         int Level);
void DrawCostLines(int32_t X, int32_t Y, int32_t Step, int32_t EssenceCost, int32_t MoneyCost);
// The panel pictures both tabs share, and a value field with its resource icon.
void DrawSoulPanel(int32_t WindowX, int32_t WindowY);
void DrawValueField(int32_t WindowX, int32_t WindowY, int32_t FieldY, const char* Icon, int32_t IconY);
