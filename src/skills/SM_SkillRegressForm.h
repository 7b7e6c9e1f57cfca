#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "widgets/Se_Form.h"

class TLH_HumHead;
class TSe_Button;
class TSe_FixedButton;
class TSe_Memo;
class TSe_ScrollButton;
class TSM_SkillPanel;
class TSM_SkRegressBtn;

// The forgetting window, opened by using a forgetting item: the player's skills by the skill book's
// tabs; a click asks whether to forget the skill (use value 255) or lower it by the item's use value,
// and OK asks the server (42/2). The item stays locked while the window is open.
class TSM_SkillRegressForm : public TSe_Form {
 public:
  static constexpr int kPanels = 12;
  static constexpr uint8_t kForgettingUse = 20;

  TSM_SkillRegressForm();
  ~TSM_SkillRegressForm() override;

  void Show() override;
  void Hide() override;
  void Render(TSe_HInputDevice& Input) override;

  virtual void SelectTab(int32_t NewTab);
  void RefreshSkills();
  void ConfirmForget(int32_t Button);
  void DoForget();
  void ClearChoice() { ChosenSkill = 0; }
  void HandleResult(std::string_view Payload);

  uint8_t ItemSlot = 0;
  uint16_t ChosenSkill = 0;
  int32_t Tab = 1;
  int32_t LastScroll = 0;
  std::array<TSM_SkillPanel*, kPanels + 1> Panels{};  // 1..12
  std::array<TSM_SkRegressBtn*, kPanels + 1> Buttons{};
  std::array<TSe_FixedButton*, 5> TabButtons{};  // 1..4
  TSe_ScrollButton* ScrollBar = nullptr;
  TLH_HumHead* Portrait = nullptr;
  TSe_Memo* Memo = nullptr;
  TSe_Button* CloseSmall = nullptr;
  TSe_Button* CloseButton = nullptr;

 private:
  void SetLock(uint8_t Value);
  void DrawSkillTexts();
  int32_t titlePicture_ = -1;
};

inline std::unique_ptr<TSM_SkillRegressForm> SM_SkillRegressForm;
