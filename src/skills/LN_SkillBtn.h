#pragma once
#include "skills/SM_SkillBtn.h"

// A skill icon that reaches the skill-button behaviour only while enabled; otherwise it only shows
// its skill and hint.
class TLN_SkillBtn : public TSM_SkillBtn {
 public:
  explicit TLN_SkillBtn(TSe_GrBasic* Parent = nullptr) : TSM_SkillBtn(Parent) {}
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override {
    if (Active) TSM_SkillBtn::LeftMouseDown(Shift, X, Y);
  }
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override {
    if (Active) TSM_SkillBtn::LeftMouseUp(Shift, X, Y);
  }
  void RightMouseUp(uint32_t Shift, int32_t X, int32_t Y) override {
    if (Active) TSM_SkillBtn::RightMouseUp(Shift, X, Y);
  }
  bool Active = false;
};
