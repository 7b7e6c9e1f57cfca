#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/Se_Form.h"

class TCY_EquipImage;
class TCY_TradeImage;
class TFightSoulIcon;
class TFollowNpc;
class TMS_Editor;
class TSM_TradSkilBtn;
class TSe_Button;
class TSe_Editor;
class TSe_FixedButton;
class TSe_panel;
class TTradeGeneralShow;

// The combined trade window: each side offers up to 25 carried slots, money and at most one general
// in one go, sees the other's offer and confirms or cancels; the server's result closes it. The own
// side is the upper half, the partner's the lower.
class TMS_TradePlusMenu : public TSe_Form {
 public:
  static constexpr int kSlots = 25;
  static constexpr int32_t kPartnerDrop = 223;  // the partner's half lies this far below

  TMS_TradePlusMenu();
  ~TMS_TradePlusMenu() override;

  // 25/51: the window opens for a known partner; an unknown id opens nothing.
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
  void ToggleHelp();
  void RefreshOwnItems();
  void RefreshOwnSkills();
  void RefreshOwnEquipment();
  void RefreshBindIcon();
  void UpdateFrameVariants();
  // 25/53: the partner's money, general and items, the payload from the sub-code on.
  void ApplyPartnerOffer(std::string_view Payload);
  TFollowNpc* OwnGeneral() const;

  bool PartnerOffered = false;
  bool OfferMade = false;
  bool TradePressed = false;
  int32_t PartnerSlot = 0;
  std::string OfferSlots;
  uint8_t Decision = 0;
  int32_t OwnGeneralOrder = 0;
  uint8_t OwnGeneralNo = 0;
  int32_t OwnGeneralId = 0;
  // The general whose trade-confirm flag the offer set (0 none); cleared when the window hides.
  uint8_t ConfirmedGeneral = 0;
  uint8_t OwnFrameVariant = 0, PartnerFrameVariant = 0;
  uint8_t PartnerStars = 0, PartnerGrade = 0, PartnerBadges = 0, PartnerSoulSlot = 0;
  bool ShowHelpOnOpen = true;
  std::unique_ptr<TFollowNpc> OwnFigure;
  std::unique_ptr<TFollowNpc> PartnerGeneral;
  std::array<TCY_EquipImage*, 14> OwnEquipIcons{};      // 1..13
  std::array<TCY_EquipImage*, 14> PartnerEquipIcons{};  // 1..13
  std::array<TSM_TradSkilBtn*, 16> SkillIcons{};        // 1..7 own, 9..15 the partner's
  std::array<TCY_TradeImage*, kSlots + 1> OwnItemIcons{};
  std::array<TCY_TradeImage*, kSlots + 1> PartnerItemIcons{};
  TMS_Editor* OfferMoneyEdit = nullptr;
  TSe_Editor* PartnerMoneyEdit = nullptr;
  TSe_Editor* OwnNameEdit = nullptr;
  TSe_Editor* PartnerNameEdit = nullptr;
  TSe_Editor* CarriedMoneyEdit = nullptr;
  TSe_FixedButton* AgreeButton = nullptr;
  TSe_FixedButton* TradeButton = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  TSe_FixedButton* CloseButton = nullptr;
  TSe_FixedButton* RightArrow = nullptr;
  TSe_FixedButton* LeftArrow = nullptr;
  TSe_FixedButton* HelpButton = nullptr;
  TFightSoulIcon* OwnSoulIcon = nullptr;
  TFightSoulIcon* PartnerSoulIcon = nullptr;
  TSe_Button* BindIcon = nullptr;
  std::array<TSe_panel*, 2> VigourHints{};  // own, the partner's
  std::unique_ptr<TTradeGeneralShow> OwnShow, PartnerShow;

 private:
  void SetTradeButton(bool Lit);
  void SendDecision(uint8_t Value);
  void StepGeneral(int Delta);
  void DrawSide(const TFollowNpc& General, int32_t Drop, uint8_t Variant);
};

inline std::unique_ptr<TMS_TradePlusMenu> MS_TradePlusMenu;
