#pragma once
#include <cstdint>
#include <memory>

#include "trade/LifeRecipe.h"
#include "widgets/LH_Form.h"

class TLH_CheckBox;
class TLH_ItemImage;
class TLH_SelectText;
class TSe_Button;
class TSe_Memo;
class TSe_ScrollButton;

// The life-skill teacher's window: the recipes of one life skill the player does not know yet,
// learnable ones and (when asked) those above the player's level; a recipe is bought with 48/1.
class TLH_LifeSkillStudyForm : public TLH_Form {
 public:
  TLH_LifeSkillStudyForm();

  // 48/5 with its kind.
  void OpenKind(int Kind);
  void Refresh();
  void FillList();
  void SelectRecipe(int32_t Line);
  void StudyClick();
  void Hide() override;
  void Paint() override;

  uint8_t Kind = 0;
  uint8_t Level = 0;
  int32_t LearnableCount = 0;
  int32_t UnlearnableCount = 0;
  rLifeRecipe Recipe;
  int32_t KindPicture = -1;
  TSe_Memo* DescriptionMemo = nullptr;
  TLH_CheckBox* LearnableBox = nullptr;
  TLH_CheckBox* UnlearnableBox = nullptr;
  TLH_SelectText* RecipeList = nullptr;
  TSe_ScrollButton* ListBar = nullptr;
  TLH_ItemImage* ProductIcon = nullptr;
  TSe_Button* StudyButton = nullptr;
  TSe_Button* ShutButton = nullptr;

 private:
  uint16_t SkillId() const { return uint16_t(25000 + Kind); }
};

inline std::unique_ptr<TLH_LifeSkillStudyForm> LH_LifeSkillStudyForm;
