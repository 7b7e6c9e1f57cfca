/*
 * Builds the service and account dialogs and supplies the hooks through which they reach the main
 * form, configuration, clock and server addresses. Most hooks are installed by the build function
 * of the window they serve, so they are not set from here until that window is built.
 * WireServiceForms separately routes the forum's messages and lets the connection collect the
 * texts typed into the password dialogs. Callbacks outlive the windows, which is why they test
 * their targets on each call.
 */
#include "shell/ServiceWiring.h"

#include <memory>

#include "characters/CharacterSeams.h"
#include "hud/CY_OptionForm.h"
#include "hud/MR_SetDpiForm.h"
#include "hud/SM_ActWarning.h"
#include "hud/SM_ForumForm.h"
#include "hud/SM_GameListForm.h"
#include "hud/SM_SafeSetForm.h"
#include "hud/Se_ChangePassWordForm.h"
#include "hud/Se_DeleteRoleForm.h"
#include "hud/Se_MainStatus.h"
#include "net/Dispatcher.h"
#include "net/FConnect.h"
#include "shell/ConfigManage.h"
#include "shell/Form1.h"
#include "shell/FuncsManage.h"
#include "shell/ProgramVersion.h"
#include "shell/ServerAddresses.h"
#include "shell/SharedUtils.h"
#include "shell/TimeManage.h"
#include "widgets/Se_Editor.h"

namespace {

// Borrowed, not owned: BuildDeleteRoleForm sets it and FreeServiceForms clears it. The account
// hooks must tolerate null.
TForm1* MainForm = nullptr;
// Index of the flag in FuncsManage that decides whether the game list's chess switch counts as on.
constexpr size_t kChessSwitch = 31;

// Gives an empty text for a missing dialog or an index past its last box, so a message can be
// built at any time. The index must not be negative.
std::string Box(const TPasswordDialog* dialog, int index) {
  return dialog && index < int(dialog->Boxes.size()) ? dialog->BoxText(index) : std::string();
}

void WireAccountHooks() {
  TAccountDialogHooks& h = AccountDialogHooks;
  h.StartTransition = [](int kind) {
    if (MainForm) MainForm->StartTransition(uint8_t(kind));
  };
  h.ClearFadedScreen = [] {
    if (MainForm) MainForm->StillShown = false;
  };
  // Without a main form the display mode is reported as 2.
  h.DisplayMode = [] { return MainForm ? MainForm->ScreenMode : uint8_t{2}; };
  h.SaveDisplay = [](uint8_t mode, uint8_t size) {
    if (!ConfigManage) return;
    ConfigManage->FullScreen = mode;
    // Size 2 stores 1024 x 768; any other value, such as 0 or 1, stores 800 x 600. Nothing is
    // applied to the screen here.
    ConfigManage->ScreenWidth = size == 2 ? 1024 : 800;
    ConfigManage->ScreenHeight = size == 2 ? 768 : 600;
  };
}

void WireForumHooks() {
  TForumHooks& h = ForumHooks;
  // Setup.ini is read again on each call, so an edited ServiceAddress counts without a restart.
  h.ServiceAddress = [] { return ReadServerAddresses(ProgramFolder()).ServiceAddress; };
  h.ClientVersion = GetClientVersionText;
  h.ServerNow = [] { return TimeManage ? TimeManage->ServerNow() : 0.0; };
  h.OpenAddress = [](const std::string& address) { ShellOpen(address); };
  MainStatusHooks.ShowForum = [] {
    if (SM_ForumForm) SM_ForumForm->OpenServicePage();
  };
  character_seams::RecordHooks.ClearForumLists = [] {
    if (SM_ForumForm) SM_ForumForm->Reset();
  };
}

}  // namespace

TSe_Component* BuildForumForm(TForm1&) {
  if (!SM_ForumForm) SM_ForumForm = std::make_unique<TSM_ForumForm>();
  WireForumHooks();
  return SM_ForumForm.get();
}

TSe_Component* BuildGameListForm(TForm1&) {
  if (!SM_GameListForm) SM_GameListForm = std::make_unique<TSM_GameListForm>();
  // The flag is looked up at each call, so a later change takes effect; without FuncsManage the
  // switch counts as off.
  GameListHooks.ChessSwitchOn = [] { return FuncsManage && FuncsManage->Flag(kChessSwitch) != 0; };
  OptionHooks.ToggleMiniGameList = [] {
    if (SM_GameListForm) SM_GameListForm->ToggleVisible();
  };
  return SM_GameListForm.get();
}

TSe_Component* BuildSafeSetForm(TForm1&) {
  if (!SM_SafeSetForm) SM_SafeSetForm = std::make_unique<TSM_SafeSetForm>();
  return SM_SafeSetForm.get();
}

TSe_Component* BuildDeleteRoleForm(TForm1& form) {
  // The form is stored on each call, even when the dialog already exists, so the account hooks
  // follow the latest main form.
  MainForm = &form;
  if (!Se_DeleteRoleForm) Se_DeleteRoleForm = std::make_unique<TSe_DeleteRoleForm>();
  WireAccountHooks();
  return Se_DeleteRoleForm.get();
}

TSe_Component* BuildChangePassWordForm(TForm1&) {
  if (!Se_ChangePassWordForm) Se_ChangePassWordForm = std::make_unique<TSe_ChangePassWordForm>();
  return Se_ChangePassWordForm.get();
}

TSe_Component* BuildSetDpiForm(TForm1&) {
  if (!MR_SetDpiForm) MR_SetDpiForm = std::make_unique<TMR_SetDpiForm>();
  return MR_SetDpiForm.get();
}

TSe_Component* BuildActWarning(TForm1&) {
  if (!SM_ActWarning) SM_ActWarning = std::make_unique<TSM_ActWarning>();
  return SM_ActWarning.get();
}

// The hooks stay installed after this; they find null pointers and do nothing or return their
// fallback values.
void FreeServiceForms() {
  SM_ActWarning.reset();
  MR_SetDpiForm.reset();
  Se_ChangePassWordForm.reset();
  Se_DeleteRoleForm.reset();
  SM_SafeSetForm.reset();
  SM_GameListForm.reset();
  SM_ForumForm.reset();
  MainForm = nullptr;
}

void WireServiceForms(TFConnect& connect) {
  TDispatcher& routes = connect.Routes();
  routes.Register("TSM_ForumForm.LoadLinks", [](const TRouteCall& call) {
    if (SM_ForumForm) SM_ForumForm->LoadLinks(call.Text);
  });
  routes.Register("TSM_ForumForm.LinkRewarded", [](const TRouteCall& call) {
    if (SM_ForumForm) SM_ForumForm->LinkRewarded(call.Text);
  });
  routes.Register("TSM_ForumForm.SetButtonAttention", [](const TRouteCall& call) {
    if (SM_ForumForm) SM_ForumForm->SetButtonAttention(call.Text);
  });
  connect.Sources.PasswordChange = [] {
    const TPasswordDialog* d = Se_ChangePassWordForm.get();
    // Box 2 is left out, so the positions shift: entry 2 of the array is box 3 and entry 3 is box
    // 4.
    return std::array<std::string, 4>{Box(d, 0), Box(d, 1), Box(d, 3), Box(d, 4)};
  };
  connect.Sources.DeleteRole = [] {
    const TPasswordDialog* d = Se_DeleteRoleForm.get();
    // Box 1 is left out here, so entry 1 of the array is box 2.
    return std::array<std::string, 2>{Box(d, 0), Box(d, 2)};
  };
}
