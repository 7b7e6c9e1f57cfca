#pragma once
#include <cstdint>
#include <memory>

#include "map/PictureS.h"

// A firework: a multi-frame picture that carries its place in the throw it belongs to.
class TFireLight : public TPictureS {
 public:
  using TPictureS::TPictureS;

  uint8_t Phase = 0;
  uint8_t ThrowKind = 0;  // 3
  uint8_t IndexInThrow = 0;
  uint8_t ThrowCount = 0;
  int32_t PosX = 0, PosY = 0;
  uint8_t PlayState = 0;  // 0 idle, 1 first play, 2 second play
};

// One thrown-effect slot: the firework and the base it stands on.
struct rThrownEffect {
  std::unique_ptr<TFireLight> Fire;
  std::unique_ptr<TPictureS> Base;

  bool Idle() const {
    return !Fire || (Fire->Phase == 0 && Fire->ThrowKind == 0 && Fire->IndexInThrow == 0 &&
                     Fire->ThrowCount == 0 && Fire->PosX == 0 && Fire->PosY == 0 && Fire->PlayState == 0);
  }
};
