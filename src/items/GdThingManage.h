#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "items/GdThing.h"

// Items on the ground, 255 slots by key. Least form: the slots, the selected key a pick-up sends
// and the per-frame screen update with drawing; the messages that fill and empty it come with
// the ground-item manager's own work.
class TGdThingManage {
 public:
  static constexpr int kSlots = 255;

  void TickAll() {}
  // Every ground item's screen point follows the map view, then the shown ones are drawn and the
  // one under the mouse gets its label.
  void UpdateAndDraw();
  // An item or money in slot Key (0..254), replacing what was there.
  TGdThing* Place(uint8_t Key);
  void ClearGroundItems();

  std::array<std::unique_ptr<TGdThing>, kSlots> Items;
  uint8_t SelectedKey = 0;
};

inline std::unique_ptr<TGdThingManage> GdThingManage;
