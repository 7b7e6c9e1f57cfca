/*
 * Lays out six goods cards, fills them from the shared goods catalogue whenever the window is
 * shown and passes a clicked card to the purchase dialog. That dialog calls back into SendBuy,
 * which puts the request into the connection's state and sends it; ShowResult then reports the
 * answer. Show copies what the catalogue holds at that moment, so the goods have to be there
 * first.
 */
#include "trade/CC_QuickBuyForm.h"

#include "items/ItemTalk.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/RunTime.h"
#include "trade/CC_QuickBuyPopForm.h"
#include "trade/FGoodsSale.h"
#include "trade/MallTalk.h"
#include "trade/SM_GSFillForm.h"
#include "trade/SM_MallItemPanel.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr int32_t kWidth = 371, kHeight = 464;
constexpr uint8_t kQuickCategory = 13;

TSe_FixedButton* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, 72, 25, false);
  return b;
}

}  // namespace

TCC_QuickBuyForm::TCC_QuickBuyForm() {
  Name = "TCC_QuickBuyForm";
  SetupPicture("Form_QuickBuy", 0, 0, kWidth, kHeight, false);
  SetPosition(0, 0);
  SetCloseButtonPos(kWidth - 25, 5);
  CloseButton->OnLeftUp = [this] { Hide(); };
  for (int i = 1; i <= kCards; ++i) {
    auto* card = new TSM_MallItemPanel(this, i);
    // Two columns by three rows, filled left to right: card 4 gives column 1, row 1 and so lands
    // at 186, 173.
    card->SetPosition(23 + 163 * ((i - 1) % 2), 50 + 123 * ((i - 1) / 2));
    card->FitButton->Visible = false;
    card->GiftButton->Visible = false;
    card->GiftOffered = false;
    card->BuyButton->OnLeftUp = [this, i] { BuyCard(i); };
    Cards[size_t(i)] = card;
  }
  SilverBox = new TSe_Editor(this);
  SilverBox->ReadOnly = true;
  SilverBox->Alignment = 2;
  SilverBox->SetupPicture("", 86, 423, 82, 20, false);
  SilverBox->SetTextColor(0xFFFFFF);
  SilverBox->OutlineColor = 0x1E2F40;
  FillButton = Button(this, "btn_MallFill", 200, 419);
  FillButton->OnLeftUp = [this] { ToggleStoreValue(); };
  LeaveButton = Button(this, "btn_Leave_Blue", 275, 419);
  LeaveButton->SetHintText("[ESC]");
  LeaveButton->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

void TCC_QuickBuyForm::RequestOpen() {
  if (FConnect) FConnect->SedMsg(66, 11);
}

void TCC_QuickBuyForm::Show() {
  TLH_Form::Show();
  FillCards();
}

void TCC_QuickBuyForm::Hide() {
  // Visibility is read before the base class clears it, so hiding an already hidden window sends
  // no closing message.
  const bool wasShown = Visible;
  TLH_Form::Hide();
  if (CC_QuickBuyPopForm) CC_QuickBuyPopForm->Hide();
  if (wasShown && FConnect) FConnect->SedMsg(66, 5);
}

void TCC_QuickBuyForm::FillCards() {
  const bool any = FGoodsSale && FGoodsSale->CategoryCount(kQuickCategory) > 0;
  for (int i = 1; i <= kCards; ++i) {
    TSM_MallItemPanel& card = *Cards[size_t(i)];
    rGoodsSale g;
    // The card number doubles as the catalogue position. A position without goods clears its card,
    // so nothing from an earlier fill remains clickable there.
    if (any && FGoodsSale->Find(kQuickCategory, uint8_t(i), g)) {
      card.SetGoods(g.ItemId, g.PriceSilver, g.Quantity, g.Badge, g.PriceFiveZhu);
      card.FitButton->Visible = false;
    } else {
      card.Clear();
    }
  }
}

void TCC_QuickBuyForm::BuyCard(int Card) {
  if (!CC_QuickBuyPopForm || Card < 1 || Card > kCards) return;
  CC_QuickBuyPopForm->SetMode(1);
  CC_QuickBuyPopForm->SetGoods(kQuickCategory, uint8_t(Card));
  CC_QuickBuyPopForm->Show();
}

void TCC_QuickBuyForm::ToggleStoreValue() {
  if (SM_GSFillForm) SM_GSFillForm->ToggleVisible();
}

void TCC_QuickBuyForm::SendBuy(uint8_t Count, uint8_t Category, uint8_t Position, uint16_t ItemId,
                               uint16_t UnitPrice, uint8_t Currency) {
  // Eight bytes: category, position, item, count, unit price, currency. The two 16-bit values go
  // low byte first, so item 0x1234 becomes 34 12.
  BuyRequest.clear();
  BuyRequest += char(Category);
  BuyRequest += char(Position);
  BuyRequest += char(ItemId & 0xFF);
  BuyRequest += char(ItemId >> 8);
  BuyRequest += char(Count);
  BuyRequest += char(UnitPrice & 0xFF);
  BuyRequest += char(UnitPrice >> 8);
  BuyRequest += char(Currency);
  if (!FConnect) return;
  // SedMsg gets only the two codes, so the request must be in State before the call.
  FConnect->State.Trade.PurchaseEntry = BuyRequest;
  FConnect->SedMsg(66, 12);
}

void TCC_QuickBuyForm::ShowResult(std::string_view Payload) {
  // Only a 1 in the second byte means success; shorter or other payloads give no notice. The name
  // comes from the dialog's current item, not from the payload.
  if (Payload.size() < 2 || uint8_t(Payload[1]) != 1) return;
  mall_talk::BoughtNotice(item_talk::ItemName(CC_QuickBuyPopForm ? CC_QuickBuyPopForm->ItemId : 0));
}

void TCC_QuickBuyForm::Paint() {
  SilverBox->SetText(rtl::Format("%3d", mall_talk::OfficialSilver()));
  TLH_Form::Paint();
  if (!Se_CachePicDB) return;
  const int credit = Se_CachePicDB->FindPicture("icon_Credit");
  const TPoint at = GetAbsolutePos();
  if (credit >= 0) Se_CachePicDB->DrawPart(credit, at.X + 86 - 66, at.Y + 423, TRect{0, 0, 154, 18});
}
