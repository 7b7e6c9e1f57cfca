/*
 * Connects the couple, wedding and invitation windows to server messages and to the figures and
 * windows that ask about the partner. The work is split: WireMarriage registers the message
 * routes, while the Build functions install each window's hooks and reset steps and then create
 * it. Hooks and routes look at the global pointers when they run, so the order of the two parts
 * does not matter. FreeMarriageForms ends it by releasing the windows.
 */
#include "shell/MarriageWiring.h"

#include <memory>

#include "characters/CoupleSeams.h"
#include "characters/NoticeSeams.h"
#include "characters/Player.h"
#include "hud/Se_StatusInfoForm.h"
#include "net/FConnect.h"
#include "shell/ResetToLogin.h"
#include "social/BK_SendLoverForm.h"
#include "social/CC_CoupleForm.h"
#include "social/CC_EnterWeddingForm.h"
#include "social/MS_InvitationForm.h"
#include "social/MS_MarryOrder.h"
#include "social/MS_WithdrawCashGift.h"
#include "social/SocialSeams.h"
#include "widgets/WindowKinds.h"

namespace cs = character_seams;

namespace {

// Creates the object once and returns the existing one on later calls. The global keeps ownership;
// the returned pointer is only borrowed.
template <class T>
T* Make(std::unique_ptr<T>& Global) {
  if (!Global) Global = std::make_unique<T>();
  return Global.get();
}

// The route refers to the owner pointer, not to the window behind it, so a message before the
// window is built is dropped and one after it is delivered. Owner must outlive the route.
template <class T, class F>
void On(TDispatcher& Routes, const char* Name, std::unique_ptr<T>& Owner, F Handler) {
  Routes.Register(Name, [&Owner, Handler](const TRouteCall& call) {
    if (Owner) (Owner.get()->*Handler)(call.Text);
  });
}

void ShowCoupleWindows() {
  if (Se_StatusInfoForm) Se_StatusInfoForm->Show();
  if (CC_CoupleForm) CC_CoupleForm->Show();
}

}  // namespace

TSe_Component* BuildCoupleForm(TForm1&) {
  StatusFormHooks.ToggleCouple = [] {
    if (CC_CoupleForm) CC_CoupleForm->ToggleVisible();
  };
  // Id 0 and an empty name are the answers both for no window and for no partner data.
  cs::CoupleHooks.PartnerId = [] { return CC_CoupleForm ? CC_CoupleForm->Data.PartnerId : 0; };
  cs::CoupleHooks.PartnerName = [] {
    return CC_CoupleForm ? CC_CoupleForm->Data.PartnerName : std::string();
  };
  cs::CoupleHooks.ShowCoupleWindows = ShowCoupleWindows;
  cs::NoticeHooks.RenameCouple = [](int32_t id, const std::string& name) {
    if (CC_CoupleForm) CC_CoupleForm->RenamePartner(id, name);
  };
  // Fills in the partner only when the player's state is a couple state and an id or a name is
  // known. An id of 0 with a name still counts, for example; 0 with an empty name does not. On
  // false the three outputs are untouched.
  social_seams::NeighbourHooks.Partner = [](uint8_t& status, std::string& name, uint16_t& line) {
    if (!Player || !CC_CoupleForm || !IsCoupleStatus(Player->MarriedState)) return false;
    const rCoupleData& d = CC_CoupleForm->Data;
    if (d.PartnerId == 0 && d.PartnerName.empty()) return false;
    status = Player->MarriedState;
    name = d.PartnerName;
    line = d.PartnerLine;
    return true;
  };
  // Partner data belongs to one login, so it is cleared here and the window itself is kept.
  HandleResetStep(TResetStep::ResetLateWindows, "TCC_CoupleForm", [] {
    if (CC_CoupleForm) CC_CoupleForm->ClearCouple();
  });
  return Make(CC_CoupleForm);
}

TSe_Component* BuildMarryOrder(TForm1&) {
  // The lambda fetches the pointer at each lookup, so registering before the window exists is
  // fine: the lookup gives null until Make has run.
  WindowKinds().Register("TMS_MarryOrder", [] { return static_cast<TSe_GrBasic*>(MS_MarryOrder.get()); });
  cs::CoupleHooks.HideMarryOrder = [] {
    if (MS_MarryOrder && MS_MarryOrder->Visible) MS_MarryOrder->Hide();
  };
  return Make(MS_MarryOrder);
}

TSe_Component* BuildEnterWeddingForm(TForm1&) {
  HandleResetStep(TResetStep::ResetLateWindows, "TCC_EnterWeddingForm", [] {
    if (CC_EnterWeddingForm) CC_EnterWeddingForm->ResetState();
  });
  return Make(CC_EnterWeddingForm);
}

TSe_Component* BuildWithdrawCashGift(TForm1&) {
  WindowKinds().Register("TMS_WithdrawCashGift",
                         [] { return static_cast<TSe_GrBasic*>(MS_WithdrawCashGift.get()); });
  return Make(MS_WithdrawCashGift);
}

TSe_Component* BuildInvitationForm(TForm1&) {
  return Make(MS_InvitationForm);
}

TSe_Component* BuildSendLoverForm(TForm1&) {
  return Make(BK_SendLoverForm);
}

// Binds each message name to one window method. The names must match those the dispatcher uses for
// its routes, or the message never gets here.
void WireMarriage(TFConnect& Connect) {
  TDispatcher& r = Connect.Routes();
  using C = TCC_CoupleForm;
  On(r, "TCC_CoupleForm.RevCoupleData", CC_CoupleForm, &C::RevCoupleData);
  On(r, "TCC_CoupleForm.RevPartnerLine", CC_CoupleForm, &C::RevPartnerLine);
  On(r, "TCC_CoupleForm.RevCoupleState", CC_CoupleForm, &C::RevCoupleState);
  On(r, "TMS_MarryOrder.RevSlots", MS_MarryOrder, &TMS_MarryOrder::RevSlots);
  On(r, "TCC_EnterWeddingForm.RevVenues", CC_EnterWeddingForm, &TCC_EnterWeddingForm::RevVenues);
  using W = TMS_WithdrawCashGift;
  On(r, "TMS_WithdrawCashGift.RevBalance", MS_WithdrawCashGift, &W::RevBalance);
  On(r, "TMS_WithdrawCashGift.RevBalanceUpdate", MS_WithdrawCashGift, &W::RevBalanceUpdate);
  On(r, "TMS_InvitationForm.RevWedding", MS_InvitationForm, &TMS_InvitationForm::RevWedding);
}

void FreeMarriageForms() {
  // The two kinds registered by the Build functions are taken out first, so no lookup by name
  // meets a window that is already gone.
  WindowKinds().Unregister("TMS_MarryOrder");
  WindowKinds().Unregister("TMS_WithdrawCashGift");
  CC_CoupleForm.reset();
  MS_MarryOrder.reset();
  CC_EnterWeddingForm.reset();
  MS_WithdrawCashGift.reset();
  MS_InvitationForm.reset();
  BK_SendLoverForm.reset();
}
