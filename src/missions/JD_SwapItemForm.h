#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "tables/FSwapItem.h"
#include "tables/FSwapRequire.h"
#include "widgets/Se_Form.h"

class TLH_ItemImage;
class TLH_LifeItemImage;
class TLH_SelectText;
class TSe_Button;
class TSe_Editor;
class TSe_ScrollButton;

// The item swap window an NPC event opens on one category of offers (23/136): the reward, its money
// and item costs against what the player carries, and the exchange request (23/83). The event waits
// while it is open.
class TJD_SwapItemForm : public TSe_Form {
 public:
  static constexpr int kNeeds = 10;

  TJD_SwapItemForm();
  virtual void ShowKind(uint8_t Category);
  void FillOffers(uint8_t Category);
  void SelectOffer(int32_t Index);
  void RefreshRequirements();
  void DrawRequirementNames();
  void SwapClick();
  void CloseClick();
  void Paint() override;
  // How many requirement icons hold an item.
  int32_t NeedCount() const;

  rSwapItem Offer{};
  rSwapRequire Require{};
  TLH_SelectText* Offers = nullptr;
  TSe_ScrollButton* OfferBar = nullptr;
  TLH_ItemImage* Reward = nullptr;
  std::array<TLH_LifeItemImage*, kNeeds> Needs{};
  TSe_ScrollButton* NeedBar = nullptr;
  TSe_Editor* PlayerMoney = nullptr;
  TSe_Editor* NeededMoney = nullptr;
  TSe_Button* SwapButton = nullptr;
  TSe_Button* CloseButton = nullptr;
  TSe_Button* SmallClose = nullptr;
};

inline std::unique_ptr<TJD_SwapItemForm> JD_SwapItemForm;
