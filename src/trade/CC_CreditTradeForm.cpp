/*
 * Runs the window in which players sell official silver for money and buy it from each other.
 * Showing it sends a list request; RevOffers fills Offers by server index, and RefreshList turns
 * the occupied entries into the rows of the current page. Offers may have gaps, so a row is
 * translated to an index by OfferAtPosition and back by RowOfOffer. Sell and Buy check locally and
 * ask the player before sending; the offers themselves change when the server reports them through
 * RevOffers and RevPage. After a change, SetPageCount must run before RefreshList, which relies on
 * Page.
 */
#include "trade/CC_CreditTradeForm.h"

#include <algorithm>

#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "items/ItemTalk.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "trade/TradeCommon.h"
#include "trade/TradeSeams.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/MS_Editor.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_SelectTextPlus.h"
#include "widgets/Se_panel.h"

namespace tk = item_talk;
namespace ts = trade_seams;

namespace {

constexpr int32_t kWidth = 563, kHeight = 456;
// One offer in the list message: index 1 byte, seller 4, amount 2, price 4.
constexpr size_t kEntry = 11;
constexpr int32_t kMaxMoney = 9'999'999;
constexpr uint32_t kBoxMs = 2000;
constexpr uint32_t kTextColour = 0xF6F6F6;
constexpr uint32_t kOutline = 0x1E2F40;

TSe_Editor* NumberBox(TSe_GrBasic* Parent, int32_t X, int32_t Y) {
  auto* e = new TSe_Editor(Parent);
  e->ReadOnly = true;
  e->Alignment = 2;
  e->SetInputFilter(1);
  e->SetupPicture("", X, Y, 82, 20, false);
  e->SetTextColor(kTextColour);
  e->OutlineColor = kOutline;
  return e;
}

TSe_FixedButton* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W = 72,
                        int32_t H = 25) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  return b;
}

void ShowNumber(TSe_Editor& Box, int64_t Value) {
  const std::string text = rtl::Format("%d", Value);
  // Paint calls this for three boxes, so an unchanged number returns early and costs no new
  // layout.
  if (Box.GetText() == text) return;
  Box.SetText(text);
  Box.UpdateLayout();
}

int32_t CarriedMoney() {
  return Player ? Player->Gold : 0;
}

uint32_t Profit() {
  return Player ? Player->CreditMoney : 0;
}

// The chat keeps a line in either case; Boxed chooses between a two-second box and a passing
// notice.
void ResultLine(const std::string& Big5, bool Boxed) {
  if (Boxed)
    tk::BoxB5(Big5, kBoxMs);
  else
    tk::NoticeB5(Big5);
  tk::ChatLine(Big5, 0);
}

}  // namespace

TCC_CreditTradeForm::TCC_CreditTradeForm() {
  Name = "TCC_CreditTradeForm";
  SetupPicture("Form_CreditTrade", 0, 0, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
  SilverBox = NumberBox(this, 102, 64);
  ProfitBox = NumberBox(this, 110, 360);
  MoneyBox = NumberBox(this, 112, 411);
  AmountList = new TCL_ComboBox(this);
  AmountList->ReadOnly = true;
  AmountList->Alignment = 2;
  AmountList->SetupPicture("", 35, 115, 143, 20, false);
  AmountList->SetTextColor(kTextColour);
  // Item n offers 100 * n silver, from 100 to 1000; AmountChanged reverses this from the item
  // index, so the two must change together.
  for (int n = 1; n <= 10; ++n) AmountList->AddItem(rtl::Format("%17s", std::to_string(100 * n)));
  AmountList->SetItemIndex(0);
  AmountList->OnItemChange = [this](int32_t) { AmountChanged(); };
  PriceBox = new TMS_Editor(this);
  PriceBox->Alignment = 2;
  PriceBox->SetInputFilter(1);
  // Seven digits are at most 9,999,999, the same limit as kMaxMoney.
  PriceBox->SetMaxLength(7);
  PriceBox->SetupPicture("Icon_MoneyLabel", 88, 143, 138, 22, false);
  PriceBox->SetTextColor(kTextColour);
  PriceBox->OutlineColor = kOutline;
  PriceBox->OnChange = [this] { ClampPrice(); };
  PriceBox->OnBackspace = [this] { ClampPrice(); };
  auto* terms = new TSe_panel(this);
  terms->SetupPicture("", 42, 195, 190, 120, false);
  TermsMemo = new TSe_Memo(terms);
  TermsMemo->SetBounds(0, 0, 190, 120);
  TermsMemo->SetTextColor(kTextColour);
  TermsMemo->OutlineColor = kOutline;
  TermsMemo->ReadOnly = true;
  TermsMemo->SetLineLength(22);
  TermsMemo->AddLine(tk::B5Text("官銀交易以100 為單位，交易成功系統將從買賣雙方各扣除2%的手續費"));
  SaleButton = Button(this, "btn_TradeSale", 50, 320);
  SaleButton->OnLeftUp = [this] { Sell(); };
  // Shares its place with SaleButton; RefreshButtons shows one or the other.
  StopSaleButton = Button(this, "btn_StopSale", 50, 320);
  StopSaleButton->OnLeftUp = [this] { StopSale(); };
  StopSaleButton->Visible = false;
  ClearButton = Button(this, "Btn_Clear", 138, 320);
  ClearButton->OnLeftUp = [this] { ClearInputs(); };
  ProfitButton = new TSe_Button(this);
  ProfitButton->SetupPicture("btn_TradeProfit", 195, 350, 38, 38, false);
  ProfitButton->SetHintText(tk::B5Text("將獲利領出"));
  ProfitButton->OnLeftUp = [this] { WithdrawProfit(); };
  BuyButton = Button(this, "Btn_Buy_B", 450, 369);
  BuyButton->OnLeftUp = [this] { Buy(); };
  HelpButton = Button(this, "btn_system1", 450, kHeight - 48);
  HelpButton->OnLeftUp = [this] { ToggleHelp(); };
  CloseButton = Button(this, "Btn_Close", (kWidth - 72) / 2, kHeight - 48);
  CloseButton->OnLeftUp = [this] { Hide(); };
  CloseSmallButton = Button(this, "Btn_Close_s", kWidth - 25, 15, 17, 17);
  CloseSmallButton->OnLeftUp = [this] { Hide(); };
  OfferList = new TMS_SelectTextPlus(this);
  OfferList->SetBounds(242, 86, 290, 280);
  OfferList->SetRowHeight(28);
  OfferList->SetVisibleRows(kPageRows);
  OfferList->HoverColor = 0x88E7F0;  // RGB (240, 231, 136)
  OfferList->OnLineClick = [this](int32_t row) { SelectRow(row); };
  OfferList->OnLineHover = [this](int32_t row) { ShowRatio(row); };
  PrevButton = Button(this, "btn_Trigon_Left", 354, 373, 15, 15);
  PrevButton->OnLeftUp = [this] { StepPage(1); };
  NextButton = Button(this, "btn_Trigon_Right", 413, 373, 15, 15);
  NextButton->OnLeftUp = [this] { StepPage(2); };
  Visible = false;
}

int32_t TCC_CreditTradeForm::OwnId() const {
  return Player ? Player->Id : 0;
}

void TCC_CreditTradeForm::Show() {
  TSe_Form::Show();
  HelpOnFirstOpen = ts::Ask(ts::TradeHooks.HelpPending, HelpOnFirstOpen, ts::THelpFlag::CreditTrade);
  if (HelpOnFirstOpen) {
    // The help window is hidden first so that the toggle after it starts from a closed window.
    if (ts::TradeHooks.HideOnlineHelp) ts::TradeHooks.HideOnlineHelp();
    ToggleHelp();
    HelpOnFirstOpen = false;
    if (ts::TradeHooks.HelpSeen) ts::TradeHooks.HelpSeen(ts::THelpFlag::CreditTrade);
  }
  Selected = 0;
  RequestList();
}

void TCC_CreditTradeForm::Hide() {
  // Read before the base class hides the form, since Visible no longer tells afterwards whether it
  // was open.
  const bool shown = Visible;
  TSe_Form::Hide();
  ClearAll();
  // Only a window that was open tells the server it closed.
  if (shown) trade_common::Send(60);
}

void TCC_CreditTradeForm::ClearAll() {
  Offers.fill({});
  OfferCount = 0;
  Selected = 0;
  OfferList->Clear();
  OfferList->ClearSelection();
  OfferList->HoverRow = -1;
  ClearInputs();
  RefreshButtons();
}

void TCC_CreditTradeForm::RequestList() {
  // The old offers go before the request is sent: RevOffers adds to what is there, so entries the
  // server no longer lists would otherwise stay.
  Offers.fill({});
  OfferList->Clear();
  OfferCount = 0;
  trade_common::Send(56);
}

void TCC_CreditTradeForm::ToggleHelp() {
  if (ts::TradeHooks.ToggleOnlineHelp) ts::TradeHooks.ToggleOnlineHelp(3, 6, 3);
}

void TCC_CreditTradeForm::AmountChanged() {
  // Index 2 gives 300. The clamp turns a missing selection below 0 into 100 and keeps the result
  // within 100..1000.
  PendingAmount = uint16_t(100 * (std::clamp(AmountList->GetItemIndex(), 0, 9) + 1));
}

void TCC_CreditTradeForm::ClampPrice() {
  const std::string text = PriceBox->GetText();
  // An empty box stays empty; Sell tells it apart from a price of 0 and has a message for each.
  if (text.empty()) return;
  const int64_t value = std::min<int64_t>(trade_common::ReadAmount(text), kMaxMoney);
  const std::string clamped = std::to_string(value);
  if (clamped != text) PriceBox->SetText(clamped);
}

void TCC_CreditTradeForm::ClearInputs() {
  AmountList->SetItemIndex(0);
  PendingAmount = 100;
  PriceBox->SetText("");
}

std::string TCC_CreditTradeForm::SellQuestion(uint16_t Amount, int32_t Price) {
  const std::string head =
      tk::B5Text("你確定要販售此筆官銀?\r官銀：") + std::to_string(Amount) + "\r" + tk::B5Text("售價：");
  // The seller is shown the price less 2 percent: 10,000 yields 9,800.
  return rtl::Format("%s %.0n %s %.0n", head, double(Price), tk::B5Text("\r實收金錢："),
                     double(Price) * 98 / 100);
}

std::string TCC_CreditTradeForm::BuyQuestion(uint16_t Amount, int32_t Price) {
  const std::string head = tk::B5Text("你確定要進行此筆交易?\r購入官銀：") + std::to_string(Amount) + "\r" +
                           tk::B5Text("支付價格：");
  // The buyer pays the full price and loses the 2 percent in silver: 300 bought yields 294.
  return rtl::Format("%s %.0n %s", head, double(Price),
                     tk::B5Text("\r實收官銀：") + std::to_string(Amount * 98 / 100));
}

void TCC_CreditTradeForm::Sell() {
  // Read again from the list because Buy stores the chosen offer's amount in the same
  // PendingAmount.
  AmountChanged();
  const uint16_t amount = PendingAmount;
  if (!Player || Player->OfficialSilver < amount) return tk::Box("伺服器官銀不足", kBoxMs);
  const std::string text = PriceBox->GetText();
  if (text.empty()) return tk::Box("請輸入售價", kBoxMs);
  const int32_t price = int32_t(std::min<int64_t>(trade_common::ReadAmount(text), kMaxMoney));
  if (price == 0) return tk::Box("售價不可為0", kBoxMs);
  // The price must reach at least 1 for each unit of silver: 300 silver cannot be offered below
  // 300.
  if (price < amount) return tk::Box("售價不可低於官銀價格", kBoxMs);
  if (OfferCount >= kOffers) return tk::Box("目前陳列已滿，請稍後再試", kBoxMs);
  PendingAmount = amount;
  PendingPrice = price;
  // What counts is the price after the 2 percent: 5,000,000 brings 4,900,000, which is refused
  // when 5,100,000 or more is already waiting as profit.
  if (int64_t{price} * 98 / 100 + Profit() >= 10'000'000)
    return tk::Box("請確認有足夠的獲利存放空間", kBoxMs);
  tk::Confirm(
      SellQuestion(amount, price),
      [amount, price] {
        if (!FConnect) return;
        FConnect->State.Trade.Quantity = amount;
        FConnect->State.Trade.Price = price;
        FConnect->SedMsg(25, 57);
      },
      [] {});
}

void TCC_CreditTradeForm::Buy() {
  // Selected is an index into Offers, with 0 for none; the entry may also have been emptied since
  // it was selected.
  if (Selected < 1 || Selected > kOffers || Offers[size_t(Selected)].SellerId == 0)
    return tk::Box("請選擇要進行的交易", kBoxMs);
  const rCreditTrade& offer = Offers[size_t(Selected)];
  if (offer.SellerId == OwnId()) return tk::Box("無法購買自己出售的官銀", kBoxMs);
  if (CarriedMoney() < offer.Price) return tk::Box("金錢不足", kBoxMs);
  // Copied so that ConfirmBuy can tell whether the offer is still the one the player was asked
  // about.
  PendingSeller = offer.SellerId;
  PendingAmount = offer.Amount;
  PendingPrice = offer.Price;
  tk::Confirm(
      BuyQuestion(offer.Amount, offer.Price), [this] { ConfirmBuy(); }, [] {});
}

// The server may change the list while the question is open. The purchase goes out only if the
// selected entry still has the same seller, amount and price; a different offer that took over the
// index is refused.
void TCC_CreditTradeForm::ConfirmBuy() {
  const bool known = Selected >= 1 && Selected <= kOffers;
  const rCreditTrade* offer = known ? &Offers[size_t(Selected)] : nullptr;
  if (!offer || offer->SellerId == 0 || offer->SellerId != PendingSeller || offer->Amount != PendingAmount ||
      offer->Price != PendingPrice)
    return tk::Notice("此筆官銀已不存在，請重新選擇");
  if (!FConnect) return;
  // The index alone could name another offer by the time it arrives, so seller, quantity and price
  // go into the trade state beside it, before SedMsg.
  FConnect->State.Trade.OrderByte = uint8_t(Selected);
  FConnect->State.Trade.OrderId = PendingSeller;
  FConnect->State.Trade.Quantity = PendingAmount;
  FConnect->State.Trade.Price = PendingPrice;
  FConnect->SedMsg(25, 58);
}

void TCC_CreditTradeForm::StopSale() {
  tk::Confirm(
      tk::B5Text("欲停售該項商品?\r"), [] { trade_common::Send(59); }, [] {});
}

void TCC_CreditTradeForm::WithdrawProfit() {
  // A result of 0 leaves the last WithdrawAmount in place.
  if (const uint32_t amount = trade_common::WithdrawProfit()) WithdrawAmount = amount;
}

void TCC_CreditTradeForm::AddOffer(const rCreditTrade& Offer, int Index) {
  if (Index < 1 || Index > kOffers || OfferCount >= kOffers) return;
  // A used index is emptied first, so that replacing an offer does not count it twice. OfferCount
  // has to equal the number of entries with a seller, because paging is computed from it.
  if (Offers[size_t(Index)].SellerId != 0) RemoveOffer(Index);
  ++OfferCount;
  Offers[size_t(Index)] = Offer;
}

void TCC_CreditTradeForm::RemoveOffer(int Index) {
  if (Index < 1 || Index > kOffers || Offers[size_t(Index)].SellerId == 0 || OfferCount <= 0) return;
  --OfferCount;
  Offers[size_t(Index)] = {};
}

// Returns the index of the K-th occupied entry: with offers at 2, 5 and 9, K = 2 gives 5. K below
// 1 or past the last offer gives 0.
int TCC_CreditTradeForm::OfferAtPosition(int K) const {
  int seen = 0;
  for (int i = 1; i <= kOffers; ++i)
    if (Offers[size_t(i)].SellerId != 0 && ++seen == K) return i;
  return 0;
}

int TCC_CreditTradeForm::FindOffer(int32_t SellerId) const {
  // Empty entries hold seller 0, so without this test a missing player, whose OwnId is 0, would
  // match one and appear to be selling.
  if (SellerId == 0) return 0;
  for (int i = 1; i <= kOffers; ++i)
    if (Offers[size_t(i)].SellerId == SellerId) return i;
  return 0;
}

void TCC_CreditTradeForm::SelectRow(int Row) {
  OfferList->SetSelected(Row);
  // Row counts from 0 and positions from 1: with ten rows a page, row 3 of page 2 is position 14.
  // A row without an offer sets Selected to 0.
  Selected = OfferAtPosition(kPageRows * (Page - 1) + Row + 1);
}

void TCC_CreditTradeForm::ShowRatio(int Row) {
  const int index = Row < 0 ? 0 : OfferAtPosition(kPageRows * (Page - 1) + Row + 1);
  // The test for amount 0 also keeps the division below from dividing by zero.
  if (index == 0 || Offers[size_t(index)].Amount == 0) {
    OfferList->RowHintText.clear();
    return;
  }
  const rCreditTrade& offer = Offers[size_t(index)];
  // The hint is the price of one unit of silver: 12,345 for 100 shows 123.45.
  OfferList->RowHintText =
      rtl::Format(tk::B5Text("比值：1 : %.2f"), double(offer.Price) / double(offer.Amount));
}

void TCC_CreditTradeForm::StepPage(int Direction) {
  // Direction 1 goes back and 2 goes forward; at either end the page stays, but the selection is
  // still dropped and the list rebuilt.
  if (Direction == 1 && Page >= 2) --Page;
  if (Direction == 2 && Page < PageCount) ++Page;
  Selected = 0;
  OfferList->ClearSelection();
  RefreshList();
}

void TCC_CreditTradeForm::SetPageCount(int N) {
  // Rounded up, and at least 1, so an empty list still has a page: with ten rows a page, 20 offers
  // give 2 pages and 21 give 3.
  PageCount = std::max(1, (N + kPageRows - 1) / kPageRows);
  // Page is only pulled down here, as when the last offer of the last page disappears.
  Page = std::min(Page, PageCount);
}

void TCC_CreditTradeForm::SetPageFromCount(int N) {
  // Sets Page to the page that holds the N-th offer, or to 1 when N is 0.
  Page = std::max(1, (N + kPageRows - 1) / kPageRows);
}

// The inverse of OfferAtPosition for display. With ten rows a page, the 20th offer is page 2, row
// 9, and the 21st is page 3, row 0; an exact multiple needs its own case because its remainder is
// 0. The entry at Index must be occupied, or the result belongs to an earlier offer.
int TCC_CreditTradeForm::RowOfOffer(int Index, int& OfferPage) const {
  int n = 0;
  for (int i = 1; i <= Index && i <= kOffers; ++i)
    if (Offers[size_t(i)].SellerId != 0) ++n;
  OfferPage = (n + kPageRows - 1) / kPageRows;
  return n % kPageRows == 0 ? kPageRows - 1 : n % kPageRows - 1;
}

void TCC_CreditTradeForm::RefreshList() {
  OfferList->Clear();
  if (Selected != 0) {
    // The selection outlives a rebuild as long as its entry is occupied. On another page it is
    // kept but not highlighted; once the entry is empty it is dropped, so Buy cannot use it.
    if (Selected <= kOffers && Offers[size_t(Selected)].SellerId != 0) {
      int offerPage = 0;
      const int row = RowOfOffer(Selected, offerPage);
      if (offerPage == Page)
        OfferList->SetSelected(row);
      else
        OfferList->ClearSelection();
    } else {
      Selected = 0;
      OfferList->ClearSelection();
    }
  }
  if (OfferCount <= 0) return;
  // Positions of the page's first and last offers, turned into indices: with ten rows, page 2
  // covers positions 11..20, cut to OfferCount. The loop walks the indices between them and skips
  // the gaps.
  const int first = OfferAtPosition(kPageRows * Page - (kPageRows - 1));
  const int last = OfferAtPosition(std::min(OfferCount, kPageRows * Page));
  if (first == 0) return;
  for (int i = first; i <= std::max(first, last) && i <= kOffers; ++i) {
    const rCreditTrade& offer = Offers[size_t(i)];
    if (offer.SellerId == 0) continue;
    OfferList->AddLine(
        rtl::Format("%-9s %-10.0n %s", std::to_string(offer.Amount), double(offer.Price), offer.SellerName));
  }
}

void TCC_CreditTradeForm::RefreshButtons() {
  // The player's own entry in the list decides the mode: while it exists, the sale inputs are
  // locked and the stop button takes the place of the sale button.
  const bool selling = FindOffer(OwnId()) != 0;
  ClearButton->Visible = SaleButton->Visible = !selling;
  StopSaleButton->Visible = selling;
  if (AmountList->DropButton) AmountList->DropButton->Visible = !selling;
  PriceBox->ReadOnly = selling;
}

void TCC_CreditTradeForm::Paint() {
  // The three numbers are taken from the player before the base class paints, so the boxes drawn
  // in this frame are current.
  ShowNumber(*MoneyBox, CarriedMoney());
  ShowNumber(*SilverBox, Player ? Player->OfficialSilver : 0);
  ShowNumber(*ProfitBox, Profit());
  TSe_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut12(
      at.X + 245, at.Y + 58,
      rtl::Format("%-9s %-13s %s", tk::B5Text("官銀數量"), tk::B5Text("販售價格"), tk::B5Text("販售玩家")),
      kTextColour, kOutline, 2, false);
  const std::string counter = rtl::Format("%.2d/%.2d", Page, PageCount);
  const int width = TDrawFont::TextWidth(counter, 12);
  // Centres the counter in a strip 86 pixels wide that starts at 348: a text 36 wide begins at
  // 373.
  DrawFont->TextOut12(at.X + 348 + (86 - width) / 2, at.Y + 375, counter, kTextColour, kOutline, 2, false);
}

void TCC_CreditTradeForm::RevOffers(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t count = p.U8(2);
  if (p.Short("25/56")) return;
  // An empty list, or a count beyond the table, is dropped before any entry is read.
  if (count < 1 || count > kOffers) return;
  for (size_t k = 0; k < count; ++k) {
    // Entries follow the count byte: the third, k = 2, starts at 3 + 2 * 11 = 25.
    const size_t at = 3 + k * kEntry;
    if (!p.Has(at, kEntry)) return Memo1.Add("25/56: the list ends before its count");
    rCreditTrade offer;
    const uint8_t index = p.U8(at);
    offer.SellerId = p.I32(at + 1);
    offer.Amount = p.U16(at + 5);
    offer.Price = p.I32(at + 7);
    if (offer.SellerId == 0) return;
    // The message carries just the seller's id; the name is looked up here and kept with the offer
    // for the list.
    offer.SellerName = trade_common::PlayerName(offer.SellerId);
    AddOffer(offer, index);
  }
  SetPageCount(OfferCount);
  RefreshList();
  RefreshButtons();
}

void TCC_CreditTradeForm::RevSellResult(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t code = p.U8(2);
  if (p.Short("25/57")) return;
  if (code == 1)
    ResultLine(tk::B5Text("販售官銀成功"), true);
  else
    ResultLine(tk::B5Text(code == 3 ? "交易失敗，錯誤代碼001" : "販售官銀失敗"), false);
  // The inputs are reset on failure too, so a new attempt starts from 100 silver and an empty
  // price.
  ClearInputs();
  RefreshButtons();
}

void TCC_CreditTradeForm::RevBuyResult(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t code = p.U8(2);
  if (p.Short("25/58")) return;
  // A success is only announced: the bought offer is not removed here, as that is the work of
  // RevPage.
  if (code == 1)
    ResultLine(tk::B5Text("購買官銀成功"), true);
  else
    ResultLine(tk::B5Text(code == 3 ? "交易失敗，錯誤代碼001" : "購買官銀失敗"), false);
}

void TCC_CreditTradeForm::RevClosed() {
  tk::Notice("販賣官銀功能暫不開放");
  ClearInputs();
  RefreshButtons();
}

void TCC_CreditTradeForm::RevPage(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t index = p.U8(2);
  if (p.Short("25/60")) return;
  // RemoveOffer ignores an index that is out of range or already empty, so a repeated message does
  // not lower OfferCount twice.
  RemoveOffer(index);
  SetPageCount(OfferCount);
  RefreshList();
  // If the offer that went was the player's own, this brings the sale button and the price box
  // back into use.
  RefreshButtons();
}
