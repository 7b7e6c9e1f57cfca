#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "widgets/LH_StringList.h"
#include "widgets/Se_Form.h"

class TMR_ImgListBox;
class TSM_SkRegressBtn;
class Tse_SkillButton;

// What the skill tooltip reads above the HUD: whether a button holds a learned skill and sits in
// the skill book or skill-tree window (empty: never, so no hot-key hint), and the shell's list of
// life-drain skills.
struct TPopSkillHooks {
  std::function<bool(const Tse_SkillButton& Button)> InSkillBook;
  std::function<bool(uint16_t SkillId)> LifeDrain;
};
inline TPopSkillHooks PopSkillHooks;

// The skill tooltip: a translucent window of text lines describing the skill under the mouse, of a
// skill icon (rebuilt only for another icon object) or of a skill list's hover line.
class TCL_PopSkillInfoForm : public TSe_Form {
 public:
  TCL_PopSkillInfoForm();

  void ShowPlayerSkill(const Tse_SkillButton* Icon);
  void ShowSpecialSkill(const Tse_SkillButton* Icon);
  void ShowListSkill(TMR_ImgListBox* ListBox);
  void AddSpecialEffects(uint16_t SkillId, int32_t Level, uint16_t StatusRecord);
  int32_t TextWidth() const;

  void Hide() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;

  TLH_StringList Lines;
  const Tse_SkillButton* ShownIcon = nullptr;
  int32_t ShownListLine = -1;

 private:
  // The lines of a skill at level L; List: the list variant.
  void Build(uint16_t SkillId, int32_t L, bool List, const Tse_SkillButton* Icon);
  // What learning the skill of a skill-learning icon asks, and where its teacher is.
  void AddLearningLines(uint16_t SkillId, const TSM_SkRegressBtn& Icon);
  void Add(const std::string& Text, uint32_t Color);
  void PlaceBeside(int32_t X, int32_t Y, int32_t IconWidth);
};

inline std::unique_ptr<TCL_PopSkillInfoForm> CL_PopSkillInfoForm;
