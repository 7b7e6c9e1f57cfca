#include "widgets/WidgetHooks.h"

#include "render/Se_CachePicDB.h"

namespace {
// Scopes nest (a side window's element inside a side window); only the outermost switches.
int sideDepth = 0;
}  // namespace

SideTargetScope::SideTargetScope() {
  if (!UITargets.Side || !Se_CachePicDB) return;
  active_ = true;
  if (sideDepth++ > 0) return;
  Se_CachePicDB->SetTargetDraw(UITargets.Side);
  Se_CachePicDB->SetTargetBuffer(UITargets.Side->Pixels);
}

SideTargetScope::~SideTargetScope() {
  if (!active_ || --sideDepth > 0 || !Se_CachePicDB) return;
  Se_CachePicDB->SetTargetDraw(UITargets.Main);
  Se_CachePicDB->SetTargetBuffer(UITargets.Main ? UITargets.Main->Pixels : nullptr);
}

void PlayWidgetSound(const std::string& file) {
  if (WidgetHooks.PlayEffect) WidgetHooks.PlayEffect(file);
}
