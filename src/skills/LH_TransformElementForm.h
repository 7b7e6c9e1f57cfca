#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "widgets/LH_Form.h"

class TSe_Button;
class TSe_Memo;
class TSe_panel;
class TSM_SkRegressBtn;

// The element-change item's window: the choice of a new element, then a confirmation page naming
// it and the player's element skills that will be cleared; OK asks the server (23/75).
class TLH_TransformElementForm : public TLH_Form {
 public:
  static constexpr int kElements = 4;
  static constexpr int kLostSkills = 10;

  TLH_TransformElementForm();
  ~TLH_TransformElementForm() override;

  void Show() override;
  void Paint() override;

  void ResetPages();
  void FillLostSkills();
  void ChooseElement(int E);
  void BackToChoice();
  void Confirm();

  TSe_panel* ChoicePage = nullptr;
  std::array<TSe_Button*, kElements + 1> ElementButtons{};  // 1..4
  std::array<TSe_Memo*, kElements + 1> ElementTexts{};
  TSe_Button* CloseButtonBottom = nullptr;
  TSe_panel* ConfirmPage = nullptr;
  TSe_Memo* ConfirmMemo = nullptr;
  TSe_Button* OkButton = nullptr;
  TSe_Button* CancelButton = nullptr;
  std::array<TSM_SkRegressBtn*, kLostSkills> LostSkills{};
  int LostCount = 0;
  uint8_t ItemSlot = 0;
  uint8_t NewElement = 0;
};

inline std::unique_ptr<TLH_TransformElementForm> LH_TransformElementForm;
