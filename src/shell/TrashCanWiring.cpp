/*
 * Creates the personal trash can on first build and registers a lookup by kind name, which reads
 * the global at call time; freeing undoes both.
 */
#include "shell/TrashCanWiring.h"

#include <utility>

#include "items/MS_PersonTrashCan.h"
#include "shell/FuncsManage.h"
#include "widgets/WindowKinds.h"

TSe_Component* BuildTrashCan(TForm1&) {
  if (!MS_PersonTrashCan) MS_PersonTrashCan = std::make_unique<TMS_PersonTrashCan>();
  WindowKinds().Register("TMS_PersonTrashCan",
                         [] { return static_cast<TSe_GrBasic*>(MS_PersonTrashCan.get()); });
  return MS_PersonTrashCan.get();
}

void FreeTrashCan() {
  WindowKinds().Unregister("TMS_PersonTrashCan");
  MS_PersonTrashCan.reset();
}
