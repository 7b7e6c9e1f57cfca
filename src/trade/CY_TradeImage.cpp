#include "trade/CY_TradeImage.h"

#include <algorithm>

#include "characters/Player.h"
#include "items/ItemSeams.h"
#include "items/ItemTalk.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "tables/TextDataManager.h"
#include "trade/CY_TradeMenu.h"
#include "trade/TradeSeams.h"
#include "widgets/ItemHooks.h"

namespace ts = trade_seams;

namespace {

constexpr uint16_t kNotYetUsableText = 4507;
constexpr uint16_t kTimeLimitedText = 4463;

void NoticeText(uint16_t Id) {
  if (TextData) item_talk::NoticeB5(TextData->GetText(Id));
}

bool SelectionOpen() {
  const bool itemShown = CY_TradeMenu && CY_TradeMenu->Visible;
  const bool plusShown = ts::Ask(ts::TradeHooks.PlusTradeShown, false);
  if (itemShown && !plusShown) return !CY_TradeMenu->OfferMade;
  if (plusShown && !itemShown) return !ts::Ask(ts::TradeHooks.PlusOfferMade, false);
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
  if (!(now > d.UsableDate)) return NoticeText(kNotYetUsableText), false;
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
  if (Locked) Veil(at.X, at.Y, Width, Height, 255, 255, 255, 125);
  if (Selected) Veil(at.X, at.Y, Width, Height, 255, 245, 81, 150);
}
