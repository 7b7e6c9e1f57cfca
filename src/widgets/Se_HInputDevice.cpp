/*
 * Routes mouse and key input to elements through three plain pointers that it does not own. The
 * render pass writes FStopObject, the element under the mouse, and a press copies it to
 * FFocusedObject, which then receives keys and the wheel. DragObject gets moves and left releases
 * besides. Elements call Forget when destroyed, so none of these pointers outlives its target.
 */
#include "widgets/Se_HInputDevice.h"

#include <exception>

#include "widgets/Se_Component.h"
#include "widgets/Se_DragItem.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_PopUpMenu.h"
#include "widgets/Se_UIHandler.h"
#include "widgets/VenderItem.h"
#include "widgets/WidgetHooks.h"

bool TSe_HInputDevice::MouseDown(int Button, uint32_t Shift, int32_t X, int32_t Y, uint8_t) {
  // A press on no element clears the focus.
  FFocusedObject = FStopObject;
  TSe_GrBasic* target = FStopObject;
  if (target && !dynamic_cast<TMR_SelectText*>(target) && Se_UIHandler) Se_UIHandler->CloseMenus();
  // Closing menus can change or clear FStopObject, so the target is used only if it is still the
  // same element.
  if (!target || FStopObject != target) return false;
  if (Button == 0) {
    if (dynamic_cast<TVenderItem*>(target) || dynamic_cast<TFNpcVenderItem*>(target)) {
      target->LeftMouseDown(Shift, X, Y);
    } else if (auto* component = dynamic_cast<TSe_Component*>(target)) {
      component->SetActive(false);
      // Checked again because SetActive may have changed the element under the mouse.
      if (FStopObject == target) component->LeftMouseDown(Shift, X, Y);
    }
    // A press on the bare chat log also reaches the map.
    return !(WidgetHooks.IsChatLogWindow && WidgetHooks.IsChatLogWindow(target));
  }
  if (Button == 1) {
    target->RightMouseDown(Shift, X, Y);
    return true;
  }
  return false;
}

void TSe_HInputDevice::MouseUp(int Button, uint32_t Shift, int32_t X, int32_t Y, uint8_t) {
  if (Button == 0) {
    if (DragObject) DragObject->LeftMouseUp(Shift, X, Y);
    // Read after the drag's release, so an element freed by that handler is already null here.
    if (FStopObject) FStopObject->LeftMouseUp(Shift, X, Y);
  } else if (Button == 1) {
    if (FStopObject) FStopObject->RightMouseUp(Shift, X, Y);
  }
}

void TSe_HInputDevice::MouseMove(uint32_t Shift, int32_t X, int32_t Y, uint8_t Layer) {
  // Stored before any handler runs, since the next hit test reads these fields.
  MouseX = X;
  MouseY = Y;
  try {
    if (auto* drag = dynamic_cast<TSe_DragItem*>(DragObject); drag && drag->Dragging)
      drag->MouseMove(Shift, X, Y);
    // A move on one layer's surface is not passed to an element of another layer.
    if (FStopObject && FStopObject->Layer == Layer) FStopObject->MouseMove(Shift, X, Y);
  } catch (const std::exception&) {
    // A failing move handler must not stop the input.
  }
}

void TSe_HInputDevice::Click() {
  if (FStopObject) FStopObject->Click();
}

void TSe_HInputDevice::DblClick() {
  if (FStopObject) FStopObject->DblClick();
}

void TSe_HInputDevice::KeyPress(char Char) {
  if (auto* editor = dynamic_cast<TSe_Editor*>(FFocusedObject)) {
    editor->InputChar(Char);
  } else if (auto* memo = dynamic_cast<TSe_Memo*>(FFocusedObject)) {
    memo->InputChar(Char);
  }
}

void TSe_HInputDevice::KeyDown(uint16_t& Key, uint32_t Shift) {
  if (FFocusedObject) FFocusedObject->KeyDown(Key, Shift);
}

void TSe_HInputDevice::KeyUp(uint16_t& Key, uint32_t Shift) {
  if (FFocusedObject) FFocusedObject->KeyUp(Key, Shift);
}

void TSe_HInputDevice::MouseWheelDown(uint32_t Shift, TPoint MousePos, bool& Handled) {
  // The wheel goes to the focused component, not the one under the mouse; without one, Handled
  // stays as it came.
  if (auto* component = dynamic_cast<TSe_Component*>(FFocusedObject)) {
    component->MouseWheelDown(Shift, MousePos, Handled);
  }
}

void TSe_HInputDevice::MouseWheelUp(uint32_t Shift, TPoint MousePos, bool& Handled) {
  if (auto* component = dynamic_cast<TSe_Component*>(FFocusedObject)) {
    component->MouseWheelUp(Shift, MousePos, Handled);
  }
}

// Stores the position without calling move handlers; the target changes with the next render pass.
void TSe_HInputDevice::SetMousePos(int32_t X, int32_t Y) {
  MouseX = X;
  MouseY = Y;
}

void TSe_HInputDevice::SetFocus(TSe_GrBasic* Element) {
  // Also made the mouse target, so a click arriving before the next render goes to Element.
  FStopObject = Element;
  FFocusedObject = Element;
}

// Called from the element's destructor, so it only compares addresses and never reads Element.
void TSe_HInputDevice::Forget(const TSe_GrBasic* Element) {
  if (FStopObject == Element) FStopObject = nullptr;
  if (DragObject == Element) DragObject = nullptr;
  if (FFocusedObject == Element) FFocusedObject = nullptr;
  for (KeptFocus& kept : keptFocus_)
    if (kept.focus == Element) kept.focus = nullptr;
  // A box being freed takes nothing back.
  std::erase_if(keptFocus_, [&](const KeptFocus& kept) { return kept.owner == Element; });
}

// Follows the Parent links through IsWithin, so call it while the tree is still linked and alive.
// Entries whose owner lies in the tree stay.
void TSe_HInputDevice::ForgetTree(const TSe_GrBasic* Root) {
  if (FStopObject && FStopObject->IsWithin(Root)) FStopObject = nullptr;
  if (DragObject && DragObject->IsWithin(Root)) DragObject = nullptr;
  if (FFocusedObject && FFocusedObject->IsWithin(Root)) FFocusedObject = nullptr;
  for (KeptFocus& kept : keptFocus_)
    if (kept.focus && kept.focus->IsWithin(Root)) kept.focus = nullptr;
}

// Holds one entry per owner; a second call replaces the kept element.
void TSe_HInputDevice::KeepFocus(const void* Owner, TSe_GrBasic* Focus) {
  for (KeptFocus& kept : keptFocus_)
    if (kept.owner == Owner) {
      kept.focus = Focus;
      return;
    }
  keptFocus_.push_back({Owner, Focus});
}

// A null result means either no entry or an entry whose element was forgotten.
TSe_GrBasic* TSe_HInputDevice::KeptFocusOf(const void* Owner) const {
  for (const KeptFocus& kept : keptFocus_)
    if (kept.owner == Owner) return kept.focus;
  return nullptr;
}

// Removes the entry and returns its element without focusing it; a second call gives null.
TSe_GrBasic* TSe_HInputDevice::TakeFocus(const void* Owner) {
  TSe_GrBasic* focus = nullptr;
  std::erase_if(keptFocus_, [&](const KeptFocus& kept) {
    if (kept.owner != Owner) return false;
    focus = kept.focus;
    return true;
  });
  return focus;
}
