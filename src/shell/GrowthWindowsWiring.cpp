/*
 * Connects the windows in which generals learn, upgrade and change to the code that opens or
 * refreshes them. Server routes and hooks of other modules end in closures that read the global
 * window pointer when they run, so wiring can come before building, and a call for a window that
 * does not exist does nothing or gives a zero or false answer. The build functions create a window
 * on first use and hand back the same one afterwards. Three of the windows are also registered by
 * kind name, and that entry has to be withdrawn before the window is freed.
 */
#include "shell/GrowthWindowsWiring.h"

#include "army/CY_Organ.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/RosterSeams.h"
#include "characters/WorldPlayerSeams.h"
#include "hud/Se_StatusInfoForm.h"
#include "items/EquipFormSeams.h"
#include "items/ItemSeams.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "shell/SharedUtils.h"
#include "shell/TimeManage.h"
#include "shell/WindowRoutes.h"
#include "skills/CC_NpcLearnSklForm.h"
#include "skills/CC_NpcUpgradeSklForm.h"
#include "skills/LH_NpcStrengthenForm.h"
#include "skills/LH_TransformElementForm.h"
#include "skills/LN_ChgBodyForm.h"
#include "skills/Se_NPCUpgradeForm.h"
#include "skills/SkillSeams.h"

namespace {

namespace cs = character_seams;
using window_routes::Chain;

void WireRoutes(TDispatcher& Routes) {
  Routes.Register("inline 28/5", [](const TRouteCall&) {
    if (CC_NpcUpgradeSklForm) CC_NpcUpgradeSklForm->Show();
  });
  Routes.Register("TCC_NpcUpgradeSklForm.HandleFailure", [](const TRouteCall&) {
    if (CC_NpcUpgradeSklForm) CC_NpcUpgradeSklForm->HandleFailure();
  });
  Routes.Register("TLN_ChgBodyForm.OpenFromServer", [](const TRouteCall& call) {
    if (LN_ChgBodyForm) LN_ChgBodyForm->OpenFromServer(call.Text);
  });
  Routes.Register("TLH_NpcStrengthenForm.BreakthroughDone", [](const TRouteCall& call) {
    if (LH_NpcStrengthenForm) LH_NpcStrengthenForm->BreakthroughDone(call.Text);
  });
  event_seams::Windows.ShowGeneralUpgrade = [] {
    if (Se_NPCUpgradeForm) Se_NPCUpgradeForm->Show();
  };
}

void WireOpeners() {
  equip_form_seams::WindowHooks.LearnSkillOpenForBook = [](uint16_t item, uint8_t bind, int order) {
    if (CC_NpcLearnSklForm) CC_NpcLearnSklForm->OpenForBook(item, bind, order);
  };
  namespace is = item_seams;
  // Several modules share this one hook, so the handler found here is kept inside the new one and
  // gets every window kind except ElementChange. Whoever assigns the hook after this without
  // keeping it cuts off the element-change window.
  is::OwnerHooks.Open = [others = is::OwnerHooks.Open](is::TUseWindow window, int64_t a, int64_t b) {
    if (window != is::TUseWindow::ElementChange) {
      if (others) others(window, a, b);
      return;
    }
    // The slot must lie in 1 to 25 before it is narrowed to a byte: 25 passes, 0 and 26 are
    // dropped, and 257 would otherwise wrap to slot 1.
    if (!LH_TransformElementForm || a < 1 || a > 25) return;
    // The slot is stored first so that the window already knows its item when it is shown.
    LH_TransformElementForm->ItemSlot = uint8_t(a);
    LH_TransformElementForm->Show();
  };
  StatusFormHooks.ShowBreakthrough = [](TFollowNpc& general) {
    if (LH_NpcStrengthenForm) LH_NpcStrengthenForm->OpenFor(general);
  };
}

void WireRoster() {
  cs::RosterHooks.StrengthenWindowAccepts = [](uint16_t npc) {
    return LH_NpcStrengthenForm && LH_NpcStrengthenForm->CanStrengthen(npc);
  };
  // Hide is called on a visible window alone, so a roster change does not hide it a second time.
  cs::RosterHooks.HideStrengthenWindow = [] {
    if (LH_NpcStrengthenForm && LH_NpcStrengthenForm->Visible) LH_NpcStrengthenForm->Hide();
  };
  // A window on screen first rereads its general and then hears of the changed skill, so the
  // second call works on fresh data. Hidden windows are skipped.
  cs::RosterHooks.GeneralSkillChanged = [](TFollowNpc& general, uint16_t skill, uint8_t level) {
    if (CC_NpcLearnSklForm && CC_NpcLearnSklForm->Visible) {
      CC_NpcLearnSklForm->RefreshGeneral();
      CC_NpcLearnSklForm->OnGeneralSkillLearned(general.NpcNo, skill, level);
    }
    if (CC_NpcUpgradeSklForm && CC_NpcUpgradeSklForm->Visible) {
      CC_NpcUpgradeSklForm->RefreshGeneral();
      CC_NpcUpgradeSklForm->OnGeneralSkillLevel(general.NpcNo, skill, level);
    }
  };
  // Chained, not assigned, since the roster's reselection concerns more windows than these two.
  Chain(cs::RosterHooks.ReselectGeneralWindows, [] {
    if (CC_NpcLearnSklForm && CC_NpcLearnSklForm->Visible) CC_NpcLearnSklForm->RefreshGeneral();
    if (CC_NpcUpgradeSklForm && CC_NpcUpgradeSklForm->Visible) CC_NpcUpgradeSklForm->RefreshGeneral();
  });
}

void WireArmyAndClock() {
  GrowthHooks.ServerNow = [] { return TimeManage ? TimeManage->ServerNow() : 0.0; };
  GeneralUpgradeHooks.ArmyScale = [] { return CY_OrganManage ? CY_OrganManage->Scale : uint8_t(0); };
  GeneralUpgradeHooks.ArmyResource = [](int k) {
    // The resources are indexed by k itself, from 1 to 6, so there is no shift by one. Any other
    // k, or no army manager, gives 0.
    return CY_OrganManage && k >= 1 && k <= 6 ? CY_OrganManage->Resources[size_t(k)] : 0;
  };
  GeneralUpgradeHooks.Contribution = [] {
    // The contribution is looked up by the local player's id, so both the manager and the player
    // must exist.
    return CY_OrganManage && Player ? CY_OrganManage->MemberContribution(Player->Id) : 0;
  };
  GeneralUpgradeHooks.ChatLine = [](const std::string& text) {
    if (cs::WorldPlayerHooks.AddChatLine) cs::WorldPlayerHooks.AddChatLine(0, text, 10);
  };
}

}  // namespace

void WireGrowthWindows(TFConnect& Connect) {
  WireRoutes(Connect.Routes());
  WireOpeners();
  WireRoster();
  WireArmyAndClock();
}

TSe_Component* BuildNpcLearnSklForm(TForm1&) {
  if (!CC_NpcLearnSklForm) CC_NpcLearnSklForm = std::make_unique<TCC_NpcLearnSklForm>();
  return CC_NpcLearnSklForm.get();
}

TSe_Component* BuildNpcUpgradeSklForm(TForm1&) {
  if (!CC_NpcUpgradeSklForm) CC_NpcUpgradeSklForm = std::make_unique<TCC_NpcUpgradeSklForm>();
  // The registration stands outside the creation test and is repeated on every call, also when the
  // window already existed.
  window_routes::RegisterKind("TCC_NpcUpgradeSklForm", CC_NpcUpgradeSklForm);
  return CC_NpcUpgradeSklForm.get();
}

TSe_Component* BuildNpcStrengthenForm(TForm1&) {
  if (!LH_NpcStrengthenForm) LH_NpcStrengthenForm = std::make_unique<TLH_NpcStrengthenForm>(ProgramFolder());
  return LH_NpcStrengthenForm.get();
}

TSe_Component* BuildNPCUpgradeForm(TForm1&) {
  if (!Se_NPCUpgradeForm) Se_NPCUpgradeForm = std::make_unique<TSe_NPCUpgradeForm>();
  window_routes::RegisterKind("TSe_NPCUpgradeForm", Se_NPCUpgradeForm);
  return Se_NPCUpgradeForm.get();
}

TSe_Component* BuildChgBodyForm(TForm1&) {
  if (!LN_ChgBodyForm) LN_ChgBodyForm = std::make_unique<TLN_ChgBodyForm>();
  window_routes::RegisterKind("TLN_ChgBodyForm", LN_ChgBodyForm);
  return LN_ChgBodyForm.get();
}

TSe_Component* BuildTransformElementForm(TForm1&) {
  if (!LH_TransformElementForm) LH_TransformElementForm = std::make_unique<TLH_TransformElementForm>();
  return LH_TransformElementForm.get();
}

// The kind names go first, so that no lookup by kind can reach a window that is being destroyed.
// The windows then go in the reverse order of their build functions above.
void FreeGrowthWindows() {
  for (const char* kind : {"TLN_ChgBodyForm", "TSe_NPCUpgradeForm", "TCC_NpcUpgradeSklForm"})
    WindowKinds().Unregister(kind);
  LH_TransformElementForm.reset();
  LN_ChgBodyForm.reset();
  Se_NPCUpgradeForm.reset();
  LH_NpcStrengthenForm.reset();
  CC_NpcUpgradeSklForm.reset();
  CC_NpcLearnSklForm.reset();
}
