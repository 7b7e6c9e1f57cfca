#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/Se_Form.h"

class TCY_ItemImage;
class TLight;
class TSe_FixedButton;

// The card-flip offer (機會與命運): two face-down cards; the flipped one shows a mall item the player
// may buy once at a discount with official silver. Closing after a flip forfeits the offer.
class TMS_OpportunityAndFateForm : public TSe_Form {
 public:
  static constexpr int32_t kWidth = 460, kHeight = 460;
  enum : uint8_t { kWaiting = 0, kFlipping = 1, kFlipped = 2, kOfferShown = 3 };

  TMS_OpportunityAndFateForm();
  ~TMS_OpportunityAndFateForm() override;

  void Start(uint16_t ItemNumber);
  void FlipCard(int Card);       // 1 Opportunity, 2 Fate
  void ButtonClick(int Button);  // 1 small close, 2 close, 3 buy
  void Hide() override;
  void Reset();
  void Paint() override;
  // One paint step of the state: the animation's end and the offer's arrival.
  void Advance(bool AnimationEnded);
  // The offer's price line (Big5): the list price, "???" for 99999, and the offer price.
  static std::string PriceLine(const struct rDiscountOffer& Offer);

  // Server messages, the payload from the sub-code on.
  void RevPage(std::string_view Payload);       // 66/50
  void RevItem(std::string_view Payload);       // 66/51
  void RevBuyResult(std::string_view Payload);  // 66/52
  void RevItems(std::string_view Payload);      // 66/53
  // The discount shop's period as the server words it (66/55); nothing shows it.
  void RevSchedule(const std::string& Text) { Schedule = Text; }

  uint8_t State = kWaiting;
  uint8_t Mode = 0;
  uint8_t ChosenCard = 0;
  int32_t OfferId = 0;
  std::array<uint8_t, 49> OfferItem{};
  uint8_t OfferArrived = 0;
  uint16_t UsedItem = 0;
  std::string Schedule;
  std::unique_ptr<TLight> FlipLight;
  int32_t LightX = 0, LightY = 0;

  TSe_FixedButton* OpportunityCard = nullptr;
  TSe_FixedButton* FateCard = nullptr;
  TCY_ItemImage* OfferIcon = nullptr;
  TSe_FixedButton* BuyButton = nullptr;
  TSe_FixedButton* CloseSmallButton = nullptr;
  TSe_FixedButton* CloseButton = nullptr;

 private:
  void CloseAndSend();
  uint16_t OfferItemId() const { return uint16_t(OfferItem[0] | OfferItem[1] << 8); }
};

inline std::unique_ptr<TMS_OpportunityAndFateForm> MS_OpportunityAndFateForm;
