/*
 * Creates the bag window once and gives the window registry a way to reach it, which is withdrawn
 * before the window is destroyed.
 */
#include "shell/BackPackWiring.h"

#include "items/SM_BackPackForm.h"
#include "widgets/WindowKinds.h"

TSe_Component* BuildBackPack(TForm1&) {
  if (!SM_BackPackForm) SM_BackPackForm = std::make_unique<TSM_BackPackForm>();
  WindowKinds().Register("TSM_BackPackForm", [] { return static_cast<TSe_GrBasic*>(SM_BackPackForm.get()); });
  return SM_BackPackForm.get();
}

void FreeBackPack() {
  WindowKinds().Unregister("TSM_BackPackForm");
  SM_BackPackForm.reset();
}
