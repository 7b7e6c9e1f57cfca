#pragma once
#include <array>
#include <cstdint>

#include "widgets/CY_ItemImage.h"

// A slot of the trade windows: an own carried slot (kind 4) the player picks for the offer, or a
// partner slot (kind 3) showing the partner's offer. Picked slots wear a yellow veil, slots of a sent
// offer a white one.
class TCY_TradeImage : public TCY_ItemImage {
 public:
  static constexpr uint8_t kPartner = 3;
  static constexpr uint8_t kOwn = 4;

  explicit TCY_TradeImage(TSe_GrBasic* Parent = nullptr) : TCY_ItemImage(Parent) {}

  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void Paint() override;
  // The refusal tests of a press on the carried slot this icon stands for; true when all pass.
  bool PassesChecks() const;

  bool Selected = false;
  bool Locked = false;
};

// Fills own icons 1..25 from the carried slots: bound, untradable and locked items are hidden (and
// with HideArmyItems, class-53 items), a hidden icon loses its pick, and before the offer so does a
// slot whose count fell to 0.
void RefreshOwnTradeIcons(std::array<TCY_TradeImage*, 26>& Icons, bool OfferMade, bool HideArmyItems);
