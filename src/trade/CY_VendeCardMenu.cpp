/*
 * Takes a card's number, password and price, sends them for checking and acts on the answer.
 * SubmitCard validates the boxes, fills FConnect's Trade state before sending 23/39, then wipes
 * both card boxes. ReadCardResult turns the server's answer into Player->StallState, which
 * SubmitCard and Hide both consult: a nonzero value blocks another card, and kChecking keeps the
 * window open.
 */
#include "trade/CY_VendeCardMenu.h"

#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "items/ItemTalk.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "trade/StallParts.h"
#include "trade/TradeCommon.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace tk = item_talk;

namespace {

constexpr int32_t kWidth = 460, kHeight = 250;
constexpr size_t kCardChars = 10;
// The lower bound is included and the upper one is not: 100 to 9999999 pass, which is also the
// most that the price box's 7 characters can hold.
constexpr int64_t kMinPrice = 100, kPriceLimit = 10000000;
constexpr uint8_t kChecking = 1, kAccepted = 2;

TSe_Editor* Editor(TSe_GrBasic* Parent, int32_t Y, int32_t MaxLength) {
  auto* e = new TSe_Editor(Parent);
  e->SetupPicture("", 143, Y, 125, 16, false);
  e->SetAlignment(2);
  e->SetMaxLength(MaxLength);
  return e;
}

// Overwrites the box's text before emptying it, so the card's secret does not linger in it.
void Wipe(TSe_Editor& Box) {
  stall_parts::SetText(Box, std::string(kCardChars, '*'));
  stall_parts::SetText(Box, "");
}

}  // namespace

TCY_VendeCardMenu::TCY_VendeCardMenu() {
  Name = "TCY_VendeCardMenu";
  SetupPicture("Form_VendCard", 0, 0, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
  CardNumberEdit = Editor(this, 66, int32_t(kCardChars));
  PasswordEdit = Editor(this, 106, int32_t(kCardChars));
  PasswordEdit->PasswordMode = true;
  PriceEdit = Editor(this, 146, 7);
  PriceEdit->SetInputFilter(1);
  stall_parts::SetText(*PriceEdit, "0");
  auto* ok = new TSe_FixedButton(this);
  ok->SetupPicture("btn_ok_B", 145, 213, 72, 25, false);
  ok->OnLeftUp = [this] { SubmitCard(); };
  auto* cancel = new TSe_FixedButton(this);
  cancel->SetupPicture("btn_Cancel", 233, 213, 72, 25, false);
  cancel->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

void TCY_VendeCardMenu::SubmitCard() {
  if (!Player) return;
  if (Player->StallState != 0 || Player->ItemStallOpen) return tk::Notice("請先收攤,再擺攤賣儲值卡");
  if (CardNumberEdit->GetText().size() != kCardChars) return tk::Notice("請輸入儲值卡卡號十碼");
  if (PasswordEdit->GetText().size() != kCardChars) return tk::Notice("請輸入儲值卡密碼十碼");
  const int64_t price = trade_common::ReadAmount(PriceEdit->GetText());
  if (price < kMinPrice) return tk::Notice("販賣價格最少100金");
  if (price >= kPriceLimit) return tk::Notice("金額超過上限");
  if (FConnect) {
    TTradeStage& stage = FConnect->State.Trade;
    stage.CardNumber = CardNumberEdit->GetText();
    stage.CardPassword = PasswordEdit->GetText();
    stage.CardPrice = uint32_t(price);
    FConnect->SedMsg(23, 39);
  }
  // Runs with or without a connection; the price is left for the next card.
  Wipe(*CardNumberEdit);
  Wipe(*PasswordEdit);
}

void TCY_VendeCardMenu::Hide() {
  if (Player && Player->StallState == kChecking) return tk::Notice("檢查儲值卡中,暫無法關閉");
  TSe_Form::Hide();
}

void TCY_VendeCardMenu::ReadCardResult(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t result = p.U8(2);
  // The result byte counts only once the payload is known to be long enough.
  if (p.Short("23/58") || !Player) return;
  switch (result) {
    case 1:
      // The state has to leave kChecking before Hide, which would otherwise show its notice and
      // keep the window open.
      Player->StallState = kAccepted;
      return Hide();
    case 2:
      // Results 2 to 4 put the state back to 0, so it no longer blocks another try or the closing
      // of the window.
      Player->StallState = 0;
      return tk::Notice("帳號或密碼錯誤");
    case 3:
      Player->StallState = 0;
      return tk::Notice("卡己用過");
    case 4:
      Player->StallState = 0;
      return tk::Notice("伺服器忙碌中,暫無法交易");
    default:
      return;
  }
}
