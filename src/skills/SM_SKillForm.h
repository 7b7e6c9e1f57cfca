#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "hud/SkillChoosers.h"
#include "widgets/Se_Form.h"

class TCC_LightButton;
class THuman;
class TCL_SkillPanel;
class TLH_HumHead;
class TSe_Button;
class TSe_FixedButton;
class TSe_Memo;
class TSe_ScrollButton;
class TSM_SkillBtn;
class TSM_SkillPanel;

// The skill book: the player's skills by tab (1 attack, 2 assist, 3 special, 4 passive), a
// general's skills (tab 5) and the skills worn equipment grants (tab 6), with a description line
// for the skill under the mouse. Owner index 0 is the player, 1..4 a general by order, 5 the
// player's equipment skills and 6..9 those of the general of order index - 5.
class TSM_SKillForm : public TSe_Form {
 public:
  static constexpr int kMainPanels = 12, kGeneralPanels = 7, kEquipPanels = 10;
  static constexpr size_t kListMax = 150;

  TSM_SKillForm();
  ~TSM_SKillForm() override;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;

  void SelectTab(int32_t NewTab);
  void SelectOwner(int32_t Index);
  void NextGeneral();
  void PreviousGeneral();
  void RefreshSkills();
  void ToggleSkillTree();
  // The description line of the skill whose panel or button is Element (none: false).
  bool DescribeElement(const TSe_GrBasic* Element);

  // Every skill window sorts skills by these.
  static bool IsPassiveSkill(uint16_t SkillId);
  static int32_t SkillTabOf(uint16_t SkillId);
  static int32_t CountSkillsOfTab(int32_t Tab, bool WithLifeSkills, bool WithEquipment);
  // The fight-time skill windows' lists: at most kListMax entries.
  static std::vector<TSkillEntry> BuildSkillList(int32_t Tab, bool WithLifeSkills);
  static std::vector<TSkillEntry> BuildGeneralSkillList(int32_t TeamSlot, bool WithPassives);
  static std::vector<TSkillEntry> BuildTransformSkillList(int32_t Tab);

  int32_t Tab = 1;
  int32_t OwnerIndex = 0;
  const THuman* Owner = nullptr;
  int32_t LastScroll = 0;
  std::array<TSM_SkillPanel*, kMainPanels + 1> Panels{};  // 1..12
  std::array<TSM_SkillBtn*, kMainPanels + 1> Buttons{};
  TSM_SkillPanel* GeneralPage = nullptr;
  std::array<TSM_SkillPanel*, kGeneralPanels + 1> GeneralPanels{};  // 1..7
  std::array<TSM_SkillBtn*, kGeneralPanels + 1> GeneralButtons{};
  TSM_SkillPanel* EquipPage = nullptr;
  std::array<TCL_SkillPanel*, kEquipPanels + 1> EquipPanels{};  // 1..10
  std::array<TSe_FixedButton*, 7> TabButtons{};                 // 1..6
  TSe_Button* PreviousButton = nullptr;
  TSe_Button* NextButton = nullptr;
  TCC_LightButton* TreeButton = nullptr;
  TSe_Button* ScrollUp = nullptr;
  TSe_Button* ScrollDown = nullptr;
  TSe_ScrollButton* ScrollBar = nullptr;
  TLH_HumHead* Portrait = nullptr;
  TSe_Memo* Memo = nullptr;
  TSe_Button* CloseSmall = nullptr;
  TSe_Button* CloseButton = nullptr;

 private:
  void ShowMainPage(bool On);
  void ShowGeneralPage(bool On);
  void ShowEquipPage(bool On);
  void ShowScroll(bool On);
  void RefreshPlayerPage();
  void RefreshGeneralPage();
  void RefreshEquipPage();
  void ShowTransformSkills();
  void SyncScroll();
  void DrawSkillTexts();
  void DrawHeader();
  void PlacePortrait();
  void Scroll(bool Down);
  int32_t PresentGenerals() const;

  int32_t titlePicture_ = -1;
  std::array<int32_t, 4> captions_{-1, -1, -1, -1};
};

inline std::unique_ptr<TSM_SKillForm> SM_SKillForm;
