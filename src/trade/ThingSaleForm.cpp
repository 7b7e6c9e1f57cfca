/*
 * Lets the player mark bag things and sell them to a grocer in one request. The window keeps two
 * parallel sets by slot number: the icons, which mirror the sellable things in the bag, and the
 * marks. Clicks and quick sale change only the marks; RefreshSaleList then brings icons, marks,
 * count and total back in line with the bag, and it also runs on each visible frame. Selling
 * refreshes once more, checks the limits and sends the marked slot numbers. The grocer mode must
 * be set before the window is shown, since the sell button's hint depends on it.
 */
#include "trade/ThingSaleForm.h"

#include <algorithm>
#include <vector>

#include "characters/Player.h"
#include "items/ItemTalk.h"
#include "map/EventManage.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "runtime/SeamCall.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "trade/FT_ItemImage.h"
#include "trade/NpcServiceSeams.h"
#include "trade/NpcServiceTalk.h"
#include "trade/TradeSeams.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr int32_t kWidth = 259, kHeight = 413;
constexpr uint8_t kUnsellable = 0x10;
constexpr uint32_t kSellPriceAt = 102;
constexpr uint8_t kPortable = 1;

int Find(const char* Name) {
  return Se_CachePicDB ? Se_CachePicDB->FindPicture(Name) : -1;
}

TSe_FixedButton* PictureButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W,
                               int32_t H) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  return b;
}

TSe_Button* TextButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, const char* Hint) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture(Picture, X, 292, 75, 25, false);
  b->SetHintText(item_talk::B5Text(Hint));
  return b;
}

// The equipment categories: item class (0 = class 1 or 2), position, sub-class (0 = any).
struct EquipCategory {
  uint8_t Class, Position, SubClass;
};
// Row order is part of the numbering: row k owns categories 3k to 3k + 2, one per grade. The
// twelve rows fill 0 to 35, which is why the next categories start at 36; inserting a row shifts
// those after it.
constexpr EquipCategory kEquipment[] = {{1, 6, 0}, {0, 7, 0},  {2, 1, 0},  {2, 2, 0},  {2, 3, 0},  {2, 4, 0},
                                        {2, 5, 0}, {3, 13, 3}, {3, 12, 3}, {3, 11, 3}, {3, 10, 3}, {3, 9, 3}};
constexpr int kTonics = 36, kSundries = 37, kArmySupplies = 38;

// The classes the grocer last talked to buys (its role's list); none listed buys every class. The
// portable grocer asks the same role.
const std::vector<uint8_t>* AcceptedClasses() {
  const TRole* role = EventManage ? EventManage->Block.Role(EventManage->CurrentNpc) : nullptr;
  return role ? &role->ItemClasses : nullptr;
}

const TThing* Carried(int Slot) {
  // Slots count from 1 and index the bag directly; a number out of range or a missing player gives
  // null.
  return Player && Slot >= 1 && Slot <= TThingSaleForm::kSlots ? &Player->BagItems[size_t(Slot)] : nullptr;
}

}  // namespace

TThingSaleForm::TThingSaleForm() {
  Name = "TThingSaleForm";
  SetupPicture("Form_SaleQ_Item", 0, 0, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SetMargins(5, 270, 5, 90);
  SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - 338) / 2);
  for (int i = 1; i <= kSlots; ++i) {
    auto* icon = new TFT_ItemImage(this);
    // Five icons to a row, 36 pixels apart: slot 7 is column 1, row 1, at 41 + 36 = 77 and 83 + 36
    // = 119.
    icon->SetupPicture("", 41 + ((i - 1) % 5) * 36, 83 + ((i - 1) / 5) * 36, 32, 32, false);
    icon->Tag = i;
    icon->OnLeftDown = [this, i] { ToggleMark(i); };
    SlotIcons[size_t(i)] = icon;
  }
  SellButton = PictureButton(this, "btn_Sale", 187, 292, 46, 25);
  SellButton->OnLeftUp = [this] { Sell(); };
  CloseButton = PictureButton(this, "btn_close", 93, 331, 72, 25);
  CloseButton->OnLeftUp = [this] { CloseWindow(); };
  CloseCornerButton = PictureButton(this, "btn_close_s", kWidth - 25, 4, 17, 17);
  CloseCornerButton->OnLeftUp = [this] { CloseWindow(); };
  QuickSaleSetupButton = TextButton(this, "btn_SetQuickSale", 23, "販賣設定");
  QuickSaleSetupButton->OnLeftUp = [] {
    seam_call::Run(npc_service_seams::ServiceHooks.ShowQuickSaleSettings);
  };
  QuickSaleButton = TextButton(this, "btn_QuickSale", 103, "快速販賣");
  QuickSaleButton->OnLeftUp = [this] { QuickSale(); };
  TitlePicture = Find("Title_SaleItem");
  TitleOffsetX = 25;
  TitleOffsetY = 48;
  CurrencyIcon = Find("Icon_Gold");
  Visible = false;
}

void TThingSaleForm::OpenFromServer(uint8_t Mode) {
  // Only 1 means the portable grocer; other values fall back to the ordinary one.
  GrocerMode = Mode == kPortable ? kPortable : 0;
  if (GrocerMode == kPortable) item_talk::Notice("目前使用隨身雜貨商人！");
  Show();
}

void TThingSaleForm::ClearMarks() {
  Marks.fill(0);
  SaleList.clear();
  for (int i = 1; i <= kSlots; ++i) SlotIcons[size_t(i)]->Marked = false;
}

void TThingSaleForm::Show() {
  TSe_Form::Show();
  // Marks go before the refresh below, so the window opens with a count and total of 0 even if it
  // was shown already.
  ClearMarks();
  SellButton->SetHintText(GrocerMode == kPortable ? item_talk::B5Text("使用扣除隨身雜貨商人次數一次") : "");
  SellButton->HasHint = GrocerMode == kPortable;
  RefreshSaleList();
}

void TThingSaleForm::Hide() {
  TSe_Form::Hide();
  ClearMarks();
}

void TThingSaleForm::CloseWindow() {
  Hide();
  // Only the ordinary grocer ends a conversation on closing; the portable one just hides the
  // window.
  if (GrocerMode == 0) npc_service_talk::EndConversation();
}

void TThingSaleForm::ToggleMark(int Slot) {
  // An icon without an item is a slot that is empty or not sellable, so it cannot be marked.
  if (Slot < 1 || Slot > kSlots || SlotIcons[size_t(Slot)]->ItemId() == 0) return;
  Marks[size_t(Slot)] = Marks[size_t(Slot)] ? 0 : 1;
  RefreshSaleList();
}

int32_t TThingSaleForm::SellPrice(uint16_t ThingId) {
  // Index 0 means the table has no such item; the price 0 then makes Sellable turn it down.
  if (!FItem || FItem->RecordIndex(ThingId) == 0) return 0;
  return int32_t(FItem->Records.Long(FItem->RecordIndex(ThingId), kSellPriceAt));
}

bool TThingSaleForm::Sellable(int Slot) {
  const TThing* t = Carried(Slot);
  if (!t || t->Count() == 0 || !FItem) return false;
  const uint16_t id = t->ItemId();
  if (FItem->HasRestrictFlags(id, kUnsellable) || SellPrice(id) <= 0 || t->LockMark != 0) return false;
  const std::vector<uint8_t>* classes = AcceptedClasses();
  // A missing role or an empty class list accepts every class; otherwise the item's class has to
  // be in the list.
  return !classes || classes->empty() ||
         std::find(classes->begin(), classes->end(), FItem->ItemClass(id)) != classes->end();
}

// Count and total are rebuilt from zero on each call, so they cannot drift from the marks. A slot
// whose thing is gone or no longer sellable loses its icon, and with it its mark.
void TThingSaleForm::RefreshSaleList() {
  int64_t total = 0;
  MarkedCount = 0;
  for (int i = 1; i <= kSlots; ++i) {
    TFT_ItemImage& icon = *SlotIcons[size_t(i)];
    const TThing* t = Carried(i);
    if (t && Sellable(i)) {
      // The picture is looked up only for a new item or a missing picture. This must come before
      // the record is copied, since afterwards the icon and the bag hold the same item id.
      if (icon.ItemId() != t->ItemId() || icon.Picture < 0) icon.Picture = FItem->GetPicture(t->ItemId());
      std::copy(t->Record.begin(), t->Record.end(), icon.Record);
      icon.Count = t->Count();
      icon.CarriedSlot = uint8_t(i);
      // Multiplied in 64 bits and then capped: 50000000 times 50 is 2500000000, which is stored as
      // 2147483647 instead of wrapping negative.
      icon.SaleValue = int32_t(std::min<int64_t>(int64_t(SellPrice(t->ItemId())) * t->Count(), INT32_MAX));
    } else if (icon.ItemId() != 0) {
      icon.Empty();
      icon.SaleValue = 0;
    }
    if (icon.ItemId() == 0) {
      icon.SetHintText("");
      icon.HasHint = false;
      Marks[size_t(i)] = 0;
    } else {
      icon.SetHintText(item_talk::ItemName(icon.ItemId()) + " " + std::to_string(SellPrice(icon.ItemId())) +
                       item_talk::B5Text("金"));
      if (Marks[size_t(i)] != 0) {
        ++MarkedCount;
        total += icon.SaleValue;
      }
    }
    icon.Marked = Marks[size_t(i)] != 0;
  }
  Total = int32_t(std::min<int64_t>(total, INT32_MAX));
}

// Returns a setting number from 0 to 38, or -1 for a thing quick sale does not handle. A class 2
// item at position 7 with grade 2 fits row 1 and gives 3 * 1 + 2 = 5.
int TThingSaleForm::QuickSaleCategory(uint16_t ThingId) {
  if (!FItem || FItem->RecordIndex(ThingId) == 0) return -1;
  const uint8_t cls = FItem->ItemClass(ThingId), sub = FItem->ItemSubClass(ThingId);
  const uint8_t position = FItem->EquipSlot(ThingId);
  const uint32_t grade = FItem->Grade(ThingId);
  for (int k = 0; k < int(std::size(kEquipment)); ++k) {
    const EquipCategory& c = kEquipment[size_t(k)];
    const bool classFits = c.Class == 0 ? cls == 1 || cls == 2 : cls == c.Class;
    if (!classFits || position != c.Position || (c.SubClass != 0 && sub != c.SubClass)) continue;
    // The first fitting row settles the answer: a grade above 2 gives -1 and no later row is
    // tried.
    return grade <= 2 ? 3 * k + int(grade) : -1;
  }
  if (cls == 17 && (sub == 1 || sub == 3)) return kTonics;
  if (cls == 73 && sub == 1) return kSundries;
  if (cls == 74 && sub == 1) return kArmySupplies;
  return -1;
}

void TThingSaleForm::QuickSaleChoice(uint16_t ThingId, int Slot) {
  const int category = QuickSaleCategory(ThingId);
  if (category < 0) return;
  // The player's setting overwrites the mark, so a 0 also removes one made by hand. Things without
  // a category returned earlier and keep theirs.
  Marks[size_t(Slot)] = seam_call::Ask(npc_service_seams::ServiceHooks.QuickSaleChoice, uint8_t{0}, category);
}

void TThingSaleForm::QuickSale() {
  for (int i = 1; i <= kSlots; ++i) {
    const TThing* t = Carried(i);
    // While the item stall is open, goods laid out in it are passed over and their marks stay as
    // they were.
    if (Player && Player->ItemStallOpen && t && t->StallMark != 0) continue;
    // The id comes from the icon, not the bag, so only things the last refresh found sellable are
    // considered.
    const uint16_t id = SlotIcons[size_t(i)]->ItemId();
    if (id != 0) QuickSaleChoice(id, i);
  }
  RefreshSaleList();
}

void TThingSaleForm::Sell() {
  // The bag may have changed since the last frame; the count and total tested below must match
  // what is sent.
  RefreshSaleList();
  if (MarkedCount == 0) return;
  if (trade_seams::Ask(trade_seams::TradeHooks.TableGameActive, false))
    return item_talk::Box("參加自摸棋中，無法使用此功能。", 1200);
  if (GrocerMode == kPortable && (!Player || Player->GroceryUses == 0))
    return item_talk::Notice("請先增加隨身雜貨商人數量");
  // Added in 64 bits, so gold plus a total near the 32-bit limit cannot wrap and slip under the
  // cap.
  if (int64_t(Player ? Player->Gold : 0) + Total > kMoneyCap) return item_talk::Notice("金錢超過最大上限");
  // The list is a count byte followed by one byte per slot number: slots 3 and 7 make the bytes 2,
  // 3, 7. The count agrees with the loop because the refresh cleared the marks of empty slots.
  SaleList = std::string(1, char(MarkedCount));
  for (int i = 1; i <= kSlots; ++i)
    if (Marks[size_t(i)] != 0 && SlotIcons[size_t(i)]->ItemId() != 0) SaleList += char(i);
  if (!FConnect) return;
  // The list has to be in the connection's trade state before the send, because the call itself
  // passes only the message numbers.
  FConnect->State.Trade.SaleList = SaleList;
  FConnect->SedMsg(27, 2);
}

void TThingSaleForm::SetTextColor(uint32_t Color) {
  TSe_Form::SetTextColor(Color);
  // The icons are passed the colour one by one, besides the form itself.
  for (int i = 1; i <= kSlots; ++i) SlotIcons[size_t(i)]->SetTextColor(Color);
}

void TThingSaleForm::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  // Refreshing before the form draws makes this frame's icons and total follow bag changes made
  // elsewhere.
  RefreshSaleList();
  TSe_Form::Render(Input);
  const TPoint at = GetAbsolutePos();
  if (CurrencyIcon >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(CurrencyIcon, at.X + 25, at.Y + 270);
  if (DrawFont)
    DrawFont->TextOut16(at.X + 73, at.Y + 272, rtl::Format("%12d", Total), 0x91E8F4, 0x1E2F40, 2, false);
}
