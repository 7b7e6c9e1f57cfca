#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "widgets/EnergyBar.h"

class TFightHum;

// What a strip asks beyond its fighter: the local player's and his general's SP, and the hint box.
struct TFightStripHooks {
  std::function<int32_t()> OwnSp;
  std::function<int32_t()> GeneralSp;
  std::function<int32_t()> OwnId;
  std::function<void(const std::string& Text, int32_t X, int32_t Y)> ShowHintAt;
};
inline TFightStripHooks FightStripHooks;

// A status strip drawn straight onto the screen during a fight: the fighter's name, HP bar, SP bar
// (full strips) and two rows of at most seven status icons with their hover hints.
class TFightHumStatus {
 public:
  static constexpr int kIcons = 7;
  // A copy of a status taken while drawing; the hover hint reads it.
  struct TIcon {
    uint16_t SkillId = 0;
    uint8_t Level = 0;
    uint16_t Rounds = 0;
  };
  using TRow = std::array<TIcon, kIcons>;

  TFightHumStatus();

  void Draw();
  // The hint of the icon under a screen point; false when there is none.
  bool HintAt(int32_t MouseX, int32_t MouseY, std::string& Text) const;
  void ShowStatusHint(int32_t MouseX, int32_t MouseY) const;
  // The two rows of a fighter's statuses, at most seven icons each.
  static void CollectRows(const TFightHum& Fighter, TRow& Upper, TRow& Lower);
  // "%s Lv:%d", or "%s 剩餘回合:%d" of it with rounds left.
  static std::string HintText(const std::string& SkillName, const TIcon& Icon);

  const TFightHum* Fighter = nullptr;
  TEnergyBar HpBar, SpBar;
  int32_t FramePicture = -1;
  int32_t Y = 0;
  int32_t X = 0;
  TRow Upper{}, Lower{};
  uint8_t Kind = 0;  // 0 full strip, 1 compact strip

 private:
  int32_t NameY() const { return Kind == 0 ? Y : Y + 16; }
  int32_t RowTop() const { return Y + (Kind == 0 ? 54 : 53); }
  void DrawRow(const TRow& Row, int32_t Top) const;
};
