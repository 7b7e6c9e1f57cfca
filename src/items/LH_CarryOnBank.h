#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/LH_Form.h"

class TLH_CheckBox;
class TSe_Button;

// The carry-on bank menu: opens the bank item or money window from anywhere while the rental runs
// (30/5, 30/6; the server shows them remotely) and shows the time left, or leads to the rental.
class TLH_OpenBCarryonankForm : public TLH_Form {
 public:
  static constexpr int32_t kWidth = 280, kHeight = 300;

  TLH_OpenBCarryonankForm();
  void Paint() override;

  // Days, hours and minutes from Now until Expiry; false when it has passed (or was never set).
  static bool TimeLeft(double Now, double Expiry, int64_t& Days, int64_t& Hours, int64_t& Minutes);

  TSe_Button* ItemsButton = nullptr;
  TSe_Button* MoneyButton = nullptr;
  TSe_Button* RentButton = nullptr;
};

// The rental window: one of two offers bought with official silver (30/7); the server answers
// with 30/20.
class TLH_HireBankForm : public TLH_Form {
 public:
  static constexpr int32_t kWidth = 320, kHeight = 220;
  static constexpr int64_t kCapDays = 180;
  struct TOffer {
    int Hours, Days, Silver;
  };
  static constexpr std::array<TOffer, 2> kOffers{{{168, 7, 40}, {72, 3, 18}}};

  TLH_HireBankForm();
  void Paint() override;

  void Choose(int Choice);
  void Confirm();
  // 30/20: hours added (kind 1) or the balances after the purchase (kind 2).
  void RentalAnswer(std::string_view Payload);
  static std::string OfferLabel(const TOffer& Offer);

  uint8_t Choice = 1;
  std::array<TLH_CheckBox*, 2> Boxes{};
  TSe_Button* OkButton = nullptr;
  TSe_Button* CancelButton = nullptr;
};

// Current server time as the carry-on bank reads it.
double CarryOnBankNow();
// Black at alpha 120 over the window, inset on each side.
void DrawDarkVeil(const TSe_GrBasic& Window, int32_t InsetX, int32_t InsetY);

inline std::unique_ptr<TLH_OpenBCarryonankForm> LH_OpenBCarryonankForm;
inline std::unique_ptr<TLH_HireBankForm> LH_HireBankForm;
