/*
 * Turns the paged goods window into a shop paid in gold. The base class keeps the selection and
 * works out Quantity; this class sends the purchase when PurchaseReady agrees, by double click for
 * one piece or by the buy button for the typed number. Closing it also ends the shop talk.
 */
#include "trade/LH_NpcSaleForm.h"

#include "characters/Player.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "trade/NpcServiceTalk.h"

namespace npc_shop {

void SendPurchase(uint8_t Sub, uint8_t Entry, uint16_t Quantity) {
  if (!FConnect) return;
  FConnect->State.Trade.GoodsEntry = Entry;
  FConnect->State.Trade.GoodsQuantity = Quantity;
  FConnect->SedMsg(27, Sub);
}

void PaintCurrency(const TSe_GrBasic& Window, int32_t Icon, int32_t Amount, int32_t TextX, int32_t TextUp) {
  const TPoint at = Window.GetAbsolutePos();
  if (Icon >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(Icon, at.X + 27, at.Y + Window.Height - 70);
  if (DrawFont)
    DrawFont->TextOut16(at.X + TextX, at.Y + Window.Height - TextUp, rtl::Format("%12d", Amount), 0x91E8F4,
                        0x1E2F40, 2, false);
}

}  // namespace npc_shop

TLH_NpcSaleForm::TLH_NpcSaleForm() : TLH_SaleForm(4, 2) {
  Name = "TLH_NpcSaleForm";
  // No goods exist yet, so this just stores the flag; ShowPage applies it when the cells are
  // filled.
  SetShowCounts(true);
  CurrencyIcon = Se_CachePicDB ? Se_CachePicDB->FindPicture("Icon_Gold") : -1;
}

void TLH_NpcSaleForm::ShowPage(uint16_t P) {
  TLH_SaleForm::ShowPage(P);
}

void TLH_NpcSaleForm::SelectGoods(int32_t CellIndex) {
  // The base makes the same check but returns silently. Without this one, a double click on an
  // empty cell would go on to buy the entry selected earlier.
  if (CellIndex < 0 || size_t(CellIndex) >= Cells.size() || !Cells[size_t(CellIndex)]->HasGoods) return;
  TLH_SaleForm::SelectGoods(CellIndex);
  if (PurchaseReady()) npc_shop::SendPurchase(1, SelectedIndex, Quantity);
  // The base set Quantity to 1 for the purchase above; afterwards it follows the quantity field
  // again.
  Quantity = TypedQuantity();
}

void TLH_NpcSaleForm::Buy() {
  TLH_SaleForm::Buy();
  // When the base refuses, it leaves Quantity at 0 and PurchaseReady then fails.
  if (PurchaseReady()) npc_shop::SendPurchase(1, SelectedIndex, Quantity);
}

void TLH_NpcSaleForm::Hide() {
  TLH_SaleForm::Hide();
  npc_service_talk::EndShopTalk();
}

void TLH_NpcSaleForm::Paint() {
  TLH_SaleForm::Paint();
  npc_shop::PaintCurrency(*this, CurrencyIcon, Player ? Player->Gold : 0, 76, 68);
}
