/*
 * Reduces an eight-way direction to the facings an action has and writes it into a figure's sprite
 * row while keeping that row's action group.
 */
#include "characters/Human.h"
#include "characters/Player.h"

uint8_t THuman::DirectionForAction(uint8_t Dir, uint8_t Action) {
  if (IsEightWayAction(Action)) return Dir;
  // Directions 0..7 halve to four facings, so 5 becomes 2; larger values pass unchanged.
  if (Action == 46) return Dir < 8 ? static_cast<uint8_t>(Dir / 2) : Dir;
  return Dir >= 4 ? 1 : 0;
}

void THuman::FaceDirection(uint8_t Dir) {
  const uint8_t group = SpriteRowAction(SpriteRow);
  SpriteRow = MakeSpriteRow(DirectionForAction(Dir, group), group);
}

void TPlayer::TurnPoseToward(int32_t X, int32_t Y) {
  const uint8_t dir = DirectionForAction(DirectionTo(ScreenX, ScreenY, X, Y), Action);
  SpriteRow = static_cast<uint8_t>(SpriteRowAction(SpriteRow) + dir);
  StartPose(Action);
}
