#pragma once
#include <memory>

// Items on the ground.
class TGdThingManage {
 public:
  void TickAll() {}
  void UpdateAndDraw() {}
};

inline std::unique_ptr<TGdThingManage> GdThingManage;
