#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "characters/Human.h"

class TRole;

// The map NPC figures of the current scene: slot 0 a spare figure for talks, slots 1..100 the
// figures of the scene's roles (pick index 1800 + slot). THumManage keeps pointers to them.
class TMapNpcFigures {
 public:
  static constexpr int kSlots = 100;
  static constexpr int32_t kFirstPick = 1800;

  ~TMapNpcFigures();
  // The figure of slot 0..100, null for an empty or out-of-range slot.
  TMapNpc* At(int Slot) const;
  // Creates the figure of a role at map entry (slot 0: a bare spare figure).
  TMapNpc& Enter(int Slot, const TRole& Role, int32_t OriginX, int32_t OriginY);
  void Clear();

 private:
  void Publish();
  std::array<std::unique_ptr<TMapNpc>, kSlots + 1> slots_;
};

inline std::unique_ptr<TMapNpcFigures> MapNpcFigures;
