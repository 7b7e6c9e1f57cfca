/*
 * Creates the role creation, password, legal-name and help windows on request and joins them
 * through callbacks, so that none of them needs to know the others. The windows may be built in
 * any order, because each builder runs the joining step again and that step skips whatever does
 * not exist yet. Message routes and record sources are registered separately by WireCreation and
 * find the windows through the same globals.
 */
#include "shell/CreationWiring.h"

#include <memory>

#include "login/LH_NewRole.h"
#include "login/LH_PassWordForm.h"
#include "login/Se_Undeviating.h"
#include "missions/SM_OnLineTip.h"
#include "net/Dispatcher.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "shell/ConfigManage.h"
#include "shell/FCtrl.h"
#include "shell/ResetToLogin.h"
#include "shell/SharedUtils.h"
#include "widgets/LH_Prompt.h"
#include "widgets/PeripheryHooks.h"
#include "widgets/PortraitHooks.h"

// Safe to repeat, as it only assigns callbacks. It must run after each window is created, since
// the callbacks stored inside a window cannot be set before that.
void ConnectCreationWindows() {
  PortraitHooks.IsCreationWindow = [](const TSe_GrBasic* element) {
    // Compares addresses, so only the creation window itself matches, not an element inside it.
    return LH_NewRole && element == LH_NewRole.get();
  };
  if (LH_NewRole) {
    LH_NewRole->ShowPasswordForm = [] {
      if (LH_PassWordForm) LH_PassWordForm->Show();
    };
    LH_NewRole->HidePasswordForm = [] {
      if (LH_PassWordForm) LH_PassWordForm->Hide();
    };
    LH_NewRole->ReturnToLogin = [] { ResetClientToLogin(0); };
  }
  if (LH_PassWordForm) {
    LH_PassWordForm->SetPasswords = [](const std::string& password, const std::string& code) {
      if (LH_NewRole) LH_NewRole->SetPasswords(password, code);
    };
    LH_PassWordForm->ReturnToCreation = [] {
      if (!LH_NewRole) return;
      // Set before Show so that it already holds while the window opens.
      LH_NewRole->KeepChoices = true;
      LH_NewRole->Show();
    };
  }
  // The legal-name form comes after its help page; without the help window it shows at once.
  event_seams::Windows.ShowUndeviatingHelp = [] {
    if (SM_OnLineTip && Se_Undeviating) {
      SM_OnLineTip->ShowUndeviatingHelp(Se_Undeviating.get());
    } else if (Se_Undeviating) {
      Se_Undeviating->Show();
    }
  };
  // Outside the world the notice waits for the world entry, which then shows the same help.
  event_seams::Windows.SetUndeviatingPending = [] {
    if (FCtrl) FCtrl->NoticePending = 1;
  };
  if (FCtrl) {
    FCtrl->Hooks.ShowRealNameTip = [] {
      // Goes through the seam instead of the windows, so once FreeCreationForms has emptied the
      // seam this hook does nothing.
      if (event_seams::Windows.ShowUndeviatingHelp) event_seams::Windows.ShowUndeviatingHelp();
    };
  }
  PeripheryHooks.AddTipLine = [](const std::string& line) {
    if (SM_OnLineTip) SM_OnLineTip->AddPromptTitle(line);
  };
}

namespace {

void ConnectHelpWindow(TSM_OnLineTip& help) {
  help.FillPrompts = [] {
    if (PromptWindow) PromptWindow->FillTipList();
  };
  help.ShowPrompt = [](int32_t index) {
    if (PromptWindow) PromptWindow->ShowPendingAt(index);
  };
  // The topic indexes HelpOnce without a check, here and in MarkHelpOnce, so it must be 0..2.
  // Without settings, the help counts as not yet shown.
  help.HelpOnceDone = [](int32_t topic) { return ConfigManage && ConfigManage->HelpOnce[topic] != 0; };
  help.MarkHelpOnce = [](int32_t topic) {
    if (ConfigManage) ConfigManage->HelpOnce[topic] = 1;
  };
}

}  // namespace

// The help window's own callbacks are set only when it is created, as they are stored in it and do
// not depend on the other windows.
TSe_Component* BuildOnLineTip(TForm1&) {
  if (!SM_OnLineTip) {
    SM_OnLineTip = std::make_unique<TSM_OnLineTip>(ProgramFolder());
    ConnectHelpWindow(*SM_OnLineTip);
  }
  ConnectCreationWindows();
  return SM_OnLineTip.get();
}

TSe_Component* BuildNewRoleForm(TForm1&) {
  if (!LH_NewRole) LH_NewRole = std::make_unique<TLH_NewRole>();
  ConnectCreationWindows();
  return LH_NewRole.get();
}

TSe_Component* BuildPassWordForm(TForm1&) {
  if (!LH_PassWordForm) LH_PassWordForm = std::make_unique<TLH_PassWordForm>();
  ConnectCreationWindows();
  return LH_PassWordForm.get();
}

TSe_Component* BuildUndeviatingForm(TForm1&) {
  if (!Se_Undeviating) Se_Undeviating = std::make_unique<TSe_Undeviating>();
  ConnectCreationWindows();
  return Se_Undeviating.get();
}

// The seams are emptied before the windows go, so no caller can reach the help through them during
// the teardown. Pointers returned by the builders are invalid afterwards.
void FreeCreationForms() {
  PortraitHooks.IsCreationWindow = nullptr;
  event_seams::Windows.ShowUndeviatingHelp = nullptr;
  PeripheryHooks.AddTipLine = nullptr;
  SM_OnLineTip.reset();
  LH_PassWordForm.reset();
  LH_NewRole.reset();
  Se_Undeviating.reset();
}

// The handlers look up their window when a message arrives, so the routes can be registered before
// any window exists; a message that comes without its window is dropped.
void WireCreation(TFConnect& connect) {
  TDispatcher& routes = connect.Routes();
  routes.Register("TLH_NewRole.RevOpen", [](const TRouteCall&) {
    if (LH_NewRole) LH_NewRole->RevOpen();
  });
  routes.Register("TLH_NewRole.RevNameCheck", [](const TRouteCall& call) {
    if (LH_NewRole) LH_NewRole->RevNameCheck(call.Text);
  });
  routes.Register("TSe_Undeviating.RevOnlineTime", [](const TRouteCall& call) {
    if (Se_Undeviating) Se_Undeviating->RevOnlineTime(call.Text);
  });
  // Both sources return a copy by value, or a default record when the window is missing, so the
  // caller never holds a reference into a window that may be freed.
  connect.Sources.NewRole = [] { return LH_NewRole ? LH_NewRole->Record : TNewRoleRecord{}; };
  connect.Sources.LegalName = [] { return Se_Undeviating ? Se_Undeviating->Sending : TLegalNameData{}; };
}
