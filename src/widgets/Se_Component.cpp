/*
 * Gives interactive elements their shared behaviour: a subtree is tied to an owner registry, and
 * that registry's modal panel decides whether an element may take focus or activate its window. A
 * render pass marks the hit, settles focus, paints the element on its layer and then renders the
 * children, so they land on top.
 */
#include "widgets/Se_Component.h"

#include "widgets/MouseInfo.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_UIHandler.h"
#include "widgets/WidgetHooks.h"

TSe_Component::TSe_Component(TSe_GrBasic* Parent) : TSe_GrBasic(Parent) {
  Name = "TSe_Component";
}

TSe_Component::~TSe_Component() {
  // A registered window that goes away leaves the registry first, so nothing points at it.
  if (Handler && !Parent) Handler->RemoveWindow(this);
}

void TSe_Component::SetOwnerHandler(TSe_UIHandler* Owner) {
  Handler = Owner;
  for (TSe_GrBasic* child : Children) {
    if (auto* component = dynamic_cast<TSe_Component*>(child)) {
      component->SetOwnerHandler(Owner);
    }
  }
}

bool TSe_Component::IsBlockedByModal(const TSe_GrBasic* Element) const {
  // With no registry, no modal panel or no element, nothing counts as blocked.
  if (!Handler || !Handler->ModalPanel || !Element) return false;
  return Element->GetRoot() != Handler->ModalPanel;
}

void TSe_Component::Show() {
  Visible = true;
  if (Se_UIHandler) Se_UIHandler->ActivateWindow(this, true);
}

void TSe_Component::LeftMouseDown(uint32_t Shift, int32_t PointX, int32_t PointY) {
  TSe_GrBasic::LeftMouseDown(Shift, PointX, PointY);
  if (MouseLayer() != Layer || !RootAndSelfVisible()) return;
  if (!IsBlockedByModal(this)) {
    if (auto* root = dynamic_cast<TSe_Component*>(GetRoot())) root->SetActive(true);
  }
  // An element with a release sound stays silent on the press, so a click is heard once.
  if (PressSound != 255 && !ReleaseSound) PlayWidgetSound("sound\\wa0018.ogg");
}

void TSe_Component::LeftMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  TSe_GrBasic::LeftMouseUp(Shift, PointX, PointY);
  if (ReleaseSound) PlayWidgetSound("sound\\WA0202.ogg");
}

void TSe_Component::PaintOnLayer() {
  if (Layer == 0) {
    Paint();
  } else if (Layer == 1) {
    SideTargetScope scope;
    if (scope.Active()) Paint();
  }
}

void TSe_Component::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  MarkHit(Input);
  // While a modal panel blocks the element, Focused keeps its last value.
  if (!IsBlockedByModal(this)) Focused = Input.FFocusedObject == this;
  PaintOnLayer();
  RenderChildren(Input);
}
