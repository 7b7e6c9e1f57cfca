/*
 * Keeps a siege engine's state, its wreck entry in the registry, and the drawing of its figure and
 * name. UpdateState turns HP into normal or wreck and restarts StateTick, from which DrawOnMap
 * times the fade of a blinking wreck. Present gates the drawing and starts at 0, so an engine
 * stays unseen until it is set.
 */
#include "characters/GarNpc.h"

#include "characters/CharacterSeams.h"
#include "characters/FigureCanvas.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "map/Map.h"

namespace cs = character_seams;
namespace fc = figure_canvas;

TGarNpc::TGarNpc(int32_t Pick) : TBaseNpc(Pick) {
  Kind = kKindEngine;
  Present = 0;
  StateTick = cs::Ticks();
  ShowShadow = 0;
  SpriteRow = 11;
}

uint8_t TGarNpc::KindForBody(uint16_t Body) {
  switch (Body) {
    case 743:
    case 745:
      return 15;
    case 1478:
      return 13;
    case 1480:
      return 11;
    case 1481:
      return 12;
    case 1482:
      return 10;
    case 1483:
      return 3;
    case 1484:
      return 2;
    case 1485:
      return 7;
    case 1486:
      return 4;
    case 1487:
      return 5;
    case 1488:
      return 6;
    case 1489:
      return 8;
    case 1604:
    case 1605:
    case 1653:
      return 16;
    default:
      return 14;
  }
}

void TGarNpc::UpdateState() {
  StateTick = cs::Ticks();
  const int32_t objects = Map ? Map->GroundObjectCount() : 0;
  // Undoes the engine range of DecodePick: with 10 ground objects, pick 1919 is slot 5.
  const int32_t slot = PickIndex - 1904 - objects;
  // Runs before the new state is set, so an engine that is still a wreck is forgotten first and
  // then listed anew.
  if (EngineState == kWreck && HumManage) HumManage->ForgetWreck(slot);
  EngineState = HP <= 0 ? kWreck : kNormal;
  if (EngineState != kWreck) return;
  Blinking = 0;
  if (HumManage) HumManage->ListWreck(slot);
}

// Hidden only if all of this holds: the local player is out of a fight, in the engine's camp but
// another army, the id is 28002 to 28006, and the hook says no.
bool TGarNpc::VisibleToLocal() const {
  if (!Player) return true;
  if (LocalPlayerFighting() || Player->CityCamp != EngineSide || Player->ArmyId == EngineArmyId) return true;
  if (Id < 28002 || Id > 28006) return true;
  return cs::Ask(cs::GeneralHooks.OtherPlayersShown, true);
}

void TGarNpc::DrawOnMap() {
  if (EngineState != kWreck) {
    if (VisibleToLocal() && Present) Draw(1, 255, 0);
    return;
  }
  SetAction(EngineKind >= 10 && EngineKind <= 13 ? 0 : 26);
  if (EngineKind == 12 || EngineKind == 13)
    HoldFrame = 1;
  else if (EngineKind == 6 || EngineKind == 7)
    HoldFrame = 3;
  const uint32_t now = cs::Ticks();
  // After two seconds of blinking the wreck goes. The unsigned difference stays right when the
  // tick counter wraps.
  if (Blinking && now - StateTick >= 2000) {
    Present = 0;
    Blinking = 0;
    StateTick = now;
  }
  if (!Present) return;
  if (Blinking) {
    // A triangle wave of the tick count: the wreck fades in and out until it goes.
    const uint32_t level = now % 480 > 240 ? now % 240 : 240 - now % 240;
    // The level stays within 1..240 and fits the byte: 60 ms into a 480 ms period gives 180, and
    // 300 ms gives 60.
    Draw(2, static_cast<uint8_t>(level), 0);
  } else {
    Draw(1, 255, 0);
  }
}

void TGarNpc::DrawNameOverlay() {
  if (!Present) return;
  const int32_t x = ScreenX, top = ScreenY - FigureHeight;
  const uint32_t colour = NameColour == 1 ? 0xF8E059 : 0x7FF;
  // Centres the name at 4 pixels to each side per byte: 8 bytes start 32 left of x.
  const int32_t left = x - 4 * static_cast<int32_t>(EngineName.size());
  const uint8_t k = EngineKind;
  if (k == 0 || k == 1 || k == 9 || k == 14 || k >= 16) {
    THuman::DrawNameOverlay();
    fc::StyledText(left, top - 27, EngineName, colour, 0, 2);
  } else if (k == 15) {
    fc::StyledText(left, top - 27, EngineName, colour, 0, 2);
  } else if (IsMovableKind(k) && VisibleToLocal() && !Occupied) {
    fc::StyledText(left, top, EngineName, colour, 0, 2);
  }
}
