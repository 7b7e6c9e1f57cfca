/*
 * Decides which carried items may be picked for a trade, tints the slots and copies carried items
 * into the own icons. A press runs PassesChecks, which tells the player why an item is refused,
 * and flips Selected only while the visible trade window has not sent its offer.
 * RefreshOwnTradeIcons reads ThingManage again and drops picks that no longer fit, so a pick can
 * vanish without a press.
 */
#include "trade/CY_TradeImage.h"

#include <algorithm>

#include "characters/Player.h"
#include "items/ItemSeams.h"
#include "items/ItemTalk.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "tables/FItem.h"
#include "tables/TextDataManager.h"
#include "trade/CY_TradeMenu.h"
#include "trade/MS_TradePlusMenu.h"
#include "trade/TradeSeams.h"
#include "widgets/ItemHooks.h"

namespace ts = trade_seams;

namespace {

constexpr uint16_t kNotYetUsableText = 4507;
constexpr uint16_t kTimeLimitedText = 4463;

void NoticeText(uint16_t Id) {
  if (TextData) item_talk::NoticeB5(TextData->GetText(Id));
}

// Exactly one of the two trade windows must be visible; with both or neither shown no pick can
// change. Once that window's offer is sent, presses no longer change its picks.
bool SelectionOpen() {
  const bool itemShown = CY_TradeMenu && CY_TradeMenu->Visible;
  const bool plusShown = MS_TradePlusMenu && MS_TradePlusMenu->Visible;
  if (itemShown && !plusShown) return !CY_TradeMenu->OfferMade;
  if (plusShown && !itemShown) return !MS_TradePlusMenu->OfferMade;
  return false;
}

}  // namespace

bool TCY_TradeImage::PassesChecks() const {
  TItemBytes record{};
  std::copy(std::begin(Record), std::end(Record), record.begin());
  if (!TThingManage::IsTradable(record)) return item_talk::Notice("該物品禁止交易"), false;
  const TThing* slot = ThingManage ? ThingManage->Carried(CarriedSlot) : nullptr;
  const TItemBytes carried = slot ? slot->Record : TItemBytes{};
  const rThingData d = thing_data::Fields(carried);
  if (d.BindKind != 0) return item_talk::Notice("該物品禁止交易"), false;
  if (TThingManage::IsTimeLimited(carried)) return NoticeText(kTimeLimitedText), false;
  const double now = ItemHooks.ServerNow ? ItemHooks.ServerNow() : 0;
  // The usable date must lie strictly in the past, so an equal time is refused. Without a
  // ServerNow hook now is 0, and a date of 0 or later fails.
  if (!(now > thing_data::DateAt(carried, thing_data::kUsableDate)))
    return NoticeText(kNotYetUsableText), false;
  if (SlotKind == kOwn) {
    const int64_t ridden = item_seams::Fact(item_seams::TUseFact::RiddenSlot);
    if (ridden != 0 && ridden == CarriedSlot) return item_talk::Notice("騎乘中不可交易"), false;
    if (ts::Ask(ts::TradeHooks.SlotGameShown, false))
      return item_talk::Box("轉轉樂進行中，無法選取", 2000), false;
  }
  return true;
}

void TCY_TradeImage::LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) {
  if (Locked || ItemId() == 0) return;
  TCY_ItemImage::LeftMouseDown(Shift, X, Y);
  if (!PassesChecks()) return;
  if (SlotKind == kOwn && SelectionOpen()) Selected = !Selected;
}

void TCY_TradeImage::Paint() {
  TCY_ItemImage::Paint();
  if (!Visible) return;
  const TPoint at = GetAbsolutePos();
  // A picked slot of a sent offer is both, so the yellow veil lies over the white one.
  if (Locked) Veil(at.X, at.Y, Width, Height, 255, 255, 255, 125);
  if (Selected) Veil(at.X, at.Y, Width, Height, 255, 245, 81, 150);
}

void RefreshOwnTradeIcons(std::array<TCY_TradeImage*, 26>& Icons, bool OfferMade, bool HideArmyItems) {
  constexpr uint8_t kArmyClass = 53;
  for (int n = 1; n <= 25; ++n) {
    // Index 0 is not touched; pointers 1 to 25 must be set before the call.
    TCY_TradeImage& icon = *Icons[size_t(n)];
    const TThing* slot = ThingManage ? ThingManage->Carried(n) : nullptr;
    if (!slot) {
      icon.Empty();
      icon.Visible = false;
      icon.Selected = false;
      continue;
    }
    icon.Picture = slot->Count() == 0 ? -1 : slot->PicIndex;
    icon.CarriedSlot = static_cast<uint8_t>(n);
    icon.Count = slot->Count();
    std::copy(slot->Record.begin(), slot->Record.end(), icon.Record);
    const rThingData d = thing_data::Fields(slot->Record);
    const bool army = HideArmyItems && FItem && FItem->ItemClass(slot->ItemId()) == kArmyClass;
    icon.Visible = d.BindKind == 0 && TThingManage::IsTradable(slot->Record) && slot->LockMark == 0 && !army;
    if (!icon.Visible) icon.Selected = false;
    // Once the offer is sent, a slot that runs empty keeps its pick as long as its icon stays
    // visible.
    if (!OfferMade && slot->Count() == 0) icon.Selected = false;
  }
}
