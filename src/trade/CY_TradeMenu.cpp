/*
 * Runs one item trade from the partner's id to the player's answer. Open finds the partner and
 * Show clears what the last trade left; while the window is visible, Render copies money and
 * carried slots into it on each pass. SubmitOffer and ApplyPartnerOffer may come in either order:
 * each sets its own flag, and whichever is second lights the trade button. ConfirmTrade needs both
 * flags, CancelTrade neither. Outgoing values are put in FConnect's Trade state before SedMsg,
 * which is passed only the message numbers.
 */
#include "trade/CY_TradeMenu.h"

#include <algorithm>

#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "items/ItemTalk.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "items/WireItem.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "tables/FItem.h"
#include "trade/CY_TradeImage.h"
#include "trade/TradeCommon.h"
#include "trade/TradeSeams.h"
#include "widgets/CY_ThrowThingNumMenu.h"
#include "widgets/MS_Editor.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_DragItem.h"
#include "widgets/Se_FixedButton.h"

namespace ts = trade_seams;

namespace {

constexpr int32_t kWidth = 473;
constexpr int32_t kHeight = 353;
constexpr uint32_t kNameColour = 16185078;
constexpr uint32_t kMoneyColour = 9562356;
constexpr int32_t kOutline = 1978176;
constexpr size_t kWireItem = 40;

TSe_Editor* NameEdit(TSe_GrBasic* Parent, int32_t X) {
  auto* e = new TSe_Editor(Parent);
  e->ReadOnly = true;
  e->Alignment = 1;
  e->SetupPicture("", X, 60, 140, 18, false);
  e->SetTextColor(kNameColour);
  e->OutlineColor = kOutline;
  return e;
}

template <class Editor>
Editor* MoneyEdit(TSe_GrBasic* Parent, int32_t X, int32_t Y, bool ReadOnly) {
  auto* e = new Editor(Parent);
  e->ReadOnly = ReadOnly;
  e->Alignment = 2;
  e->SetInputFilter(1);
  e->SetupPicture("", X, Y, 97, 18, false);
  e->SetTextColor(kMoneyColour);
  e->OutlineColor = kOutline;
  e->SetText("0");
  return e;
}

TSe_FixedButton* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W,
                        int32_t H) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  return b;
}

// A read-only editor does not move its caret on a new text: its right-aligned view is laid out again.
void ShowNumber(TSe_Editor& Edit, int64_t Value) {
  Edit.SetText(std::to_string(Value));
  Edit.UpdateLayout();
}

int32_t CarriedMoney() {
  return Player ? Player->Gold : 0;
}

}  // namespace

TCY_TradeMenu::TCY_TradeMenu() {
  Name = "TCY_TradeMenu";
  SetupPicture("Form_TradeItem", 0, 0, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SetPosition((ScreenWidth - Width) / 2, (ScreenHeight - Height) / 2);
  EscClosable = false;
  for (int n = 0; n <= kSlots; ++n) {
    // Icons run in rows of five from number 1. For n = 7, (7 - 1) % 5 = 1 gives col 36 and (7 - 1)
    // / 5 = 1 gives row 124, so the partner icon is at 75, 124 and the own one at 297, 124.
    const int32_t col = 36 * ((n - 1) % 5), row = 88 + 36 * ((n - 1) / 5);
    auto* partner = new TCY_TradeImage(this);
    partner->SetupPicture("", 39 + col, row, 32, 32, false);
    partner->SetSlotKind(TCY_TradeImage::kPartner, 255);
    partner->Draggable = false;
    partner->Tag = n;
    auto* own = new TCY_TradeImage(this);
    own->SetupPicture("", 261 + col, row, 32, 32, false);
    own->SetSlotKind(TCY_TradeImage::kOwn, 255);
    own->Tag = n;
    own->OnLeftDown = [this] { OwnIconDragStart(); };
    // Number 0 is a hidden filler that lets the index, Tag and carried slot number be the same 1
    // to 25.
    if (n == 0) partner->Visible = own->Visible = false;
    PartnerIcons[size_t(n)] = partner;
    OwnIcons[size_t(n)] = own;
  }
  PartnerNameEdit = NameEdit(this, 57);
  OwnNameEdit = NameEdit(this, 279);
  PartnerMoneyEdit = MoneyEdit<TSe_Editor>(this, 78, 273, true);
  OfferMoneyEdit = MoneyEdit<TMS_Editor>(this, 305, 273, false);
  OfferMoneyEdit->OnChange = [this] { ClampMoney(); };
  OfferMoneyEdit->OnBackspace = [this] { ClampMoney(); };
  CarriedMoneyEdit = MoneyEdit<TSe_Editor>(this, 78, 308, true);
  AgreeButton = Button(this, "btn_Agree", 213, 305, 72, 25);
  AgreeButton->OnLeftUp = [this] { SubmitOffer(); };
  TradeButton = Button(this, "btn_Trade_gray", 293, 305, 72, 25);
  TradeButton->OnLeftUp = [this] { ConfirmTrade(); };
  CancelButton = Button(this, "btn_Cancel", 373, 305, 72, 25);
  CancelButton->OnLeftUp = [this] { CancelTrade(); };
  CloseButton = Button(this, "btn_close_s", kWidth - 25, 15, 17, 17);
  CloseButton->OnLeftUp = [this] { CancelTrade(); };
  Visible = false;
}

void TCY_TradeMenu::Open(int32_t PartnerId) {
  const int32_t slot = HumManage ? HumManage->FindHumanSlot(PartnerId) : 0;
  // A missing HumManage gives slot 0 and stops here, so HumManage can be used unchecked below.
  if (slot < 1 || slot > THumManage::kPlayers) return;
  PartnerSlot = slot;
  std::string name;
  if (const TWorldPlayer* w = WHumManage ? WHumManage->WorldPlayerById(PartnerId) : nullptr) name = w->Name;
  if (name.empty())
    if (const TBasePlayer* p = HumManage->Players[size_t(slot)].get()) name = p->Name;
  PartnerNameEdit->SetText(name);
  Show();
}

// Changes the picture only. The press handler stays attached to a grey button, and ConfirmTrade's
// own test of the two flags is what holds an early press back.
void TCY_TradeMenu::SetTradeButton(bool Lit) {
  TradeButton->SetupPicture(Lit ? "btn_Trade" : "btn_Trade_gray", 293, 305, 72, 25, false);
}

void TCY_TradeMenu::Show() {
  OfferMoneyEdit->SetText("0");
  ShowNumber(*PartnerMoneyEdit, 0);
  OwnNameEdit->SetText(Player ? Player->Name : std::string());
  SetTradeButton(false);
  TradePressed = TradeButton->Latched = false;
  // Own icons lose only their marks, since RefreshOwnSlots refills them on the next Render;
  // partner icons must be emptied here or the last partner's items would still show.
  for (int n = 1; n <= kSlots; ++n) {
    OwnIcons[size_t(n)]->Locked = OwnIcons[size_t(n)]->Selected = false;
    TCY_TradeImage& p = *PartnerIcons[size_t(n)];
    p.Empty();
    p.SetHintText("");
    p.Selected = p.Locked = false;
  }
  OfferMade = PartnerOffered = false;
  AgreeButton->Visible = TradeButton->Visible = true;
  TSe_Form::Show();
}

void TCY_TradeMenu::Render(TSe_HInputDevice& Input) {
  if (Visible) {
    ShowNumber(*CarriedMoneyEdit, CarriedMoney());
    RefreshOwnSlots();
  }
  TSe_Form::Render(Input);
}

void TCY_TradeMenu::RefreshOwnSlots() {
  RefreshOwnTradeIcons(OwnIcons, OfferMade, false);
}

// Runs while the player types: with 500 carried, 900 becomes 500 at once.
void TCY_TradeMenu::ClampMoney() {
  const int64_t typed = trade_common::ReadAmount(OfferMoneyEdit->GetText());
  const int64_t clamped = std::min<int64_t>(typed, CarriedMoney());
  OfferMoneyEdit->SetText(std::to_string(clamped));
}

void TCY_TradeMenu::SubmitOffer() {
  if (OfferMoneyEdit->GetText().empty()) OfferMoneyEdit->SetText("0");
  const int64_t amount = trade_common::ReadAmount(OfferMoneyEdit->GetText());
  // The amount is tested again because the carried money may have dropped since it was typed.
  // Passing also caps it at an int32_t value for the cast below.
  if (amount > CarriedMoney()) return trade_common::Notice("身上金錢不足夠");
  OfferSlots.clear();
  for (int n = 1; n <= kSlots; ++n) {
    TCY_TradeImage& icon = *OwnIcons[size_t(n)];
    // Each own icon is locked, picked or not, so presses can no longer alter the picks. The slot
    // numbers go out as single bytes: picks 3 and 7 make a string of the two bytes 3 and 7.
    icon.Locked = true;
    if (icon.Selected) OfferSlots.push_back(static_cast<char>(n));
  }
  if (FConnect) {
    FConnect->State.Trade.OfferMoney = static_cast<int32_t>(amount);
    FConnect->State.Trade.OfferSlots = OfferSlots;
    FConnect->SedMsg(25, 2);
  }
  OfferMade = true;
  // Hiding the button keeps the offer from being sent twice; Show brings it back.
  AgreeButton->Visible = false;
  if (PartnerOffered) SetTradeButton(true);
}

void TCY_TradeMenu::SendDecision(uint8_t Value) {
  Decision = Value;
  if (!FConnect) return;
  FConnect->State.Trade.Answer = Value;
  FConnect->SedMsg(25, 3);
}

void TCY_TradeMenu::ConfirmTrade() {
  if (!OfferMade || !PartnerOffered) return;
  TradePressed = TradeButton->Latched = true;
  if (ts::Ask(ts::TradeHooks.TableGameActive, false)) return trade_common::Notice("目前禁止此功能");
  SendDecision(1);
}

void TCY_TradeMenu::CancelTrade() {
  SendDecision(2);
}

void TCY_TradeMenu::OwnIconDragStart() {
  if (!Se_DragItem) return;
  Se_DragItem->OnDrop = &TCY_TradeMenu::OwnIconDrop;
  Se_DragItem->DropOwner = this;
}

void TCY_TradeMenu::OwnIconDrop(TSe_DragItem* Drag, TSe_GrBasic* Target) {
  if (!Drag || !Drag->Visible) return;
  auto* source = dynamic_cast<TCY_TradeImage*>(Drag->Source);
  const auto forget = [Drag] { Drag->Source = nullptr; };
  if (!source || source->ItemId() == 0) return;
  const TThing* from = ThingManage ? ThingManage->Carried(source->CarriedSlot) : nullptr;
  if (!from || from->LockMark != 0) return forget();
  auto* target = dynamic_cast<TCY_TradeImage*>(Target);
  if (!target || source->SlotKind != TCY_TradeImage::kOwn || target->SlotKind != TCY_TradeImage::kOwn ||
      target->Tag == source->Tag)
    return forget();
  const TThing* to = ThingManage->Carried(target->Tag);
  // The target slot must be empty or hold the same item id, so a drop never swaps two different
  // items. ThingManage is not null here, as from came out of it.
  if (!to || (to->Count() != 0 && to->ItemId() != from->ItemId())) return forget();
  // Modes 12 and 20 open the split window for the two slots; other modes move the whole count and
  // set the cursor to 0.
  const uint8_t mode = trade_common::CursorMode();
  if (mode == 12 || mode == 20) {
    if (CY_ThrowThingNumMenu) CY_ThrowThingNumMenu->OpenSplit(source->Tag, target->Tag);
  } else {
    ThingManage->MoveItem(source->Tag, source->Count, target->Tag);
    if (MouseInfo) MouseInfo->SetGameCursor(0);
  }
  forget();
}

void TCY_TradeMenu::ShowTradePartnerItem(TCY_TradeImage& Icon, const TItemBytes& Record) {
  trade_common::ShowItemRecord(Icon, Record);
  Icon.SetHintText(item_talk::ItemName(item_stack::ItemIdOf(Record)));
}

void TCY_TradeMenu::ApplyPartnerOffer(std::string_view Payload) {
  int32_t money = 0;
  if (!trade_common::ReadI32(Payload, 2, money)) return;
  ShowNumber(*PartnerMoneyEdit, money);
  // The first 5 bytes are the sub-code and the money, then come 40 per item. A payload of 85 bytes
  // gives (85 - 5) / 40 = 2 items, at offsets 5 and 45; a cut-off last record is dropped by the
  // division. The size test keeps the unsigned subtraction from wrapping.
  const size_t count = Payload.size() >= 5 ? (Payload.size() - 5) / kWireItem : 0;
  // Items past the 25th are read over but have no icon.
  for (size_t k = 1; k <= count && k <= size_t(kSlots); ++k) {
    ShowTradePartnerItem(*PartnerIcons[k], ReadWireItem(Payload, 5 + (k - 1) * kWireItem));
  }
  PartnerOffered = true;
  if (OfferMade) SetTradeButton(true);
}
