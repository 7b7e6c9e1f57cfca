#pragma once
#include <memory>

#include "widgets/Se_HInputDevice.h"

// The dragged item, drawn at the mouse position once per frame in the world.
class TSe_DragItem {
 public:
  virtual ~TSe_DragItem() = default;
  virtual void Render(TSe_HInputDevice&) {}
};

inline std::unique_ptr<TSe_DragItem> Se_DragItem;
