// The equipment window's mouse actions on its slots, its drop handler, the sort and the side buttons.
#include <algorithm>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "items/EquipFormSeams.h"
#include "items/EquipManage.h"
#include "items/EquipRules.h"
#include "items/ItemSeams.h"
#include "items/ItemTalk.h"
#include "items/MS_PersonTrashCan.h"
#include "items/RefineTab.h"
#include "items/SM_BackPackForm.h"
#include "items/SM_EquipForm.h"
#include "items/SM_EquipImage.h"
#include "items/SM_HumanItem.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "tables/FItem.h"
#include "widgets/CY_ThrowThingNumMenu.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/LH_TimeBar.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_DragItem.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace tk = item_talk;
namespace es = equip_form_seams;
using item_seams::TUseFact;

namespace {

// The two drag values are kCtrl plus 8 or 16 for the mouse button held. They are compared for
// equality, so a further key held down makes the test fail.
constexpr uint32_t kCtrl = 4, kCtrlLeft = 12, kCtrlRight = 20;
constexpr uint8_t kSortBar = 1;
constexpr uint16_t kSortMs = 2000;
// Slot kinds whose moves Drop hands to the fitting room's hook.
constexpr uint8_t kFittingKinds[] = {24, 25};

// A hook that was not installed counts as no, so it does not block the action that asks.
bool Ask(const std::function<bool()>& Hook) {
  return Hook && Hook();
}

// 0 means no fight. Double clicks treat 4 like 0, but a single click, Drop and Sort take any
// non-zero value as a fight.
int64_t FightState() {
  return item_seams::Fact(TUseFact::FightState);
}

// A non-null result also proves that ThingManage exists, which is why the callers use it
// afterwards without a test of their own.
const TThing* CarriedAt(int Slot) {
  return ThingManage ? ThingManage->Carried(Slot) : nullptr;
}

// A true result proves that FItem is loaded, so callers may read the item's class and use type
// after it.
bool InTable(uint16_t Id) {
  return Id != 0 && FItem && FItem->RecordIndex(Id) != 0;
}

void StallRefusal() {
  tk::Box("您不能對擺攤商品進行操作！", 1200);
}

void BoardGameRefusal() {
  tk::Box("參加自摸棋中，無法使用此功能。", 1200);
}

bool SwitchOn(size_t Byte) {
  return item_seams::Fact(TUseFact::FeatureSwitch, int64_t(Byte)) != 0;
}

// Gives 0 for no target and for an element that is not an item icon, so neither can match a slot
// kind in Drop.
uint8_t KindOf(const TSe_GrBasic* Element) {
  const auto* icon = dynamic_cast<const TSe_ItemImage*>(Element);
  return icon ? icon->SlotKind : 0;
}

}  // namespace

// A click passes through the refusals first, then a pending tool, then a fight, and only then arms
// the item for use. The order matters: a locked or stalled item must not reach a tool.
void TSM_EquipForm::CarriedClick(int Slot) {
  if (DblClickFlag) {
    DblClickFlag = false;
    return;
  }
  const TThing* t = CarriedAt(Slot);
  if (!t) return;
  if (t->StallMark) return StallRefusal();
  if (t->LockMark) return tk::Notice("此物品鎖定中，不能動作");
  const uint16_t id = t->ItemId();
  if (!InTable(id)) return;
  // When the tool does not take the slot, the click goes on as an ordinary one.
  if (PickMode != PickNone && PickTargetClick(Slot, 0)) return;
  if (!equip_rules::HotKeyItem(FItem->ItemClass(id), FItem->UseType(id))) return;
  if (FightState() != 0) {
    if (FItem->ItemClass(id) == 38 && FItem->UseType(id) == 15) return;
    if (ThingManage->FindItemSlot(id, false, 0) != 0 && es::FightHooks.ChooseItem)
      es::FightHooks.ChooseItem(id);
    // In a fight the window closes after the choice so that the target can be picked.
    return Hide();
  }
  // MoveFlag tells the hook that a drag moved an item since the last arming. It is cleared right
  // after, so it counts for one click.
  if (es::WindowHooks.ArmItemUse) es::WindowHooks.ArmItemUse(id, MoveFlag);
  MoveFlag = false;
}

void TSM_EquipForm::FigureClick() {
  if (!Preview->Visible || !Player) return;
  if (ShownOrder == 0) {
    if (es::WindowHooks.UseOnSelf) es::WindowHooks.UseOnSelf();
    return;
  }
  // The hook wants the general's slot, not the order number that the window keeps.
  const int32_t slot = Player->FindGeneralByOrder(ShownOrder);
  if (slot != 0 && es::WindowHooks.UseOnGeneral) es::WindowHooks.UseOnGeneral(slot);
}

void TSM_EquipForm::CarriedDblClick(int Slot) {
  // The slot icons call this form, which passes no keys, so the quantity menu opens only for
  // callers that supply Shift themselves.
  CarriedDblClick(Slot, 0);
}

// Routes the item by the first rule that fits: worn piece, costume, tool, bag, then plain use. The
// earlier checks matter, since the later steps read the item table and ThingManage without testing
// them.
void TSM_EquipForm::CarriedDblClick(int Slot, uint32_t Shift) {
  const TThing* t = CarriedAt(Slot);
  if (!t) return;
  if (t->StallMark) return StallRefusal();
  const uint16_t id = t->ItemId();
  if (t->LockMark || id == 0 || !InTable(id)) return;
  // These modes wait for a single click. Returning before DblClickFlag is set lets the release
  // still reach CarriedClick as a target.
  if (PickMode == PickRepair || PickMode == PickSockets || PickMode == PickUnbind || PickMode == PickRelease)
    return;
  if (PickMode == PickRefining) return Refine->Put(Slot);
  if (MouseInfo) {
    MouseInfo->SetUICursor(0);
    MouseInfo->SetGameCursor(0);
  }
  // Set before the remaining checks, so the release is swallowed even when the item turns out not
  // to be usable.
  DblClickFlag = true;
  const uint8_t cls = FItem->ItemClass(id), sub = FItem->ItemSubClass(id);
  // These items depend on feature switches. Numbers 8 and 10 are the ones that also show the
  // escort and grocer buttons in ApplySwitches.
  if (cls == 38 &&
      ((sub == 11 && !SwitchOn(1)) || (sub == 41 && !SwitchOn(8)) || (sub == 43 && !SwitchOn(10))))
    return;
  const uint8_t position = FItem->EquipSlot(id);
  if (position >= 1 && position <= 13) {
    // The costume and refining tabs have no worn slots. Going to the equipment tab also resets
    // EquipSet to 1 and the character to the player, and the call below uses both.
    if (Tab > TabGeneral) ShowTab(TabEquip);
    if (EquipManage) EquipManage->EquipItem(Slot, EquipSet, ShownOrder);
    return;
  }
  if (position >= 14 && position <= 20) {
    if (Tab != TabCostume) ShowTab(TabCostume);
    return WearCostume(Slot);
  }
  if (EnterPickMode(Slot)) return;
  if (cls == 67) {
    if (!SM_BackPackForm || !Player) return;
    SM_BackPackForm->ShowBeside(this);
    for (int p = 1; p <= TSM_BackPackForm::kPositions; ++p) {
      const auto& bag = Player->ExtraBags[size_t(p)];
      // The first usable position without a bag gets it. When all are taken, the pack window is
      // still left open.
      if (bag.Usable && bag.BagItemId == 0) return SM_BackPackForm->EquipBag(Slot, p);
    }
    return;
  }
  if (!equip_rules::UsableClass(cls)) return;
  const int64_t fight = FightState();
  // Ctrl opens the menu for using several at once, for items that allow it and outside a fight.
  if (Shift == kCtrl && (fight == 0 || fight == 4) && equip_rules::QuantityUse(cls, FItem->UseType(id))) {
    if (CY_ThrowThingNumMenu) CY_ThrowThingNumMenu->OpenUse(Slot);
    return;
  }
  if (fight != 0 && fight != 4) {
    // The target is confirmed only if the item was accepted, so a refused choice cannot trigger
    // the confirmation.
    if (es::FightHooks.ChooseItem && es::FightHooks.ChooseItem(id) && es::FightHooks.ConfirmTarget)
      es::FightHooks.ConfirmTarget();
    return;
  }
  ThingManage->UseItem(Slot, 1, ShownOrder, 0);
}

void TSM_EquipForm::WornClick(int Position) {
  if (DblClickFlag) {
    DblClickFlag = false;
    return;
  }
  if (Position < 1 || Position > kWorn) return;
  if (Worn[size_t(Position)]->StallByte) return StallRefusal();
  // On the tabs with worn slots Tab is 1 to 3, which tells the tool which set or character the
  // position belongs to.
  PickTargetClick(Position, Tab);
}

void TSM_EquipForm::WornDblClick(int Position) {
  DblClickFlag = true;
  if (Position < 1 || Position > kWorn || !ThingManage || !EquipManage) return;
  const std::array<TEquip, 14>* worn = ShownWorn();
  if (!worn || (*worn)[size_t(Position)].ItemId() == 0) return;
  const int free = ThingManage->FirstFreeSlot();
  // Without a free carried slot the piece stays on.
  if (free == 0) return;
  EquipManage->UnequipItem(Position, free, EquipSet, ShownOrder);
}

// Decides by the kinds of the source and target slots: moves within this window first, then the
// fitting room, the hot keys and at last dropping or discarding. A move that fits an earlier case
// but is not allowed ends there and does not fall through to a later one.
void TSM_EquipForm::Drop(TSe_DragItem* Drag, TSe_GrBasic* Target) {
  if (!Drag || !Drag->Source) return;
  TSe_GrBasic* source = Drag->Source;
  // Cleared before anything else so that the same drag cannot be handled twice, whichever return
  // is taken below.
  Drag->Source = nullptr;
  if (DialogBox && DialogBox->Visible) return;
  const auto* from = dynamic_cast<const TSe_ItemImage*>(source);
  if (!from || from->ItemId() == 0) return;
  const uint8_t fromKind = from->SlotKind, toKind = KindOf(Target);
  const int f = source->Tag;
  const int to = Target ? Target->Tag : 0;
  const TThing* carried = fromKind == 1 ? CarriedAt(f) : nullptr;
  if (fromKind == 1) {
    if (!carried) return;
    if (carried->StallMark) return StallRefusal();
    if (carried->LockMark) return;
  }
  // Other windows may hold icons of the same kind, and their tags are not slots of this one.
  const bool ownTarget = Target && Target->Parent == this;
  if (fromKind == 1 && toKind == 1 && ownTarget) {
    const TThing* target = CarriedAt(to);
    // An item goes onto an empty slot or onto one with the same id; two different items are not
    // swapped.
    if (to == f || !target || (target->ItemId() != 0 && target->ItemId() != carried->ItemId())) return;
    if (Drag->PressShift == kCtrlLeft || Drag->PressShift == kCtrlRight) {
      if (CY_ThrowThingNumMenu) CY_ThrowThingNumMenu->OpenSplit(f, to);
      return;
    }
    ThingManage->MoveItem(f, carried->Count(), to);
    MoveFlag = true;
    if (MouseInfo) MouseInfo->SetGameCursor(0);
    return;
  }
  if (fromKind == 1 && toKind == 2 && ownTarget) {
    if (EquipManage) EquipManage->EquipItem(f, EquipSet, ShownOrder);
    return;
  }
  if (fromKind == 2 && toKind == 1 && ownTarget) {
    // A worn piece can only be put into an empty carried slot.
    if (EquipManage && CarriedAt(to) && CarriedAt(to)->ItemId() == 0)
      EquipManage->UnequipItem(f, to, EquipSet, ShownOrder);
    return;
  }
  if (fromKind == 1 && toKind == 18 && ownTarget) return WearCostume(f);
  if (fromKind == 18 && toKind == 1 && ownTarget) return TakeOffCostume(f, to);
  const bool fitting =
      std::find(std::begin(kFittingKinds), std::end(kFittingKinds), toKind) != std::end(kFittingKinds) ||
      std::find(std::begin(kFittingKinds), std::end(kFittingKinds), fromKind) != std::end(kFittingKinds);
  // Moves between two fitting slots of the same kind are left out: 24 to 24 fails all three tests,
  // while 24 to 25 or 1 to 24 is passed on.
  if (fitting && (fromKind == 1 || toKind == 1 || fromKind != toKind)) {
    if (es::WindowHooks.FittingRoomMove) es::WindowHooks.FittingRoomMove(fromKind, f, toKind, to);
    return;
  }
  // Comes before the drop below, so a hot key that accepts the item ends the drag.
  if (fromKind == 1 && item_seams::OwnerHooks.AssignHotKey &&
      item_seams::OwnerHooks.AssignHotKey(Target, carried->ItemId())) {
    if (MouseInfo) MouseInfo->SetGameCursor(0);
    return;
  }
  // From here on the item was released over no element at all, and outside a fight that means
  // throwing it away.
  if (Target || FightState() != 0) return;
  if (fromKind == 1) {
    if (f == item_seams::Fact(TUseFact::RiddenSlot)) return tk::Notice("騎乘中不可進行操作");
    if (CY_ThrowThingNumMenu) CY_ThrowThingNumMenu->OpenDrop(f);
  } else if (fromKind == 2) {
    if (EquipManage) EquipManage->DropWornItem(f, EquipSet, ShownOrder);
  } else if (fromKind == 18) {
    DiscardCostume(f);
  }
}

// Only checks and starts a bar of 2000 ms; no item is moved here. Each refusal has its own reason,
// and an inventory with nothing in it ends without a message.
void TSM_EquipForm::Sort() {
  if (!Player) return;
  const auto refuse = [](const char* text) { tk::Box(text, 2000); };
  if (Ask(es::StateHooks.OwnStallWindowOpen) || Player->StallState != 0) return refuse("擺攤中不可整理物品");
  if (Ask(es::StateHooks.TradeWindowOpen)) return refuse("交易中不可整理物品");
  if (FightState() != 0) return refuse("戰鬥中，無法使用。");
  if (Ask(es::StateHooks.SlotGameOpen)) return refuse("轉轉樂進行中，無法重整");
  if (Player->BusyState != 0) return refuse("忙碌中，無法重整");
  if (item_seams::Fact(TUseFact::RefiningBusy) != 0) return refuse("煉化進行中");
  if (Ask(es::StateHooks.SecondBusy) || Ask(es::StateHooks.AnyCarriedSlotLocked))
    return refuse("忙碌中，無法重整");
  // Starts at index 1 because slots count from 1. A slot counts as filled only when both its id
  // and its count are non-zero.
  const bool empty = std::none_of(Player->BagItems.begin() + 1, Player->BagItems.end(),
                                  [](const TThing& t) { return t.ItemId() != 0 && t.Count() != 0; });
  if (empty) return;
  SortTarget = 0;
  if (FConnect) FConnect->State.Item.TimedAction = SortTarget;
  if (ActionTimeBar) ActionTimeBar->Start(kSortBar, kSortMs);
}

void TSM_EquipForm::CarryOnBankClick() {
  if (Ask(es::StateHooks.BoardGameActive)) return BoardGameRefusal();
  if (FConnect) FConnect->SedMsg(30, 9);
  BankHighlight = false;
}

void TSM_EquipForm::EscortClick() {
  if (!Player) return;
  // The remaining uses are checked before the board game and the level, so a player with none left
  // sees how to get more.
  if (Player->EscortUses == 0)
    return tk::Box("隨身鏢局次數:0\r請使用道具增加使用次數\r可藉由商城福袋或各類福袋中取得", 2000);
  if (Ask(es::StateHooks.BoardGameActive)) return BoardGameRefusal();
  const int64_t least = item_seams::Fact(TUseFact::FeatureMinLevel);
  if (Player->Level < least) return tk::BoxB5(tk::FormatNumber("此功能需滿%d級才可使用", least), 1200);
  if (FConnect) FConnect->SedMsg(73, 3);
}

void TSM_EquipForm::GrocerClick() {
  if (!Player) return;
  if (Player->GroceryUses == 0)
    return tk::Box("隨身雜貨商人次數:0\r請使用道具增加使用次數\r可藉由商城福袋或各類福袋中取得", 2000);
  if (Ask(es::StateHooks.BoardGameActive)) return BoardGameRefusal();
  // Unlike the escort, this service has no level check before the request.
  if (FConnect) FConnect->SedMsg(27, 4);
}

void TSM_EquipForm::TrashCanClick() {
  if (Ask(es::StateHooks.BoardGameActive)) return BoardGameRefusal();
  if (MS_PersonTrashCan) MS_PersonTrashCan->ToggleVisible();
}

// Offers the first carried item of use type 17, 42 or 45 along with the shown character. The loop
// stops at the lowest such slot, and 0 is passed when there is none.
void TSM_EquipForm::GeneralUpgradeClick() {
  if (!es::WindowHooks.UpgradeSelectGeneral || !FItem) return;
  int first = 0;
  for (int n = 1; n <= kCarried && first == 0; ++n) {
    const TThing* t = CarriedAt(n);
    if (!t || !InTable(t->ItemId())) continue;
    const uint8_t use = FItem->UseType(t->ItemId());
    if (use == 17 || use == 42 || use == 45) first = n;
  }
  es::WindowHooks.UpgradeSelectGeneral(ShownOrder, first);
}

// Shows or hides the optional buttons by the feature switches. It has to be called again after a
// switch changes, because Paint does not read them.
void TSM_EquipForm::ApplySwitches() {
  BankButton->Visible = SwitchOn(7);
  EscortButton->Visible = SwitchOn(8);
  TrashButton->Visible = SwitchOn(9);
  GrocerButton->Visible = SwitchOn(10);
  Tabs[TabRefining]->Visible = SwitchOn(15);
  QuickBuyButton->Visible = SwitchOn(17);
  // With its tab button gone, an open refining tab is left through ShowTab, which also ends the
  // refining.
  if (!Tabs[TabRefining]->Visible && Tab == TabRefining) ShowTab(TabEquip);
}
