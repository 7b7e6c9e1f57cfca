/*
 * Runs the own stall window: carried slots are put into numbered goods slots, given prices, packed
 * into a byte string and handed to the connection. The link between the two sides is GoodsSlot on
 * a goods icon, matched by Locked on the bag icon, and PlaceItem and EmptyGoods change both
 * together. Whether the stall is open is read from the Player object, and changes to the goods
 * list by hand are refused while it is. Render brings the icons in line with the carried items
 * before the form draws, so stale goods fall out by themselves.
 */
#include "trade/CY_VenderMenu.h"

#include <algorithm>
#include <string>

#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "items/ItemTalk.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "tables/FItem.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "trade/CL_Vender_OnAir.h"
#include "trade/CY_VendeCardMenu.h"
#include "trade/CY_VenderImage.h"
#include "trade/StallParts.h"
#include "trade/StallRules.h"
#include "trade/TradeCommon.h"
#include "trade/TradeSeams.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_DragItem.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"

namespace tk = item_talk;
using stall_parts::Button;
using stall_parts::DrawPicture;
using stall_parts::Editor;
namespace sr = stall_rules;

namespace {

constexpr int32_t kWidth = 474, kHeight = 480;
constexpr uint32_t kPriceColour = 9563124;
constexpr uint32_t kNameColour = 16185078;
constexpr int32_t kNameOutline = 1978176;
constexpr uint32_t kLineColour = 1123131;
constexpr int32_t kLineOutline = 7978186;
constexpr uint16_t kTradingSkill = 11006;
constexpr uint16_t kArenaScene = 54001;
constexpr uint16_t kNotYetUsableText = 4507;
constexpr uint8_t kArmyClass = 53;
constexpr uint8_t kItemStallRule = 0x40;
constexpr uint8_t kSaleChannel = 10;

// Without the hook the time is 0. A usable date of 0 or later then counts as not reached, because
// the date tests below need a strictly later time.
double ServerNow() {
  return ItemHooks.ServerNow ? ItemHooks.ServerNow() : 0;
}

}  // namespace

TCY_VenderMenu::TCY_VenderMenu() {
  Name = "TCY_VenderMenu";
  SetupPicture("Form_Vender", 0, 0, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
  for (int t = 1; t <= 2; ++t) {
    TSe_FixedButton* tab =
        Button(this, ("VendorTab_" + std::to_string(t)).c_str(), t == 1 ? 303 : 379, 50, 76, 29);
    tab->OnLeftDown = [this, t] { SelectTab(t); };
    TabButtons[size_t(t)] = tab;
  }
  for (int n = 1; n <= kBagIcons; ++n) {
    auto* icon = new TCY_VenderBody(this);
    // Five icons to a row, 36 pixels apart: n = 7 gives column 1 and row 1, so the icon stands at
    // 288, 129.
    icon->SetupPicture("", 252 + 36 * ((n - 1) % 5), 93 + 36 * ((n - 1) / 5), 32, 32, false);
    icon->CarriedSlot = uint8_t(n);
    icon->OnDragStart = [this](TCY_VenderBody& i) { BagDragStart(i); };
    icon->OnDblClickTag = [this, n](int32_t) { AddOneItem(n); };
    BagIcons[size_t(n)] = icon;
  }
  for (int i = 1; i <= kGoods; ++i) {
    // Both pages share the same eight rows: goods 1 and 9 both get row 1 and lie on top of each
    // other. RefreshGoods must therefore show one page at a time.
    const int row = (i - 1) % kPageGoods + 1;
    auto* icon = new TCY_VenderImage(this);
    icon->SetupPicture("", 30, 109 + 34 * row, 32, 32, false);
    icon->OnDblClickTag = [this, i](int32_t) { RemoveOneGoods(i); };
    GoodsIcons[size_t(i)] = icon;
    auto* price = new TSe_Editor(this);
    price->SetupPicture("", 75, (i <= kPageGoods ? 114 : 117) + 34 * row, 120, 16, false);
    price->SetAlignment(2);
    price->SetInputFilter(1);
    price->SetMaxLength(7);
    price->SetTextColor(kPriceColour);
    stall_parts::SetText(*price, "0");
    PriceEdits[size_t(i)] = price;
  }
  ShopNameEdit = new TSe_Editor(this);
  ShopNameEdit->SetupPicture("", 76, 88, 145, 15, false);
  ShopNameEdit->SetMaxLength(14);
  ShopNameEdit->SetTextColor(kNameColour);
  ShopNameEdit->OutlineColor = kNameOutline;
  Button(this, "btn_close_s", kWidth - 25, 15, 17, 17)->OnLeftUp = [this] { CloseWindow(); };
  BottomCloseButton = Button(this, "btn_close", (kWidth - 72) / 2, kHeight - 37, 72, 25);
  BottomCloseButton->SetHintText(B5("關閉"));
  BottomCloseButton->SetTextColor(0xFFFF);
  BottomCloseButton->OnLeftUp = [this] { CloseWindow(); };
  AddButton = Button(this, "Arrow_L4", 210, 137, 20, 24);
  AddButton->OnLeftUp = [this] { AddSelected(); };
  TSe_FixedButton* remove = Button(this, "Arrow_R4", 210, 211, 20, 24);
  remove->OnLeftUp = [this] { RemoveSelected(); };
  TSe_FixedButton* prevLogo = Button(this, "Arrow_L1", 250, 410, 15, 12);
  prevLogo->OnLeftUp = [this] { PrevLogo(); };
  TSe_FixedButton* nextLogo = Button(this, "Arrow_R1", 316, 410, 15, 12);
  nextLogo->OnLeftUp = [this] { NextLogo(); };
  TSe_FixedButton* prevPage = Button(this, "Arrow_L5", 50, 415, 27, 19);
  prevPage->OnLeftUp = [this] { PrevGoodsPage(); };
  TSe_FixedButton* nextPage = Button(this, "Arrow_R5", 164, 415, 27, 19);
  nextPage->OnLeftUp = [this] { NextGoodsPage(); };
  // SelectTab and ShowFirstTab switch these controls as a group. A new control of the first tab
  // that is left out of the list would stay visible over the advertising panel.
  FirstTabControls = {ShopNameEdit, AddButton, remove, prevLogo, nextLogo, prevPage, nextPage};
  StallButton = Button(this, "btnVenderStall", 368, 368, 72, 25);
  StallButton->OnLeftUp = [this] { OpenStall(); };
  // Takes the same place as StallButton; Paint shows one of the two, depending on whether the
  // stall is open.
  RestButton = Button(this, "btnVenderRest", 368, 368, 72, 25);
  RestButton->OnLeftUp = [this] { PauseStall(); };
  OnAir = new TCL_Vender_OnAir(this);
  // Has to follow the creation of the tab buttons, the control list and OnAir, since SelectTab
  // uses all of them without a null check.
  SelectTab(1);
  Visible = false;
}

TCY_VenderMenu::~TCY_VenderMenu() {
  // After BagDragStart the shared drag item holds this window as DropOwner and inside its drop
  // callback, so it has to let go before the window is destroyed.
  if (Se_DragItem) Se_DragItem->Forget(this);
}

bool TCY_VenderMenu::StallOpen() const {
  return Player && Player->ItemStallOpen;
}

bool TCY_VenderMenu::CardWindowShown() const {
  return CY_VendeCardMenu && CY_VendeCardMenu->Visible;
}

int TCY_VenderMenu::PageCount() const {
  // Whole pages, but at least one: a capacity of 4 gives 4 / 8 = 0, raised to 1, and 16 gives 2.
  return std::clamp(sr::GoodsCapacity() / kPageGoods, 1, 2);
}

void TCY_VenderMenu::Show() {
  // A closed stall starts with empty goods each time the window is shown, while an open one keeps
  // its list and its profit.
  if (!StallOpen()) ResetStall();
  // An empty horn slot is filled with the first carried item of the horn use type; a horn already
  // chosen is kept.
  if (OnAir->HornSlot->Number() == 0 && ThingManage && FItem)
    for (int n = 1; n <= kBagIcons; ++n) {
      const TThing* t = ThingManage->Carried(n);
      if (t && t->Count() != 0 && FItem->UseType(t->ItemId()) == TCL_BugleItem::kHornUseType) {
        OnAir->HornSlot->AssignItem(t->ItemId());
        break;
      }
    }
  TSe_Form::Show();
}

void TCY_VenderMenu::ToggleWindow() {
  if (Visible) return Hide();
  if (Player && Player->TeamMemberCount > 0) return tk::Notice("組隊中不可以設攤");
  const bool area = !trade_seams::TradeHooks.InStallArea || trade_seams::TradeHooks.InStallArea();
  if (!area || (Player && Player->SceneNumber == kArenaScene)) return tk::Notice("不可以在此設攤");
  Show();
}

void TCY_VenderMenu::CloseWindow() {
  if (CardWindowShown()) return;
  Hide();
  // Hiding the window does not end an open stall. Only a stall state left over without an open
  // stall is set back and reported with 23/31.
  if (!StallOpen() && Player && Player->StallState != 0) {
    Player->StallState = 0;
    if (FConnect) FConnect->SedMsg(23, 31);
  }
}

void TCY_VenderMenu::SelectTab(int Index) {
  Tab = Index;
  for (int t = 1; t <= 2; ++t) TabButtons[size_t(t)]->Latched = t == Index;
  OnAir->Visible = Index == 2;
  for (TSe_GrBasic* control : FirstTabControls) control->Visible = Index == 1;
}

void TCY_VenderMenu::SetTextColor(uint32_t Color) {
  TSe_Form::SetTextColor(Color);
  for (int n = 1; n <= kBagIcons; ++n) BagIcons[size_t(n)]->SetTextColor(Color);
  for (int i = 1; i <= kPageGoods; ++i) GoodsIcons[size_t(i)]->SetTextColor(Color);
}

// Not a plain query: it also shows the notice, so callers just return when it gives true and must
// not add a message of their own.
bool TCY_VenderMenu::ChangeRefused() const {
  if (!StallOpen()) return false;
  tk::Notice("擺攤中無法改變販售物品，請暫停擺攤狀態，再更改販售物品");
  return true;
}

bool TCY_VenderMenu::CanAddGoods() const {
  if (ChangeRefused()) return false;
  if (!Player || Player->FindSkillSlot(kTradingSkill) == 0)
    return tk::Notice("要學會買賣術才能擺攤喔!"), false;
  return true;
}

// Expects a carried slot from 1 on. Since 0 marks a free goods slot, a search for 0 would return a
// free one, and possibly one beyond the permit's capacity.
int TCY_VenderMenu::FindGoodsSlot(int Slot) const {
  for (int i = 1; i <= kGoods; ++i)
    if (GoodsIcons[size_t(i)]->GoodsSlot == Slot) return i;
  return 0;
}

// Searches only as far as the permit reaches; 0 means that the allowed slots are full.
int TCY_VenderMenu::FirstFreeGoodsSlot() const {
  const int capacity = sr::GoodsCapacity();
  for (int i = 1; i <= capacity; ++i)
    if (GoodsIcons[size_t(i)]->GoodsSlot == 0) return i;
  return 0;
}

// Callers have checked the slot range and the right to change goods. The mark is removed even when
// no goods slot is free.
void TCY_VenderMenu::PlaceItem(int Slot) {
  TCY_VenderBody& bag = *BagIcons[size_t(Slot)];
  bag.Selected = 0;
  // An item already among the goods gets its old slot again, so one carried slot is never offered
  // twice; its price still goes back to 0.
  int goods = FindGoodsSlot(Slot);
  if (goods == 0) goods = FirstFreeGoodsSlot();
  if (goods == 0) {
    // The hint about getting more space is left out at the maximum, where a larger permit could
    // add nothing.
    if (sr::GoodsCapacity() != sr::kMaxGoods)
      tk::Box("擺放商品數量以達上限，如需更多空間，請洽商城生意卷", 2000);
    return;
  }
  bag.Locked = 1;
  GoodsIcons[size_t(goods)]->ShowGoodsItem(Slot);
  stall_parts::SetText(*PriceEdits[size_t(goods)], "0");
}

void TCY_VenderMenu::AddOneItem(int Slot) {
  if (Slot < 1 || Slot > kBagIcons || !CanAddGoods()) return;
  const TThing* t = ThingManage ? ThingManage->Carried(Slot) : nullptr;
  if (!t || t->LockMark || BagIcons[size_t(Slot)]->ItemId() == 0) return;
  PlaceItem(Slot);
}

void TCY_VenderMenu::AddSelected() {
  if (!CanAddGoods()) return;
  for (int n = 1; n <= kBagIcons; ++n)
    if (BagIcons[size_t(n)]->Selected && BagIcons[size_t(n)]->ItemId() != 0) PlaceItem(n);
}

void TCY_VenderMenu::EmptyGoods(int Index) {
  TCY_VenderImage& goods = *GoodsIcons[size_t(Index)];
  // The bag icon is unlocked first, while GoodsSlot still tells which one it is. The range test
  // also covers a free goods slot, whose 0 matches no bag icon.
  if (goods.GoodsSlot >= 1 && goods.GoodsSlot <= kBagIcons) BagIcons[size_t(goods.GoodsSlot)]->Locked = 0;
  goods.ClearGoodsIcon();
  stall_parts::SetText(*PriceEdits[size_t(Index)], "0");
}

void TCY_VenderMenu::RemoveOneGoods(int Index) {
  if (Index < 1 || Index > kGoods || ChangeRefused()) return;
  EmptyGoods(Index);
}

void TCY_VenderMenu::RemoveSelected() {
  if (ChangeRefused()) return;
  // Runs over both pages, so goods marked on the page not shown are taken out as well.
  for (int i = 1; i <= kGoods; ++i)
    if (GoodsIcons[size_t(i)]->Selected) EmptyGoods(i);
}

void TCY_VenderMenu::BagDragStart(TCY_VenderBody&) {
  if (!Se_DragItem) return;
  Se_DragItem->OnDrop = [this](TSe_DragItem* drag, TSe_GrBasic* target) { BagDrop(drag, target); };
  Se_DragItem->DropOwner = this;
}

void TCY_VenderMenu::BagDrop(TSe_DragItem* Drag, TSe_GrBasic* Target) {
  if (!Drag || !Drag->Visible) return;
  auto* source = dynamic_cast<TCY_VenderBody*>(Drag->Source);
  if (!source || source->ItemId() == 0) return Drag->Reset();
  // The item, the target kind and the slot number are all read before Reset ends the drag; from
  // there on only these local copies are used.
  const TThing* t = ThingManage ? ThingManage->Carried(source->CarriedSlot) : nullptr;
  const bool toGoods = dynamic_cast<TCY_VenderImage*>(Target) != nullptr;
  const int slot = source->CarriedSlot;
  Drag->Reset();
  // The target only has to be some goods icon. AddOneItem picks the place itself, so the item
  // lands in the first free slot and not necessarily under the pointer.
  if (t && !t->LockMark && toGoods) AddOneItem(slot);
}

// Checks everything before it stores or sends anything, so a refusal at any step leaves the last
// StallData and the connection's stage as they were. A refused name or price also moves the focus
// to the field at fault.
void TCY_VenderMenu::OpenStall() {
  if (CardWindowShown() || !Player) return;
  if (Player->GeneralStallOpen) return tk::Notice("您已經在擺攤！");
  if (sr::PlaceRefused(sr::TStallKind::Items)) return;
  if (sr::NameRefused(ShopNameEdit->GetText())) {
    if (Se_HInputDevice) Se_HInputDevice->SetFocus(ShopNameEdit);
    return;
  }
  if (sr::TableGameRefused()) return;
  std::string data;
  const int capacity = sr::GoodsCapacity();
  for (int i = 1; i <= capacity; ++i) {
    const TCY_VenderImage& goods = *GoodsIcons[size_t(i)];
    if (goods.GoodsSlot == 0) continue;
    TSe_Editor& edit = *PriceEdits[size_t(i)];
    const int32_t price = sr::ReadPrice(edit.GetText());
    // The number as read is written back, so the field shows exactly the price that will be sent.
    stall_parts::SetText(edit, std::to_string(price));
    if (price <= 0) {
      tk::Notice("價格不可設定零元");
      if (Se_HInputDevice) Se_HInputDevice->SetFocus(&edit);
      return;
    }
    const TThing* t = ThingManage ? ThingManage->Carried(goods.GoodsSlot) : nullptr;
    // A usable date equal to the server time is still refused, in agreement with the strict
    // comparison that hides such items in RefreshBag.
    if (t && !(ServerNow() > thing_data::DateAt(t->Record, thing_data::kUsableDate))) {
      if (TextData) tk::NoticeB5(TextData->GetText(kNotYetUsableText));
      return;
    }
    // Each entry is five bytes: the carried slot, then the price with its low byte first. Slot 3
    // at 1000 (0x3E8) becomes 03 E8 03 00 00.
    data += char(goods.GoodsSlot);
    for (int b = 0; b < 4; ++b) data += char((uint32_t(price) >> (8 * b)) & 0xFF);
  }
  if (data.empty()) return tk::Notice("您沒有擺放商品！");
  if (sr::WalkRefused() || sr::CitySceneRefused(kItemStallRule)) return;
  StallData = data;
  if (!FConnect) return;
  // The name, logo and offers are not arguments of SedMsg; they are laid in the shared trade
  // stage, which must be filled before 23/30 is sent.
  TTradeStage& stage = FConnect->State.Trade;
  stage.StallName = ShopNameEdit->GetText();
  stage.StallOption = LogoNo;
  stage.StallOffers = StallData;
  FConnect->SedMsg(23, 30);
}

// Only asks for the pause. The open flag on Player is not touched here, so the goods stay locked
// against changes until that flag is cleared.
void TCY_VenderMenu::PauseStall() {
  if (CardWindowShown()) return;
  ProfitTotal = 0;
  if (FConnect) FConnect->SedMsg(23, 31);
}

void TCY_VenderMenu::NextLogo() {
  if (LogoNo < 2) ++LogoNo;
}

void TCY_VenderMenu::PrevLogo() {
  if (LogoNo > 1) --LogoNo;
}

void TCY_VenderMenu::NextGoodsPage() {
  if (sr::GoodsCapacity() > kPageGoods && GoodsPage == 1) GoodsPage = 2;
}

void TCY_VenderMenu::PrevGoodsPage() {
  if (GoodsPage > 1) --GoodsPage;
}

void TCY_VenderMenu::ResetStall() {
  // A name already typed survives the reset; the default fills in only for an empty field.
  if (ShopNameEdit->GetText().empty()) stall_parts::SetText(*ShopNameEdit, B5("小本生意"));
  for (int i = 1; i <= kGoods; ++i) {
    GoodsIcons[size_t(i)]->ClearGoodsIcon();
    stall_parts::SetText(*PriceEdits[size_t(i)], "0");
  }
  for (int n = 1; n <= kBagIcons; ++n) {
    TCY_VenderBody& bag = *BagIcons[size_t(n)];
    bag.Selected = bag.Locked = 0;
    bag.Empty();
    // Set again after Empty so that the icon keeps its own bag number, which drops and RefreshBag
    // rely on.
    bag.CarriedSlot = uint8_t(n);
  }
  ProfitTotal = 0;
}

void TCY_VenderMenu::RefreshBag() {
  const bool open = StallOpen();
  for (int n = 1; n <= kBagIcons; ++n) {
    TCY_VenderBody& icon = *BagIcons[size_t(n)];
    const TThing* t = ThingManage ? ThingManage->Carried(n) : nullptr;
    if (!t || t->Count() == 0) {
      icon.Empty();
      icon.CarriedSlot = uint8_t(n);
      icon.Visible = false;
      icon.Selected = 0;
      continue;
    }
    trade_common::ShowItemRecord(icon, t->Record);
    icon.CarriedSlot = uint8_t(n);
    const rThingData d = thing_data::Fields(t->Record);
    const bool army = FItem && FItem->ItemClass(t->ItemId()) == kArmyClass;
    // Only items that may be sold show up: tradable, not bound, not locked, not of the army class
    // and past their usable date. The others keep their place in the grid but are hidden.
    icon.Visible = TThingManage::IsTradable(t->Record) && d.BindKind == 0 && !t->LockMark && !army &&
                   ServerNow() > thing_data::DateAt(t->Record, thing_data::kUsableDate);
    // A hidden icon loses its mark, otherwise AddSelected would still move an item the player
    // cannot see.
    if (!icon.Visible) icon.Selected = 0;
    // While the stall is open the lock follows the item's own StallMark. While it is closed,
    // PlaceItem and EmptyGoods set it, and overwriting it here would undo their work.
    if (open) icon.Locked = t->StallMark;
  }
}

void TCY_VenderMenu::RefreshGoods() {
  const bool open = StallOpen();
  ShopNameEdit->ReadOnly = open;
  ShopNameEdit->SetTextColor(open ? kPriceColour : kNameColour);
  ShopNameEdit->SetHintText(open ? B5("欲更改店名，請先暫停擺攤狀態") : std::string());
  for (int i = 1; i <= kGoods; ++i) {
    TCY_VenderImage& goods = *GoodsIcons[size_t(i)];
    TSe_Editor& price = *PriceEdits[size_t(i)];
    // All sixteen are hidden first and the current page is shown afterwards, because the two pages
    // overlap.
    goods.Visible = price.Visible = false;
    price.ReadOnly = open;
    price.SetHintText(open && goods.GoodsSlot != 0 ? B5("欲更改物品販售價格，請先暫停擺攤狀態")
                                                   : std::string());
  }
  // Page 1 starts at goods 1 and page 2 at (2 - 1) * 8 + 1 = 9, running to 16.
  const int first = (GoodsPage - 1) * kPageGoods + 1;
  for (int i = first; i < first + kPageGoods; ++i) {
    TCY_VenderImage& goods = *GoodsIcons[size_t(i)];
    goods.Visible = PriceEdits[size_t(i)]->Visible = true;
    if (goods.GoodsSlot == 0) continue;
    const TThing* t = ThingManage ? ThingManage->Carried(goods.GoodsSlot) : nullptr;
    if (!t || t->Count() == 0)
      EmptyGoods(i);
    else
      goods.ShowGoodsItem(goods.GoodsSlot);
  }
}

// Changes state besides giving the text: at expiry it clears the licence time and, for a closed
// stall, the extra places. An open stall keeps its goods until the first call after it closes.
std::string TCY_VenderMenu::PermitLine() {
  if (!Player) return B5("沒有擺攤許可");
  if (ServerNow() >= Player->StallLicenceUntil) {
    Player->StallLicenceUntil = 0;
    if (!StallOpen() && Player->StallPlaceCount != 0) {
      Player->StallPlaceCount = 0;
      Player->StallPlaceGroups = 0;
      GoodsPage = 1;
      // Four goods remain without a permit, so slots 5 to 16 are emptied, which also unlocks their
      // bag icons. Page 1 is chosen because page 2 no longer holds anything.
      for (int i = 5; i <= kGoods; ++i) EmptyGoods(i);
    }
    return B5("沒有擺攤許可");
  }
  return sr::PermitDate(Player->StallLicenceUntil);
}

void TCY_VenderMenu::ReadSaleNotice(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t kind = p.U8(2);
  const uint16_t item = p.U16(3);
  const uint8_t count = p.U8(5);
  const int32_t money = p.I32(6);
  // The fields above are read without a check of their own; this test must come before any of them
  // is used.
  if (p.Short("23/34")) return;
  std::string line;
  if (kind == 1)
    line = B5("(賣出)") + tk::ItemName(item) + std::to_string(count) + B5("個");
  else if (kind == 2)
    line = B5("(賣出)霜垣儲值卡");
  tk::ChatLine(line, kSaleChannel);
  ProfitTotal += money;
}

void TCY_VenderMenu::Paint() {
  const bool open = StallOpen();
  RestButton->Visible = open;
  StallButton->Visible = !open;
  ShowFirstTab(Tab == 1);
  TSe_Form::Paint();
  // Called before the return for the second tab, so that an expired permit takes effect on either
  // tab.
  const std::string permit = PermitLine();
  // The advertising tab covers the goods and their lines.
  if (Tab == 2) return;
  const TPoint at = GetAbsolutePos();
  DrawPicture(LogoNo == 2 ? "icon_VenderLogo2" : "icon_VenderLogo1", at.X + 230, at.Y + 375);
  if (!DrawFont) return;
  if (open)
    DrawFont->TextOut12(at.X + 344, at.Y + 318, B5("獲利：") + std::to_string(ProfitTotal), kLineColour,
                        kLineOutline, 2, false);
  DrawFont->TextOut16(at.X + 108, at.Y + 417, std::to_string(GoodsPage) + "/" + std::to_string(PageCount()),
                      kLineColour, kLineOutline, 2, false);
  DrawFont->TextOut16(at.X + 234, at.Y + 348, permit, kLineColour, kLineOutline, 2, false);
}

// Only hides. Showing again is left to SelectTab and to the refresh and paint code, which set the
// visibility anew.
void TCY_VenderMenu::ShowFirstTab(bool Shown) {
  // The advertising panel lies over the goods: the first tab's controls give way to it.
  if (Shown) return;
  for (TSe_GrBasic* control : FirstTabControls) control->Visible = false;
  for (int n = 1; n <= kBagIcons; ++n) BagIcons[size_t(n)]->Visible = false;
  for (int i = 1; i <= kGoods; ++i) GoodsIcons[size_t(i)]->Visible = PriceEdits[size_t(i)]->Visible = false;
  StallButton->Visible = RestButton->Visible = false;
}

void TCY_VenderMenu::Render(TSe_HInputDevice& Input) {
  OnAir->Tick();
  if (StallOpen()) {
    // Goods whose items left the carried slots drop out, shown or not.
    for (int i = 1; i <= kGoods; ++i) {
      // Kept in a local because EmptyGoods clears the link, and the bag icon is still needed
      // afterwards.
      const int slot = GoodsIcons[size_t(i)]->GoodsSlot;
      if (slot == 0) continue;
      const TThing* t = ThingManage ? ThingManage->Carried(slot) : nullptr;
      if (!t || t->Count() == 0) {
        EmptyGoods(i);
        BagIcons[size_t(slot)]->Empty();
      }
    }
  }
  if (Visible) {
    RefreshBag();
    RefreshGoods();
    // Must come after both refreshes, since they make bag icons, goods and price fields visible
    // without looking at the tab.
    ShowFirstTab(Tab == 1);
  }
  TSe_Form::Render(Input);
}
