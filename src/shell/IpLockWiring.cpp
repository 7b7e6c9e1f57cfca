/*
 * Builds the IP lock window and the line switch window and ties both to the connection and the
 * shell. One route feeds LH_IPBurglarLock, and the connection reads the lock addresses and the
 * chosen line back through its Sources when it needs them. The line switch hooks answer from the
 * player, the scene table and the close hooks.
 */
#include "shell/IpLockWiring.h"

#include <memory>

#include "characters/Player.h"
#include "login/LH_ChangeBranchForm.h"
#include "login/LH_IPBurglarLock.h"
#include "net/Dispatcher.h"
#include "net/FConnect.h"
#include "shell/CloseHooks.h"
#include "shell/FCtrl.h"
#include "shell/ResetToLogin.h"
#include "tables/FSceneSet.h"

namespace {

void WireLineSwitchHooks() {
  TLineSwitchHooks& h = LineSwitchHooks;
  // Both returns must be int for the lambda's return type to be deduced, hence the cast. Without a
  // player or scene table the kind is 0.
  h.SceneKind = [] {
    if (!Player || !FSceneSet) return 0;
    return static_cast<int>(FSceneSet->SceneKind(Player->SceneNumber));
  };
  h.IsNavigating = [] { return Player && Player->Navigating != 0; };
  h.ClearAutoReconnect = [] {
    if (FCtrl) FCtrl->AutoReconnect = 0;
  };
  // The trash can and the chess room are the ones the close question asks about.
  h.TrashCanItems = [] { return CloseHooks.TrashItemCount ? CloseHooks.TrashItemCount() : 0; };
  h.SetChessQuietLeave = [] {
    if (CloseHooks.SetChessQuit) CloseHooks.SetChessQuit();
  };
}

// A reset that replaces the local player forgets the line asked for.
void WireReset() {
  HandleResetStep(TResetStep::ClearLineSwitchWindowFlag, "TLH_ChangeBranchForm", [] {
    if (LineSwitchWindow) LineSwitchWindow->ChosenLine = 0;
  });
}

}  // namespace

TSe_Component* BuildIPBurglarLock(TForm1&) {
  if (!LH_IPBurglarLock) LH_IPBurglarLock = std::make_unique<TLH_IPBurglarLock>();
  return LH_IPBurglarLock.get();
}

TSe_Component* BuildChangeBranchForm(TForm1&) {
  if (!LineSwitchWindow) LineSwitchWindow = std::make_unique<TLH_ChangeBranchForm>();
  return LineSwitchWindow.get();
}

// reset leaves null pointers, so the route then ignores messages and the sources answer with
// zeros.
void FreeIpLockForms() {
  LineSwitchWindow.reset();
  LH_IPBurglarLock.reset();
}

void WireIpLock(TFConnect& connect) {
  connect.Routes().Register("TLH_IPBurglarLock.RevState", [](const TRouteCall& call) {
    if (LH_IPBurglarLock) LH_IPBurglarLock->RevState(call.Text);
  });
  // Answers with a copy, or five zeros while the window does not exist.
  connect.Sources.LockAddresses = [] {
    return LH_IPBurglarLock ? LH_IPBurglarLock->LockAddresses : std::array<int32_t, 5>{};
  };
  connect.Sources.ChosenLine = [] { return LineSwitchWindow ? LineSwitchWindow->ChosenLine : uint8_t{0}; };
  WireLineSwitchHooks();
  WireReset();
}
