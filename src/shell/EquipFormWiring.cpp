/*
 * Builds the equipment window and installs the hooks through which the fight, the hot keys, the
 * tooltip, the system bar and the status window work with it. The hooks go in when the window is
 * made and read the globals at each call, so they outlive the window and then do nothing or give a
 * fallback value. The tooltip part counts the worn pieces of an item set and checks levels against
 * the figure and tab on show.
 */
#include "shell/EquipFormWiring.h"

#include <utility>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "characters/WorldPlayerSeams.h"
#include "fight/FightField.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_HotKeyForm.h"
#include "hud/Se_PopInfoForm.h"
#include "hud/Se_StatusInfoForm.h"
#include "items/EquipFormSeams.h"
#include "items/SM_EquipForm.h"
#include "shell/FuncsManage.h"
#include "shell/MainInputHooks.h"
#include "shell/ResetToLogin.h"
#include "social/LH_PlayersEqForm.h"
#include "tables/FItem.h"
#include "widgets/ItemHooks.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_ItemImage.h"
#include "widgets/WindowKinds.h"

namespace es = equip_form_seams;

namespace {

void WireFight() {
  es::FightHooks.ActingFighter = []() -> int32_t {
    const TFightHum* acting = FightField ? FightField->ActingFighter() : nullptr;
    if (!acting || !Player) return -1;
    // 0 stands for the player himself, any other fighter is given by his id, and -1 means nobody
    // is acting. With a player id of 7, an acting id of 7 gives 0 and an acting id of 12 gives 12.
    return acting->Id == Player->Id ? 0 : acting->Id;
  };
  es::FightHooks.ChooseItem = [](uint16_t item) {
    if (!FightField || !FightField->ActingFighter()) return false;
    FightField->ChooseItem(item);
    // True says that a fighter was acting and the item was passed on, not that its use succeeded.
    return true;
  };
  es::FightHooks.ConfirmTarget = [] {
    if (TFightHum* acting = FightField ? FightField->ActingFighter() : nullptr) acting->ConfirmActionTarget();
  };
}

void WireHotKeys() {
  es::WindowHooks.ArmItemUse = [](uint16_t item, bool keepCursor) {
    if (Se_HotKeyForm) Se_HotKeyForm->ArmItem(item, keepCursor);
  };
  es::WindowHooks.UseOnSelf = [] {
    if (Se_HotKeyForm) Se_HotKeyForm->UseOnSelf();
  };
  es::WindowHooks.UseOnGeneral = [](int slot) {
    TFollowNpc* g = Player ? Player->General(slot) : nullptr;
    // An empty general slot does nothing; otherwise the hot-key form gets both the figure and its
    // slot number.
    if (Se_HotKeyForm && g) Se_HotKeyForm->UseOnGeneral(*g, uint8_t(slot));
  };
}

void WireOwners() {
  ItemHooks.EquipFormCharacter = [] { return SM_EquipForm ? int(SM_EquipForm->ShownOrder) : 0; };
  MainInputHooks.EndToolPick = [] {
    if (SM_EquipForm) SM_EquipForm->EndToolPick();
  };
  MainInputHooks.EndEquipPicks = [] {
    if (!SM_EquipForm) return;
    SM_EquipForm->EndEquipPick();
    SM_EquipForm->EndMaterialPick();
  };
  // The player leaves costume mode through the window's own toggle (67/3 after the stat snapshot).
  character_seams::PlayerHooks.SendCostumeFlags = [](uint8_t) {
    // The flags argument is ignored, since the window's toggle takes none.
    if (SM_EquipForm) SM_EquipForm->ToggleCostumeDisplay();
  };
  character_seams::WorldPlayerHooks.RefreshEquipWindow = [] {
    if (SM_EquipForm) SM_EquipForm->RefreshPreview();
  };
  purse_seams::BagHooks.ClearPendingItem = [](uint16_t item) {
    // Only a highlight set for this very item is dropped; one for another item stays.
    if (SM_EquipForm && SM_EquipForm->ItemHighlight && SM_EquipForm->HighlightItem == item)
      SM_EquipForm->ItemHighlight = false;
  };
  purse_seams::BagHooks.EquipWindowPage = [] { return SM_EquipForm ? int(SM_EquipForm->Tab) : 1; };
  SysTemBarHooks.ToggleEquipment = [] {
    if (SM_EquipForm) SM_EquipForm->ToggleVisible();
  };
  StatusFormHooks.ShowEquipWindow = [](int32_t x, int32_t y, uint8_t shown) {
    if (!SM_EquipForm) return;
    TSM_EquipForm& window = *SM_EquipForm;
    window.SetPosition(x, y);
    // An open window asked for another figure switches to it and stays open. A closed window, or a
    // repeated request for the figure on show, goes on to the toggle. Open on figure 0 and asked
    // for 2, it changes to 2; asked for 2 again, it is toggled.
    if (window.ShownOrder != shown) {
      window.SelectCharacter(shown);
      if (window.Visible) return;
    }
    window.ToggleVisible();
  };
  StatusFormHooks.EquipWindowShown = []() -> int32_t {
    return SM_EquipForm && SM_EquipForm->Visible ? int32_t{SM_EquipForm->ShownOrder} : -1;
  };
  HandleResetStep(TResetStep::EquipmentWindow, "TSM_EquipForm", [] {
    if (!SM_EquipForm) return;
    SM_EquipForm->SetPickMode(TSM_EquipForm::PickNone);
    SM_EquipForm->ClearHints();
  });
}

constexpr size_t kSetNumberAt = 139;  // the set number in the item table's record
constexpr size_t kFlagsAt = 26;       // the instance's flags; bit 0 marks an abnormal item

// Set number of an item from the item table. The result is 0 when the table is not there, the item
// is 0 or the table's index for it is 0, which is taken as no record.
uint16_t SetOf(uint16_t item) {
  const uint16_t index = FItem && item != 0 ? FItem->RecordIndex(item) : 0;
  return index != 0 ? FItem->Records.Word(index, kSetNumberAt) : 0;
}

// The item number is in bytes 0 and 1, low byte first: 0x34 0x12 is item 0x1234. Abnormal items do
// not count. SetOf gives 0 for an item without a set, so a set of 0 would match those; callers
// need a real set number.
bool CountsForSet(const uint8_t* record, uint16_t set) {
  const uint16_t item = uint16_t(record[0] | record[1] << 8);
  return (record[kFlagsAt] & 1) == 0 && item != 0 && SetOf(item) == set;
}

// The walk starts at the child, so a widget counts as inside itself. A null ancestor gives false,
// because the loop ends before it could compare equal.
bool Inside(const TSe_GrBasic& child, const TSe_GrBasic* ancestor) {
  for (const TSe_GrBasic* p = &child; p; p = p->Parent)
    if (p == ancestor) return true;
  return false;
}

// Both ends of the range count, and the container's size cuts it short, so a smaller container is
// not overrun.
template <class Records>
int32_t Pieces(const Records& records, size_t first, size_t last, uint16_t set) {
  int32_t n = 0;
  for (size_t i = first; i <= last && i < records.size(); ++i)
    if (CountsForSet(records[i].data(), set)) ++n;
  return n;
}

// Counts only for an icon that lies in the equipment window; the open tab then chooses which gear
// is searched. An icon anywhere else gives 0, which lets WornSetPieces add this to the other
// view's count.
int32_t EquipWindowPieces(uint16_t set, const TSe_ItemImage& icon) {
  if (!SM_EquipForm || !Inside(icon, SM_EquipForm.get())) return 0;
  const THuman* shown = SM_EquipForm->Shown();
  if (!shown || !Player) return 0;
  int32_t n = 0;
  switch (SM_EquipForm->Tab) {
    case TSM_EquipForm::TabEquip:
    case TSM_EquipForm::TabGeneral:
      // Gear is held in slots 1 to 13, with slot 0 left out; the bool result adds 1 or 0 to the
      // sum.
      for (size_t i = 1; i <= 13; ++i) n += CountsForSet(shown->Equip[i].Record.data(), set);
      return n;
    case TSM_EquipForm::TabSecondSet:
      // The second set is read from the player, whichever figure the window shows.
      for (size_t i = 1; i <= 13; ++i) n += CountsForSet(Player->Equipment[i].Record.data(), set);
      return n;
    case TSM_EquipForm::TabCostume:
      return Pieces(shown->Costumes, 1, 7, set);
    default:
      return 0;
  }
}

// The page that holds the icon decides whether gear or costumes are counted, so the two never mix.
// Slots without an icon are skipped, and a hidden view gives 0.
int32_t OtherViewPieces(uint16_t set, const TSe_ItemImage& icon) {
  const TLH_PlayersEqForm* view = LH_PlayersEqForm.get();
  if (!view || !view->Visible) return 0;
  int32_t n = 0;
  if (Inside(icon, view->Pages[0])) {
    for (int i = 1; i <= TLH_PlayersEqForm::kSlots; ++i)
      if (view->Slots[size_t(i)]) n += CountsForSet(view->Slots[size_t(i)]->Record, set);
  } else if (Inside(icon, view->Pages[1])) {
    for (int i = 1; i <= TLH_PlayersEqForm::kCostumes; ++i)
      if (view->Costumes[size_t(i)]) n += CountsForSet(view->Costumes[size_t(i)]->Record, set);
  }
  return n;
}

// The item tooltip's level checks against the character the equipment window shows. Its worn
// icons (kind 2) compare the player's level on the equipment, second-set and costume tabs and the
// shown general's on the general tab.
void WireTooltip() {
  PopInfoHooks.EquipWindowLevel = []() -> int32_t {
    const THuman* shown = SM_EquipForm ? SM_EquipForm->Shown() : nullptr;
    // -1 tells the tooltip that there is no figure to compare with.
    return shown ? int32_t{shown->Level} : -1;
  };
  // The set block counts the worn pieces of the set the hovered item belongs to.
  PopInfoHooks.WornSetPieces = [](uint16_t set, const TSe_ItemImage& icon) {
    // A window that does not hold the icon adds 0, so the sum comes down to the count of the one
    // that does.
    return EquipWindowPieces(set, icon) + OtherViewPieces(set, icon);
  };
  // The set's mount bonuses count in the player's own window while the player rides that mount;
  // nothing carries the mount another player rides, so the other view shows them grey.
  PopInfoHooks.RidesMount = [](uint16_t mount, const TSe_ItemImage& icon) {
    if (mount == 0 || !Player || !SM_EquipForm || !Inside(icon, SM_EquipForm.get())) return false;
    // Slot 0 means that no mount is ridden; any other value is the bag slot that holds the mount's
    // item.
    const uint8_t slot = Player->MountSlot();
    return slot != 0 && Player->BagItems[slot].ItemId() == mount;
  };
  PopInfoHooks.MeetsSkillLevel = [](int32_t level, const TSe_ItemImage& icon) {
    const THuman* shown = SM_EquipForm ? SM_EquipForm->Shown() : nullptr;
    // Icons of another kind get false here, whatever the level.
    if (icon.SlotKind != 2 || !shown || !Player) return false;
    switch (SM_EquipForm->Tab) {
      case TSM_EquipForm::TabGeneral:
        return shown->Level >= level;
      case TSM_EquipForm::TabEquip:
      case TSM_EquipForm::TabSecondSet:
      case TSM_EquipForm::TabCostume:
        return Player->Level >= level;
      default:
        return false;
    }
  };
}

}  // namespace

TSe_Component* BuildEquipForm(TForm1&) {
  // A later call keeps the window and its hooks and only registers the kind again.
  if (!SM_EquipForm) {
    SM_EquipForm = std::make_unique<TSM_EquipForm>();
    WireFight();
    WireHotKeys();
    WireOwners();
    WireTooltip();
  }
  WindowKinds().Register("TSM_EquipForm", [] { return static_cast<TSe_GrBasic*>(SM_EquipForm.get()); });
  return SM_EquipForm.get();
}

void FreeEquipForm() {
  WindowKinds().Unregister("TSM_EquipForm");
  SM_EquipForm.reset();
}
