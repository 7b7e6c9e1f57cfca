// The equipment window's tool pick modes: a tool double-clicked in a carried slot waits for the item
// it works on, marks the items it cannot take, asks, and sends 23/49, 23/50 or 23/51.
#include "characters/Player.h"
#include "items/EquipFormSeams.h"
#include "items/ItemSeams.h"
#include "items/ItemTalk.h"
#include "items/SM_EquipForm.h"
#include "items/SM_EquipImage.h"
#include "items/SM_HumanItem.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "tables/FItem.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace tk = item_talk;
using item_seams::TUseFact;

namespace {

constexpr uint16_t kSocketTools[] = {39025, 39455};
// These two ids belong together in repair mode: neither the tool nor the target is accepted with
// any other partner.
constexpr uint16_t kPairedTool = 22007, kPairedTarget = 10557;
constexpr size_t kSiegeItemByte = 23;

// Record index 0 means the id is not in the table, so a true result also guarantees that FItem is
// set.
bool InTable(uint16_t Id) {
  return Id != 0 && FItem && FItem->RecordIndex(Id) != 0;
}

// 0 means the mode has no cursor of its own, as with PickUnbind.
uint8_t CursorOf(uint8_t Mode) {
  switch (Mode) {
    case TSM_EquipForm::PickRepair:
      return 12;
    case TSM_EquipForm::PickSockets:
      return 13;
    case TSM_EquipForm::PickRelease:
      return 15;
    default:
      return 0;
  }
}

// Bytes must point to at least a whole TItemBytes; the length is not checked here.
TItemBytes RecordOf(const uint8_t* Bytes) {
  TItemBytes r{};
  std::copy(Bytes, Bytes + r.size(), r.begin());
  return r;
}

}  // namespace

// Returns true when the double-click was dealt with here, even if that only meant a notice, a
// question or another window. The order of the tests decides which use wins: an item of class 38,
// sub 10 and use 79 enters repair, not release. While one mode is active no other can be entered
// this way, and stall-marked or locked items are refused.
bool TSM_EquipForm::EnterPickMode(int Slot) {
  const TThing* t = ThingManage ? ThingManage->Carried(Slot) : nullptr;
  if (PickMode != PickNone || !t || t->StallMark || t->LockMark) return false;
  const uint16_t id = t->ItemId();
  if (!InTable(id)) return false;
  const uint8_t use = FItem->UseType(id), cls = FItem->ItemClass(id), sub = FItem->ItemSubClass(id);
  const auto enter = [&](uint8_t Mode) {
    // SetPickMode comes first because ending an earlier mode runs EndPick, which zeroes ToolSlot.
    SetPickMode(Mode);
    ToolSlot = uint8_t(Slot);
    return true;
  };
  if (use == 53) return enter(PickUnbind);
  if (use == 67) {
    if (equip_form_seams::WindowHooks.LearnSkillOpenForBook)
      equip_form_seams::WindowHooks.LearnSkillOpenForBook(id, t->Record[thing_data::kBindKind], ShownOrder);
    return true;
  }
  if (id == kSocketTools[0] || id == kSocketTools[1]) return enter(PickSockets);
  // The hook returns true when it has taken the item; only then are the class tests below skipped.
  if (equip_form_seams::WindowHooks.UpgradePlaceFromBag &&
      equip_form_seams::WindowHooks.UpgradePlaceFromBag(Slot))
    return true;
  if (cls == 38 && sub == 10) return enter(PickRepair);
  if (cls == 38 && use == 79) return enter(PickRelease);
  if (cls != 53) return false;
  // Here every non-zero state blocks the use, including state 4.
  if (item_seams::Fact(TUseFact::FightState) != 0) return tk::Notice("戰鬥中，無法使用。"), true;
  if (sub == 1) {
    ThingManage->DropItem(Slot, 1);
  } else if (sub == 2) {
    // No pick mode is entered for this question. ToolSlot merely remembers the slot until the
    // player answers, and both answers set it back to 0.
    ToolSlot = uint8_t(Slot);
    const uint16_t helper = FItem->Records.Word(FItem->RecordIndex(id), kSiegeItemByte);
    tk::Confirm(
        tk::Format("你確定使用 %s 為攻城援軍嗎?", tk::ItemName(helper)),
        [this] {
          if (ToolSlot >= 1 && ToolSlot <= kCarried && FConnect) {
            FConnect->State.Item.SlotRequest[0] = ToolSlot;
            FConnect->SedMsg(23, 84);
          }
          ToolSlot = 0;
        },
        [this] { ToolSlot = 0; });
  }
  return true;
}

// Ends the active mode before the new one starts, so marks, cursors and slots of the old mode do
// not leak into it. Setting the mode that is already active only applies its cursor again.
void TSM_EquipForm::SetPickMode(uint8_t Mode) {
  if (Mode != PickMode) {
    switch (PickMode) {
      case PickRepair:
        EndEquipPick();
        break;
      case PickUnbind:
        EndUnbindPick();
        break;
      case PickRelease:
        EndReleasePick();
        break;
      default:
        EndPick(PickMode);
        break;
    }
  }
  PickMode = Mode;
  const uint8_t cursor = CursorOf(Mode);
  if (cursor == 0) return;
  for (int n = 1; n <= kCarried; ++n) Carried[size_t(n)]->CursorKind = cursor;
  for (int p = 1; p <= kWorn; ++p) Worn[size_t(p)]->CursorKind = cursor;
}

// Does nothing unless Mode is the active one, so the End... methods can be called at any time
// without disturbing another mode. Costume slots get only their marks cleared, because SetPickMode
// never changes their cursor.
void TSM_EquipForm::EndPick(uint8_t Mode) {
  if (PickMode != Mode || Mode == PickNone) return;
  for (int n = 1; n <= kCarried; ++n) {
    Carried[size_t(n)]->CursorKind = 0;
    Carried[size_t(n)]->Dim1 = Carried[size_t(n)]->Dim2 = false;
  }
  for (int p = 1; p <= kWorn; ++p) {
    Worn[size_t(p)]->CursorKind = 0;
    Worn[size_t(p)]->Dim1 = Worn[size_t(p)]->Dim2 = false;
  }
  for (int s = 1; s <= kCostumes; ++s) Costumes[size_t(s)]->Dim1 = Costumes[size_t(s)]->Dim2 = false;
  ToolSlot = TargetSlot = 0;
  PickMode = PickNone;
}

void TSM_EquipForm::EndEquipPick() {
  EndPick(PickRepair);
}
void TSM_EquipForm::EndMaterialPick() {
  EndPick(PickSockets);
}
void TSM_EquipForm::EndUnbindPick() {
  EndPick(PickUnbind);
}
void TSM_EquipForm::EndReleasePick() {
  EndPick(PickRelease);
}
// Leaves the socket and refining modes running.
void TSM_EquipForm::EndToolPick() {
  if (PickMode == PickRepair || PickMode == PickUnbind || PickMode == PickRelease) EndPick(PickMode);
}

// Kind: 0 carried, 1..3 worn on that tab, 4 costume.
bool TSM_EquipForm::PickTarget(const uint8_t* Bytes, int Kind) const {
  // Both the dimming in UpdatePickMarks and the click in PickTargetClick ask this method, so a
  // change to a rule here affects both.
  const rThingData r = thing_data::Fields(RecordOf(Bytes));
  const uint16_t id = r.ThingId;
  if (!InTable(id)) return false;
  const TThing* tool = ThingManage ? ThingManage->Carried(ToolSlot) : nullptr;
  const uint16_t toolId = tool ? tool->ItemId() : 0;
  switch (PickMode) {
    case PickRepair: {
      if (r.BindKind & 1) return false;
      const uint8_t position = FItem->EquipSlot(id);
      // Positions 1..13 can be repaired, except 8.
      if (position < 1 || position > 13 || position == 8) return false;
      if (Kind == 0 && FItem->UseType(id) == 49) return false;
      // The two comparisons must agree: 22007 on 10557 passes and an ordinary tool on an ordinary
      // item passes, but one of the pair without the other is refused.
      if ((toolId == kPairedTool) != (id == kPairedTarget)) return false;
      // 20 of 50 passes, 50 of 50 has nothing to repair, and 5 of 10 fails because the maximum
      // must be above 10.
      return r.Durability != r.DurabilityMax && r.DurabilityMax > 10;
    }
    case PickSockets: {
      if (Kind != 0 || FItem->EquipSlot(id) < 1 || FItem->EquipSlot(id) > 7) return false;
      int n = 0;
      for (uint16_t s : r.Sockets) n += s != 0;
      for (int i = 0; i < n; ++i)
        if (r.Sockets[i] != 0) return true;
      return false;
    }
    case PickUnbind: {
      // Bit 1 must be set and bit 0 clear: a BindKind of 2 passes, 0 and 3 do not.
      if (!(r.BindKind & 2) || (r.BindKind & 1) || !InTable(toolId)) return false;
      const uint8_t cls = FItem->ItemClass(id);
      if (cls < 1 || cls > 13) return false;
      const uint16_t level = FItem->RequiredLevel(id);
      // The tool's UseValue and Grade are the lowest and highest item level it serves, both
      // inclusive. With 10 and 30, level 30 passes and 31 does not. An item without a level needs
      // a tool that starts at 0 or 1.
      const uint8_t low = uint8_t(FItem->UseValue(toolId)), high = uint8_t(FItem->Grade(toolId));
      if (level == 0) return low <= 1;
      return level >= low && level <= high;
    }
    case PickRelease:
      return TThingManage::CanTransferBind(RecordOf(Bytes));
    default:
      return false;
  }
}

// Dims each filled slot whose item the tool cannot take; empty slots are never dimmed. Release
// mode uses Dim2, the other modes Dim1.
void TSM_EquipForm::UpdatePickMarks() {
  if (PickMode == PickNone || PickMode == PickRefining) return;
  const auto mark = [this](TSe_ItemImage& Icon, int Kind) {
    const bool marked = Icon.ItemId() != 0 && !PickTarget(Icon.Record, Kind);
    (PickMode == PickRelease ? Icon.Dim2 : Icon.Dim1) = marked;
  };
  for (int n = 1; n <= kCarried; ++n) mark(*Carried[size_t(n)], 0);
  if (PickMode == PickSockets) {
    // Socket mode takes carried items only, so every filled worn slot is dimmed without asking
    // PickTarget.
    for (int p = 1; p <= kWorn; ++p) Worn[size_t(p)]->Dim1 = Worn[size_t(p)]->ItemId() != 0;
    return;
  }
  // Tab doubles as the Kind of a worn slot.
  for (int p = 1; p <= kWorn; ++p) mark(*Worn[size_t(p)], Tab);
  if (PickMode == PickRepair) return;
  for (int s = 1; s <= kCostumes; ++s) mark(*Costumes[size_t(s)], 4);
}

void TSM_EquipForm::SendSlotRequest(uint8_t Sub) {
  // EndPick sets ToolSlot to 0, so an answer that arrives after the mode has ended sends nothing.
  if (ToolSlot < 1 || ToolSlot > kCarried || !FConnect) return;
  FConnect->State.Item.SlotRequest = {ToolSlot, TargetSlot, TargetKind, TargetGeneral};
  FConnect->SedMsg(23, Sub);
}

// The target must already be stored, since TargetKind and TargetSlot choose the icon whose name
// fills the second "%s". With CancelKeeps a refusal leaves the mode on, so the player can pick
// another item.
void TSM_EquipForm::AskPick(const char* Question, uint8_t Sub, bool CancelKeeps) {
  const TThing* tool = ThingManage ? ThingManage->Carried(ToolSlot) : nullptr;
  const TSe_ItemImage* target = TargetKind == 0   ? static_cast<TSe_ItemImage*>(Carried[TargetSlot])
                                : TargetKind == 4 ? static_cast<TSe_ItemImage*>(Costumes[TargetSlot])
                                                  : static_cast<TSe_ItemImage*>(Worn[TargetSlot]);
  std::string text = tk::Format(Question, tk::ItemName(tool ? tool->ItemId() : 0));
  // The second name: "%s" cannot occur inside a Big5 character, whose bytes are all 0x40 and above.
  if (const size_t at = text.find("%s"); at != std::string::npos)
    text.replace(at, 2, tk::ItemName(target->ItemId()));
  // Copied now so that the answer ends only the mode that asked; if another mode is active by
  // then, EndPick ignores the call.
  const uint8_t mode = PickMode;
  tk::Confirm(
      text,
      [this, Sub, mode] {
        // The request must go out before EndPick, which clears ToolSlot and TargetSlot.
        SendSlotRequest(Sub);
        EndPick(mode);
      },
      [this, CancelKeeps, mode] {
        if (!CancelKeeps) EndPick(mode);
      });
}

// Returns true when the click was used up by the pick mode, including when it only produced a
// notice.
bool TSM_EquipForm::PickTargetClick(int Slot, int Kind) {
  if (PickMode == PickNone || PickMode == PickRefining || Player == nullptr) return false;
  const int limit = Kind == 0 ? kCarried : Kind == 4 ? kCostumes : kWorn;
  if (Slot < 1 || Slot > limit) return false;
  const TSe_ItemImage& icon = Kind == 0   ? static_cast<TSe_ItemImage&>(*Carried[size_t(Slot)])
                              : Kind == 4 ? static_cast<TSe_ItemImage&>(*Costumes[size_t(Slot)])
                                          : static_cast<TSe_ItemImage&>(*Worn[size_t(Slot)]);
  const uint16_t id = icon.ItemId();
  if (!InTable(id)) return false;
  const bool target = PickTarget(icon.Record, Kind);
  const auto store = [&] {
    TargetSlot = uint8_t(Slot);
    TargetKind = uint8_t(Kind);
    // Only Kind 3 belongs to a general; for other kinds the request carries 0.
    TargetGeneral = Kind == 3 ? uint8_t(Player->FindGeneralByOrder(ShownOrder)) : 0;
  };
  switch (PickMode) {
    case PickRepair: {
      const uint8_t position = FItem->EquipSlot(id);
      if (position < 1 || position > 13) return false;
      // A low maximum gets its own notice: an item at 5 of 10 stops here, before any question.
      if (!target && thing_data::Fields(RecordOf(icon.Record)).DurabilityMax <= 10)
        return tk::Notice("最大耐久10以下無法修復"), true;
      // The tool is looked up again because the carried slot may hold something else since the
      // mode was entered.
      const TThing* tool = ThingManage->Carried(ToolSlot);
      if (!tool || FItem->ItemClass(tool->ItemId()) != 38 || FItem->ItemSubClass(tool->ItemId()) != 10)
        return false;
      store();
      AskPick("你確定使用 %s 修理 %s 嗎?", 49, false);
      return true;
    }
    case PickSockets:
      if (!target) return false;
      // No question is asked here. The hook must run before EndMaterialPick, which zeroes the
      // ToolSlot it is given.
      if (equip_form_seams::WindowHooks.ClearFeatherSetEquipment)
        equip_form_seams::WindowHooks.ClearFeatherSetEquipment(ToolSlot, Slot);
      EndMaterialPick();
      return true;
    case PickUnbind:
      if (!target) return false;
      if (Kind == 4) return EndUnbindPick(), true;
      store();
      AskPick("你確定使用 %s 把 %s 的綁定狀態解除嗎?", 50, false);
      return true;
    case PickRelease:
      if (!target) return false;
      store();
      if (Kind == 4) TargetGeneral = 0;
      AskPick("你確定使用 %s 讓 %s 解除不可交易限制 1 次嗎?", 51, true);
      return true;
    default:
      return false;
  }
}
