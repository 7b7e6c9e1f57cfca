#pragma once
#include <cstdint>
#include <memory>

#include "widgets/fMouse.h"

// The mouse state every subsystem shares: the window the mouse is on (Layer 0 main, 1 side), the
// cursor kinds of the game area and of the element under the mouse, and the fight-cursor flag.
class TMouseInfo : public TfMouse {
 public:
  // Kind -1 keeps the current kind; either call says where the mouse is this frame.
  void SetGameCursor(int32_t Kind);
  void SetUICursor(int32_t Kind);

  int32_t GameCursor = 0;
  int32_t UICursor = 0;
  bool OverUI = false;
  uint8_t Layer = 0;
  bool FightCursor = false;  // set while the fight field exists
};

inline std::unique_ptr<TMouseInfo> MouseInfo;

// The mouse's layer, 0 when there is no mouse state yet.
inline uint8_t MouseLayer() {
  return MouseInfo ? MouseInfo->Layer : 0;
}
