/*
 * Builds the mall window and runs it from the request to open up to the purchase request. Show
 * sends 66/4 until RevOpenGranted sets OpenGranted and calls it again; CloseWindow withdraws the
 * grant. SelectTab sets the tab and first page, and RefreshPage fills the cards from FGoodsSale by
 * tab and position. BuyGoods and GiftGoods hand the same pair to SM_MallPopForm, while SendBuy
 * packs a finished order into the trade state and sends 66/1.
 */
#include "trade/SM_MallForm.h"

#include <algorithm>

#include "characters/Player.h"
#include "items/ItemTalk.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "trade/FGoodsSale.h"
#include "trade/MallSeams.h"
#include "trade/MallTalk.h"
#include "trade/SM_GSFillForm.h"
#include "trade/SM_MallItemImg.h"
#include "trade/SM_MallItemPanel.h"
#include "trade/SM_MallPopForm.h"
#include "trade/TradeCommon.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_panel.h"

namespace ms = mall_seams;

namespace {

constexpr int32_t kWidth = 800, kHeight = 544;
constexpr uint8_t kBoxKind = 23;
constexpr uint32_t kWhite = 0xFFFFFF, kOutline = 0x1E2F40;

TSe_FixedButton* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W,
                        int32_t H) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  return b;
}

// Both balances use this same place, so Render has to keep just one of them visible.
TSe_Editor* BalanceBox(TSe_GrBasic* Parent) {
  auto* e = new TSe_Editor(Parent);
  e->ReadOnly = true;
  e->Alignment = 2;
  e->SetupPicture("", 353, 510, 82, 20, false);
  e->SetTextColor(kWhite);
  e->OutlineColor = kOutline;
  return e;
}

// An empty hook counts as "no", which keeps the feature behind it off.
bool Ask(const std::function<bool()>& F) {
  return F && F();
}

void Send(uint8_t Sub) {
  if (FConnect) FConnect->SedMsg(66, Sub);
}

}  // namespace

TSM_MallForm::TSM_MallForm() {
  Name = "TSM_MallForm";
  SetupPicture("Form_Mall", 0, 0, kWidth, kHeight, false);
  SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
  SetCloseButtonPos(kWidth - 25, 14);
  CloseButton->OnLeftUp = [this] { Hide(); };
  // The tabs start hidden and on top of one another; PlaceTab later gives them their place. Index
  // 0 of the array stays unused, as the tab number is the index.
  for (int t = 1; t <= 13; ++t) {
    TabButtons[size_t(t)] = Button(this, ("Tab_MallKind" + std::to_string(t)).c_str(), 0, 36, 76, 29);
    TabButtons[size_t(t)]->Visible = false;
    TabButtons[size_t(t)]->OnLeftUp = [this, t] { SelectTab(t); };
  }
  for (int i = 1; i <= kCards; ++i) {
    auto* card = new TSM_MallItemPanel(this, i);
    // Three cards to a row: card 5 has i - 1 = 4, so column 1 and row 1, at X 289 + 163 = 452 and
    // Y 101 + 123 = 224.
    card->SetPosition(289 + 163 * ((i - 1) % 3), 101 + 123 * ((i - 1) / 3));
    card->FitButton->OnLeftUp = [this, i] { TryOn(i); };
    card->BuyButton->OnLeftUp = [this, i] { BuyGoods(i); };
    card->GiftButton->OnLeftUp = [this, i] { GiftGoods(i); };
    Cards[size_t(i)] = card;
  }
  PrevButton = Button(this, "Arrow_L4", 474, 472, 20, 24);
  PrevButton->OnLeftUp = [this] { StepPage(1); };
  NextButton = Button(this, "Arrow_R4", 574, 472, 20, 24);
  NextButton->OnLeftUp = [this] { StepPage(2); };
  BuildLeftPanel();
  BuildBottomRow();
  Visible = false;
}

TSM_MallForm::~TSM_MallForm() = default;

void TSM_MallForm::BuildLeftPanel() {
  LeftPanel = new TSe_panel(this);
  LeftPanel->SetupPicture("", 0, 0, 280, kHeight, false);
  LeftPanel->PixelHit = false;
  ModelView = new TLH_RoleImage(LeftPanel, -3);
  ModelView->SetPosition(112, 127);
  ModelView->SetSize(72, 125);
  ModelView->SetAction(8);
  auto* roll = new TSe_panel(LeftPanel);
  roll->SetupPicture("", 115, 131, 72, 125, false);
  roll->Caption = "Roll";
  roll->PixelHit = false;
  RotateLeft = Button(LeftPanel, "Btn_RL", 97, 255, 17, 21);
  RotateLeft->OnLeftUp = [this] { TurnLeft(); };
  RotateRight = Button(LeftPanel, "Btn_RR", 179, 255, 17, 21);
  RotateRight->OnLeftUp = [this] { TurnRight(); };
  LookLeft = Button(LeftPanel, "Arrow_L1", 78, 230, 15, 12);
  LookLeft->OnLeftUp = [this] { PrevMountLook(); };
  LookRight = Button(LeftPanel, "Arrow_R1", 208, 230, 15, 12);
  LookRight->OnLeftUp = [this] { NextMountLook(); };
  ShowMountArrows(false);
  UndoButton = Button(LeftPanel, "btn_Undo", 29, 285, 41, 21);
  UndoButton->SetHintText(B5("脫下試穿裝備"));
  UndoButton->OnLeftUp = [this] { ResetModel(); };
  BoxPageButtons[1] = Button(LeftPanel, "Tab_1", 16, 419, 52, 33);
  BoxPageButtons[1]->OnLeftUp = [this] { SelectBoxPage(1); };
  BoxPageButtons[2] = Button(LeftPanel, "Tab_2", 16, 452, 52, 33);
  BoxPageButtons[2]->OnLeftUp = [this] { SelectBoxPage(2); };
  TakeOutButton = Button(LeftPanel, "btn_ToItem", 16, 492, 38, 38);
  TakeOutButton->SetHintText(B5("取出百寶箱選取物品"));
  TakeOutButton->OnLeftUp = [this] { TakeOutSelected(); };
  for (int i = 1; i <= kBoxIcons; ++i) {
    auto* icon = new TSM_MallItemImg(LeftPanel);
    // Five icons to a row: icon 7 has i - 1 = 6, so column 1 and row 1, at X 80 + 38 = 118 and Y
    // 334 + 38 = 372.
    icon->SetupPicture("", 80 + 38 * ((i - 1) % 5), 334 + 38 * ((i - 1) / 5), 32, 32, false);
    icon->SetSlotKind(kBoxKind, 255);
    icon->Selectable = true;
    // The tag is the icon's 1-based number, which the double-click handler receives as the slot to
    // take out.
    icon->Tag = i;
    icon->OnDblClickTag = [this](int32_t tag) { TakeOutSlot(tag); };
    BoxIcons[size_t(i)] = icon;
  }
  LeftPanel->Visible = false;
}

void TSM_MallForm::BuildBottomRow() {
  FillButton = Button(this, "btn_MallFill", 628, 508, 72, 25);
  FillButton->OnLeftUp = [this] { ToggleStoreValue(); };
  SlotButton = Button(this, "btn_Slot", 552, 508, 72, 25);
  SlotButton->OnLeftUp = [this] { OpenSlotGame(); };
  PokeButton = Button(this, "btn_PokeHole", 476, 508, 72, 25);
  PokeButton->OnLeftUp = [this] { OpenPokeGame(); };
  LeaveButton = Button(this, "btn_Leave_Blue", 704, 508, 72, 25);
  LeaveButton->SetHintText("[ESC]");
  LeaveButton->OnLeftUp = [this] { Hide(); };
  SilverBox = BalanceBox(this);
  FiveZhuBox = BalanceBox(this);
}

// ---- Opening and closing ----

void TSM_MallForm::Show() {
  if (Ask(ms::MallHooks.SlotGameShown)) return mall_talk::Box(B5("轉轉樂進行中，請稍後再使用聚寶閣"), 2000);
  if (Ask(ms::MallHooks.PokeGameShown)) return mall_talk::Box(B5("戳戳樂進行中，請稍後再使用聚寶閣"), 2000);
  // Without a grant the window stays closed and the server is asked; its consent arrives through
  // RevOpenGranted. The game checks come first, so a running game sends no request.
  if (!OpenGranted) return Send(4);
  if (ms::MallHooks.ClearMallNotice) ms::MallHooks.ClearMallNotice();
  PrepareModel();
  TLH_Form::Show();
  ViewRequest = 2;
  ApplyView();
  // The hook arranges the tabs by the feature switches; without it, tab 1 is selected directly.
  if (ms::MallHooks.LayoutTabs)
    ms::MallHooks.LayoutTabs();
  else
    SelectTab(1);
  SelectBoxPage(1);
}

void TSM_MallForm::RevOpenGranted() {
  // Must be set before Show, which would otherwise send 66/4 again instead of opening.
  OpenGranted = true;
  Show();
}

void TSM_MallForm::CloseWindow(bool Notify) {
  // Read before the lines below clear both flags. It keeps a repeated Hide from sending 66/5 for a
  // window that is already closed.
  const bool wasOpen = Visible || OpenGranted;
  TLH_Form::Hide();
  // The pop-up works on a tab and position of this window, so it closes along with it.
  if (SM_MallPopForm) SM_MallPopForm->Hide();
  OpenGranted = false;
  MountLookCount = MountLookIndex = 0;
  MountLooks.fill(0);
  if (Notify && wasOpen) Send(5);
}

void TSM_MallForm::Hide() {
  CloseWindow(true);
}

void TSM_MallForm::LoadCatalogue(std::string_view Payload) {
  if (FGoodsSale) FGoodsSale->LoadCatalogue(Payload);
}

void TSM_MallForm::CatalogueChanged() {
  // Closing also drops the grant, so the next Show has to ask the server again.
  CloseWindow(true);
  mall_talk::Box(B5("聚寶閣商品已更換，請重啟聚寶閣查看"), 2000);
}

// ---- Tabs, pages and cards ----

void TSM_MallForm::PlaceTab(int Index, bool Shown, int32_t TabX, int32_t TabY) {
  // For a tab 76 wide the rightmost X is 800 - 20 - 76 = 704, so a TabX of 720 ends up at 704.
  if (Index < 1 || Index > 13) return;
  TSe_FixedButton& b = *TabButtons[size_t(Index)];
  b.Visible = Shown;
  // The top row's first place would pass the window's right edge; it is kept inside.
  if (Shown) b.SetPosition(std::min(TabX, kWidth - 20 - b.Width), TabY);
}

void TSM_MallForm::ShowCard(int Card, int Mode) {
  // Mode 0 leaves the card as it is, 1 shows it and other values hide it.
  if (Card < 1 || Card > kCards || Mode == 0) return;
  Cards[size_t(Card)]->Visible = Mode == 1;
}

void TSM_MallForm::ShowArrows(bool Shown) {
  PrevButton->Visible = NextButton->Visible = Shown;
}

void TSM_MallForm::SelectTab(int Index) {
  if (Index < 1 || Index > 13) return;
  for (int t = 1; t <= 13; ++t) TabButtons[size_t(t)]->Latched = t == Index;
  Tab = Index;
  // Set before ShowModel, so that the model is shown with the costume setting of the new tab.
  FittingModel.CostumeDisplay = Tab == 5;
  ShowModel();
  Page = 1;
  RefreshPage();
}

// Direction 1 goes back and 2 goes forward. The pages do not wrap: on the first or last page a
// step outward returns without a refresh.
void TSM_MallForm::StepPage(int Direction) {
  if (PageCount == 0) return;
  if (Direction == 1 && Page >= 2 && Page <= PageCount)
    --Page;
  else if (Direction == 2 && Page >= 1 && Page <= PageCount - 1)
    ++Page;
  else
    return;
  RefreshPage();
}

void TSM_MallForm::RefreshPage() {
  for (int i = 1; i <= kCards; ++i) Cards[size_t(i)]->FiveZhuMode = Tab == 6;
  const int n = FGoodsSale ? FGoodsSale->CategoryCount(uint8_t(Tab)) : 0;
  // Rounds up, so kCards + 1 goods make 2 pages.
  PageCount = (n + kCards - 1) / kCards;
  if (PageCount == 0) {
    for (int i = 1; i <= kCards; ++i) Cards[size_t(i)]->Clear();
    // Page 0 marks an empty tab; BuyGoods and GiftGoods refuse to act on it.
    Page = 0;
    return;
  }
  const bool on = Tab == 6 ? Ask(ms::MallHooks.FiveZhuOn) : Ask(ms::MallHooks.MallOn);
  if (Tab == 12 || Tab == 13 || !on) return;
  // Brings back a page that no longer exists, such as 0 from an empty tab or one past a shortened
  // list.
  if (Page < 1 || Page > PageCount) Page = 1;
  for (int i = 1; i <= kCards; ++i) {
    TSM_MallItemPanel& card = *Cards[size_t(i)];
    rGoodsSale g;
    // Positions run on across pages: card 1 of page 2 is position kCards + 1. A position without
    // goods empties its card. FGoodsSale needs no test here, since without it PageCount is 0 and
    // the method has already returned.
    if (!FGoodsSale->Find(uint8_t(Tab), uint8_t(kCards * (Page - 1) + i), g)) {
      card.Clear();
      continue;
    }
    card.SetGoods(g.ItemId, g.PriceSilver, g.Quantity, g.Badge, g.PriceFiveZhu);
    card.EndDate = g.EndDate;
  }
}

uint16_t TSM_MallForm::CardGoods(int Card) const {
  if (Card < 1 || Card > kCards) return 0;
  return Cards[size_t(Card)]->Icon->ItemId();
}

void TSM_MallForm::BuyGoods(int Card) {
  // Nothing is sent yet: the pop-up receives the tab and the position within the whole category,
  // not the card number.
  if (!SM_MallPopForm || Card < 1 || Card > kCards || Page < 1) return;
  SM_MallPopForm->SetMode(1);
  SM_MallPopForm->SetGoods(uint8_t(Tab), uint8_t(kCards * (Page - 1) + Card));
  SM_MallPopForm->Show();
}

void TSM_MallForm::GiftGoods(int Card) {
  if (!FGoodsSale || !SM_MallPopForm || Card < 1 || Card > kCards || Page < 1) return;
  const uint8_t position = uint8_t(kCards * (Page - 1) + Card);
  rGoodsSale g;
  // The goods are looked up again at the click, so a position that is empty or holds an item that
  // cannot be given away opens no pop-up.
  if (!FGoodsSale->Find(uint8_t(Tab), position, g) || !TSM_MallItemPanel::CanGift(g.ItemId)) return;
  const uint16_t level = trade_common::MinTradeLevel();
  // A missing player is treated like one below the level. This level check applies to gifts;
  // BuyGoods has none.
  if (!Player || Player->Level < level)
    return mall_talk::Box(item_talk::FormatNumber("此功能需滿%d級才可使用", level), 1200);
  SM_MallPopForm->SetMode(2);
  SM_MallPopForm->SetGoods(uint8_t(Tab), position);
  SM_MallPopForm->Show();
}

void TSM_MallForm::SendBuy(const std::string& Receiver, uint8_t Count, uint8_t Category, uint8_t Position,
                           uint16_t ItemId, uint16_t UnitPrice, uint8_t Currency) {
  // Limits the name to 17 bytes, so its length fits the single byte in front of it and the request
  // is at most 26 bytes: 9 fixed ones and the name.
  const std::string name = Receiver.substr(0, 17);
  BuyRequest.clear();
  BuyRequest += char(name.size());
  BuyRequest += name;
  BuyRequest += char(Count);
  BuyRequest += char(Category);
  BuyRequest += char(Position);
  // Item id and price go low byte first: id 0x1234 is written as 34 12. The order of these appends
  // is the message layout and must not change.
  BuyRequest += char(ItemId & 0xFF);
  BuyRequest += char(ItemId >> 8);
  BuyRequest += char(UnitPrice & 0xFF);
  BuyRequest += char(UnitPrice >> 8);
  BuyRequest += char(Currency);
  if (!FConnect) return;
  // Send passes on nothing but the message code, so the order has to be in the trade state
  // beforehand.
  FConnect->State.Trade.PurchaseList = BuyRequest;
  Send(1);
}

// ---- Bottom row ----

void TSM_MallForm::ToggleStoreValue() {
  if (SM_GSFillForm) SM_GSFillForm->ToggleVisible();
}

void TSM_MallForm::OpenSlotGame() {
  // An empty level hook answers "no", so no request goes out without it.
  if (Ask(ms::MallHooks.SlotLevelOk) && FConnect) FConnect->SedMsg(84, 5);
}

void TSM_MallForm::OpenPokeGame() {
  if (FConnect) FConnect->SedMsg(88, 1);
}

// ---- Drawing ----

void TSM_MallForm::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  // Texts, visibility and box contents are brought up to date before the base form renders, so the
  // frame shows current values.
  SilverBox->SetText(rtl::Format("%3d", mall_talk::OfficialSilver()));
  FiveZhuBox->SetText(rtl::Format("%3d", mall_talk::FiveZhu()));
  SilverBox->Visible = Tab != 6;
  FiveZhuBox->Visible = Tab == 6;
  if (LeftPanel->Visible) RefreshBox();
  TLH_Form::Render(Input);
  ShowGiftNotices();
}

void TSM_MallForm::Paint() {
  TLH_Form::Paint();
  const TPoint at = GetAbsolutePos();
  if (Se_CachePicDB) {
    const int credit = Se_CachePicDB->FindPicture("icon_Credit");
    // A negative index means the picture was not found, and the label is left out.
    if (credit >= 0) {
      // One picture holds both balance labels side by side: X 161 to 310 for tab 6, X 0 to 155 for
      // the other tabs.
      const TRect part = Tab == 6 ? TRect{161, 0, 310, 18} : TRect{0, 0, 155, 18};
      Se_CachePicDB->DrawPart(credit, at.X + 287, at.Y + 510, part);
    }
  }
  // Both numbers are padded to three characters around the slash: page 2 of 7 gives two spaces,
  // 2/7 and two more spaces. The mall switch governs the counter on tab 6 too, although that tab's
  // goods depend on FiveZhuOn.
  if (Ask(ms::MallHooks.MallOn) && DrawFont)
    DrawFont->TextOut16(at.X + 506, at.Y + 477, rtl::Format("%3d/%-3d", Page, PageCount), kWhite, kOutline, 2,
                        false);
}
