/*
 * Runs the dialog that buys mall goods or sends them as a gift. SetGoods loads the goods from the
 * catalogue, SetMode picks the buying or the gift panel and Show puts the count back to 1. Typing
 * and the arrows both end in Count, which is kept within a byte and then reduced until the silver
 * total fits 16 bits. Confirm and SendGift read their count box again, make their checks and pass
 * through Buy and SendPurchase to the mall form's SendBuy. The answer arrives in the mall form's
 * ShowResult, which hides this dialog on success.
 */
#include "trade/SM_MallPopForm.h"

#include <algorithm>

#include "characters/Player.h"
#include "items/ItemTalk.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "tables/MallLimit.h"
#include "text/DrawFont.h"
#include "trade/FGoodsSale.h"
#include "trade/MallSeams.h"
#include "trade/MallTalk.h"
#include "trade/SM_MallForm.h"
#include "trade/SM_MallItemImg.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/NineSlice.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_panel.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kOutline = 0x1E2F40;
constexpr uint8_t kGoodsKind = 21;

TSe_Editor* TextBox(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                    bool ReadOnly) {
  auto* e = new TSe_Editor(Parent);
  e->ReadOnly = ReadOnly;
  e->SetupPicture(Picture, X, Y, W, H, false);
  e->SetTextColor(kWhite);
  e->OutlineColor = kOutline;
  return e;
}

// Three characters allow up to 999, so the limit of 255 is applied by CountChanged and not by the
// box.
TSe_Editor* CountBox(TSe_GrBasic* Parent, int32_t X, int32_t Y) {
  TSe_Editor* e = TextBox(Parent, "", X, Y, 61, 24, false);
  SetupNineSlice(*e, "Editor_S", X, Y, 61, 24);
  e->SetInputFilter(1);
  e->Alignment = 2;
  e->SetMaxLength(3);
  return e;
}

TSe_FixedButton* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W,
                        int32_t H) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  return b;
}

// The panel covers the whole dialog from 0, 0, so its children are placed in dialog coordinates.
TSe_panel* ModePanel(TSe_GrBasic* Parent) {
  auto* p = new TSe_panel(Parent);
  p->SetupPicture("", 0, 0, TSM_MallPopForm::kWidth, TSM_MallPopForm::kHeight, false);
  p->PixelHit = false;
  return p;
}

}  // namespace

TSM_MallPopForm::TSM_MallPopForm() {
  Name = "TSM_MallPopForm";
  SetupPicture("Panel_MallPop", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth, kHeight,
               false);
  NameBox = TextBox(this, "", 14, 14, 153, 19, true);
  // Both price boxes take the same place; SetGoods makes one of them visible.
  SilverPriceBox = TextBox(this, "", 66, 50, 95, 20, true);
  FiveZhuPriceBox = TextBox(this, "", 66, 50, 95, 20, true);
  Icon = new TSM_MallItemImg(this);
  Icon->SetupPicture("", 24, 45, 32, 32, false);
  Icon->SetSlotKind(kGoodsKind, 255);
  CancelButton = Button(this, "btn_Cancel_S", 103, 153, 46, 25);
  CancelButton->SetHintText("[ESC]");
  CancelButton->OnLeftUp = [this] { Hide(); };

  BuyPanel = ModePanel(this);
  CurrencyMark = Button(BuyPanel, "Btn_Uncheck", 24, 95, 16, 16);
  CurrencyMark->Tag = 1;
  CurrencyMark->OnLeftUp = [this] { SelectCurrency(); };
  BuyCountBox = CountBox(BuyPanel, 85, 91);
  // CountChanged rewrites the text of the box that called it, which is why it works under the
  // Typing flag.
  BuyCountBox->OnChange = [this] { CountChanged(*BuyCountBox); };
  BuyCountBox->OnEnter = [this] { Confirm(); };
  BuyUpButton = Button(BuyPanel, "arrow_up1", 148, 90, 11, 12);
  BuyUpButton->OnLeftUp = [this] { StepCount(1); };
  Button(BuyPanel, "arrow_dw1", 148, 105, 11, 12)->OnLeftUp = [this] { StepCount(2); };
  BuyTotalBox = TextBox(BuyPanel, "", 41, 121, 105, 17, true);
  OkButton = Button(BuyPanel, "btn_OKS", 33, 153, 72, 25);
  OkButton->OnLeftUp = [this] { Confirm(); };

  GiftPanel = ModePanel(this);
  ReceiverBox = new TCL_ComboBox(GiftPanel);
  ReceiverBox->SetupPicture("", 24, 106, 121, 24, false);
  ReceiverBox->SetMaxLength(14);
  ReceiverBox->SetTextColor(kWhite);
  GiftCountBox = CountBox(GiftPanel, 75, 61);
  GiftCountBox->OnChange = [this] { CountChanged(*GiftCountBox); };
  Button(GiftPanel, "arrow_up1", 138, 60, 11, 12)->OnLeftUp = [this] { StepCount(1); };
  Button(GiftPanel, "arrow_dw1", 138, 75, 11, 12)->OnLeftUp = [this] { StepCount(2); };
  GiftTotalBox = TextBox(GiftPanel, "", 41, 131, 105, 17, true);
  GiftButton = Button(GiftPanel, "btn_Gift", 31, 153, 46, 25);
  GiftButton->OnLeftUp = [this] { SendGift(); };
  GiftPanel->Visible = false;
  Visible = false;
}

TSM_MallPopForm::~TSM_MallPopForm() = default;

// StepCount and CountChanged hold these two items to one unit per purchase.
bool TSM_MallPopForm::SingleUnitItem(uint16_t Id) {
  return Id == 22277 || Id == 22993;
}

// Spaces are skipped because ShowCount pads the number: " 12" reads as 12. Another non-digit makes
// the whole text 0, which Confirm and SendGift refuse. The cap keeps a long row of digits from
// overflowing.
int64_t TSM_MallPopForm::BoxNumber(const TSe_Editor& Box) {
  const std::string& t = Box.GetText();
  int64_t n = 0;
  bool any = false;
  for (char c : t) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return 0;
    any = true;
    n = std::min<int64_t>(n * 10 + (c - '0'), 1'000'000'000);
  }
  return any ? n : 0;
}

void TSM_MallPopForm::ShowText(TSe_Editor& Box, const std::string& Text) {
  Box.SetText(Text);
  // A right-aligned box lays its text out again, so the new count ends at its right edge.
  Box.UpdateLayout();
}

TSe_Editor& TSM_MallPopForm::ModeCountBox() const {
  return Mode == 2 ? *GiftCountBox : *BuyCountBox;
}

// Mode 1 buys and mode 2 gives; other values change nothing. Buying leaves it to the caller to
// show the dialog, while the gift mode shows it again itself.
void TSM_MallPopForm::SetMode(int M) {
  if (M == 1) {
    Mode = 1;
    SilverPriceBox->SetPosition(66, 50);
    BuyPanel->Visible = true;
    GiftPanel->Visible = false;
    return;
  }
  if (M != 2) return;
  Mode = 2;
  SilverPriceBox->SetPosition(66, 40);
  BuyPanel->Visible = false;
  GiftPanel->Visible = true;
  ReceiverBox->SetText("");
  // The list is rebuilt at each switch, so it holds the current friends without doubles from the
  // last time.
  ReceiverBox->ClearItems();
  if (mall_seams::MallHooks.FriendNames)
    for (const std::string& name : mall_seams::MallHooks.FriendNames()) ReceiverBox->AddItem(name);
  Hide();
  // Show resets the count and focuses the box ModeCountBox picks, so it has to run after Mode is
  // 2.
  Show();
}

void TSM_MallPopForm::SetGoods(uint8_t NewCategory, uint8_t NewPosition) {
  rGoodsSale g;
  // Goods that are not listed leave the dialog with those it had before.
  if (!FGoodsSale || !FGoodsSale->Find(NewCategory, NewPosition, g)) return;
  Category = NewCategory;
  Position = NewPosition;
  ItemId = g.ItemId;
  PriceSilver = g.PriceSilver;
  PriceFiveZhu = g.PriceFiveZhu;
  Quantity = g.Quantity;
  SilverPriceBox->SetText(rtl::Format(B5("官銀：%4d兩"), int32_t{PriceSilver}));
  FiveZhuPriceBox->SetText(rtl::Format(B5("五銖：%4d錢"), int32_t{PriceFiveZhu}));
  // Category 6 is paid in 五銖, the others in 官銀, so one price box is visible at a time.
  SilverPriceBox->Visible = Category != 6;
  FiveZhuPriceBox->Visible = Category == 6;
  Icon->Empty();
  if (FItem && FItem->RecordIndex(ItemId) != 0) Icon->SetItemNumber(ItemId, Quantity);
  Icon->Count = Quantity;
  NameBox->SetText(item_talk::ItemName(ItemId));
  if (PriceSilver != 0) Currency = 1;
  CurrencyMark->SetupPicture("Btn_check", CurrencyMark->X, CurrencyMark->Y, 16, 16, false);
  CurrencyMark->ButtonEnabled = true;
}

void TSM_MallPopForm::ShowCount() {
  const std::string text = rtl::Format("%3d", int32_t{Count});
  // Setting the text can fire OnChange; the flag makes CountChanged ignore changes that come from
  // the code and not from the player.
  Typing = true;
  ShowText(*BuyCountBox, text);
  ShowText(*GiftCountBox, text);
  Typing = false;
}

void TSM_MallPopForm::Show() {
  Count = 1;
  Typing = true;
  ShowText(*BuyCountBox, "1");
  ShowText(*GiftCountBox, "1");
  Typing = false;
  TSe_FixedForm::Show();
  // The base form is shown first, then the count box of the current mode gets the focus so the
  // player can type at once.
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(&ModeCountBox());
}

void TSM_MallPopForm::ClampTotal() {
  // Keeps price times count below 65536: at a price of 300, a count of 219 makes 65700 and is cut
  // to 65535 / 300 = 218. The cut applies from a price of 258 up, so the quotient fits the byte. A
  // zero price is left out because of the division.
  if (PriceSilver != 0 && uint32_t(PriceSilver) * Count >= 65536) Count = uint8_t(65535 / PriceSilver);
}

// Starts from the number in the box, so typed text counts. Up stops at 255 and down stops at 1; an
// empty box reads as 0 and goes to 1 on a step up.
void TSM_MallPopForm::StepCount(int Direction) {
  int64_t c = BoxNumber(ModeCountBox());
  if (Direction == 1 && c < 255)
    ++c;
  else if (Direction == 2 && c >= 2)
    --c;
  c = std::clamp<int64_t>(c, 0, 255);
  if (SingleUnitItem(ItemId)) c = std::min<int64_t>(c, 1);
  Count = uint8_t(c);
  ClampTotal();
  ShowCount();
}

// Corrects a typed count at once: 300 becomes 255 and the player is told. The text is written back
// even if the number did not change, which also brings it to the padded form.
void TSM_MallPopForm::CountChanged(TSe_Editor& Box) {
  if (Typing) return;
  const int64_t typed = BoxNumber(Box);
  int64_t c = std::min<int64_t>(typed, 255);
  if (SingleUnitItem(ItemId)) c = std::min<int64_t>(c, 1);
  bool limited = typed >= 256;
  // Free space is checked for buying alone, as the units then go into the player's own item box.
  // The test for a zero quantity protects the division below.
  if (Mode == 1 && typed < 256 && Quantity != 0) {
    const int64_t stack = FItem ? FItem->MaxStack(ItemId) : 1;
    const int64_t capacity = int64_t(Player ? Player->FreeMallBoxSlots() : 0) * stack;
    if (capacity < c * Quantity) {
      // With 2 free slots, a stack of 10 and 3 pieces a unit, 20 pieces fit; a typed 8 would need
      // 24 and is cut to 20 / 3 = 6.
      c = capacity / Quantity;
      limited = true;
    }
  }
  Count = uint8_t(c);
  ClampTotal();
  Typing = true;
  ShowText(Box, rtl::Format("%3d", int32_t{Count}));
  Typing = false;
  // A count lowered by ClampTotal alone does not bring up this message.
  if (limited) mall_talk::Box(B5("數量已達上限"), 1500);
}

// Repeats the checks at the moment of buying, because the purchase counter and the free slots may
// have changed since the count was typed.
void TSM_MallPopForm::Confirm() {
  const int64_t n = BoxNumber(*BuyCountBox);
  if (n == 0 || !FItem || FItem->RecordIndex(ItemId) == 0) return;
  Count = uint8_t(std::min<int64_t>(n, 255));
  const int needed = mall_talk::SlotsNeeded(Count, Quantity, ItemId);
  const rMallLimit limit = MallLimit ? MallLimit->GetRecord(ItemId) : rMallLimit{};
  if (limit.ItemId != 0) {
    const int32_t counter = Player && limit.CounterId < Player->RoleCountValues.size()
                                ? Player->RoleCountValues[limit.CounterId]
                                : 0;
    // With a counter of 3 and a limit of 5, two more units pass and three are refused. The sum is
    // made in 64 bits so a large counter cannot overflow it.
    if (int64_t{counter} + Count > limit.Limit) return mall_talk::Box(B5("限購次數不足"), 3000);
  }
  if ((Player ? Player->FreeMallBoxSlots() : 0) < needed)
    return mall_talk::Notice(B5("您的聚寶閣百寶箱欄位已滿，請先淨空後，再安心的購買。"));
  // The category decides the currency here, whatever was set before: 2 for category 6, otherwise
  // 1.
  Currency = Category == 6 ? 2 : 1;
  Buy(Player ? Player->Name : std::string(), Currency, Count);
}

void TSM_MallPopForm::SendGift() {
  const std::string receiver = ReceiverBox->GetText();
  // Gifts to oneself are refused before the count is looked at; an empty name is stopped later, in
  // Buy.
  if (Player && receiver == Player->Name) return mall_talk::Notice(B5("您無法送禮給自已"));
  const int64_t n = BoxNumber(*GiftCountBox);
  // Gifts are paid in currency 1 alone.
  if (Currency != 1 || n == 0) return;
  Count = uint8_t(std::min<int64_t>(n, 255));
  if (FItem && FItem->RecordIndex(ItemId) != 0) Buy(receiver, 1, Count);
}

void TSM_MallPopForm::SelectCurrency() {
  Currency = 1;
  if (PriceSilver != 0)
    CurrencyMark->SetupPicture("Btn_check", CurrencyMark->X, CurrencyMark->Y, 16, 16, false);
}

// The catalogue can be reloaded while the dialog is open, so the goods' place is looked up again
// before sending.
bool TSM_MallPopForm::StillListed() const {
  rGoodsSale g;
  return FGoodsSale && FGoodsSale->Find(Category, Position, g);
}

// Both ways of buying pass this gate. The range 1..255 lets SendPurchase narrow the units to a
// byte without loss, and the currency picks which unit price goes into the request.
void TSM_MallPopForm::Buy(const std::string& Receiver, uint8_t NewCurrency, int Units) {
  if (!StillListed() || (NewCurrency != 1 && NewCurrency != 2) || Units < 1 || Units > 255 ||
      Receiver.empty())
    return;
  SendPurchase(Receiver, Units, NewCurrency == 1 ? PriceSilver : PriceFiveZhu, NewCurrency);
}

void TSM_MallPopForm::SendPurchase(const std::string& Receiver, int Units, uint16_t UnitPrice,
                                   uint8_t NewCurrency) {
  // The mall form builds the request, so without one nothing is sent.
  if (SM_MallForm)
    SM_MallForm->SendBuy(Receiver, uint8_t(Units), Category, Position, ItemId, UnitPrice, NewCurrency);
}

void TSM_MallPopForm::Paint() {
  const bool five = Category == 6;
  // The totals are worked out from the box text at each draw, so they follow typing with no update
  // of their own: 3 units at 120 show 360. This comes before the base Paint so that the new text
  // is what gets drawn.
  const int32_t buyCount = int32_t(BoxNumber(*BuyCountBox));
  BuyTotalBox->SetText(five ? rtl::Format(B5("總計 %4d錢"), buyCount * PriceFiveZhu)
                            : rtl::Format(B5("總計 %4d兩"), buyCount * PriceSilver));
  // Gifts cannot be paid in 五銖, so category 6 leaves the gift total alone.
  if (!five)
    GiftTotalBox->SetText(rtl::Format(B5("總計 %4d兩"), int32_t(BoxNumber(*GiftCountBox)) * PriceSilver));
  TSe_FixedForm::Paint();
  const TPoint at = GetAbsolutePos();
  if (Se_CachePicDB) {
    const int frame = Se_CachePicDB->FindPicture("icon_ItemGrid_01");
    if (frame >= 0) Se_CachePicDB->Draw(frame, at.X + 20, at.Y + 41);
  }
  if (!DrawFont) return;
  // Buying labels the currency mark; the gift mode labels the receiver's box in its place.
  if (Mode == 1)
    DrawFont->TextOut12(at.X + 42, at.Y + 94, B5(five ? "五銖" : "官銀"), kWhite, kOutline, 2, false);
  else
    DrawFont->TextOut12(at.X + 20, at.Y + 86, B5("收禮人："), kWhite, kOutline, 2, false);
}
