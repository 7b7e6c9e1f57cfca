#pragma once
#include <memory>

#include "widgets/Se_HInputDevice.h"

// The window registry: z-order, painting, focus, closing with Esc.
class TSe_UIHandler {
 public:
  explicit TSe_UIHandler(TSe_HInputDevice&) {}
  void PreRenderAll() {}
  void RenderAll() {}
  void ShowMainUI() {}
};

inline std::unique_ptr<TSe_UIHandler> Se_UIHandler;
