#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/LH_Form.h"

class TCY_ItemImage;
class TSe_DragItem;
class TSe_Editor;
class TSe_FixedButton;
class TSM_HumanItem;

// The put-up dialog of the auction house: one carried item offered at a starting price for a
// listing fee of half a percent (at least 1); it also shows the server's listing and bid results.
class TCC_AuctionSaleForm : public TLH_Form {
 public:
  static constexpr int kSlots = 25;

  TCC_AuctionSaleForm();

  void Show() override;
  void Paint() override;

  void ClearForm();
  void RefreshSlots();
  void SelectSlot(int Slot);
  void PickItem(int Slot);
  void StartDrag();
  void DropItem(TSe_DragItem* Drag, TSe_GrBasic* Target);
  void ClampPrice();
  static int32_t ComputeFee(int32_t Price);
  void PutUp();
  // 90/2 and 90/5, the payload from the sub-code on.
  void ShowListingResult(std::string_view Payload);
  void ShowBidResult(std::string_view Payload);
  // Whether carried slot n may be offered (bound, restricted, untradable, class 53 and stall goods
  // may not).
  static bool Offerable(int Slot);

  int32_t Price = 0;
  int32_t Fee = 1;
  uint8_t ChosenSlot = 0;
  std::array<TSM_HumanItem*, kSlots + 1> Icons{};  // 1..25
  TCY_ItemImage* OfferSlot = nullptr;
  TSe_Editor* PriceBox = nullptr;
  TSe_FixedButton* SaleButton = nullptr;
  TSe_FixedButton* ClearButton = nullptr;
  TSe_FixedButton* LeaveButton = nullptr;
};

inline std::unique_ptr<TCC_AuctionSaleForm> CC_AuctionSaleForm;
