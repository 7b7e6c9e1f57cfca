#pragma once
#include <memory>

#include "widgets/fMouse.h"

// The mouse state the client uses: a TfMouse with the press time, the layer and the cursor kinds.
class TMouseInfo : public TfMouse {
 public:
  int Layer = 0;
  bool FightCursor = false;
  int GameCursor = 0;
  bool OverElement = false;
};

inline std::unique_ptr<TMouseInfo> MouseInfo;
