/*
 * Connects the shop, inn and life-skill windows to server routes and to the hook tables that other
 * modules call. The build functions create each window once, enter it in the window-kind registry
 * and return a plain pointer, while the global keeps ownership. The hooks and routes look at those
 * globals at call time and do nothing, or return an empty value, when the target does not exist.
 * Wiring can therefore run before the windows are built, and the handlers can stay in place after
 * FreeNpcServiceForms has released them.
 */
#include "shell/NpcServiceWiring.h"

#include "army/ArmySeams.h"
#include "characters/QuestSeams.h"
#include "hud/Se_HotKeyForm.h"
#include "map/EventSeams.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "shell/ConfigManage.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/Ogg.h"
#include "shell/OggAudio.h"
#include "tables/FItem.h"
#include "trade/INNAnsForm.h"
#include "trade/INNAskForm.h"
#include "trade/LH_LifeSkillForm.h"
#include "trade/LH_LifeSkillMakeForm.h"
#include "trade/LH_LifeSkillStudyForm.h"
#include "trade/LH_NpcSaleForm.h"
#include "trade/MR_NpcSaleForm.h"
#include "trade/NpcServiceSeams.h"
#include "trade/ThingSaleForm.h"
#include "widgets/Se_Memo.h"
#include "widgets/WindowKinds.h"

namespace {

constexpr uint8_t kNpcShop = 1, kArmyShop = 3;
constexpr uint8_t kInnRestPause = 6;
constexpr uint32_t kArmyShopFlagAt = 110;

// The lambda holds a reference to the owning pointer, not the window's address, so it yields null
// after a reset and the new window after a rebuild. Window must therefore be an object that
// outlives the registration, as the globals passed here do; a local unique_ptr would leave the
// registry with a dangling reference.
template <class T>
void RegisterKind(const char* Kind, const std::unique_ptr<T>& Window) {
  WindowKinds().Register(Kind, [&Window] { return static_cast<TSe_GrBasic*>(Window.get()); });
}

// Only items flagged for it go into the army shop.
bool ArmyShopItem(uint16_t Item) {
  // Index 0 counts as "no such record" and is refused before the field is read. With the item
  // table absent, every item is refused.
  return FItem && FItem->RecordIndex(Item) != 0 &&
         FItem->Records.Long(FItem->RecordIndex(Item), kArmyShopFlagAt) == 1;
}

void WireShops() {
  auto& w = event_engine_seams::Windows;
  // Kind picks the window: 1 fills the NPC shop with any item, 3 fills the army shop only with
  // items that pass ArmyShopItem, and other kinds add nothing. An item refused for the army shop
  // is dropped without a message.
  w.AddShopItem = [](uint8_t Kind, uint16_t Item, int32_t Price) {
    if (Kind == kNpcShop && LH_NpcSaleForm) LH_NpcSaleForm->AddGoods(Item, Price, 1);
    if (Kind == kArmyShop && MR_NpcSaleForm && ArmyShopItem(Item)) MR_NpcSaleForm->AddGoods(Item, Price, 1);
  };
  w.ShowShop = [](uint8_t Kind) {
    if (Kind == kNpcShop && LH_NpcSaleForm) LH_NpcSaleForm->Show();
    if (Kind == kArmyShop && MR_NpcSaleForm) MR_NpcSaleForm->Show();
  };
  army_seams::WindowHooks.RefreshArmyShop = [] {
    // A hidden army shop is left alone, so its prices are not recomputed by this hook until it is
    // visible.
    if (MR_NpcSaleForm && MR_NpcSaleForm->Visible) MR_NpcSaleForm->RefreshDonatePrices();
  };
}

void WireGrocer(TDispatcher& Routes) {
  Routes.Register("TThingSaleForm.OpenFromServer", [](const TRouteCall& call) {
    if (ThingSaleForm) ThingSaleForm->OpenFromServer(uint8_t(call.Values[0]));
  });
  npc_service_seams::ServiceHooks.QuickSaleChoice = [](int Index) {
    // The index is checked against both ends of the choice array, so -1 or QuickSellCount gives 0.
    // The braced uint8_t matters: a plain 0 would be an int, and the lambda's two returns must
    // deduce the same type.
    if (!ConfigManage || Index < 0 || Index >= TConfigManage::QuickSellCount) return uint8_t{0};
    return ConfigManage->QuickSell[Index];
  };
}

void WireInn() {
  auto& w = event_seams::Windows;
  // Only stores the price and its kind in the question window; showing it is a separate step,
  // ShowInnQuestion, so the cost should be set first.
  w.SetInnCost = [](int32_t cost, uint8_t kind) {
    if (!INNAskForm) return;
    INNAskForm->Cost = cost;
    INNAskForm->CostKind = kind;
  };
  w.ShowInnQuestion = [] {
    if (INNAskForm) INNAskForm->Show();
  };
  w.ClearInnAnswer = [] {
    if (INNAnsForm) INNAnsForm->AnswerMemo->Clear();
  };
  w.AddInnAnswer = [](const std::string& text) {
    if (INNAnsForm) INNAnsForm->ShowAnswer(text);
  };
  w.BeginInnRest = [] {
    if (INNAnsForm) INNAnsForm->BeginRest();
  };
  auto& h = npc_service_seams::ServiceHooks;
  // Ending the rest clears the hold only if it is still the inn's own value, 6. If another hold,
  // say 2, has replaced it in the meantime, it stays in force.
  h.SetRestPause = [](bool paused) {
    if (!FCtrl) return;
    if (paused)
      FCtrl->HoldState = kInnRestPause;
    else if (FCtrl->HoldState == kInnRestPause)
      FCtrl->HoldState = 0;
  };
  // The callback is moved into the main form and replaces the one set before, so only one
  // transition callback can be pending. Without a main form, done is dropped and not called.
  h.StartTransition = [](uint8_t kind, std::function<void()> done) {
    if (!Form1) return;
    Form1->StartTransition(kind);
    Form1->OnTransitionDone = std::move(done);
  };
  // Lets the owner of a pending callback withdraw it, so that it is not run after the things it
  // refers to are gone.
  h.ClearTransitionDone = [] {
    if (Form1) Form1->OnTransitionDone = nullptr;
  };
  // Gives the file loaded in the map stream, playing or not. PlaySecondMusic loads the fight
  // stream instead, so this name survives it and can be handed to PlayMapMusic afterwards.
  h.PlayingMusic = [] { return Ogg && Ogg->MapMusic ? Ogg->MapMusic->FileName() : std::string(); };
  h.PlaySecondMusic = [](const std::string& file) {
    if (Ogg) Ogg->PlayBattleMusic(file);
  };
  h.PlayMapMusic = [](const std::string& file) {
    // PlayingMusic answers with an empty name when there is no map stream or nothing is loaded,
    // and such a name is not a request to play.
    if (Ogg && !file.empty()) Ogg->PlayMusic(file);
  };
}

void WireLifeSkills(TDispatcher& Routes) {
  Routes.Register("TLH_LifeSkillStudyForm.OpenKind", [](const TRouteCall& call) {
    if (LH_LifeSkillStudyForm) LH_LifeSkillStudyForm->OpenKind(int(call.Values[0]));
  });
  Routes.Register("TLH_LifeSkillMakeForm.OpenKind", [](const TRouteCall& call) {
    if (LH_LifeSkillMakeForm) LH_LifeSkillMakeForm->OpenKind(int(call.Values[0]));
  });
  Routes.Register("TLH_LifeSkillMakeForm.HandleResult", [](const TRouteCall& call) {
    if (LH_LifeSkillMakeForm) LH_LifeSkillMakeForm->HandleResult(call.Text);
  });
  quest_seams::WindowHooks.RefreshLifeSkillStudy = [] {
    // Refreshes only a window on screen; a hidden one is not touched.
    if (LH_LifeSkillStudyForm && LH_LifeSkillStudyForm->Visible) LH_LifeSkillStudyForm->Refresh();
  };
  HotKeyFormHooks.OpenLifeSkill = [](int32_t kind) {
    if (LH_LifeSkillForm) LH_LifeSkillForm->OpenKind(kind);
  };
}

}  // namespace

TSe_Component* BuildLifeSkillStudyForm(TForm1&) {
  if (!LH_LifeSkillStudyForm) LH_LifeSkillStudyForm = std::make_unique<TLH_LifeSkillStudyForm>();
  RegisterKind("TLH_LifeSkillStudyForm", LH_LifeSkillStudyForm);
  return LH_LifeSkillStudyForm.get();
}

TSe_Component* BuildLifeSkillMakeForm(TForm1&) {
  if (!LH_LifeSkillMakeForm) LH_LifeSkillMakeForm = std::make_unique<TLH_LifeSkillMakeForm>();
  RegisterKind("TLH_LifeSkillMakeForm", LH_LifeSkillMakeForm);
  return LH_LifeSkillMakeForm.get();
}

TSe_Component* BuildLifeSkillForm(TForm1&) {
  if (!LH_LifeSkillForm) LH_LifeSkillForm = std::make_unique<TLH_LifeSkillForm>();
  RegisterKind("TLH_LifeSkillForm", LH_LifeSkillForm);
  return LH_LifeSkillForm.get();
}

TSe_Component* BuildInnAskForm(TForm1&) {
  if (!INNAskForm) INNAskForm = std::make_unique<TINNAskForm>();
  RegisterKind("TINNAskForm", INNAskForm);
  return INNAskForm.get();
}

TSe_Component* BuildInnAnsForm(TForm1&) {
  // This window has its own registry entry instead of RegisterKind, because being shown depends on
  // Resting as well as Visible and closing goes through a second function.
  if (!INNAnsForm) INNAnsForm = std::make_unique<TINNAnsForm>();
  // While the rest scene runs the window counts as shown: NPC clicks wait for it.
  WindowKinds().Register("TINNAnsForm",
                         {[] { return INNAnsForm && (INNAnsForm->Visible || INNAnsForm->Resting); },
                          [] {
                            if (INNAnsForm) INNAnsForm->Hide();
                          }});
  return INNAnsForm.get();
}

TSe_Component* BuildThingSaleForm(TForm1&) {
  if (!ThingSaleForm) ThingSaleForm = std::make_unique<TThingSaleForm>();
  RegisterKind("TThingSaleForm", ThingSaleForm);
  return ThingSaleForm.get();
}

TSe_Component* BuildNpcSaleForm(TForm1&) {
  if (!LH_NpcSaleForm) LH_NpcSaleForm = std::make_unique<TLH_NpcSaleForm>();
  RegisterKind("TLH_NpcSaleForm", LH_NpcSaleForm);
  return LH_NpcSaleForm.get();
}

TSe_Component* BuildArmySaleForm(TForm1&) {
  if (!MR_NpcSaleForm) MR_NpcSaleForm = std::make_unique<TMR_NpcSaleForm>();
  RegisterKind("TMR_NpcSaleForm", MR_NpcSaleForm);
  return MR_NpcSaleForm.get();
}

void WireNpcServices(TFConnect& Connect) {
  WireShops();
  WireGrocer(Connect.Routes());
  WireInn();
  WireLifeSkills(Connect.Routes());
}

void FreeNpcServiceForms() {
  // The kinds leave the registry before the windows are destroyed, so it has no entry for them
  // during the release. The names must match those used by the build functions exactly; a new
  // window needs an entry here as well as a reset below.
  for (const char* kind :
       {"TLH_NpcSaleForm", "TMR_NpcSaleForm", "TThingSaleForm", "TINNAskForm", "TINNAnsForm",
        "TLH_LifeSkillStudyForm", "TLH_LifeSkillMakeForm", "TLH_LifeSkillForm"})
    WindowKinds().Unregister(kind);
  LH_LifeSkillStudyForm.reset();
  LH_LifeSkillMakeForm.reset();
  LH_LifeSkillForm.reset();
  INNAskForm.reset();
  INNAnsForm.reset();
  ThingSaleForm.reset();
  LH_NpcSaleForm.reset();
  MR_NpcSaleForm.reset();
}
