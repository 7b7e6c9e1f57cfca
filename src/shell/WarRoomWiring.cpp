/*
 * Builds the war-field windows, routes server messages to them and frees them again. The window
 * pointers are globals: the Build functions fill them, the handlers read them when a message
 * arrives, and FreeWarRoomForms empties them. Two of the three windows are also registered by kind
 * name; the countdown is not.
 */
#include "shell/WarRoomWiring.h"

#include <memory>

#include "minigames/ZW_TimeCountDownForm.h"
#include "minigames/ZW_WarFieldForm.h"
#include "minigames/ZW_WarRoomListForm.h"
#include "net/FConnect.h"
#include "shell/ResetToLogin.h"
#include "shell/WindowRoutes.h"
#include "widgets/WindowKinds.h"

using window_routes::Make;
using window_routes::On;

TSe_Component* BuildWarRoomListForm(TForm1&) {
  // The owning pointer itself is handed over, not the form, so the entry can be made before the
  // form exists.
  window_routes::RegisterKind("TZW_WarRoomListForm", ZW_WarRoomListForm);
  return Make(ZW_WarRoomListForm);
}

TSe_Component* BuildWarFieldForm(TForm1&) {
  // The lambda reads the global at each lookup, so registering ahead of Make is fine and a lookup
  // in between gives null.
  WindowKinds().Register("TZW_WarFieldForm", [] { return static_cast<TSe_GrBasic*>(ZW_WarFieldForm.get()); });
  return Make(ZW_WarFieldForm);
}

TSe_Component* BuildTimeCountDownForm(TForm1&) {
  return Make(ZW_TimeCountDownForm);
}

void WireWarRoom(TFConnect& Connect) {
  TDispatcher& routes = Connect.Routes();
  On(routes, "TZW_WarRoomListForm.RevOpened", ZW_WarRoomListForm, &TZW_WarRoomListForm::RevOpened);
  On(routes, "TZW_WarRoomListForm.RevOpenRefused", ZW_WarRoomListForm, &TZW_WarRoomListForm::RevOpenRefused);
  On(routes, "TZW_WarRoomListForm.RevRoom", ZW_WarRoomListForm, &TZW_WarRoomListForm::RevRoom);
  // The message text is not used: this message only opens the list, and is dropped while there is
  // none.
  routes.Register("inline 92/9", [](const TRouteCall&) {
    if (ZW_WarRoomListForm) ZW_WarRoomListForm->Show();
  });
  On(routes, "TZW_WarFieldForm.RevPlayer", ZW_WarFieldForm, &TZW_WarFieldForm::RevPlayer);
  On(routes, "TZW_WarFieldForm.RevPlayers", ZW_WarFieldForm, &TZW_WarFieldForm::RevPlayers);
  On(routes, "TZW_WarFieldForm.RemovePlayer", ZW_WarFieldForm, &TZW_WarFieldForm::RemovePlayer);
  On(routes, "TZW_WarFieldForm.MovePlayer", ZW_WarFieldForm, &TZW_WarFieldForm::MovePlayer);
  On(routes, "TZW_WarFieldForm.RevEntry", ZW_WarFieldForm, &TZW_WarFieldForm::RevEntry);
  On(routes, "TZW_TimeCountDownForm.RevEndTime", ZW_TimeCountDownForm, &TZW_TimeCountDownForm::RevEndTime);
  HandleResetStep(TResetStep::ResetLateWindows, "TZW_WarRoomListForm", [] {
    if (ZW_WarRoomListForm) ZW_WarRoomListForm->ResetWar();
  });
}

void FreeWarRoomForms() {
  // The kind names go first, so the registry has no entries for these windows by the time they are
  // destroyed.
  WindowKinds().Unregister("TZW_WarFieldForm");
  WindowKinds().Unregister("TZW_WarRoomListForm");
  ZW_TimeCountDownForm.reset();
  ZW_WarFieldForm.reset();
  ZW_WarRoomListForm.reset();
}
