/*
 * Gives bank slots a type of their own over TBaseThing, adding no state.
 */
#pragma once
#include "items/Thing.h"

// One bank slot.
class TBankThing : public TBaseThing {
 public:
  TBankThing() = default;
  explicit TBankThing(uint8_t Number) : TBaseThing(Number) {}
};
