/*
 * Moves a figure over the map and keeps its screen position, action and animation frame in step.
 * Tick first lets MoveTowardTarget work out StepX and StepY from the elapsed time, then ApplyStep
 * adds them. SpriteRow holds action and direction in one number, which SetAction, TurnToTarget and
 * FaceToward rebuild. DrawPhase has two halves: the first lifts a jumping figure, the second puts
 * it back. StartPose and EndPose switch the action and report the local player's pose.
 */
#include <cmath>
#include <cstdlib>

#include "characters/CharacterSeams.h"
#include "characters/FigureSteps.h"
#include "characters/Human.h"
#include "characters/Player.h"
#include "map/CombineBitmapManage.h"
#include "map/Map.h"
#include "map/PictureS.h"
#include "runtime/Big5Text.h"

namespace cs = character_seams;

namespace {
int32_t ViewX() {
  return Map ? Map->ViewX : 0;
}
int32_t ViewY() {
  return Map ? Map->ViewY : 0;
}
}  // namespace

// Rows run in blocks per action: eight directions from 0, 8, 18 and 50, pairs at 16 and from 26 to
// 45, four at 46, a single row 58. Row 31 gives 26 + 5 / 2 * 2 = 30, leaving direction 1.
uint8_t THuman::SpriteRowAction(uint8_t Row) {
  if (Row <= 7) return 0;
  if (Row <= 15) return 8;
  if (Row <= 17) return 16;
  if (Row <= 25) return 18;
  if (Row <= 45) return static_cast<uint8_t>(26 + (Row - 26) / 2 * 2);
  if (Row <= 49) return 46;
  if (Row <= 57) return 50;
  if (Row == 58) return 58;
  return 0;
}

uint8_t THuman::SpriteRowDirection(uint8_t Row) {
  if (Row > 58) return 0;
  return static_cast<uint8_t>(Row - SpriteRowAction(Row));
}

// Directions run from 0 for up through 2 for left, 4 for down and 6 for right, with odd numbers
// for diagonals. A slope between 0.25 and 2 is diagonal: dx 100, dy -50 gives 0.5 and so 7, while
// dx 100, dy 20 gives 0.2 and so 6.
uint8_t THuman::DirectionTo(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) const {
  const double dx = ToX - FromX, dy = ToY - FromY;
  const double r = std::fabs(dy) / (std::fabs(dx) + 0.001);
  if (r > 0.25 && r < 2) {
    if (dx < 0 && dy > 0) return 3;
    if (dx < 0 && dy < 0) return 1;
    if (dx > 0 && dy > 0) return 5;
    if (dx > 0 && dy < 0) return 7;
  }
  if (dx > 0 && r <= 0.25) return 6;
  if (dx < 0 && r <= 0.25) return 2;
  if (dy > 0) return 4;
  if (dy < 0) return 0;
  return SpriteRow;
}

void THuman::TurnToTarget() {
  if (TargetX == MapX && TargetY == MapY) return;
  const uint8_t d = DirectionTo(MapX, MapY, TargetX, TargetY);
  if (SpriteRow <= 7)
    SpriteRow = d;
  else if (SpriteRow >= 8 && SpriteRow <= 15)
    SpriteRow = static_cast<uint8_t>(8 + d);
  else if (SpriteRow >= 18 && SpriteRow <= 25)
    SpriteRow = static_cast<uint8_t>(18 + d);
  else if (SpriteRow >= 50 && SpriteRow <= 57)
    SpriteRow = static_cast<uint8_t>(50 + d);
}

void THuman::FaceToward(int32_t X, int32_t Y) {
  SpriteRow = static_cast<uint8_t>(SpriteRowAction(SpriteRow) + DirectionTo(MapX, MapY, X, Y));
}

uint8_t THuman::IdleActionCode() const {
  if (Riding && CellAttr != 2) return 18;
  return Idle ? 8 : 0;
}

uint8_t THuman::ApplyMapKindFor(int32_t M) {
  // These maps come before the digit rule because it would answer otherwise: 12804 has hundreds
  // digit 8 and would get 3.
  switch (M) {
    case 12804:
    case 12822:
    case 13452:
    case 13842:
    case 13843:
    case 15841:
    case 15842:
      return 2;
    default:
      break;
  }
  const int hundreds = M % 1000 / 100;
  if (hundreds == 8 && M / 1000 != 10) return 3;
  if (hundreds == 5 || hundreds == 6) return 2;
  return M % 1000 != 0 ? 1 : 0;
}

uint8_t THuman::ApplyMapKind(int32_t MapNo) {
  MapKind = ApplyMapKindFor(MapNo);
  Speed = MapKind == 0 ? 0.128 : 0.16;
  return MapKind;
}

uint8_t THuman::CellUnder() {
  const int32_t x = ViewX() + ScreenX - (Map ? Map->CentreOffsetX : 0);
  const int32_t y = ViewY() + ScreenY - (Map ? Map->CentreOffsetY : 0);
  CellX = x / TMap::kCellPixels;
  CellY = y / TMap::kCellPixels;
  // Division truncates toward zero, so a slightly negative x would pass as column 0; hence the
  // test on x and y themselves.
  if (!Map || x < 0 || y < 0 || CellX >= Map->Columns || CellY >= Map->Rows) return 0;
  return Map->CellAt(ViewX() + ScreenX, ViewY() + ScreenY);
}

void THuman::MoveTowardTarget() {
  const bool fighting = LocalPlayerFighting();
  if (!Seated && Riding && !fighting) Action = 18;
  if (Seated && SeatLink) {
    const uint8_t k = SeatLink->SeatKind;
    if (k == 1 || k == 2 || k == 9)
      Action = BodySet != 0 ? 18 : 8;
    else if (k != 4 && k != 5)
      Action = 8;
  }
  const double bonus = IsPlayerKind() && cs::IsGmBody(Id) ? 0.06 : SpeedBonus();
  const uint32_t now = cs::Ticks();
  const uint32_t elapsed = now - MoveTick;
  // Updated even while standing, so the first step of a new walk doesn't cover the time spent
  // waiting.
  MoveTick = now;
  const int32_t d = RoundEven((Speed + bonus) * elapsed);

  // With PickIndex 0 the screen position is the source and the map position follows; for other
  // figures the map position leads and the next two assignments change nothing.
  if (PickIndex != 0) {
    ScreenX = MapX - ViewX();
    ScreenY = MapY - ViewY();
  }
  MapX = ViewX() + ScreenX;
  MapY = ViewY() + ScreenY;
  const int32_t dx = TargetX - MapX, dy = TargetY - MapY;
  if (d >= std::abs(dx) && d >= std::abs(dy)) {
    StepX = StepY = 0;
    MapX = TargetX;
    MapY = TargetY;
    ScreenX = TargetX - ViewX();
    ScreenY = TargetY - ViewY();
    // Idle is still 0 only on the tick of arrival, so the cell lookup and the change of action
    // happen once per walk.
    if (Idle == 0) {
      const uint8_t cell = CellUnder();
      if (cell % 2 == 0) CellAttr = cell;
      if (fighting)
        SetAction(8);
      else if (!Seated) {
        if (Riding)
          SetAction(18);
        else if (MayStandAtPathEnd())
          SetAction(8);
      }
    }
    Idle = 1;
    Jumping = 0;
    return;
  }
  // Splits the distance along the slope: dx 30, dy 40, d 10 gives t near 1.333 and v near 6, so
  // the steps are 6 and 8.
  const double t = std::fabs(dy / (dx + 0.001));
  const double v = d / std::sqrt(t * t + 1);
  StepX = RoundEven(v) * (dx >= 0 ? 1 : -1);
  StepY = RoundEven(t * v) * (dy >= 0 ? 1 : -1);
  if (StepX != 0 || StepY != 0) {
    const uint8_t cell = CellUnder();
    if (cell % 2 == 0) CellAttr = cell;
  }
}

void THuman::ApplyStep() {
  MapX += StepX;
  MapY += StepY;
  if (Kind == kKindLocalPlayer && Map) {
    Map->CentreViewOn(MapX, MapY);
    ScreenX = MapX - Map->ViewX;
    ScreenY = MapY - Map->ViewY;
  } else {
    ScreenX += StepX;
    ScreenY += StepY;
  }
}

void THuman::Tick() {
  MoveTowardTarget();
  ApplyStep();
}

void THuman::SetAction(uint8_t NewAction) {
  const bool fighting = LocalPlayerFighting();
  if ((!Seated && Riding && !fighting) || (Seated && SeatLink && SeatLink->SeatKind == 2 && BodySet != 0))
    NewAction = 18;
  const uint8_t current = Action;
  if ((TrailKind == 7 || TrailKind == 8) && current == 26 && SpriteRowAction(SpriteRow) == 26) return;
  if (NewAction != 58 && EmoteCode == 125) EmoteCode = 0;
  if (current == 46 && NewAction == 46) return;
  // Action families differ in their number of directions, so the facing is converted: from eight
  // ways to action 46, 5 becomes 2; from eight ways to a pair, 4 and up become 1; from a pair back
  // to eight, 1 becomes 5.
  const uint8_t o = SpriteRowDirection(SpriteRow);
  uint8_t b = o;
  if (NewAction == 58)
    b = 0;
  else if (current == 46)
    b = IsEightWayAction(NewAction) ? static_cast<uint8_t>(2 * o) : o / 2;
  else if (NewAction == 46)
    b = IsEightWayAction(current) ? o / 2 : static_cast<uint8_t>(2 * o);
  else if (IsEightWayAction(current) && !IsEightWayAction(NewAction))
    b = o >= 4 ? 1 : 0;
  else if (!IsEightWayAction(current) && IsEightWayAction(NewAction))
    b = o != 0 ? 5 : 1;
  if (current == 26) HoldFrame = kNoFrame;
  if (NewAction == 26) Frame = 0;
  Action = NewAction;
  SpriteRow = static_cast<uint8_t>(NewAction + b);
  ActionCode = Action;
}

uint8_t THuman::StepFrame(uint8_t& F, uint8_t ForceFrame) {
  uint32_t delay = Idle ? 230 : 100;
  if (Action == 38 || Action == 34) delay = 110;  // the frame-count check of 34 needs the archive
  if (BodyId == 756) delay = 200;
  const uint32_t now = cs::Ticks();
  if (now - FrameTick >= delay) {
    FrameTick = now;
    ++F;
  }
  // Tested even when no frame was added, since F may lie beyond a FrameCount that has become
  // shorter. Action 26 in FightState 0 or 4 stops on its last frame, index 5 when there are 6;
  // otherwise F wraps to 0.
  if (F >= FrameCount) {
    if (SpriteRowAction(SpriteRow) == 26 && (FightState == 0 || FightState == 4) && FrameCount > 0) {
      HoldFrame = static_cast<uint8_t>(FrameCount - 1);
      F = static_cast<uint8_t>(FrameCount - 1);
    } else {
      F = 0;
    }
  }
  if (ForceFrame != kNoFrame) F = ForceFrame;
  return F;
}

void THuman::ApplyJumpArc() {
  if (!Jumping) return;
  // The unlifted height, which the second half of DrawPhase puts back; without it each draw would
  // lift the figure further.
  SavedScreenY = ScreenY;
  const double r =
      std::sqrt(double(TargetX - MapX) * (TargetX - MapX) + double(TargetY - MapY) * (TargetY - MapY));
  JumpHeight = JumpArcHeight(JumpLength, r);
  ScreenY -= JumpHeight;
  LiftedScreenY = ScreenY;
  if (TrailKind == 3) TrailPoints[0][1] = ScreenY;
}

void THuman::DrawPhase(bool Before) {
  // The sprite drawer hides the own frame of some afterimage kinds unless a copy is being drawn.
  AppearanceState = TrailKind;
  AppearanceCounter = TrailCount;
  AppearanceForced = DrawingTrail != 0;
  // A trail copy needs just the fields above; going on would draw trails from within a trail and
  // lift the figure twice.
  if (DrawingTrail) return;
  if (Before) {
    ApplyJumpArc();
    DrawTrails();
  } else {
    if (TrailKind == 4) {
      ScreenX = TrailPoints[0][0];
      ScreenY = TrailPoints[0][1];
    }
    if (Jumping) ScreenY = SavedScreenY;
  }
  AppearanceForced = false;
}

bool THuman::StartPose(uint8_t NewAction) {
  const bool local = Kind == kKindLocalPlayer;
  if (local && CellAttr == 2) {
    const bool stage = Player && Player->MapNo == 57401 && (NewAction == 26 || NewAction == 46);
    if (!stage) return false;
  }
  if (local && IsGathering()) {
    cs::Call(cs::HudHooks.MessageBox, B5("正在採集"), 1500u);
    return false;
  }
  Posing = 1;
  SetAction(NewAction);
  if (local) {
    if (Player.get() == this) Player->SetMoveLock(0);
    cs::Call(cs::WorldHooks.SendPose, uint8_t{2}, SpriteRow);
    return true;
  }
  // With Idle set and the target on the spot, MoveTowardTarget skips its arrival work, whose
  // SetAction(8) would replace the pose.
  Idle = 1;
  RouteLength = RouteIndex = 0;
  TargetX = MapX;
  TargetY = MapY;
  StandRow = SpriteRow;
  return true;
}

void THuman::EndPose() {
  if (!Posing) return;
  Posing = 0;
  SetAction(0);
  if (Kind == kKindLocalPlayer) cs::Call(cs::WorldHooks.SendPose, uint8_t{3}, uint8_t{0});
}

void THuman::ShowEmote(uint8_t Code) {
  EmoteCode = Code;
  EmoteTime = cs::Now();
  int32_t x = ScreenX;
  // With ScreenY 300 and FigureHeight 100 the base is 180, or 230 on map kind 0, where half the
  // height counts.
  int32_t y = ScreenY - (MapKind == 0 ? FigureHeight / 2 : FigureHeight) - 20;
  if (Code != 113) y += Action == 26 ? 70 : Action == 46 ? 26 : 0;
  if (Riding && !Seated && !LocalPlayerFighting()) y -= MountHeight;
  // These codes stand still beside the head; the others rise by 20 pixels.
  bool still = true;
  switch (Code) {
    case 118:
      x -= 3;
      break;
    case 119:
      x -= 10;
      y += 30;
      break;
    case 120:
      x += 15;
      y += 30;
      break;
    case 121:
      x += 10;
      y += 20;
      break;
    case 122:
      x += 10;
      break;
    case 123:
      x += 30;
      break;
    case 125:
      x -= 5;
      y += 20;
      break;
    default:
      still = false;
  }
  EmoteX = ScreenX;
  EmoteY = ScreenY;
  EmotePicture.reset();
  if (!CombineBitmapManage) return;
  EmotePicture = std::make_unique<TPictureS>(*CombineBitmapManage);
  EmotePicture->StartAnimation(static_cast<uint16_t>(Code + 10083), still ? 1 : 2, true, 2, 5, x, y, x,
                               still ? y : y - 20, 0.05, 1.0f, 0, false, true, 8, 8);
}
