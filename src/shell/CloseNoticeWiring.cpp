/*
 * Builds the closing notice and the IP notice and fills three hook tables through which other code
 * reaches them: the controller hooks, the login-reply hooks and those of the game link. The hooks
 * that use a window, the controller or the main form look up the pointer when called and test it
 * for null, so they can be installed before those objects exist and do nothing once they are gone.
 */
#include "shell/CloseNoticeWiring.h"

#include <memory>

#include "hud/DZ_WillCloseForm1.h"
#include "hud/SM_IPHint.h"
#include "net/ReplySeams.h"
#include "platform/Clock.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/ResetToLogin.h"
#include "shell/ServerAddresses.h"
#include "shell/SharedUtils.h"
#include "widgets/Se_Memo.h"
#include "runtime/Big5Text.h"

namespace {

// Borrowed, not owned: BuildWillCloseForm sets it and FreeCloseNotices clears it, and outside that
// span CloseProgramAfter does nothing.
TForm1* MainForm = nullptr;

void WireControllerHooks() {
  TCloseNoticeHooks& h = CloseNoticeHooks;
  h.ClearReasonText = [] {
    if (FCtrl) FCtrl->DisconnectText.clear();
  };
  h.ReconnectPending = [] { return FCtrl && FCtrl->ReconnectPending != 0; };
  h.CancelReconnect = [] {
    if (FCtrl) FCtrl->ReconnectPending = 0;
  };
  // Worked out again on each call, so a changed start or wait counts at once; without a controller
  // the end is 0.
  h.ReconnectEnd = [] { return FCtrl ? FCtrl->ReconnectStart + FCtrl->ReconnectWait : 0u; };
  h.Now = [] { return platform::GetTickCount(); };
  h.ResetClientToLogin = [] { ResetClientToLogin(0); };
  h.CloseProgramAfter = [](uint32_t ms) {
    if (MainForm) MainForm->CloseAfter(ms);
  };
}

void WireReplyHooks() {
  reply_seams::HudServices& h = reply_seams::Hud;
  h.SetNoticeCode = [](int code) {
    if (DZ_WillCloseForm1) DZ_WillCloseForm1->SetReason(code);
  };
  h.ClearNoticeMemo = [] {
    if (DZ_WillCloseForm1) DZ_WillCloseForm1->Text->Clear();
  };
  h.AddNoticeLine = [](const std::string& line) {
    if (DZ_WillCloseForm1) DZ_WillCloseForm1->Text->AddLine(line);
  };
  h.SetNoticeButtons = [](bool back, bool leave) {
    if (DZ_WillCloseForm1) DZ_WillCloseForm1->SetButtons(back, leave);
  };
  h.LayoutReconnectNotice = [] {
    if (DZ_WillCloseForm1) DZ_WillCloseForm1->LayoutReconnectNotice();
  };
  h.ShowNotice = [] {
    if (DZ_WillCloseForm1) DZ_WillCloseForm1->Show();
  };
  h.ShowIpHint = [] {
    if (SM_IPHint) SM_IPHint->Show();
  };
}

void WireLinkHooks(TLinkHooks& h) {
  h.NoticeVisible = [] { return DZ_WillCloseForm1 && DZ_WillCloseForm1->Visible; };
  h.NoticeKind = [] { return DZ_WillCloseForm1 ? DZ_WillCloseForm1->ReasonNumber : 0; };
  h.ShowNotice = [](const std::string& line, bool withButtons) {
    if (DZ_WillCloseForm1) DZ_WillCloseForm1->ShowLine(line, withButtons);
  };
  // The reset and login that follow still read the pending reconnection; the link clears it.
  h.HideNoticeCountdown = [] {
    if (DZ_WillCloseForm1) DZ_WillCloseForm1->HideForReconnection();
  };
}

}  // namespace

// The window is created once, but the hook tables are filled again on each call. The global keeps
// ownership of the window returned.
TSe_Component* BuildWillCloseForm(TForm1& form) {
  MainForm = &form;
  if (!DZ_WillCloseForm1) DZ_WillCloseForm1 = std::make_unique<TDZ_WillCloseForm1>();
  WireControllerHooks();
  WireReplyHooks();
  WireLinkHooks(form.GameLink.Hooks);
  return DZ_WillCloseForm1.get();
}

// An existing window is reused, but its address is read and converted to Big5 again on each call.
TSe_Component* BuildIPHint(TForm1&) {
  if (!SM_IPHint) SM_IPHint = std::make_unique<TSM_IPHint>();
  SM_IPHint->ServiceAddress = Utf8ToBig5(ReadServerAddresses(ProgramFolder()).ServiceAddress);
  SM_IPHint->ResetClientToLogin = [] { ResetClientToLogin(0); };
  return SM_IPHint.get();
}

// The pointers handed out by both builders dangle after this, so their holders must have let go of
// them first.
void FreeCloseNotices() {
  SM_IPHint.reset();
  DZ_WillCloseForm1.reset();
  MainForm = nullptr;
}
