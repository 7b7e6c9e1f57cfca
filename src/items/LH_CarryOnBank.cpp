/*
 * Runs the two windows of a timed bank rental. The menu shows the time left and asks the server
 * for the item or money window, or opens the rental window; there Choose keeps one offer ticked
 * and Confirm sends it. Both measure Player->BankRentUntil against CarryOnBankNow, in days with
 * fractions. RentalAnswer later reports the added hours or stores the new balances; it does not
 * change the expiry itself.
 */
#include "items/LH_CarryOnBank.h"

#include <cmath>

#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "items/ItemTalk.h"
#include "net/FConnect.h"
#include "render/Blend16.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "widgets/ItemHooks.h"
#include "widgets/LH_CheckBox.h"
#include "widgets/Se_Button.h"
#include "widgets/WidgetHooks.h"

namespace tk = item_talk;

namespace {

constexpr int64_t kMsPerDay = 86400000, kMsPerHour = 3600000, kMsPerMinute = 60000;
constexpr uint32_t kWhite = 0xFFFFFF, kYellow = 0xFFFF;
constexpr uint32_t kAnswerMs = 10000;

TSe_Button* MakeButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y) {
  auto* button = new TSe_Button(Parent);
  button->SetupPicture(Picture, X, Y, 72, 25, false);
  return button;
}

// Whole milliseconds from Now to Expiry: day fractions counted in ms keep 5 h 30 min from
// reading as 5 h 29 min.
int64_t MsUntil(double Now, double Expiry) {
  // The result is negative once Expiry has passed, so callers compare the two times before they
  // use it.
  return std::llround((Expiry - Now) * double(kMsPerDay));
}

void Text16(const TSe_GrBasic& Window, int32_t X, int32_t Y, const std::string& Text, uint32_t Colour) {
  if (!DrawFont) return;
  const TPoint at = Window.GetAbsolutePos();
  DrawFont->TextOut16(at.X + X, at.Y + Y, Text, Colour, 0, 2, false);
}

}  // namespace

double CarryOnBankNow() {
  // Without the hook the time is 0, and a positive expiry then reads as still ahead.
  return ItemHooks.ServerNow ? ItemHooks.ServerNow() : 0.0;
}

void DrawDarkVeil(const TSe_GrBasic& Window, int32_t InsetX, int32_t InsetY) {
  const rSurface16* target = Window.Layer == 1 ? UITargets.Side : UITargets.Main;
  if (!target || !target->Pixels) return;
  const TPoint at = Window.GetAbsolutePos();
  // The inset comes off both sides: 4 and 8 on the 280 by 300 menu leave 272 by 284. The alpha
  // sits in the top byte and the colour bits stay 0.
  BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, at.X + InsetX, at.Y + InsetY,
                   Window.Width - 2 * InsetX, Window.Height - 2 * InsetY, uint32_t{120} << 24, false);
}

// ---- The menu ----

TLH_OpenBCarryonankForm::TLH_OpenBCarryonankForm() {
  Name = "TLH_OpenBCarryonankForm";
  SetupPicture("form_CarryonBank", 0, 0, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SetCloseButtonPos(kWidth - 25, 4);
  const int32_t x = kWidth / 2 - 40;
  ItemsButton = MakeButton(this, "btn_BankThing", x, 165);
  MoneyButton = MakeButton(this, "btn_BankGold", x, 200);
  RentButton = MakeButton(this, "btn_HireCarryonBank", x, 235);
  for (TSe_Button* b : {ItemsButton, MoneyButton, RentButton}) b->SetSize(80, 25);
  // The handlers below hold copies of this lambda, so they stay valid after the constructor
  // returns. The menu closes without waiting for an answer.
  const auto openRemote = [this](uint8_t sub) {
    if (FConnect) FConnect->SedMsg(30, sub);
    Hide();
  };
  ItemsButton->OnLeftUp = [openRemote] { openRemote(5); };
  MoneyButton->OnLeftUp = [openRemote] { openRemote(6); };
  RentButton->OnLeftUp = [this] {
    if (LH_HireBankForm) LH_HireBankForm->Show();
    Hide();
  };
  Visible = false;
}

bool TLH_OpenBCarryonankForm::TimeLeft(double Now, double Expiry, int64_t& Days, int64_t& Hours,
                                       int64_t& Minutes) {
  Days = Hours = Minutes = 0;
  // An expiry equal to Now counts as passed, and the three outputs are already 0 by then.
  if (Expiry == 0 || !(Now < Expiry)) return false;
  const int64_t ms = MsUntil(Now, Expiry);
  // These are total hours, from which the whole days are taken off. For 106,200,000 ms that is 29
  // hours: 1 day, 5 hours, and 1770 - 29 * 60 = 30 minutes.
  const int64_t hours = ms / kMsPerHour;
  Days = ms / kMsPerDay;
  Hours = hours - Days * 24;
  Minutes = ms / kMsPerMinute - hours * 60;
  return true;
}

void TLH_OpenBCarryonankForm::Paint() {
  DrawDarkVeil(*this, 4, 8);
  TLH_Form::Paint();
  int64_t days = 0, hours = 0, minutes = 0;
  if (!Player || !TimeLeft(CarryOnBankNow(), Player->BankRentUntil, days, hours, minutes)) return;
  Text16(*this, 60, 60, B5("隨身錢莊剩餘時間:"), kWhite);
  Text16(*this, 60, 100, rtl::Format(B5("%d天%d小時%d分"), days, hours, minutes), kWhite);
}

// ---- The rental ----

TLH_HireBankForm::TLH_HireBankForm() {
  Name = "TLH_HireBankForm";
  SetupPicture("panel13-1", 0, 0, kWidth, kHeight, true, 0, 0, 120, 120);
  SetMargins(43, 35, 43, 25);
  SetSize(kWidth, kHeight);
  ShowCloseButton(false);
  for (size_t k = 0; k < Boxes.size(); ++k) {
    auto* box = new TLH_CheckBox(this);
    box->SetPosition(30, 70 + 20 * int32_t(k));
    box->SetFontSize(16);
    box->SetLabel(OfferLabel(kOffers[k]), kYellow, 0, 2);
    // The tag is the offer's index plus 1, the same number that Choose accepts and Confirm sends.
    box->Tag = int32_t(k + 1);
    box->OnLeftUpTag = [this](int32_t choice) { Choose(choice); };
    Boxes[k] = box;
  }
  OkButton = MakeButton(this, "btn_ok_B", kWidth / 3 - 48, 160);
  OkButton->OnLeftUp = [this] { Confirm(); };
  CancelButton = MakeButton(this, "btn_cancel", 2 * kWidth / 3 - 24, 160);
  CancelButton->OnLeftUp = [this] { Hide(); };
  // This must follow the loop above, because Choose writes to both boxes.
  Choose(1);
  Visible = false;
}

std::string TLH_HireBankForm::OfferLabel(const TOffer& Offer) {
  return rtl::Format(B5("租用 %3d 小時(%d days) %d 官銀"), Offer.Hours, Offer.Days, Offer.Silver);
}

void TLH_HireBankForm::Choose(int NewChoice) {
  // Numbers outside the offers are ignored, which keeps Choice at a value that has a box.
  if (NewChoice < 1 || NewChoice > int(Boxes.size())) return;
  Choice = uint8_t(NewChoice);
  for (size_t k = 0; k < Boxes.size(); ++k) Boxes[k]->Checked = int(k + 1) == NewChoice;
}

// Refuses a further rental once 180 whole days are left. With 179 days and 23 hours the division
// gives 179 and the request still goes out, so a rental can carry the total past the cap. A
// missing player or a passed expiry counts as no rental.
void TLH_HireBankForm::Confirm() {
  const double expiry = Player ? Player->BankRentUntil : 0.0;
  const double now = CarryOnBankNow();
  if (expiry != 0 && now < expiry && MsUntil(now, expiry) / kMsPerDay >= kCapDays) {
    tk::Box("隨身錢莊可用期限已達上限", kAnswerMs);
    Hide();
    return;
  }
  if (FConnect) {
    // The choice is put into the connection state before the send, since SedMsg itself is given
    // just the message numbers.
    FConnect->State.Trade.RentalLength = Choice;
    FConnect->SedMsg(30, 7);
  }
  Hide();
}

void TLH_HireBankForm::RentalAnswer(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t kind = r.U8(2);
  std::string text;
  if (kind == 1) {
    const uint16_t hours = r.U16(3);
    // The fields are read first and the length is checked before they are used, so a truncated
    // answer changes and shows nothing.
    if (r.Short("30/20")) return;
    text = tk::FormatNumber("隨身錢莊使用期限增加 %d 小時", hours);
  } else if (kind == 2) {
    const int32_t silver = r.I32(3), coins = r.I32(7);
    if (r.Short("30/20") || !Player) return;
    // The server sends the balances themselves, not differences, so they replace the old values.
    Player->OfficialSilver = silver;
    Player->WuzhuCoins = coins;
    text = tk::FormatNumber("剩餘官銀:%d", silver);
  } else {
    // An unknown kind still goes through the length check but produces no message.
    r.Short("30/20");
    return;
  }
  tk::BoxB5(text, kAnswerMs);
  tk::ChatLine(text);
}

void TLH_HireBankForm::Paint() {
  // The veil is drawn before the base class paints, the text after it.
  DrawDarkVeil(*this, 4, 8);
  TLH_Form::Paint();
  Text16(*this, 30, 110, B5("使用商城道具增加使用時間"), kYellow);
}
