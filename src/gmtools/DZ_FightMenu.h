#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

class TSe_Button;
class TSe_Editor;
class TFightHum;

// The fighter the pose and action buttons act on: an index into the fight field's fighters.
inline int32_t CurrentTestFighter = 0;

// The pose list: each button makes the current fighter take a pose.
class TCY_PoseListMenu : public TSe_Form {
 public:
  TCY_PoseListMenu();
  void Pose(uint8_t Action);
  TSe_Button* ButtonOf(const std::string& Text) const;
};

// The action list: the current fighter's movement kind, its number and its effect kind.
class TCY_ActionListMenu : public TSe_Form {
 public:
  TCY_ActionListMenu();
  void SetMoveKind(uint8_t Kind);
  void ChooseFighter(int32_t Number);
  void FighterEditChanged();
  void SetEffect(uint8_t Kind);
  // The first button with the text ("無" is both a movement and an effect).
  TSe_Button* ButtonOf(const std::string& Text) const;

  TSe_Editor* FighterEdit = nullptr;
};

// The small menus of a clicked own fighter and of an enemy; each button hides its menu.
class TCY_FightPlayerMenu : public TSe_Form {
 public:
  TCY_FightPlayerMenu();
  void Paint() override;
};

class TCY_FightEnemyMenu : public TSe_Form {
 public:
  TCY_FightEnemyMenu();
};

// The skill list: 96 buttons, each playing a skill animation from fighter 0 at fighter 1.
class TCY_SkillListMenu : public TSe_Form {
 public:
  static constexpr int32_t kButtons = 96;
  static constexpr int32_t kLookTest = 46;  // "空", which the developer menu's "看圖" presses
  TCY_SkillListMenu();
  void Press(int32_t TestNumber);
  void ToggleShake();
  // The script id of a test number; 0 for none.
  static int32_t ScriptOf(int32_t TestNumber);
  TSe_Button* ButtonOf(const std::string& Text) const;

  int32_t LastTest = 0;
  int32_t ScriptId = 0;
};

// The fight sounds: each button plays "sound\WB00nn.ogg".
class TCY_SoundListMenu : public TSe_Form {
 public:
  TCY_SoundListMenu();
  TSe_Button* ButtonOf(const std::string& Text) const;
  static void Play(int32_t Number);
};

// The current test fighter of the fight field, when there is one and the number is a fighter slot.
TFightHum* CurrentFighter();

inline std::unique_ptr<TCY_PoseListMenu> CY_PoseListMenu;
inline std::unique_ptr<TCY_ActionListMenu> CY_ActionListMenu;
inline std::unique_ptr<TCY_FightPlayerMenu> CY_FightPlayerMenu;
inline std::unique_ptr<TCY_FightEnemyMenu> CY_FightEnemyMenu;
inline std::unique_ptr<TCY_SkillListMenu> CY_SkillListMenu;
inline std::unique_ptr<TCY_SoundListMenu> CY_SoundListMenu;
