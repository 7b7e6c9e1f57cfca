/*
 * Copies one character's look into another, field by field.
 */
#include "widgets/HumanLook.h"

#include <algorithm>

// SpriteRow, HoldFrame, CurrentFrame, FrameCount and Hidden are not copied, so the target keeps
// its own pose and animation state.
void THumanLook::AssignLook(const THumanLook& Other) {
  // Set directly, as Aura is below, so overrides of SetId and SetAura don't run.
  Id = Other.Id;
  Name = Other.Name;
  Kind = Other.Kind;
  BodySet = Other.BodySet;
  BodyId = Other.BodyId;
  FaceId = Other.FaceId;
  HairId = Other.HairId;
  Birthplace = Other.Birthplace;
  std::copy(std::begin(Other.LookBytes), std::end(Other.LookBytes), LookBytes);
  LookFlags = Other.LookFlags;
  LayerFlags = Other.LayerFlags;
  std::copy(std::begin(Other.DyeDigits), std::end(Other.DyeDigits), DyeDigits);
  std::copy(std::begin(Other.Equipment), std::end(Other.Equipment), Equipment);
  std::copy(std::begin(Other.Costume), std::end(Other.Costume), Costume);
  std::copy(std::begin(Other.CurrentColours), std::end(Other.CurrentColours), CurrentColours);
  std::copy(std::begin(Other.Attributes), std::end(Other.Attributes), Attributes);
  StarLevel = Other.StarLevel;
  Aura = Other.Aura;
  MountNpc = Other.MountNpc;
}
