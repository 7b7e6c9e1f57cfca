#pragma once
#include <cstdint>
#include <string>

#include "render/FigureServices.h"

// The look of a character as the portrait and preview elements copy, set and draw it. THuman (the
// characters layer) derives from it and fills the operations in; until it does, copying a look
// copies these fields and nothing draws the body layers or auras.
class THumanLook : public TSpriteFigure {
 public:
  static constexpr int kEquipSlots = 14;   // 1..13 used, 1 = head
  static constexpr int kCostumeSlots = 8;  // 1..7 used, 1 = head, 2 = second head layer

  explicit THumanLook(int32_t pickIndex) { PickIndex = pickIndex; }

  // Copies the other character's look: ids, body, face, hair, birthplace, flags, dye digits,
  // equipment and costume, name and kind.
  virtual void AssignLook(const THumanLook& Other);
  // The dye digits and look-flag word follow the worn or costume items.
  virtual void RecalcDyeDigits(bool /*FromItems*/) {}
  virtual void UpdateLayerFlags() {}
  virtual void SetId(int32_t Value) { Id = Value; }
  virtual void SetAura(int32_t Index) { Aura = Index; }
  virtual void DrawAuraBehind() {}
  virtual void DrawBodyLayers(int /*Mode*/, int /*Alpha*/, int /*Colour*/, int /*ForceFrame*/) {}
  virtual void DrawAuraInFront() {}
  // The mount's back part (before the body) or its front part (after it); nothing on foot.
  virtual void DrawMount(bool /*Front*/) {}
  // Bits of the look-flag byte (bit 0: costume mode).
  bool HasLookFlags(uint8_t Bits) const { return (LookFlags & Bits) != 0; }

  int32_t Id = 0;
  std::string Name;
  uint8_t BodySet = 0;  // 0: figures of "001"; 1, 2: the player body sets
  uint16_t BodyId = 0;
  uint16_t FaceId = 0;
  uint8_t HairId = 0;
  uint8_t Birthplace = 0;     // 1..3
  uint8_t LookBytes[3] = {};  // the three look bytes after the birthplace
  uint8_t LookFlags = 0;      // bit 0 costume mode, bit 1 no costume head
  uint16_t LayerFlags = 0;    // bit 0 hair hidden, bit 1 second head layer, bit 8 costume mode
  uint16_t Equipment[kEquipSlots] = {};
  uint16_t Costume[kCostumeSlots] = {};
  uint8_t CurrentColours[3] = {};
  uint16_t Attributes[6] = {};
  uint8_t SpriteRow = 0;  // action code + facing 0..7
  uint8_t StarLevel = 0;
  int32_t Aura = 0;
  uint16_t MountNpc = 0;    // the NPC number of the mount ridden; 0: on foot
  uint8_t HoldFrame = 255;  // 255: the animation runs
  uint8_t CurrentFrame = 0;
  uint8_t FrameCount = 0;
  uint8_t Hidden = 0;
};
