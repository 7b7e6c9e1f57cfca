#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "skills/GeneralSkillForm.h"

class TLH_SkillPanel;
class TSe_Button;

// A general learns a skill from a skill book (use type 67) into one of its first three skill slots,
// overwriting the old skill after a question; the server changes the slot (28/8) and the window
// closes once the slot shows the new skill at level 1.
class TCC_NpcLearnSklForm : public TGeneralSkillForm {
 public:
  TCC_NpcLearnSklForm();
  ~TCC_NpcLearnSklForm() override;

  void Paint() override;

  void OpenForBook(uint16_t Book, uint8_t BindKind, int32_t Order);
  void RefreshGeneral() override;
  void OnGeneralSkillLearned(uint16_t NpcNo, uint16_t SkillId, uint8_t NewLevel);
  void SelectSlot(int32_t Row);
  void StudyClick();
  void DoLearn();

  uint16_t BookItem = 0;
  uint8_t BookBindKind = 0;
  uint16_t NewSkill = 0;
  uint8_t BookSlot = 0;
  int32_t SelectedSlot = 0;
  bool Pending = false;
  TSe_Button* StudyButton = nullptr;
  TSe_Button* BottomClose = nullptr;

 protected:
  void OnRow(int32_t Row) override { SelectSlot(Row); }
};

inline std::unique_ptr<TCC_NpcLearnSklForm> CC_NpcLearnSklForm;
