/*
 * Runs the auction window: lots open for bids sit in the panels, and further lots listed by name
 * sit in Lots, with Order holding their display order. The Rev methods take server messages apart
 * and fill or clear both places; Bid and Raise check an offer, and SendBid packs and sends it.
 * Sending a bid changes no lot here; a 90/3 message sets the panels anew. Lots, Order and Panels
 * count from 1, and a SellerId of 0 marks a free place, so the searches return 0 for nothing
 * found.
 */
#include "trade/CC_AuctionForm.h"

#include <algorithm>
#include <cstdint>

#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "items/ItemTalk.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "trade/CC_AuctionSaleForm.h"
#include "trade/CC_HelpForm.h"
#include "trade/TradeCommon.h"
#include "trade/TradeSeams.h"
#include "widgets/LH_TabButton.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"

namespace tk = item_talk;
namespace ts = trade_seams;

namespace {

constexpr int32_t kWidth = 800, kHeight = 550;
constexpr int kListRows = 16;
constexpr uint32_t kText = 0xF6F6F6;
constexpr uint32_t kOutline = 0x1E2F40;

TSe_FixedButton* Button(TSe_GrBasic* Parent, const char* Picture, int32_t Right) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, kWidth - Right, kHeight - 42, 72, 25, false);
  return b;
}

bool TableGame() {
  if (!ts::Ask(ts::TradeHooks.TableGameActive, false)) return false;
  tk::Box("參加自摸棋中，無法使用此功能。", 1200);
  return true;
}

// A lot as 90/3 sends it, from its seller on (At: the seller's position).
rAuctionSale ReadPanelLot(TWorldPayload& p, size_t At) {
  rAuctionSale lot;
  lot.SellerId = p.I32(At);
  lot.SellerSlot = p.U8(At + 4);
  // The item's bytes start at offset 5 and the top bidder at 54, so LotItem may take at most 49
  // bytes here.
  for (size_t i = 0; i < lot.LotItem.size(); ++i) lot.LotItem[i] = p.U8(At + 5 + i);
  lot.TopBidderId = p.I32(At + 54);
  lot.CurrentPrice = p.I32(At + 58);
  lot.MinIncrement = p.I32(At + 62);
  lot.OrderKey = p.U32(At + 66);
  lot.Unused = p.U32(At + 70);
  lot.CountdownOn = p.U32(At + 74);
  lot.CountdownElapsed = p.U32(At + 78);
  lot.SellerName = trade_common::PlayerName(lot.SellerId);
  lot.TopBidderName = trade_common::PlayerName(lot.TopBidderId);
  return lot;
}

}  // namespace

TCC_AuctionForm::TCC_AuctionForm() {
  Name = "TCC_AuctionForm";
  SetupPicture("Form_Auction", 0, 0, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
  Tab = new TLH_TabButton(this);
  Tab->SetupPicture("Tab_Auction", 200, 37, 76, 29, false);
  Tab->Select();
  for (int i = 1; i <= kPanels; ++i) {
    auto* panel = new TCC_AuctionPanel(this, i);
    // i is captured by value, as the loop variable is gone by the time a button is clicked.
    panel->BidButton->OnLeftUp = [this, i] { Bid(i); };
    panel->RaiseButton->OnLeftUp = [this, i] { Raise(i); };
    Panels[size_t(i)] = panel;
  }
  HelpButton = Button(this, "btn_system1", 250);
  HelpButton->OnLeftUp = [this] { OpenAuctionHelp(); };
  SaleButton = Button(this, "btn_TradeSale", 170);
  SaleButton->OnLeftUp = [this] { ToggleSaleForm(); };
  LeaveButton = Button(this, "btn_Leave_Blue", 90);
  LeaveButton->OnLeftUp = [this] { Hide(); };
  if (CloseButton) CloseButton->OnLeftUp = [this] { Hide(); };
  ProfitBox = new TSe_Editor(this);
  ProfitBox->ReadOnly = true;
  ProfitBox->Alignment = 2;
  ProfitBox->SetupPicture("", 102, 466, 82, 20, false);
  ProfitBox->SetTextColor(kText);
  ProfitBox->OutlineColor = kOutline;
  ProfitButton = new TSe_Button(this);
  ProfitButton->SetupPicture("btn_TradeProfit", 148, 493, 38, 38, false);
  ProfitButton->SetHintText(tk::B5Text("將獲利領出"));
  ProfitButton->OnLeftUp = [this] { WithdrawAuctionProfit(); };
  Visible = false;
}

void TCC_AuctionForm::Show() {
  if (TableGame()) return;
  TLH_Form::Show();
  SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
}

void TCC_AuctionForm::Hide() {
  // Read before the base Hide can change it; the server message below depends on it.
  const bool shown = Visible;
  TLH_Form::Hide();
  if (CC_AuctionSaleForm && CC_AuctionSaleForm->Visible) CC_AuctionSaleForm->Hide();
  ClearAll();
  // Only a window that was open tells the server it closed.
  if (shown) trade_common::SendPlain(90, 2);
}

void TCC_AuctionForm::ClearAll() {
  Lots.fill({});
  Order.fill({});
  for (int i = 1; i <= kPanels; ++i) Panels[size_t(i)]->Clear();
}

void TCC_AuctionForm::AddLot(const rAuctionSale& Lot, int Index) {
  if (Index < 1 || Index > kLots) return;
  // A taken index is cleared first, so its old entry leaves Order and the index does not stand
  // there twice.
  if (Lots[size_t(Index)].SellerId != 0) RemoveLot(Index);
  Lots[size_t(Index)] = Lot;
  // Takes the first gap in Order, not the sorted place; callers run SortOrder once their changes
  // are done.
  for (int k = 1; k <= kLots; ++k) {
    if (Order[size_t(k)].Lot != 0) continue;
    Order[size_t(k)] = {uint8_t(Index), Lot.OrderKey};
    return;
  }
}

void TCC_AuctionForm::RemoveLot(int Index) {
  if (Index < 1 || Index > kLots || Lots[size_t(Index)].SellerId == 0) return;
  Lots[size_t(Index)] = {};
  for (int k = 1; k <= kLots; ++k) {
    if (Order[size_t(k)].Lot != Index) continue;
    Order[size_t(k)] = {};
    return;
  }
}

// Keys 30, 0, 10, 0 become 0, 0, 10, 30. Entry 0 lies outside the numbering and is left alone.
void TCC_AuctionForm::SortOrder() {
  // Ascending by key; stable, so equal keys keep their places and empty entries (key 0) come first.
  std::stable_sort(Order.begin() + 1, Order.end(),
                   [](const rOrder& a, const rOrder& b) { return a.Key < b.Key; });
}

// Counts panels and list together. PlayerId must not be 0, or free places would count as the
// player's.
int TCC_AuctionForm::CountOwnLots(int32_t PlayerId) const {
  int n = 0;
  for (int i = 1; i <= kPanels; ++i) n += Panels[size_t(i)]->Lot.SellerId == PlayerId ? 1 : 0;
  for (int i = 1; i <= kLots; ++i) n += Lots[size_t(i)].SellerId == PlayerId ? 1 : 0;
  return n;
}

int TCC_AuctionForm::FirstFreeLot() const {
  for (int i = 1; i <= kLots; ++i)
    if (Lots[size_t(i)].SellerId == 0) return i;
  return 0;
}

// A lot is known by its seller and the seller's slot together, as one seller may have several
// lots.
int TCC_AuctionForm::FindPanelLot(int32_t SellerId, uint8_t Slot) const {
  for (int i = 1; i <= kPanels; ++i) {
    const rAuctionSale& lot = Panels[size_t(i)]->Lot;
    if (lot.SellerId == SellerId && lot.SellerSlot == Slot) return i;
  }
  return 0;
}

int TCC_AuctionForm::FindListLot(int32_t SellerId, uint8_t Slot) const {
  for (int i = 1; i <= kLots; ++i)
    if (Lots[size_t(i)].SellerId == SellerId && Lots[size_t(i)].SellerSlot == Slot) return i;
  return 0;
}

bool TCC_AuctionForm::AnyCarriedSlotLocked() {
  if (!ThingManage) return false;
  for (int n = 1; n <= 25; ++n) {
    const TThing* slot = ThingManage->Carried(n);
    if (slot && slot->LockMark != 0) return true;
  }
  return false;
}

bool TCC_AuctionForm::CanBid(const rAuctionSale& Lot, int64_t Amount) const {
  const uint16_t minLevel = ts::Ask(ts::TradeHooks.AuctionMinLevel, uint16_t{0});
  // Each refusal below shows its notice and then yields false through the comma operator. A null
  // Player is refused here, so the later lines may use it.
  if (!Player || Player->Level < minLevel)
    return tk::NoticeB5(tk::FormatNumber("等級不足%d級，無法使用拍賣系統", minLevel)), false;
  if (!ThingManage || ThingManage->FreeSlotCount() == 0) return tk::Notice("您身上物品欄已滿"), false;
  if (Lot.SellerId == Player->Id) return tk::Notice("您無法對自己拍賣的物品下標"), false;
  // Gold must cover this offer plus the prices of the other panel lots the player leads. With 1000
  // gold and a lead of 700 elsewhere, an offer of 400 needs 1100 and is refused. The lot being bid
  // on is left out, as the new offer takes the place of the old one.
  int64_t leading = 0;
  for (int i = 1; i <= kPanels; ++i) {
    const rAuctionSale& other = Panels[size_t(i)]->Lot;
    if (other.SellerId == 0 || other.TopBidderId != Player->Id) continue;
    if (other.SellerId == Lot.SellerId && other.SellerSlot == Lot.SellerSlot) continue;
    leading += other.CurrentPrice;
  }
  if (Player->Gold < leading + Amount) return tk::Notice("您不可讓身上金額低於拍賣出價"), false;
  return true;
}

void TCC_AuctionForm::SendBid(const rAuctionSale& Lot, int32_t Amount) {
  const auto put32 = [this](size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) BidRequest[at + i] = uint8_t(v >> (8 * i));
  };
  put32(0, uint32_t(Lot.SellerId));
  BidRequest[4] = Lot.SellerSlot;
  // The item goes out in part: its bytes 0 to 2 at 5 to 7, and its bytes 8 to 11 at the same
  // offsets, just before the amount at 12.
  BidRequest[5] = Lot.LotItem[0];
  BidRequest[6] = Lot.LotItem[1];
  BidRequest[7] = Lot.LotItem[2];
  std::copy(Lot.LotItem.begin() + 8, Lot.LotItem.begin() + 12, BidRequest.begin() + 8);
  put32(12, uint32_t(Amount));
  if (!FConnect) return;
  // The record is put on the connection before the send, as SedMsg is given only the message
  // numbers.
  FConnect->State.Trade.BidRecord = BidRequest;
  FConnect->SedMsg(90, 4);
}

void TCC_AuctionForm::Bid(int Index) {
  if (Index < 1 || Index > kPanels) return;
  TCC_AuctionPanel& panel = Panel(Index);
  panel.ClampBid();
  const int32_t amount = panel.BidValue;
  if (!CanBid(panel.Lot, amount)) return;
  // At price 500 and increment 50, 550 passes and 549 is refused. The sum is 64-bit, so a price
  // near the 32-bit limit does not wrap.
  const int64_t least = int64_t{panel.Lot.CurrentPrice} + panel.Lot.MinIncrement;
  if (amount < least) return tk::NoticeB5(tk::FormatNumber("您出價的金額必須高於%d", least));
  SendBid(panel.Lot, amount);
}

void TCC_AuctionForm::Raise(int Index) {
  if (Index < 1 || Index > kPanels) return;
  TCC_AuctionPanel& panel = Panel(Index);
  panel.ClampRaise();
  const int64_t amount = int64_t{panel.Lot.CurrentPrice} + panel.RaiseValue;
  if (!CanBid(panel.Lot, amount)) return;
  if (panel.RaiseValue < panel.Lot.MinIncrement)
    return tk::NoticeB5(tk::FormatNumber("您加價的金額必須高於%d", panel.Lot.MinIncrement));
  // The request carries the new total, not the raise, and in 32 bits: 2147483000 plus 1000 goes
  // out as 2147483647.
  SendBid(panel.Lot, int32_t(std::min<int64_t>(amount, INT32_MAX)));
}

void TCC_AuctionForm::ToggleSaleForm() {
  if (!CC_AuctionSaleForm) return;
  if (CC_AuctionSaleForm->Visible)
    CC_AuctionSaleForm->Hide();
  else
    CC_AuctionSaleForm->Show();
}

void TCC_AuctionForm::OpenAuctionHelp() {
  if (CC_HelpForm) CC_HelpForm->Open(1);
}

void TCC_AuctionForm::WithdrawAuctionProfit() {
  trade_common::WithdrawProfit();
}

void TCC_AuctionForm::Paint() {
  if (Player) {
    const std::string profit = rtl::Format("%12d", int64_t{Player->CreditMoney});
    // The box is rewritten only when the text differs, which spares a layout on each frame, and
    // before the base Paint so that the form draws the new value.
    if (ProfitBox->GetText() != profit) {
      ProfitBox->SetText(profit);
      ProfitBox->UpdateLayout();
    }
  }
  TLH_Form::Paint();
  if (!DrawFont || !Player) return;
  const TPoint at = GetAbsolutePos();
  int row = 0;
  // row counts drawn lots, so gaps in Order leave no blank line; the third lot drawn is at Y + 79
  // + 46. Drawing stops after 16 rows.
  for (int k = 1; k <= kLots && row < kListRows; ++k) {
    const uint8_t index = Order[size_t(k)].Lot;
    if (index == 0) continue;
    const uint16_t id = Lots[index].ItemId();
    if (id == 0) continue;
    DrawFont->TextOut12(at.X + 34, at.Y + 79 + 23 * row, tk::ItemName(id), LotNameColour(id), kOutline, 2,
                        false);
    ++row;
  }
  DrawFont->TextOut12(at.X + 239, at.Y + 513, rtl::Format("%12d", Player->Gold), kText, kOutline, 2, false);
  DrawFont->TextOut12(at.X + 438, at.Y + 513, rtl::Format("%10d", Player->OfficialSilver), kText, kOutline, 2,
                      false);
}

void TCC_AuctionForm::RevOpen() {
  Show();
}

void TCC_AuctionForm::RevSales(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t count = p.U8(2);
  if (p.Short("90/3") || count < 1 || count > kPanels) return;
  for (size_t k = 0; k < count; ++k) {
    const size_t at = 3 + k * kPanelEntry;
    if (!p.Has(at, kPanelEntry)) return Memo1.Add("90/3: the lots end before their count");
    const uint8_t panel = p.U8(at);
    const rAuctionSale lot = ReadPanelLot(p, at + 1);
    // An entry without a seller ends the whole message, while a panel number out of range skips
    // just that entry.
    if (lot.SellerId == 0) return;
    if (panel >= 1 && panel <= kPanels) Panels[panel]->SetLot(lot);
  }
}

void TCC_AuctionForm::RevPage(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t panel = p.U8(2);
  if (p.Short("90/4")) return;
  if (panel >= 1 && panel <= kPanels) Panels[panel]->Clear();
}

void TCC_AuctionForm::RevSale(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t count = p.U8(2);
  if (p.Short("90/6") || count < 1 || count > kLots) return;
  for (size_t k = 0; k < count; ++k) {
    const size_t at = 3 + k * kListEntry;
    if (!p.Has(at, kListEntry)) {
      Memo1.Add("90/6: the lots end before their count");
      // Leaves the loop rather than the method, so that the lots added so far are still sorted.
      break;
    }
    rAuctionSale lot;
    const uint8_t index = p.U8(at);
    lot.SellerId = p.I32(at + 1);
    lot.SellerSlot = p.U8(at + 5);
    // List entries carry just the item id, split low byte first: 0x1234 gives 0x34 and 0x12.
    // Price, increment and bidder keep their defaults.
    const uint16_t item = p.U16(at + 6);
    lot.LotItem[0] = uint8_t(item);
    lot.LotItem[1] = uint8_t(item >> 8);
    lot.OrderKey = p.U32(at + 8);
    lot.SellerName = trade_common::PlayerName(lot.SellerId);
    AddLot(lot, index);
  }
  SortOrder();
}

void TCC_AuctionForm::RevTab(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t index = p.U8(2);
  if (p.Short("90/7")) return;
  RemoveLot(index);
  // Moves the freed entry to the front with the other gaps.
  SortOrder();
}
