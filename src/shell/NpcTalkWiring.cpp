/*
 * Creates the assist, sworn-title, notice and leave-word windows, routes server messages to them
 * and releases them at the end. The build functions fill global owners, which the inline handlers
 * test on each message, so a message for a window that does not exist is dropped. Only the two
 * boards are also entered in the window-kind registry.
 */
#include "shell/NpcTalkWiring.h"

#include <memory>

#include "net/FConnect.h"
#include "shell/WindowRoutes.h"
#include "social/BK_AnnounceForm.h"
#include "social/BK_LeaveWordForm.h"
#include "social/MR_AssistForm.h"
#include "social/MR_SwornForm.h"
#include "widgets/WindowKinds.h"

using window_routes::Make;
using window_routes::On;

TSe_Component* BuildAssistForm(TForm1&) {
  return Make(MR_AssistForm);
}

TSe_Component* BuildSwornForm(TForm1&) {
  return Make(MR_SwornForm);
}

TSe_Component* BuildAnnounceForm(TForm1&) {
  // The lambda reads the global at each query, so registering before Make is harmless: until the
  // window exists it answers null.
  WindowKinds().Register("TBK_AnnounceForm", [] { return static_cast<TSe_GrBasic*>(BK_AnnounceForm.get()); });
  return Make(BK_AnnounceForm);
}

TSe_Component* BuildLeaveWordForm(TForm1&) {
  WindowKinds().Register("TBK_LeaveWordForm",
                         [] { return static_cast<TSe_GrBasic*>(BK_LeaveWordForm.get()); });
  return Make(BK_LeaveWordForm);
}

void WireNpcTalkWindows(TFConnect& connect) {
  TDispatcher& r = connect.Routes();
  On(r, "TMR_AssistForm.RevCandidates", MR_AssistForm, &TMR_AssistForm::RevCandidates);
  On(r, "TMR_AssistForm.RevResult", MR_AssistForm, &TMR_AssistForm::RevResult);
  r.Register("inline 68/3", [](const TRouteCall&) {
    if (MR_SwornForm) MR_SwornForm->Show();
  });
  r.Register("inline 36/1", [](const TRouteCall&) {
    if (BK_AnnounceForm) BK_AnnounceForm->Show();
  });
  r.Register("inline 36/2", [](const TRouteCall& call) {
    if (!BK_AnnounceForm) return;
    // The first byte of the message is not part of the text: "1abc" shows "abc". For an empty
    // message the offset is 0, because substr(1) on an empty string would throw out_of_range.
    BK_AnnounceForm->BoardText = std::string(call.Text.substr(call.Text.empty() ? 0 : 1));
    BK_AnnounceForm->ShowText();
  });
  r.Register("inline 36/3", [](const TRouteCall&) {
    if (BK_LeaveWordForm) BK_LeaveWordForm->Show();
  });
  using L = TBK_LeaveWordForm;
  On(r, "TBK_LeaveWordForm.RevAllLeaveWord", BK_LeaveWordForm, &L::RevAllLeaveWord);
  On(r, "TBK_LeaveWordForm.RevLeaveWord", BK_LeaveWordForm, &L::RevLeaveWord);
  On(r, "TBK_LeaveWordForm.RevClearLeaveWord", BK_LeaveWordForm, &L::RevClearLeaveWord);
  On(r, "inline 36/7", BK_LeaveWordForm, &L::RevRefused);
}

void FreeNpcTalkForms() {
  // Only the boards were registered as kinds, so only they need unregistering before the release.
  WindowKinds().Unregister("TBK_AnnounceForm");
  WindowKinds().Unregister("TBK_LeaveWordForm");
  MR_AssistForm.reset();
  MR_SwornForm.reset();
  BK_AnnounceForm.reset();
  BK_LeaveWordForm.reset();
}
