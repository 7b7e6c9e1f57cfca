#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "items/ItemStack.h"
#include "widgets/Se_Form.h"

class TCY_TradeImage;
class TMS_Editor;
class TSe_DragItem;
class TSe_Editor;
class TSe_FixedButton;

// The item trade window: the player picks up to 25 of his carried slots and an amount of money,
// sends the offer once, sees the partner's offer and confirms or cancels. The server decides and
// its result closes the window.
class TCY_TradeMenu : public TSe_Form {
 public:
  static constexpr int kSlots = 25;

  TCY_TradeMenu();

  // 25/1: the window opens for a known partner; an unknown id opens nothing.
  void Open(int32_t PartnerId);
  void Show() override;
  void Render(TSe_HInputDevice& Input) override;

  void SubmitOffer();
  void ConfirmTrade();
  void CancelTrade();
  void ClampMoney();
  void OwnIconDragStart();
  // Also the drop of the combined trade window's own grid.
  static void OwnIconDrop(TSe_DragItem* Drag, TSe_GrBasic* Target);
  void RefreshOwnSlots();
  // 25/3: the partner's money and wire items (payload from the sub-code).
  void ApplyPartnerOffer(std::string_view Payload);
  static void ShowTradePartnerItem(TCY_TradeImage& Icon, const TItemBytes& Record);

  bool PartnerOffered = false;
  std::array<TCY_TradeImage*, kSlots + 1> PartnerIcons{};
  std::array<TCY_TradeImage*, kSlots + 1> OwnIcons{};
  TSe_Editor* PartnerNameEdit = nullptr;
  TSe_Editor* OwnNameEdit = nullptr;
  TSe_Editor* PartnerMoneyEdit = nullptr;
  TMS_Editor* OfferMoneyEdit = nullptr;
  TSe_Editor* CarriedMoneyEdit = nullptr;
  TSe_FixedButton* AgreeButton = nullptr;
  TSe_FixedButton* TradeButton = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  TSe_FixedButton* CloseButton = nullptr;
  int32_t PartnerSlot = 0;
  std::string OfferSlots;
  uint8_t Decision = 0;
  bool OfferMade = false;
  bool TradePressed = false;

 private:
  void SetTradeButton(bool Lit);
  void SendDecision(uint8_t Value);
};

inline std::unique_ptr<TCY_TradeMenu> CY_TradeMenu;
