#pragma once
#include <cstdint>

#include "widgets/se_SkillButton.h"

class TSe_DragItem;

// The skill book's skill icon: dragged onto the hot-key bar, used by a click (in a fight it hands
// the skill to the fight field) and bound to F1..F8 by a right click.
class TSM_SkillBtn : public Tse_SkillButton {
 public:
  static constexpr uint8_t kHoldsSkill = 2, kEmptyKind = 255;

  explicit TSM_SkillBtn(TSe_GrBasic* Parent = nullptr);

  virtual void ClearSkill();
  // True for a skill of level above 0 shown in the skill tree or the skill book.
  bool IsInSkillBook() const;
  void DropOnHotKey(TSe_DragItem* Drag, TSe_GrBasic* Target);

  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void RightMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;

  uint32_t Skill = 0;

 protected:
  bool HoldsActiveSkill() const;
};

// The passive variant: never dragged; a click reports its tag. The skill tree fills the teacher's
// place and NPC number.
class TSM_SkRegressBtn : public TSM_SkillBtn {
 public:
  explicit TSM_SkRegressBtn(TSe_GrBasic* Parent = nullptr);

  void ClearSkill() override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;

  uint16_t TeacherMap = 0;
  int32_t TeacherX = 0, TeacherY = 0;
  uint16_t TeacherNpc = 0;
};

// Fills a skill icon: "icon_sk%d" (the fallback icon when missing), tag, id and level.
void SetSkillButton(TSM_SkillBtn& Button, int32_t Tag, uint16_t SkillId, uint8_t Level);
