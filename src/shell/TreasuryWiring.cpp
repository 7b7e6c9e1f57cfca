/*
 * Builds the treasury window once and registers a lookup that reads its global pointer at call
 * time. The route and the button test the same pointer, so either does nothing before the build or
 * after the free.
 */
#include "shell/TreasuryWiring.h"

#include <memory>

#include "army/CY_WareMenu.h"
#include "net/Dispatcher.h"
#include "net/FConnect.h"
#include "widgets/WindowKinds.h"

namespace {
constexpr char kKind[] = "TCY_WareMenu";
}

TSe_Component* BuildWareMenu(TForm1&) {
  if (!CY_WareMenu) CY_WareMenu = std::make_unique<TCY_WareMenu>();
  WindowKinds().Register(kKind, [] { return static_cast<TSe_GrBasic*>(CY_WareMenu.get()); });
  return CY_WareMenu.get();
}

void FreeWareMenu() {
  WindowKinds().Unregister(kKind);
  CY_WareMenu.reset();
}

void WireTreasury(TFConnect& Connect) {
  Connect.Routes().Register("inline 23/46", [](const TRouteCall&) {
    if (CY_WareMenu) CY_WareMenu->ShowAndClear();
  });
}

void Button38Click(TForm1&) {
  if (CY_WareMenu) CY_WareMenu->Toggle();
}
