#pragma once
#include <memory>

#include "widgets/Se_GrBasic.h"
#include "widgets/Se_HInputDevice.h"

// The dragged item, drawn at the mouse position once per frame in the world. Least form: it only
// names itself the drag object while it is shown, dragging and under the mouse.
class TSe_DragItem : public TSe_GrBasic {
 public:
  TSe_DragItem() : TSe_GrBasic(nullptr) { Name = "TSe_DragItem"; }
  void Render(TSe_HInputDevice& Input) override {
    if (Visible && Dragging && HitTest(Input.MouseX, Input.MouseY)) Input.DragObject = this;
  }
};

inline std::unique_ptr<TSe_DragItem> Se_DragItem;
