/*
 * Ties the hot-key bar to the server, the keyboard, the map's target clicks, the fight and the
 * stored window settings. Most hooks are set by WireHotKeys and look the bar up when they run, so
 * they may be set before it is built. The hooks that extend those of other owners wait for
 * BuildHotKeyForm, because they need the earlier handlers in place. Drops from the emote and item
 * windows pass through SlotOf, which decides whether the target is a slot of this bar.
 */
#include "shell/HotKeyWiring.h"

#include <functional>
#include <utility>

#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "fight/FightSeams.h"
#include "hud/ChatSeams.h"
#include "hud/HotKeyImage.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_HotKeyForm.h"
#include "items/ItemSeams.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "shell/ConfigManage.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/MainInputHooks.h"
#include "shell/WindowRoutes.h"
#include "widgets/WidgetHooks.h"

namespace {

using window_routes::Chain;

namespace cs = character_seams;

// The pointer must have been a TSe_GrBasic pointer when it became void, because the dynamic cast
// can check the type from there on but not before. An icon of the same class with another parent
// is refused, and null gives null.
THotKeyImage* SlotOf(const void* Element) {
  auto* slot = dynamic_cast<THotKeyImage*>(static_cast<TSe_GrBasic*>(const_cast<void*>(Element)));
  return slot && Se_HotKeyForm && slot->Parent == Se_HotKeyForm.get() ? slot : nullptr;
}

// Puts the bar back where the player's settings say. It is the counterpart of the gathering hook
// in WireWindows, so a field added to one belongs in the other too.
void ApplyLayout() {
  if (!Se_HotKeyForm || !ConfigManage) return;
  const TPlayerWindowSettings& w = ConfigManage->WindowSettings;
  Se_HotKeyForm->LoadLayout(w.HotKind, w.HotMini, w.HotPosX, w.HotPosY);
}

void WireUse() {
  HotKeyFormHooks.SetupMouse = [](uint8_t mode) {
    if (Form1) Form1->SetupMouse(mode);
  };
  HotKeyFormHooks.MouseMode = [] { return Form1 ? Form1->CursorMode : uint8_t{0}; };
  HotKeyFormHooks.CityMainScene = [](uint16_t scene) {
    return cs::CityHooks.CityOfScene ? cs::CityHooks.CityOfScene(scene, 3) : uint8_t{0};
  };
  cs::HudHooks.UseOnSelf = [] {
    if (Se_HotKeyForm) Se_HotKeyForm->UseOnSelf();
  };
  cs::HudHooks.UseOnGeneral = [](int32_t slot) {
    // The pick names one of the local player's generals 1..4.
    TFollowNpc* g = Player && slot >= 1 && slot <= 4 ? Player->General(slot) : nullptr;
    if (Se_HotKeyForm && g) Se_HotKeyForm->UseOnGeneral(*g, uint8_t(slot));
  };
  cs::HudHooks.UseOnClickedPlayer = [] {
    if (!Se_HotKeyForm || !HumManage) return;
    // The figure is looked up again at the time of use, and a click pick that no longer names a
    // figure uses nothing.
    if (const THuman* f = HumManage->FigureAt(HumManage->ClickPick))
      Se_HotKeyForm->UseOnPlayer(f->Id, f->Kind);
  };
  MainInputHooks.HotKeyBarKey = [](uint16_t key, uint32_t) {
    // In fight states 4 and 12 the bar does not take the key, and false tells the caller so.
    if (!Se_HotKeyForm || !Player || Player->FightState == 4 || Player->FightState == 12) return false;
    return Se_HotKeyForm->HandleKey(key);
  };
  purse_seams::BagHooks.ClearUsedUpItem = [](uint16_t item) {
    if (Se_HotKeyForm) Se_HotKeyForm->ClearUsedUpItem(item);
  };
  fight_seams::Hud.RefreshHotKeys = [] {
    if (Se_HotKeyForm) Se_HotKeyForm->Refresh();
  };
  chat_seams::HotKeyBarHooks.DropEmote = [](const void* element, int32_t tag) {
    THotKeyImage* slot = SlotOf(element);
    if (slot) slot->AssignEmote(tag);
    // The answer says whether the target was a slot of the bar, so the emote window can tell a
    // drop on the bar from one elsewhere.
    return slot != nullptr;
  };
  chat_seams::HotKeyBarHooks.DropAction = [](const void* element, int32_t tag) {
    THotKeyImage* slot = SlotOf(element);
    if (slot) slot->AssignAction(tag);
    return slot != nullptr;
  };
  SysTemBarHooks.SetHotKeyBarVisible = [](bool visible) {
    if (!Se_HotKeyForm) return;
    if (visible)
      Se_HotKeyForm->Show();
    else
      Se_HotKeyForm->Hide();
  };
}

// Chained when the bar is built, after the world and settings owners set theirs.
void WireWindows() {
  if (FCtrl) {
    Chain(FCtrl->Hooks.ShowGameWindows, [] {
      if (!Se_HotKeyForm) return;
      // Slots of an earlier session are cleared before the bar appears.
      Se_HotKeyForm->ClearAll();
      Se_HotKeyForm->Show();
    });
  }
  Chain(cs::RecordHooks.AfterEntry, ApplyLayout);
  if (!ConfigManage) return;
  // The earlier gatherer is moved into the new one and runs first, so the other windows' settings
  // are still collected and the bar adds its own four fields.
  auto previous = std::move(ConfigManage->GatherWindowSettings);
  ConfigManage->GatherWindowSettings = [previous](TPlayerWindowSettings& w) {
    if (previous) previous(w);
    if (!Se_HotKeyForm) return;
    w.HotPosX = Se_HotKeyForm->X;
    w.HotPosY = Se_HotKeyForm->Y;
    w.HotKind = Se_HotKeyForm->Horizontal;
    w.HotMini = Se_HotKeyForm->Minimised;
  };
}

}  // namespace

void WireHotKeys(TFConnect& Connect) {
  Connect.Routes().Register("TSe_HotKeyForm.RestoreSlots", [](const TRouteCall& call) {
    if (Se_HotKeyForm) Se_HotKeyForm->RestoreSlots(call.Text);
  });
  WireUse();
  // Skill icons elsewhere name the key of their skill on the bar's current page.
  WidgetHooks.HotKeyLabel = [](uint8_t kind, uint16_t number) {
    return Se_HotKeyForm ? Se_HotKeyForm->KeyLabelOf(kind, number) : uint8_t{0};
  };
  // The item windows' drops onto the bar.
  item_seams::OwnerHooks.AssignHotKey = [](TSe_GrBasic* target, uint16_t item) {
    THotKeyImage* slot = SlotOf(target);
    if (!slot) return false;
    slot->AssignItem(item);
    return true;
  };
}

TSe_Component* BuildHotKeyForm(TForm1&) {
  if (!Se_HotKeyForm) {
    Se_HotKeyForm = std::make_unique<TSe_HotKeyForm>();
    // Kept inside the creation test: a second call with the bar in place must not chain the same
    // handlers again.
    WireWindows();
  }
  // The bar starts hidden and is shown by the ShowGameWindows hook on entering the world.
  Se_HotKeyForm->Hide();
  return Se_HotKeyForm.get();
}

void FreeHotKeyForms() {
  Se_HotKeyForm.reset();
}
