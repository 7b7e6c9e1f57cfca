/*
 * Connects the wish tree window to the client through its global pointer, which every route and
 * the reset step test on each call, so a message that arrives before the window is built or after
 * it is freed is dropped.
 */
#include "shell/WishTreeWiring.h"

#include <memory>

#include "minigames/GC_WishTreeForm.h"
#include "net/FConnect.h"
#include "shell/ResetToLogin.h"
#include "shell/WindowRoutes.h"

using window_routes::Make;
using window_routes::On;

TSe_Component* BuildWishTreeForm(TForm1&) {
  // The kind refers to the global, not to the window, so it can be registered before Make fills
  // it.
  window_routes::RegisterKind("TGC_WishTreeForm", GC_WishTreeForm);
  return Make(GC_WishTreeForm);
}

void WireWishTree(TFConnect& Connect) {
  TDispatcher& routes = Connect.Routes();
  routes.Register("inline 85/1", [](const TRouteCall&) {
    if (GC_WishTreeForm) GC_WishTreeForm->RevOpen();
  });
  On(routes, "TGC_WishTreeForm.RevWishes", GC_WishTreeForm, &TGC_WishTreeForm::RevWishes);
  On(routes, "TGC_WishTreeForm.RevWish", GC_WishTreeForm, &TGC_WishTreeForm::RevWish);
  On(routes, "TGC_WishTreeForm.RevDeleted", GC_WishTreeForm, &TGC_WishTreeForm::RevDeleted);
  HandleResetStep(TResetStep::WishTreeWindow, "TGC_WishTreeForm", [] {
    if (!GC_WishTreeForm) return;
    GC_WishTreeForm->Reset();
    GC_WishTreeForm->Hide();
  });
}

void FreeWishTreeForm() {
  WindowKinds().Unregister("TGC_WishTreeForm");
  GC_WishTreeForm.reset();
}
