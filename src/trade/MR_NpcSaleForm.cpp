/*
 * Runs a shop window whose prices are paid in contribution points, on top of the paging and
 * selection of TLH_SaleForm. Each page is first laid out by the base class; then the price labels
 * of goods governed by an organ policy are overwritten with the scaled price. Purchases go out
 * through npc_shop once the base class reports them ready, and closing the window drops the goods
 * list.
 */
#include "trade/MR_NpcSaleForm.h"

#include "army/CY_Organ.h"
#include "characters/Player.h"
#include "render/Se_CachePicDB.h"
#include "tables/FItem.h"
#include "trade/LH_NpcSaleForm.h"
#include "trade/NpcServiceTalk.h"
#include "widgets/CY_ItemImage.h"
#include "widgets/Se_Editor.h"

namespace {
constexpr uint8_t kRepairClass = 38, kMedicineClass = 17;
}

TMR_NpcSaleForm::TMR_NpcSaleForm() : TLH_SaleForm(4, 2) {
  Name = "TMR_NpcSaleForm";
  SetShowCounts(true);
  CurrencyIcon = Se_CachePicDB ? Se_CachePicDB->FindPicture("Icon_DonateLabel") : -1;
}

void TMR_NpcSaleForm::Show() {
  TLH_SaleForm::Show();
}

// Gives 0 for an unknown item or one outside the listed classes, and RefreshDonatePrices then
// leaves that label's text alone.
int TMR_NpcSaleForm::AffairSettingOf(uint16_t ThingId) {
  if (!FItem || ThingId == 0 || FItem->RecordIndex(ThingId) == 0) return 0;
  const uint8_t cls = FItem->ItemClass(ThingId), sub = FItem->ItemSubClass(ThingId);
  if (cls == kMedicineClass && (sub == 1 || sub == 2)) return 4;
  if (cls == kRepairClass && sub == 10) return 3;
  if (cls == kRepairClass && sub == 15) return 4;
  return 0;
}

// The product is 64-bit because a large Base times a Factor up to 255 overflows 32 bits. Base 25
// with Factor 9 gives 225, so 22 remainder 5, and the even 22 stays; Base 35 gives 315, and the
// odd 31 becomes 32.
int64_t TMR_NpcSaleForm::DonatePrice(int32_t Base, uint8_t Factor) {
  const int64_t n = int64_t(Base) * Factor;
  int64_t q = n / 10;
  const int64_t r = n % 10;
  if (r > 5 || (r == 5 && q % 2 != 0)) ++q;
  if (r < -5 || (r == -5 && q % 2 != 0)) --q;
  return q;
}

void TMR_NpcSaleForm::RefreshDonatePrices() {
  for (TLH_SalePanel* cell : Cells) {
    TSe_Editor& label = *cell->PriceLabel;
    cell->SetLabelPicture("Icon_DonateLabel", cell->Width - 20, 21);
    if (!cell->HasGoods) continue;
    const uint16_t id = cell->Icon->ItemId();
    const int setting = AffairSettingOf(id);
    if (setting == 0 || size_t(cell->GoodsIndex) >= Goods.size()) continue;
    const uint8_t factor = CY_OrganManage ? CY_OrganManage->PolicyValue(setting) : uint8_t{0};
    label.SetText(std::to_string(DonatePrice(Goods[size_t(cell->GoodsIndex)].Price, factor)));
  }
}

// The base call must come first, since the refresh reads the cells of the page now shown.
void TMR_NpcSaleForm::ShowPage(uint16_t P) {
  TLH_SaleForm::ShowPage(P);
  RefreshDonatePrices();
}

void TMR_NpcSaleForm::SelectGoods(int32_t CellIndex) {
  if (CellIndex < 0 || size_t(CellIndex) >= Cells.size() || !Cells[size_t(CellIndex)]->HasGoods) return;
  TLH_SaleForm::SelectGoods(CellIndex);
  if (PurchaseReady()) npc_shop::SendPurchase(3, SelectedIndex, Quantity);
  Quantity = TypedQuantity();
}

void TMR_NpcSaleForm::Buy() {
  TLH_SaleForm::Buy();
  if (PurchaseReady()) npc_shop::SendPurchase(3, SelectedIndex, Quantity);
}

void TMR_NpcSaleForm::Hide() {
  TLH_SaleForm::Hide();
  Goods.clear();
  GoodsCount = 0;
  PageCount = 1;
  npc_service_talk::EndShopTalk();
}

void TMR_NpcSaleForm::Paint() {
  TLH_SaleForm::Paint();
  const int32_t points = CY_OrganManage && Player ? CY_OrganManage->MemberContribution(Player->Id) : 0;
  npc_shop::PaintCurrency(*this, CurrencyIcon, points, 79, 67);
}
