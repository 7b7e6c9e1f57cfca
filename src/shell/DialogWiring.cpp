/*
 * Makes the standard dialog windows on demand in their global owners, hands them out hidden, and
 * hooks the connection's notice and interface-visibility requests to their targets. The hooks look
 * the globals up at each call, so they do nothing while the window or handler they need is absent.
 */
#include "shell/DialogWiring.h"

#include <memory>

#include "net/ReplySeams.h"
#include "shell/SharedUtils.h"
#include "widgets/LH_DirectionForm.h"
#include "widgets/LH_SystemMsgFrom.h"
#include "widgets/LH_TalkMsgFormPlus.h"
#include "widgets/Se_UIHandler.h"

namespace {
// An existing window is reused, not rebuilt, but it is hidden again, so a second build closes one
// that is open.
template <class T>
T& MakeHidden(std::unique_ptr<T>& global) {
  if (!global) global = std::make_unique<T>();
  global->Visible = false;
  return *global;
}
}  // namespace

TSe_Component* BuildSystemMsgFrom(TForm1&) {
  return &MakeHidden(LH_SystemMsgFrom);
}

TSe_Component* BuildTeamAskBox(TForm1&) {
  return &MakeHidden(TeamAskBox);
}

TSe_Component* BuildDirectionForm(TForm1&) {
  HelpTextRoot = ProgramFolder();
  return &MakeHidden(LH_DirectionForm);
}

void WireStandardDialogs() {
  HelpTextRoot = ProgramFolder();
  reply_seams::Widgets.ShowSystemNotice = [] {
    if (LH_SystemMsgFrom) LH_SystemMsgFrom->Show();
  };
  // A scene change brings back the interface that Alt+H hid.
  reply_seams::Widgets.UiHidden = [] { return Se_UIHandler && !Se_UIHandler->UIShown; };
  reply_seams::Widgets.ToggleUIHidden = [] {
    if (Se_UIHandler) Se_UIHandler->ToggleUIHidden();
  };
}

void FreeStandardDialogs() {
  LH_DirectionForm.reset();
  TeamAskBox.reset();
  LH_SystemMsgFrom.reset();
}
