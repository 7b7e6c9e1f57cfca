/*
 * Lets the player choose a carried item, price it and ask the server to auction it, and reports
 * the server's answers. An item is chosen by double click or by dragging it to the offer slot;
 * both ways end in PickItem, which records the slot number in ChosenSlot. ClampPrice keeps Price
 * and the displayed Fee in step with the typed text. PutUp runs its checks again on the current
 * slot and player, since both may have changed since the choice, then sends the request and clears
 * the form.
 */
#include "trade/CC_AuctionSaleForm.h"

#include <algorithm>

#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "items/ItemSeams.h"
#include "items/ItemTalk.h"
#include "items/SM_HumanItem.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "trade/CC_AuctionForm.h"
#include "trade/TradeCommon.h"
#include "trade/TradeSeams.h"
#include "widgets/CY_ItemImage.h"
#include "widgets/NineSlice.h"
#include "widgets/Se_DragItem.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace tk = item_talk;
namespace ts = trade_seams;

namespace {

constexpr int32_t kWidth = 401, kHeight = 319;
constexpr uint8_t kCarriedKind = 1, kLotKind = 21;
constexpr uint8_t kNoAuction = 0x20;
constexpr uint8_t kArmyClass = 53;
constexpr int32_t kMaxPrice = 9'999'999;
constexpr int64_t kCeiling = 10'000'000;
constexpr int kChatChannel = 10;

TSe_FixedButton* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, 72, 25, false);
  return b;
}

// Shows the text both as a notice and in the chat; an empty text, such as ServerText gives for an
// unset hook, shows nothing.
void Tell(const std::string& Big5) {
  if (Big5.empty()) return;
  tk::NoticeB5(Big5);
  tk::ChatLine(Big5, kChatChannel);
}

std::string ServerText(const std::function<std::string()>& Hook) {
  return Hook ? Hook() : std::string();
}

const TThing* Slot(int N) {
  return ThingManage ? ThingManage->Carried(N) : nullptr;
}

}  // namespace

TCC_AuctionSaleForm::TCC_AuctionSaleForm() {
  Name = "TCC_AuctionSaleForm";
  SetupPicture("Form_AuctionSale", 0, 0, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
  SetCloseButtonPos(kWidth - 25, 20);
  for (int n = 1; n <= kSlots; ++n) {
    auto* icon = new TSM_HumanItem(this);
    // The slots fill rows of five at a step of 36 pixels: slot 7 is column 1, row 1 counted from
    // 0, so it lands at 236, 115.
    icon->SetupPicture("", 200 + 36 * ((n - 1) % 5), 79 + 36 * ((n - 1) / 5), 33, 33, false);
    icon->SetSlotKind(kCarriedKind, 255);
    icon->SelectionEnabled = true;
    icon->Tag = n;
    // A press both highlights the slot and prepares a drag, because the drop handler must be in
    // place before the item is released.
    icon->OnLeftDown = [this, n] {
      SelectSlot(n);
      StartDrag();
    };
    icon->OnDblClickTag = [this](int32_t slot) { PickItem(slot); };
    Icons[size_t(n)] = icon;
  }
  OfferSlot = new TCY_ItemImage(this);
  OfferSlot->SetupPicture("", 91, 88, 32, 32, false);
  OfferSlot->SetSlotKind(kLotKind, 255);
  OfferSlot->Draggable = false;
  PriceBox = new TSe_Editor(this);
  PriceBox->Alignment = 2;
  PriceBox->SetInputFilter(1);
  PriceBox->SetMaxLength(8);
  SetupNineSlice(*PriceBox, "Editor_S", 53, 207, 109, 26);
  PriceBox->SetTextColor(0xF6F6F6);
  PriceBox->OnChange = [this] { ClampPrice(); };
  SaleButton = Button(this, "Btn_AuctionSale", 31, 240);
  SaleButton->OnLeftUp = [this] { PutUp(); };
  ClearButton = Button(this, "Btn_Clear", 111, 240);
  ClearButton->OnLeftUp = [this] { ClearForm(); };
  LeaveButton = Button(this, "btn_Leave_Blue", (kWidth - 72) / 2, kHeight - 41 - 25);
  LeaveButton->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

void TCC_AuctionSaleForm::Show() {
  // Refused before anything is cleared or shown while a table game is running.
  if (ts::Ask(ts::TradeHooks.TableGameActive, false)) return tk::Box("參加自摸棋中，無法使用此功能。", 1200);
  ClearForm();
  TLH_Form::Show();
}

void TCC_AuctionSaleForm::ClearForm() {
  PriceBox->SetText("0");
  Price = 0;
  // Even a price of 0 shows a fee of 1, the minimum ComputeFee returns.
  Fee = ComputeFee(0);
  ChosenSlot = 0;
  OfferSlot->Empty();
  for (int n = 1; n <= kSlots; ++n) Icons[size_t(n)]->Picked = false;
}

bool TCC_AuctionSaleForm::Offerable(int N) {
  const TThing* slot = Slot(N);
  if (!slot || slot->Count() == 0) return false;
  const uint16_t id = slot->ItemId();
  // Bound items and those marked for a stall are ruled out here. LockMark is not looked at, so a
  // locked item keeps its icon, and it is PickItem that ignores it.
  if (thing_data::Fields(slot->Record).BindKind != 0 || slot->StallMark != 0) return false;
  if (FItem && (FItem->HasRestrictFlags(id, kNoAuction) || FItem->ItemClass(id) == kArmyClass)) return false;
  return TThingManage::IsTradable(slot->Record);
}

void TCC_AuctionSaleForm::RefreshSlots() {
  for (int n = 1; n <= kSlots; ++n) {
    TSM_HumanItem& icon = *Icons[size_t(n)];
    const TThing* slot = Slot(n);
    if (slot) icon.ShowSlot(*slot, uint8_t(n));
    icon.Visible = Offerable(n);
    // A hidden icon loses its highlight, so it does not come back highlighted when another item
    // fills the slot.
    if (!icon.Visible) icon.Picked = false;
  }
}

// Moves the highlight to one slot; ChosenSlot stays as it is until PickItem accepts the item.
void TCC_AuctionSaleForm::SelectSlot(int N) {
  if (N < 1 || N > kSlots || Icons[size_t(N)]->ItemId() == 0) return;
  for (int n = 1; n <= kSlots; ++n) Icons[size_t(n)]->Picked = n == N;
}

void TCC_AuctionSaleForm::PickItem(int N) {
  const TThing* slot = Slot(N);
  // Empty and locked slots are ignored without a message; the refusals below tell the player why.
  if (!slot || slot->Count() == 0 || slot->LockMark != 0) return;
  const uint16_t id = slot->ItemId();
  if ((FItem && FItem->HasRestrictFlags(id, kNoAuction)) || !TThingManage::IsTradable(slot->Record))
    return tk::NoticeB5(tk::Format("%s 不可拍賣", tk::ItemName(id)));
  const int64_t ridden = item_seams::Fact(item_seams::TUseFact::RiddenSlot);
  // A ridden slot of 0 means that no mount is in use, so it is not compared with N.
  if (ridden != 0 && ridden == N) return tk::Notice("騎乘中不可進行操作");
  for (int n = 1; n <= kSlots; ++n) Icons[size_t(n)]->Picked = false;
  trade_common::ShowItemRecord(*OfferSlot, slot->Record);
  // The slot number is kept, not the item: PutUp looks the slot up again and sends this number to
  // the server.
  ChosenSlot = uint8_t(N);
}

void TCC_AuctionSaleForm::StartDrag() {
  if (!Se_DragItem) return;
  // The handler is set at each press, since the drag object is not owned by this form and holds
  // one OnDrop at a time.
  Se_DragItem->OnDrop = [this](TSe_DragItem* drag, TSe_GrBasic* target) { DropItem(drag, target); };
  Se_DragItem->DropOwner = this;
}

void TCC_AuctionSaleForm::DropItem(TSe_DragItem* Drag, TSe_GrBasic* Target) {
  if (!Drag) return;
  auto* source = dynamic_cast<TSM_HumanItem*>(Drag->Source);
  // The source is detached before the target is judged, so a drop that misses the offer slot also
  // ends the drag's link to its icon.
  Drag->Source = nullptr;
  if (!source || Target != OfferSlot) return;
  PickItem(source->Tag);
}

void TCC_AuctionSaleForm::ClampPrice() {
  const std::string text = PriceBox->GetText();
  Price = int32_t(std::min<int64_t>(trade_common::ReadAmount(text), kMaxPrice));
  // An empty box is left empty, though Price becomes 0 and the fee 1; other text is rewritten when
  // it is not the plain form of the number.
  if (!text.empty() && std::to_string(Price) != text) PriceBox->SetText(std::to_string(Price));
  Fee = ComputeFee(Price);
}

// A price of 1000 gives 5999 / 1000 = 5, and 1001 gives 6004 / 1000 = 6. The product is taken in
// 64 bits because five times a large int32 price would overflow.
int32_t TCC_AuctionSaleForm::ComputeFee(int32_t Price) {
  // Half a percent, rounded up, at least 1.
  const int64_t fee = (int64_t{std::max(Price, 0)} * 5 + 999) / 1000;
  return int32_t(std::max<int64_t>(1, fee));
}

void TCC_AuctionSaleForm::PutUp() {
  // The typed number unclamped, so that an amount past the cap is refused rather than cut.
  const int64_t price = trade_common::ReadAmount(PriceBox->GetText());
  // Limited before the cast, so a number too large for int32 cannot wrap to a negative price.
  Fee = ComputeFee(int32_t(std::min<int64_t>(price, INT32_MAX)));
  if (price >= kCeiling) return tk::Notice("金額超過上限");
  if (price <= 0) return tk::Notice("價格不可設定零元");
  // Without the hook the minimum level is 0, so the level check then asks only that a player
  // exists.
  const uint16_t minLevel = ts::Ask(ts::TradeHooks.AuctionMinLevel, uint16_t{0});
  if (!Player || Player->Level < minLevel)
    return tk::NoticeB5(tk::FormatNumber("等級不足%d級，無法使用拍賣系統", minLevel));
  // The seller must carry the listing fee, not the price.
  if (Player->Gold < Fee) return tk::Notice("您身上的金額不足");
  const TCC_AuctionForm* house = CC_AuctionForm.get();
  // A seller may have one lot in the house at a time. The checks on the house are skipped when its
  // form does not exist.
  if (house && house->CountOwnLots(Player->Id) > 0) return tk::Notice("您的拍賣已超過上限");
  if (house && house->FirstFreeLot() == 0) return tk::Notice("拍賣系統已達上限");
  // ChosenSlot is 0 after ClearForm, and the carried stack may have gone since it was chosen; a
  // null or empty slot ends here.
  const TThing* slot = Slot(ChosenSlot);
  if (!slot || slot->Count() == 0) return tk::Notice("請選擇要拍賣的物品");
  if (house && (house->FindPanelLot(Player->Id, ChosenSlot) || house->FindListLot(Player->Id, ChosenSlot)))
    return tk::Notice("此物品拍賣中");
  if (Player->CreditMoney > 0) return tk::Notice("請先將拍賣場獲利領出後再進行上架");
  if (int64_t{Player->CreditMoney} + price >= kCeiling) return tk::Box("請確認有足夠的獲利存放空間", 2000);
  if (FConnect) {
    // SedMsg is given only the two codes, so the slot and price must be in the shared trade state
    // before the call.
    FConnect->State.Trade.AuctionSlot = ChosenSlot;
    FConnect->State.Trade.AuctionPrice = int32_t(price);
    FConnect->SedMsg(90, 3);
  }
  ClearForm();
}

void TCC_AuctionSaleForm::ShowListingResult(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t result = p.U8(2);
  const uint8_t slot = p.U8(3);
  if (p.Short("90/2")) return;
  // Success locks the carried slot and any other result unlocks it. This comes before the texts,
  // so result 11, which shows nothing, still updates the lock.
  if (TThing* carried = ThingManage ? ThingManage->Carried(slot) : nullptr) carried->LockMark = result == 1;
  static constexpr const char* kTexts[] = {nullptr,
                                           "拍賣物品成功",
                                           "拍賣物品失敗",
                                           "您拍賣的物品已經結標",
                                           "您拍賣的物品已經流標",
                                           "請確認有足夠的獲利存放空間",
                                           "拍賣失敗，買方已不在線上",
                                           "身上物品與架上物品不符",
                                           "拍賣失敗，買方金錢不足",
                                           nullptr,
                                           "請先將拍賣場獲利領出後再進行上架"};
  if (result == 11) return;
  if (result == 9) return Tell(ServerText(ts::TradeHooks.AuctionListingText));
  // The table is indexed by result, with 1..10 in range; 0 and unknown codes fall back to the
  // general failure text.
  const bool known = result >= 1 && result < std::size(kTexts);
  Tell(tk::B5Text(known ? kTexts[result] : "拍賣物品失敗"));
}

void TCC_AuctionSaleForm::ShowBidResult(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t result = p.U8(2);
  if (p.Short("90/5")) return;
  static constexpr const char* kTexts[] = {nullptr,
                                           "購買物品成功",
                                           nullptr,
                                           "您的出價已被超過",
                                           "購買物品失敗，道具已經不存在",
                                           "賣方身上物品與架上物品不符",
                                           "金錢不足",
                                           "購買物品失敗，賣方獲利儲放空間已滿"};
  if (result == 8) return Tell(ServerText(ts::TradeHooks.AuctionBidText));
  // Entries 0 and 2 are null, so those results, like codes past the table, show the general
  // failure text.
  const bool known = result < std::size(kTexts) && kTexts[result];
  Tell(tk::B5Text(known ? kTexts[result] : "購買物品失敗"));
}

void TCC_AuctionSaleForm::Paint() {
  // Runs before the base class paints, so that icons of items that can no longer be offered are
  // hidden in this same frame.
  RefreshSlots();
  TLH_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut12(at.X + 82, at.Y + 162, rtl::Format("%9d", Fee), 0xF6F6F6, 0x1E2F40, 2, false);
}
