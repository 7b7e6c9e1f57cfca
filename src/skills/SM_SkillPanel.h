#pragma once
#include <cstdint>
#include <string>

#include "widgets/Se_panel.h"

class TSM_SkillBtn;
class TSM_SkRegressBtn;

// The frame of one skill icon in the skill book and the forgetting window; its tag is the
// button number.
class TSM_SkillPanel : public TSe_panel {
 public:
  explicit TSM_SkillPanel(TSe_GrBasic* Parent = nullptr);
};

// An equipment skill of the skill book: the icon with its name and level.
class TCL_SkillPanel : public TSe_panel {
 public:
  explicit TCL_SkillPanel(TSe_GrBasic* Parent = nullptr);

  void SetSkill(int32_t Tag, uint16_t SkillId, uint8_t Level);
  void SetTag(int32_t Tag);
  void ClearSkill();
  uint16_t SkillId() const;
  void Paint() override;

  TSM_SkillBtn* Button = nullptr;
};

// A row of the level-up windows: the icon, the name coloured by whether it may be learned, the
// type name and "LV level/maximum".
class TLH_SkillPanel : public TSe_panel {
 public:
  explicit TLH_SkillPanel(TSe_GrBasic* Parent = nullptr);

  void SetRow(uint16_t SkillId, uint8_t Level, bool Learnable);
  void ClearRow();
  void RefreshLevelText();
  void Paint() override;

  TSM_SkRegressBtn* Button = nullptr;
  uint16_t RecordNo = 0;
  uint16_t Skill = 0;
  uint8_t Level = 0;
  int32_t FramePicture = -1;
  std::string NameText, TypeText, LevelText;
  uint32_t NameColour = 0, NameOutline = 0;
};

// The skill's name at (40, 7) and, when asked, "LV %3d" at (118, 22) of a panel.
void DrawSkillNameAndLevel(const TSe_GrBasic& Panel, uint16_t SkillId, uint8_t Level, bool WithLevel);
// The player's learned level of a skill, 0 when not learned.
uint8_t LearnedLevel(uint16_t SkillId);
