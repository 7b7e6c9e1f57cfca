#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "trade/LifeRecipe.h"
#include "widgets/LH_Form.h"

class TLH_HumHead;
class TLH_ItemImage;
class TLH_LifeItemImage;
class TLH_SelectText;
class TSe_Button;
class TSe_ScrollButton;

// The recipes the player knows of one life skill, newest first, with the chosen recipe's product
// and materials (the carried count of each against the required one).
class TLH_LifeSkillForm : public TLH_Form {
 public:
  TLH_LifeSkillForm() : TLH_LifeSkillForm("form_LifeSkill3", 498, 447) {}

  virtual void OpenKind(int Kind);
  void FillList();
  void SelectRecipe(int32_t Line);
  void RefreshMaterials();
  void LayoutMaterials();
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;

  uint8_t Kind = 0;
  uint8_t Level = 0;
  uint8_t Exp = 0;
  uint8_t MaxLevel = 0;
  rLifeRecipe Recipe;
  TLH_HumHead* Portrait = nullptr;
  int32_t ExpBar = -1;
  TLH_SelectText* RecipeList = nullptr;
  TSe_ScrollButton* ListBar = nullptr;
  TLH_ItemImage* ProductIcon = nullptr;
  std::array<TLH_LifeItemImage*, rLifeRecipe::kMaterials> Materials{};
  TSe_ScrollButton* MaterialBar = nullptr;
  TSe_Button* ShutButton = nullptr;

 protected:
  // The making window is this one on a taller picture.
  TLH_LifeSkillForm(const char* Picture, int32_t Height, int32_t CloseY);
  uint16_t SkillId() const { return uint16_t(25000 + Kind); }
};

inline std::unique_ptr<TLH_LifeSkillForm> LH_LifeSkillForm;

// What the life-skill windows share.
namespace life_skill_ui {
constexpr int32_t kWidth = 288;
// A list with its scroll bar at (BarX, BarY) of BarHeight and its two step buttons.
TSe_ScrollButton* AttachBar(TSe_GrBasic& Window, TLH_SelectText& List, int32_t BarX, int32_t BarY,
                            int32_t BarHeight, int32_t UpY, int32_t DownY);
TSe_Button* Button(TSe_GrBasic& Window, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H);
std::string SkillName(uint16_t SkillId);
// The life skill's level of the player, 0 without it.
uint8_t PlayerLevel(uint16_t SkillId);
void Text16(const TSe_GrBasic& Window, int32_t X, int32_t Y, const std::string& Big5, uint32_t Colour,
            uint32_t Outline);
}  // namespace life_skill_ui
