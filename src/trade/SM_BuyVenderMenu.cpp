/*
 * Shows a stall received in 23/33 and sends the request to buy from it. ReadStall unpacks the
 * message, and AddStallGoods enters the goods in the base form and, under the same index, in
 * StallSlots and StallRecords. ShowPage and Buy look up records by that index, so the three lists
 * must grow and be cleared together.
 */
#include "trade/SM_BuyVenderMenu.h"

#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "items/ItemTalk.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "items/WireItem.h"
#include "net/FConnect.h"
#include "runtime/MemoLines.h"
#include "tables/FItem.h"
#include "trade/StallParts.h"
#include "trade/TradeCommon.h"
#include "widgets/CY_ItemImage.h"
#include "widgets/Se_Editor.h"

namespace tk = item_talk;

namespace {

constexpr size_t kWireItem = 40;

}  // namespace

TSM_BuyVenderMenu::TSM_BuyVenderMenu() : TLH_SaleForm(4, 2) {
  Name = "TSM_BuyVenderMenu";
  SetShowCounts(true);
  TitlePicture = -1;
}

void TSM_BuyVenderMenu::ClearStallGoods() {
  ClearGoods();
  StallSlots.clear();
  StallRecords.clear();
}

void TSM_BuyVenderMenu::AddStallGoods(uint8_t SlotNo, const TItemBytes& Record, int32_t Price) {
  const uint16_t id = item_stack::ItemIdOf(Record);
  // An entry with an unknown item is skipped without leaving a gap, so a display index can differ
  // from the stall's own slot number; StallSlots keeps the latter for Buy.
  if (Cells.empty() || !FItem || id == 0 || FItem->RecordIndex(id) == 0) return;
  AddGoods(id, Price, item_stack::CountOf(Record));
  const size_t index = size_t(GoodsCount - 1);
  StallSlots.resize(index + 1);
  StallRecords.resize(index + 1);
  StallSlots[index] = SlotNo;
  StallRecords[index] = Record;
}

void TSM_BuyVenderMenu::ReadStall(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const int32_t owner = p.I32(2);
  const uint8_t count = p.U8(18);
  // Checked before anything is cleared: a short header leaves the former stall in place.
  if (p.Short("23/33")) return;
  ClearStallGoods();
  OwnerId = owner;
  size_t at = 19, cut = 0;
  for (size_t k = 0; k < count; ++k, at += kEntryBytes) {
    // Only entries the payload holds whole are read.
    if (!p.Has(at, kEntryBytes)) {
      // With a count of 10 and room for 3 whole entries, k is 3 here and 7 are reported as
      // dropped.
      cut = count - k;
      break;
    }
    const uint8_t slot = p.U8(at);
    const TItemBytes record = ReadWireItem(Payload, at);
    // The price starts at offset 41 of the entry, and its four bytes complete the 45 of
    // kEntryBytes.
    const int32_t price = p.I32(at + 1 + kWireItem);
    AddStallGoods(slot, record, price);
  }
  if (cut) Memo1.Add("23/33: " + std::to_string(cut) + " entries past the end of the message dropped");
  Show();
}

void TSM_BuyVenderMenu::Show() {
  // A stall without goods shows too, and the registry is not asked to raise it.
  Visible = true;
  Page = 1;
  ShowPage(1);
  Selected = false;
  Quantity = 1;
  stall_parts::SetText(*QuantityEdit, "1");
}

void TSM_BuyVenderMenu::Hide() {
  // The cell is looked up while the selection is still set; the lines below clear it.
  if (TLH_SalePanel* cell = CellOfSelection()) cell->SetSkin(CellSkin);
  Selected = false;
  SelectedIndex = 0;
  Page = 1;
  Visible = false;
}

void TSM_BuyVenderMenu::ShowPage(uint16_t P) {
  // The base form fills the cells from item ids; the loop then puts the real records on the icons,
  // so it has to run second.
  TLH_SaleForm::ShowPage(P);
  for (TLH_SalePanel* cell : Cells) {
    if (!cell->HasGoods || size_t(cell->GoodsIndex) >= StallRecords.size()) continue;
    trade_common::ShowItemRecord(*cell->Icon, StallRecords[size_t(cell->GoodsIndex)]);
    cell->ShowCount(true);
  }
}

void TSM_BuyVenderMenu::NextPage() {
  TLH_SaleForm::NextPage();
}

void TSM_BuyVenderMenu::PrevPage() {
  TLH_SaleForm::PrevPage();
}

void TSM_BuyVenderMenu::Buy() {
  if (!Selected || !Player || size_t(SelectedIndex) >= StallRecords.size()) return;
  const TItemBytes& record = StallRecords[SelectedIndex];
  const uint16_t level = trade_common::MinTradeLevel();
  if (Player->Level < level) return tk::NoticeB5(tk::FormatNumber("此功能需滿%d級才可使用", level));
  if (record[thing_data::kBindKind] != 0) return tk::Notice("該物品禁止交易");
  // A result of 0 means no free slot. Goods that could join a carried stack still need one here.
  if (!ThingManage || ThingManage->FirstFreeSlot() == 0) return tk::Notice("您身上物品欄已滿");
  Quantity = TypedQuantity();
  // Multiplied in 64 bits: a price of 2,000,000 times 2,000 is 4,000,000,000, which would overflow
  // int32_t and slip past the gold check.
  const int64_t cost = int64_t(Goods[SelectedIndex].Price) * int64_t(Quantity);
  if (cost > int64_t(Player->Gold)) return tk::Notice("您的持有金不足！");
  if (OwnerId <= 0 || Quantity == 0 || !FConnect) return;
  TTradeStage& stage = FConnect->State.Trade;
  // SedMsg takes just the two message codes, so the owner, entry and quantity must be in the trade
  // state before the call.
  stage.StallOwnerId = OwnerId;
  stage.StallEntry = StallSlots[SelectedIndex];
  stage.StallQuantity = uint8_t(Quantity & 0xFF);
  FConnect->SedMsg(23, 33);
}
