#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "widgets/Se_Form.h"
#include "widgets/se_SkillButton.h"

class TCY_EquipImage;
class TFightSoulIcon;
class TFollowNpc;
class TMS_Editor;
class TSe_Button;
class TSe_Editor;
class TSe_FixedButton;
class TSe_panel;
class TTradeGeneralShow;

// A skill icon for display only: presses and releases do nothing.
class TSM_TradSkilBtn : public Tse_SkillButton {
 public:
  explicit TSM_TradSkilBtn(TSe_GrBasic* Parent = nullptr) : Tse_SkillButton(Parent) {}
  void LeftMouseDown(uint32_t, int32_t, int32_t) override {}
  void LeftMouseUp(uint32_t, int32_t, int32_t) override {}
  void RightMouseUp(uint32_t, int32_t, int32_t) override {}
  void MouseMove(uint32_t, int32_t, int32_t) override {}
};

// The general trade window: each side offers one companion general (or none) and money once, sees
// the other's offer and confirms or cancels; the server's result closes it.
class TCY_TradeFNpcMenu : public TSe_Form {
 public:
  TCY_TradeFNpcMenu();
  ~TCY_TradeFNpcMenu() override;

  // 25/10: the window opens for a known partner; an unknown id opens nothing.
  void Open(int32_t PartnerId);
  void Show() override;
  void Hide() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;

  void ResetWindow();
  void NextGeneral();
  void PrevGeneral();
  void SubmitOffer();
  void ConfirmTrade();
  void CancelTrade();
  void ClampMoney();
  // 25/12: the partner's money and general, the payload from the sub-code on.
  void ReadPartnerGeneral(std::string_view Payload);
  void RefreshOwnSkills();
  void RefreshOwnEquipment();
  void RefreshBindIcon();
  // The chosen own general, null for none.
  TFollowNpc* OwnGeneral() const;

  int32_t PartnerSlot = 0;
  uint8_t OwnGeneralNo = 0;
  uint8_t Decision = 0;
  bool PartnerOffered = false;
  bool OfferMade = false;
  bool TradePressed = false;
  // The general whose trade-confirm flag the offer set (0 none); cleared when the window hides.
  uint8_t ConfirmedGeneral = 0;
  uint8_t PartnerStars = 0, PartnerGrade = 0, PartnerBadges = 0, PartnerSoulSlot = 0;
  std::unique_ptr<TFollowNpc> OwnFigure;
  std::unique_ptr<TFollowNpc> PartnerGeneral;
  TSe_Editor* PartnerNameEdit = nullptr;
  TSe_Editor* OwnNameEdit = nullptr;
  TSe_Editor* PartnerMoneyEdit = nullptr;
  TSe_Editor* CarriedMoneyEdit = nullptr;
  TMS_Editor* OfferMoneyEdit = nullptr;
  std::array<TCY_EquipImage*, 28> EquipIcons{};   // 1..13 own, 15..27 the partner's
  std::array<TSM_TradSkilBtn*, 44> SkillIcons{};  // 29..35 own, 37..43 the partner's
  TSe_FixedButton* AgreeButton = nullptr;
  TSe_FixedButton* TradeButton = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  TSe_FixedButton* CloseButton = nullptr;
  TSe_FixedButton* LeftArrow = nullptr;
  TSe_FixedButton* RightArrow = nullptr;
  TFightSoulIcon* PartnerSoulIcon = nullptr;
  TFightSoulIcon* OwnSoulIcon = nullptr;
  TSe_Button* BindIcon = nullptr;
  std::array<TSe_panel*, 2> VigourHints{};  // own, the partner's
  std::unique_ptr<TTradeGeneralShow> OwnShow, PartnerShow;

 private:
  void SetTradeButton(bool Lit);
  void SendDecision(uint8_t Value);
  void StepGeneral(int Delta);
  void DrawPanels();
  void DrawSide(const TFollowNpc& General, int32_t Shift, int32_t Loyalty);
};

inline std::unique_ptr<TCY_TradeFNpcMenu> CY_TradeFNpcMenu;
