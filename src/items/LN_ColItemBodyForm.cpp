/*
 * Offers the carried items that may go into the collection and sends the chosen ones. CanPutIn is
 * the common rule: RefreshIcons uses it silently to decide which slots show an item, and both
 * click handlers use it again with notices before staging. CollectClick gathers the picked icons
 * and ItemDblClick a single slot; both fill PutInSlots and PutInCount, then AskAndSend asks and
 * sends. The parent tab's Kind switches between mounts and costumes throughout.
 */
#include "characters/Player.h"
#include "items/ItemButton.h"
#include "items/ItemSeams.h"
#include "items/ItemTalk.h"
#include "items/LN_PanelColTab.h"
#include "items/SM_HumanItem.h"
#include "items/Thing.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "tables/FCollect.h"
#include "tables/FCollectStyle.h"
#include "tables/FItem.h"
#include "tables/TextDataManager.h"
#include "trade/CY_TradeImage.h"
#include "trade/CY_TradeMenu.h"
#include "widgets/Se_Button.h"

namespace tk = item_talk;

namespace {

constexpr int64_t kTimeLimitedText = 4463;

const TThing* CarriedAt(int Slot) {
  return ThingManage ? ThingManage->Carried(Slot) : nullptr;
}

// True for a slot selected in the trade window once the offer has been made, so that an item on
// offer cannot go into the collection as well.
bool InSentOffer(int Slot) {
  return CY_TradeMenu && CY_TradeMenu->Visible && CY_TradeMenu->OfferMade && Slot >= 1 &&
         Slot <= TCY_TradeMenu::kSlots && CY_TradeMenu->OwnIcons[size_t(Slot)] &&
         CY_TradeMenu->OwnIcons[size_t(Slot)]->Selected;
}

void TimeLimitedNotice() {
  tk::NoticeB5(TextData ? TextData->GetText(kTimeLimitedText) : std::string());
}

}  // namespace

TLN_ColItemBodyForm::TLN_ColItemBodyForm(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TLN_ColItemBodyForm";
  SetupPicture("Form_ColItem", 0, 0, 260, 255, true, 0, 0, 260, 255);
  for (int n = 1; n <= kSlots; ++n) {
    auto* icon = new TSM_HumanItem(this);
    // Five icons to a row, 36 pixels apart: slot 7 is column 1 of row 1 and lands at 78, 72.
    icon->SetupPicture("", 42 + 36 * ((n - 1) % 5), 36 + 36 * ((n - 1) / 5), 32, 32, false);
    icon->SetSlotKind(1, 255);
    icon->SelectionEnabled = true;
    icon->Tag = n;
    icon->OnDblClickTag = [this](int32_t slot) { ItemDblClick(slot); };
    ItemIcons[size_t(n)] = icon;
  }
  auto* corner = ItemButton(this, "btn_close_s", Width - 22, 5, 17, 17);
  corner->OnLeftUp = [this] { Hide(); };
  auto* close = ItemButton(this, "btn_close", 150, 217, 72, 25);
  close->OnLeftUp = [this] { Hide(); };
  auto* collect = ItemButton(this, "btn_Collect", 38, 217, 46, 25);
  collect->OnLeftUp = [this] { CollectClick(); };
  Visible = false;
}

uint8_t TLN_ColItemBodyForm::Kind() const {
  const auto* panel = dynamic_cast<const TLN_PanelColTab*>(Parent);
  // Without a tab panel as parent the form works as the mount page.
  return panel ? panel->Kind : 1;
}

void TLN_ColItemBodyForm::Show() {
  // Picks left from the last opening are dropped, so they cannot slip into a new request. Entry 0
  // of the array has no icon, hence the null test.
  for (TSM_HumanItem* icon : ItemIcons)
    if (icon) icon->Picked = false;
  RefreshIcons();
  TSe_panel::Show();
}

void TLN_ColItemBodyForm::Paint() {
  // Repeated on each paint, so an item that gets locked, offered in a trade or used up leaves the
  // grid by itself.
  RefreshIcons();
  TSe_panel::Paint();
}

bool TLN_ColItemBodyForm::CanPutIn(int Slot, bool Notify) const {
  const TThing* t = CarriedAt(Slot);
  // These refusals are silent even with Notify set; only a bound item and an already collected one
  // are explained to the player.
  if (!t || t->ItemId() == 0 || t->Count() == 0 || t->StallMark || t->LockMark || InSentOffer(Slot) || !FItem)
    return false;
  // The mount being ridden stays out.
  if (item_seams::Fact(item_seams::TUseFact::RiddenSlot) == Slot) return false;
  const uint16_t id = t->ItemId();
  const bool mounts = Kind() == 1;
  if (t->Record[thing_data::kBindKind] != 0) {
    if (Notify) tk::Notice(mounts ? "有坐騎為綁定，不可放入收集櫃" : "有時裝為綁定，不可放入收集櫃");
    return false;
  }
  bool already = false;
  if (mounts) {
    // A mount must have the right class and subclass and also an entry in the collection table; an
    // item without an entry is refused.
    if (FItem->ItemClass(id) != 38 || FItem->ItemSubClass(id) != 19 || !FCollect) return false;
    const uint16_t entry = FCollect->FindByPart(0, id);
    if (entry == 0) return false;
    already = Player && Player->CollectionEntryFlag(entry);
  } else {
    const uint8_t position = FItem->EquipSlot(id);
    // The costume page takes only equipment positions 14 to 20, and only items the style table
    // lists.
    if (position < 14 || position > 20 || !FCollectStyle) return false;
    const uint32_t index = FCollectStyle->SlotOfItem(id);
    if (index == 0) return false;
    already = Player && Player->HasCollectedItem(int32_t(index));
  }
  if (!already) return true;
  if (Notify) tk::NoticeB5(tk::Format("收集櫃已有%s", tk::ItemName(id)));
  return false;
}

void TLN_ColItemBodyForm::RefreshIcons() {
  if (!Player) return;
  for (int n = 1; n <= kSlots; ++n) {
    TSM_HumanItem& icon = *ItemIcons[size_t(n)];
    if (CanPutIn(n, false))
      icon.ShowSlot(Player->BagItems[size_t(n)], uint8_t(n));
    else
      icon.Empty();
  }
}

void TLN_ColItemBodyForm::AskAndSend(const std::string& Names) {
  const uint8_t kind = Kind();
  // Names lists the items whose flag bit 0 is set. If there are some, the question warns that
  // their tradable state will be lost; otherwise it is the plain question for the page's kind.
  const std::string question =
      Names.empty() ? tk::B5Text(kind == 1 ? "你確定要將選擇的座騎放在收集櫃嗎?" : "你確定要將選擇的時裝放在收集櫃嗎?")
                    : tk::Format("%s 有使用物換星移符，若放入收集櫃可交易狀態會取消，確定要放入收集櫃?", Names);
  // The request is kept as staged now: the answer may come after other clicks.
  const std::string slots = PutInSlots;
  const uint8_t count = PutInCount;
  tk::Confirm(
      question,
      [slots, count, kind] {
        // Tested when the player confirms, not when the question opens, since the connection may
        // have changed in between.
        if (!FConnect) return;
        FConnect->State.Item.StyleValue = count;
        FConnect->State.Item.StyleName = slots;
        FConnect->SedMsg(83, kind == 1 ? 12 : 20);
      },
      [] {});
}

void TLN_ColItemBodyForm::CollectClick() {
  if (item_seams::Fact(item_seams::TUseFact::FightState) != 0) return tk::Notice("戰鬥中，無法使用。");
  PutInSlots.clear();
  PutInCount = 0;
  std::string names;
  std::vector<uint16_t> taken;
  for (int n = 1; n <= kSlots; ++n) {
    if (!ItemIcons[size_t(n)]->Picked) continue;
    const TThing* t = CarriedAt(n);
    if (!t) continue;
    // A time-limited item gives its notice and is skipped; the other picked items still go on.
    if (TThingManage::IsTimeLimited(t->Record)) {
      TimeLimitedNotice();
      continue;
    }
    // Checked again because the item may have changed since its icon was last drawn, and this time
    // the player is told the reason.
    if (!CanPutIn(n, true)) continue;
    // A second copy of one item stays out: the first one completes its entry.
    if (std::find(taken.begin(), taken.end(), t->ItemId()) != taken.end()) continue;
    taken.push_back(t->ItemId());
    // Each slot number is stored as one raw byte, not as digits: slots 3 and 7 make a two-byte
    // string with a count of 2.
    PutInSlots += char(n);
    ++PutInCount;
    if (t->Record[thing_data::kThingFlags] & 1) {
      const std::string name = tk::ItemName(t->ItemId());
      names = names.empty() ? name : names + ", " + name;
    }
  }
  // When every pick was refused there is nothing to confirm, so no question appears.
  if (PutInCount == 0) return;
  AskAndSend(names);
}

void TLN_ColItemBodyForm::ItemDblClick(int Slot) {
  if (item_seams::Fact(item_seams::TUseFact::FightState) != 0) return tk::Notice("戰鬥中，無法使用。");
  const TThing* t = CarriedAt(Slot);
  if (!t || t->ItemId() == 0) return;
  if (TThingManage::IsTimeLimited(t->Record)) return TimeLimitedNotice();
  if (!CanPutIn(Slot, true)) return;
  // Replaces whatever was staged: a double click sends just this slot and ignores the picked
  // icons.
  PutInSlots = std::string(1, char(Slot));
  PutInCount = 1;
  std::string names;
  if (t->Record[thing_data::kThingFlags] & 1) names = tk::ItemName(t->ItemId());
  AskAndSend(names);
}
