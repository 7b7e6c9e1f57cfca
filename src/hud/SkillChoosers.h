#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "widgets/Se_FixedForm.h"

class TFollowNpc;
class TSe_FixedButton;
class TSe_ScrollButton;
class Tse_SkillButton;

// One entry of a skill list: a skill and its level.
struct TSkillEntry {
  uint16_t SkillId = 0;
  uint8_t Level = 0;
};

// The skill book's lists (a tab is 1 attack, 2 auxiliary, 3 special) and the fight's choice.
struct TSkillChooserHooks {
  std::function<std::vector<TSkillEntry>(uint8_t Tab)> PlayerSkills;     // learned, then equipment's
  std::function<std::vector<TSkillEntry>(uint8_t Tab)> TransformSkills;  // at their maximum levels
  std::function<std::vector<TSkillEntry>(const TFollowNpc& General)> GeneralSkills;
  std::function<void(uint16_t SkillId)> ChooseSkill;
  std::function<void()> ConfirmActingTarget;
};
inline TSkillChooserHooks SkillChooserHooks;

// Fills skill buttons from a list ended by id 0: a skill IsPassive names takes no button, and a
// skill whose cost exceeds Sp is disabled when a cost is given.
void FillSkillButtons(const std::vector<Tse_SkillButton*>& Buttons, const std::vector<TSkillEntry>& List,
                      const std::function<bool(uint16_t)>& IsPassive,
                      const std::function<int32_t(uint16_t)>& SpCost, int32_t Sp);
// Cast kind 3 in the skill table.
bool IsPassiveSkill(uint16_t SkillId);

// The general's (or a special NPC fighter's) skill chooser: a 3 x 6 grid.
class TSe_NPCSkillForm : public TSe_FixedForm {
 public:
  static constexpr int kButtons = 18;

  TSe_NPCSkillForm();
  void Show() override;
  void UseSkill(int32_t Tag);
  void FillGeneralSkills(const TFollowNpc& General);
  void FillNpcSkills(uint16_t NpcNo);

  std::array<Tse_SkillButton*, kButtons> Buttons{};
  const TFollowNpc* General = nullptr;
};

// The player's own skill chooser: three tabs, a 3 x 4 grid scrolled by rows, sliding in from the
// right edge over eight paints and out again.
class TCL_MiniSkillForm : public TSe_FixedForm {
 public:
  static constexpr int kButtons = 12;
  static constexpr int32_t kWidth = 108, kHeight = 121;

  TCL_MiniSkillForm();
  void Show() override;
  void Hide() override;
  void Paint() override;
  void SelectTab(uint8_t NewTab);
  void UseSkill(int32_t Tag);
  void Refresh();
  // Pixels of the window shown at a slide frame 0..8.
  static int32_t ShownWidth(int32_t Frame);

  std::array<TSe_FixedButton*, 4> TabButtons{};  // 1..3
  std::array<Tse_SkillButton*, kButtons> Buttons{};
  uint8_t Tab = 1;
  TSe_ScrollButton* ScrollBar = nullptr;
  uint8_t SlideTarget = 0;
  uint8_t SlideFrame = 0;
};

inline std::unique_ptr<TSe_NPCSkillForm> NPCSkillForm;
inline std::unique_ptr<TCL_MiniSkillForm> MiniSkillForm;
