#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "render/FigurePaletteMemo.h"
#include "render/Surface16.h"

// What the figure sprite drawer reads and writes on a figure. The character classes (THuman and
// its descendants, the fighters) derive from it; until they exist, tests and previews fill it in.
class TSpriteFigure {
 public:
  virtual ~TSpriteFigure() = default;

  // Called with true before a layer is drawn and with false after it.
  virtual void DrawPhase(bool /*Before*/) {}
  // Advances the layer's frame counter and returns the frame to draw; ForceFrame 255 means none.
  virtual uint8_t StepFrame(uint8_t& Frame, uint8_t ForceFrame) {
    return ForceFrame != 255 ? ForceFrame : Frame;
  }
  // Sets the glow set and row from the equipped item (both 0 without one).
  virtual void RefreshGlowChoice() {}
  // Whether the fighter carries a fight status (136, 63 and 234 change the drawing scale).
  virtual bool HasStatus(uint8_t /*Status*/) const { return false; }

  int32_t PickIndex = 0;  // -2: never picked nor glowing; -3: never glowing
  uint8_t ClassByte = 0;  // 23: a point target, not drawn
  uint8_t Kind = 0;
  int32_t ScreenX = 0;  // back-buffer pixels
  int32_t ScreenY = 0;
  int32_t DrawOffsetX = 0;
  int32_t DrawOffsetY = 0;
  uint8_t MapKind = 0;  // 255 keeps full size on maps of kind 0
  uint8_t DyeDigits[45] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
                           4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
  uint16_t BodyHeight = 0;  // the tallest frame height seen
  uint8_t Pose = 0;
  uint8_t FightState = 255;  // 255: none
  uint8_t FighterState = 0;  // 3: a kind-6 fighter without hover glow
  uint8_t ActionCode = 0;
  uint8_t Riding = 0;
  uint8_t Dismounted = 0;
  bool HasMount = false;
  uint16_t MountHeight = 0;
  uint8_t AppearanceState = 0;  // 4 to 7 hide the figure
  uint8_t AppearanceCounter = 0;
  bool AppearanceForced = false;
  bool HideBodyColours = false;
  bool Mirror = false;  // set only by the drawer during the reflection pass
  uint8_t ExtraOffsetFlags[2] = {0, 0};
  int32_t ExtraOffsetX = 0;
  int32_t ExtraOffsetY = 0;
  uint8_t GlowSet = 0;
  uint8_t GlowRow = 0;
  uint8_t GlowColumn = 0;
  uint8_t ScaleA = 10;  // tenths, both axes
  uint8_t ScaleB = 10;  // tenths, vertical only
  uint8_t GroupHoverMark = 0;
  // The dyed palette of the last draw through each figure set, by the set's kind modulo 10 (the
  // ten layers of a body family fall on ten places). Only the figure drawer uses it.
  std::array<rFigurePaletteMemo, 10> PaletteMemo;
};

// What the figure drawer needs of the world: the fight and hold state of the connection controller,
// the local player's map, the mouse, and where a hovered figure is reported. The start-up wires
// each to its owner; an empty hook reads as "not in a fight, full-size map, mouse nowhere".
namespace figure_services {

struct WorldState {
  bool InFight = false;      // the local player is in a fight
  bool FightScreen = false;  // the fight screen comes up: figures and names wait
  uint8_t HoldState = 0;
  uint8_t LocalMapKind = 1;
  uint16_t LocalScene = 0;
  int32_t MouseX = -100000;
  int32_t MouseY = -100000;
  bool MouseOverElement = false;
};

extern std::function<void(WorldState&)> ReadWorld;
// THumManage.SetHoverPick and TFightManage.SetHoverFighter.
extern std::function<void(int32_t)> SetHoverPick;
extern std::function<void(int32_t)> SetHoverFighter;
// The main form's back buffer; figures draw nothing while it is unset.
extern rSurface16* BackBuffer;

WorldState CurrentWorld();

}  // namespace figure_services
