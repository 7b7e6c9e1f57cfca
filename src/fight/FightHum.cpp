/*
 * Drives one fighter of a battle: placing, walking, special moves, dying, fleeing and drawing.
 * PlaceAt sets it up from a figure and its stats; after that each Update walks it toward TargetX
 * and TargetY, steps the special move held in MoveType, then the effect, numbers and statuses.
 * StartRun and StartJump set a target for MoveTowardTarget to reach, and SetMoveType resets the
 * counters StepMoveType counts with. ScreenX and ScreenY are the shared position that the steps
 * and Draw work from, and SyncTrail copies the state of a special move into the trail fields.
 */
#include "fight/FightHum.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "characters/FollowNpc.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "fight/FightChance.h"
#include "fight/FightField.h"
#include "fight/FightManage.h"
#include "fight/FightSeams.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "tables/FItem.h"
#include "tables/FSkill.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace cs = character_seams;
namespace fc = fight_chance;
namespace fs = fight_seams;

namespace {

// The field's grid axes: U along the columns, W along the rows.
constexpr double kUx = 0.8877, kUy = 0.4605;
// Rows climb the screen as they go right, hence the negative Y: 100 along this axis is about (+90,
// -44).
constexpr double kWx = 0.8971, kWy = -0.4418;

constexpr uint8_t kStandAction = 16;
constexpr int32_t kFleeRise = 300;

}  // namespace

TFightHum::TFightHum(int32_t Slot) : THuman(Slot) {
  DrawColour = 0;
  FighterState = static_cast<uint8_t>(fc::Random(3));
  FightState = 255;  // a fighter is in no fight of the map; its drawing keeps its height
  SetAction(kStandAction);
  SetMoveSpeed(kSpeed);
  ShowName = 1;
  ShowShadow = 1;
  ChosenSkill = 10000;
  // Update and DeadStep call all seven holders without a null check, so each has to exist from
  // here on.
  Status1 = std::make_unique<TBaseStatus>(Slot);
  Status2 = std::make_unique<TBaseStatus>(Slot);
  Status3 = std::make_unique<TBaseStatus>(Slot);
  FaintStatus = std::make_unique<TStrongFaintStatus>(Slot);
  Status4 = std::make_unique<TBaseStatus>(Slot);
  Status5 = std::make_unique<TBaseStatus>(Slot);
  Status6 = std::make_unique<TBaseStatus>(Slot);
  DrawAlpha = 255;
  Present = 0;
}

// Bodies that keep to their place: MoveByRecord and MoveTowardTarget return at once for them, and
// StepMoveType lets them only fall.
bool TFightHum::IsFixedBody(uint16_t Body) {
  switch (Body) {
    case 756:
    case 1478:
    case 1480:
    case 1481:
    case 1482:
    case 1539:
    case 1540:
      return true;
    default:
      return false;
  }
}

void TFightHum::AssignLook(const THuman& Source) {
  THuman::AssignLook(Source);
  // The local player's figure takes the ordinary player kind here, so GetAttr and WhisperToFighter
  // need to test just that one.
  Kind = Source.Kind == kKindLocalPlayer ? uint8_t{kKindPlayer} : Source.Kind;
  ShowWeaponBody = Source.ShowWeaponBody;
  SetAura(Source.AuraIndex);
}

// SP and skill levels come from the live Player or general record rather than from this fighter's
// fields; other codes are left to THuman. The base value also stands in when that record can't be
// found.
int64_t TFightHum::GetAttr(uint8_t Code, int32_t Index) const {
  const int64_t base = THuman::GetAttr(Code, Index);
  const bool playerKind = Kind == kKindPlayer || Kind == 9;
  const auto general = [&]() -> const TFollowNpc* {
    if (!Player) return nullptr;
    const int32_t slot = Player->FindGeneralById(Id);
    return slot ? Player->General(slot) : nullptr;
  };
  if (Code == kAttrSP) {
    if (playerKind) return Player ? Player->SP : base;
    if (Kind == kKindGeneral) {
      const TFollowNpc* g = general();
      return g ? g->SP : base;
    }
    return 0;
  }
  if (Code == kAttrSkill) {
    const auto skill = static_cast<uint16_t>(Index);
    if (playerKind) {
      return Player ? Player->SkillLevel(skill) : base;
    }
    if (Kind == kKindGeneral) {
      const TFollowNpc* g = general();
      return g ? g->GeneralSkillLevel(skill) : base;
    }
    if (Kind == 15) return FSkill ? FSkill->MaxLevel(skill) : 0;
    return 0;
  }
  return base;
}

// FaintStatus comes third here, ahead of Status3, but fourth in HasStatus, Update and DeadStep, so
// an index into this array doesn't fit their order. The holders stay owned by the fighter.
std::array<TBaseStatus*, 7> TFightHum::Holders() const {
  return {Status1.get(), Status2.get(), FaintStatus.get(), Status3.get(),
          Status4.get(), Status5.get(), Status6.get()};
}

bool TFightHum::HasStatus(uint8_t Status) const {
  for (const TBaseStatus* s :
       {Status1.get(), Status2.get(), Status3.get(), static_cast<TBaseStatus*>(FaintStatus.get()),
        Status4.get(), Status5.get(), Status6.get()}) {
    if (s && s->Holds() && s->SkillId == Status) return true;
  }
  return false;
}

void TFightHum::PlaceAt(const THuman& Source, uint8_t NewColumn, uint8_t NewRow, int32_t Owner,
                        const TFighterStats& Stats, uint8_t& State) {
  AssignLook(Source);
  TakeWarSide(Source, Owner);
  RoundsFought = 0;
  if (State == 5) {
    WaitingForRound = 1;
    // Tests Source.Kind because AssignLook has already turned this fighter's own Kind into
    // kKindPlayer.
    if (Source.Kind == kKindLocalPlayer && NoticeBox)
      NoticeBox->ShowText(B5("請等待回合開始"), 2000, false, false);
  }
  // State 100 becomes 5 for the caller without the wait, since this comes after the test for 5.
  if (State == 100) State = 5;
  SetAction(kStandAction);
  Column = NewColumn;
  Row = NewRow;
  Side = TFightField::SideOfColumn(Column);
  SpriteRow = Side == 1 ? 16 : 17;
  int32_t x = 0, y = 0;
  if (FightField && Column < TFightField::kColumns && Row < TFightField::kRows) {
    FightField->MarkPlace(*this, Column, Row);
    x = FightField->Place(Column, Row).X;
    y = FightField->Place(Column, Row).Y;
  }
  ScreenX = TargetX = DrawX = MapX = x;
  ScreenY = TargetY = DrawY = MapY = y;
  OwnerId = Owner;
  HP = Stats.HP;
  SP = Stats.SP;
  MaxHP = Stats.MaxHP;
  MaxSP = Stats.MaxSP;
  Level = Stats.Level;
  Element = Stats.Element;
  Class = Stats.Class;
  Ready = 1;
  if (HP != 0) MoveType = 0;
  for (TSavedLook& s : SavedLook) s = {Action, Speed, SpriteRow, MoveType};
  Present = 1;
  Shown = 1;
  MoveTick = fc::Ticks();
}

// The walk goes first, because special moves build their points around the ScreenX and ScreenY it
// leaves.
void TFightHum::Update() {
  MoveTowardTarget();
  StepMoveType();
  StepEffect();
  UpdateNumbers();
  for (TBaseStatus* s :
       {Status1.get(), Status2.get(), Status3.get(), static_cast<TBaseStatus*>(FaintStatus.get()),
        Status4.get(), Status5.get(), Status6.get()})
    s->Tick();
}

void TFightHum::AddNumber(const std::string& Text, uint8_t Style, int32_t StartX, int32_t StartY,
                          int32_t EndX, int32_t EndY, double Speed, uint8_t Colour, uint8_t Large) {
  auto n = std::make_unique<TNumber>();
  // Numbers starting at the same height are spaced out: each gets a delay 70 above the one before
  // it. Only the last number in the list is compared.
  if (!Numbers.empty() && Numbers.back()->StartY == StartY)
    n->Delay = static_cast<uint16_t>(Numbers.back()->Delay + 70);
  n->Setup(Text, Style, StartX, StartY, EndX, EndY, Speed, Colour, Large);
  Numbers.push_back(std::move(n));
}

void TFightHum::UpdateNumbers() {
  for (auto& n : Numbers) n->Tick();
  std::erase_if(Numbers, [](const std::unique_ptr<TNumber>& n) { return n->Done != 0; });
}

void TFightHum::DrawNumbers() {
  for (auto& n : Numbers) n->Draw();
}

void TFightHum::Draw() {
  if (!Present || !Shown) return;
  const int32_t shakeX = FightField ? FightField->ShakeX : 0;
  const int32_t shakeY = FightField ? FightField->ShakeY : 0;
  SetDrawOffset(shakeX, shakeY);
  // The position is borrowed for drawing and put back below; without that, a shaking fighter would
  // really move.
  const int32_t keepX = ScreenX, keepY = ScreenY;
  if (MoveType == 2) {
    ScreenX = DrawX;
    ScreenY = DrawY;
  } else if (EffectKind == 2 && EffectShaken) {
    // Passing ScreenX and ScreenY as outputs works because AxisPoint first copies them onto
    // themselves and only then adds the 12 pixels.
    AxisPoint(2, 12, ScreenX, ScreenY);
  }
  // The second look group marks the first side's figures during a city war.
  if (WarSide == 1 && IsWarTintBody(BodyId) && Player && Player->WarCityNo != 0) {
    DyeDigits[0] = 9;
    DyeDigits[1] = 1;
    DyeDigits[2] = 0;
  }
  // A fleeing fighter (trail kind 7) rises faint from where it stood through its afterimages.
  if (DrawAlpha == 255)
    THuman::Draw(1, 255, DrawColour);
  else
    THuman::Draw(2, DrawAlpha, DrawColour);
  ScreenX = keepX;
  ScreenY = keepY;
  SetDrawOffset(0, 0);
}

void TFightHum::DrawNameOverlay() {
  if (Present) THuman::DrawNameOverlay();
}

void TFightHum::MoveTowardTarget() {
  if (IsFixedBody(BodyId)) return;
  if (RouteLength > 0) {
    const auto target = [&](int i) {
      TargetX = RoutePoints[static_cast<size_t>(i)][0];
      TargetY = RoutePoints[static_cast<size_t>(i)][1];
    };
    // Route points count from 1 to RouteLength, and a route of two or more heads straight for
    // point 2. Later points follow on each arrival.
    if (WayPoint == 0 && RouteLength >= 2) {
      WayPoint = 2;
      target(2);
    } else if (ScreenX == TargetX && ScreenY == TargetY && WayPoint < RouteLength) {
      ++WayPoint;
      target(WayPoint);
    }
    const uint8_t dir = DirectionTo(ScreenX, ScreenY, TargetX, TargetY);
    SpriteRow = MakeSpriteRow(DirectionForAction(dir, Action), Action);
  }
  const uint32_t now = fc::Ticks();
  const uint32_t elapsed = now - MoveTick;
  MoveTick = now;
  const int32_t step = fc::Round(elapsed * Speed * 2);
  const int32_t dx = TargetX - ScreenX, dy = TargetY - ScreenY;
  // A step longer than both distances lands exactly on the target, which also ends a jump.
  if (step > std::abs(dx) && step > std::abs(dy)) {
    ScreenX = MapX = TargetX;
    ScreenY = MapY = TargetY;
    Jumping = 0;
    return;
  }
  if (dx == 0 && dy == 0) return;
  const double ax = std::abs(dx), ay = std::abs(dy);
  double mx = step, my = step;
  // The longer axis takes the full step and the shorter one its share: with 100 by 50 to go and a
  // step of 10, it moves 10 and 5.
  if (ax >= ay)
    my = std::min<double>(step, step * (ay / (ax + 0.001)));
  else
    mx = std::min<double>(step, step * (ax / (ay + 0.001)));
  const auto toward = [](int32_t from, int32_t to, double by) {
    const int32_t d = fc::Round(by);
    return to > from ? std::min(from + d, to) : std::max(from - d, to);
  };
  ScreenX = MapX = toward(ScreenX, TargetX, mx);
  ScreenY = MapY = toward(ScreenY, TargetY, my);
}

void TFightHum::StartRun(int32_t X, int32_t Y, bool Turn) {
  if (Turn) SpriteRow = RowToward(X, Y);
  // Restarts the clock, or the time since the last step would count toward this walk.
  MoveTick = fc::Ticks();
  TargetX = X;
  TargetY = Y;
}

void TFightHum::StartSet(int32_t X, int32_t Y, bool Turn) {
  // Has to come before the position changes, since the turn is measured from the old spot.
  StartRun(X, Y, Turn);
  ScreenX = MapX = X;
  ScreenY = MapY = Y;
}

void TFightHum::StartJump(int32_t X, int32_t Y, bool Turn) {
  StartRun(X, Y, Turn);
  MapX = ScreenX;
  MapY = ScreenY;
  // Remembers the height the jump left from; PointFromAnchor uses it while Jumping is set.
  SavedScreenY = ScreenY;
  const double d = std::hypot(X - ScreenX, Y - ScreenY);
  JumpLength = static_cast<uint16_t>(std::min(fc::Round(d), 65535));
  Jumping = JumpLength != 0;
}

uint8_t TFightHum::RowTowardFrom(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) const {
  const uint8_t dir = DirectionTo(FromX, FromY, ToX, ToY);
  const uint8_t group = SpriteRowAction(SpriteRow);
  // Two-way actions fold the eight directions: 0 to 3 give 0, 4 to 7 give 1.
  const uint8_t d = IsEightWayAction(group) ? dir : (dir > 3 ? 1 : 0);
  return MakeSpriteRow(d, group);
}

uint8_t TFightHum::RowToward(int32_t X, int32_t Y) const {
  return RowTowardFrom(ScreenX, ScreenY, X, Y);
}

uint8_t TFightHum::OppositeRow(uint8_t R) const {
  const uint8_t group = SpriteRowAction(R);
  const uint8_t dir = SpriteRowDirection(R);
  if (IsEightWayAction(group)) return static_cast<uint8_t>(dir <= 3 ? R + 4 : R - 4);
  if (group == 46) return static_cast<uint8_t>(group + (dir + 2) % 4);
  return static_cast<uint8_t>(group + (dir == 0 ? 1 : 0));
}

uint8_t TFightHum::FacingFromRow() const {
  const uint8_t dir = SpriteRowDirection(SpriteRow);
  if (IsEightWayAction(SpriteRowAction(SpriteRow))) return dir > 3 ? 2 : 1;
  return dir == 1 ? 2 : 1;
}

namespace {

// Types 1 and 2 move along the columns, 3 and 4 along the rows, and other types leave the point
// alone. For type 1, facing 1 and D 15 the point shifts by (-13, -7); facing 2 makes it (+13, +7).
void OffsetAlong(uint8_t Type, uint8_t Facing, int32_t D, int32_t& X, int32_t& Y) {
  if (Type < 1 || Type > 4) return;
  const bool alongColumns = Type <= 2;
  const double ux = alongColumns ? kUx : kWx, uy = alongColumns ? kUy : kWy;
  // Types 1 and 3 go back for facing 1, types 2 and 4 forward.
  const bool back = (Type == 1 || Type == 3) == (Facing == 1);
  const double sign = back ? -1.0 : 1.0;
  X += fc::Round(sign * D * ux);
  Y += fc::Round(sign * D * uy);
}

}  // namespace

void TFightHum::AxisPoint(uint8_t Type, int32_t Distance, int32_t& X, int32_t& Y) const {
  X = ScreenX;
  Y = ScreenY;
  OffsetAlong(Type, FacingFromRow(), Distance, X, Y);
}

void TFightHum::PlaceAxisPoint(uint8_t Type, int32_t Distance, int32_t& X, int32_t& Y) const {
  PlacePointFor(Column, Row, Type, Distance, X, Y);
}

void TFightHum::PlacePointFor(uint8_t C, uint8_t R, uint8_t Type, int32_t Distance, int32_t& X,
                              int32_t& Y) const {
  X = Y = 0;
  if (FightField && C < TFightField::kColumns && R < TFightField::kRows) {
    X = FightField->Place(C, R).X;
    Y = FightField->Place(C, R).Y;
  }
  OffsetAlong(Type, FacingFromColumn(), Distance, X, Y);
}

void TFightHum::PlacePoint(int32_t& X, int32_t& Y) const {
  PlacePointFor(Column, Row, 0, 0, X, Y);
}

bool TFightHum::PoseUntil(uint8_t NewAction, uint32_t DelayMs) {
  if (fc::Ticks() - MoveTick >= DelayMs) return true;
  SetAction(NewAction);
  return false;
}

void TFightHum::WhisperToFighter() const {
  if (Kind != kKindPlayer) return;
  const bool watching = Player && Player->InFight == 4;
  const bool noActor = !FightField || FightField->ActingIndex < 0;
  if (watching || noActor) cs::Call(cs::PlayerHooks.WhisperTo, Name);
}

void TFightHum::ShiftTrail(int32_t X, int32_t Y) {
  // Goes from the back so each point is copied before it is overwritten; the oldest falls off the
  // end.
  for (size_t i = TrailPoints.size() - 1; i > 0; --i) TrailPoints[i] = TrailPoints[i - 1];
  TrailPoints[0] = {X, Y};
}

namespace {

// The figure's afterimage fields follow the special move, which draws through them.
void SyncTrail(TFightHum& F) {
  if (F.MoveType == 0) {
    // The move is over; a console effect's afterimages stay.
    if (!F.EffectTrail) F.TrailKind = F.TrailCount = F.TrailPhase = 0;
    return;
  }
  // The move takes the afterimages over from a console effect.
  F.TrailKind = F.MoveType;
  // With the flag cleared, the branch above will wipe the trail once the move returns to 0.
  F.EffectTrail = 0;
  switch (F.MoveType) {
    case 4:
      F.TrailCount = F.MoveCounter;
      F.TrailPoints[1] = {F.EffectX, F.EffectY};
      break;
    case 5:
      F.TrailCount = F.MoveCounter;
      F.TrailPhase = F.MovePhase;
      F.TrailPoints[1] = {F.EffectX, F.EffectY};
      F.TrailPoints[2] = {F.Effect2X, F.Effect2Y};
      break;
    case 6:
    case 7:
      F.TrailPoints[1] = {F.EffectX, F.EffectY};
      break;
    default:
      F.TrailCount = F.TrailPhase = 0;
  }
}

}  // namespace

void TFightHum::SetMoveType(uint8_t Type) {
  if (MoveType == 3 && Type != 3) TrailPoints = {};
  MoveType = Type;
  MoveTypeTick = fc::Ticks();
  MoveCounter = 0;
  MovePhase = 1;
  if (Type == 2) {
    DrawX = ScreenX;
    DrawY = ScreenY;
  }
  if (Type == 3 || Type == 6) {
    // All points start on the fighter, so no afterimage shows at a place from an earlier move.
    for (auto& p : TrailPoints) p = {ScreenX, ScreenY};
    EffectX = ScreenX;
    EffectY = ScreenY;
    HopBack = 0;
  }
  // The copies of a push and a lunge stand at their first points until the first step.
  if (Type == 4) {
    TrailPoints[0] = {ScreenX, ScreenY};
    AxisPoint(1, 15, EffectX, EffectY);
  }
  // MoveColumn and MoveRow must be set before a lunge is started, as its points are computed from
  // them right here.
  if (Type == 5) LungePoints(MoveColumn, MoveRow, MovePhase, EffectX, EffectY, Effect2X, Effect2Y);
  if (Type == 7) FleeStep(true);
  if (Type == 8) DeadStep(true);
  // Brings the trail fields up to date at once, so a Draw before the next Update already sees the
  // new move.
  SyncTrail(*this);
}

void TFightHum::FleeStep(bool Starting) {
  if (Starting) {
    MoveCounter = 0;
    FleeStart = character_seams::Now();
    for (auto& p : TrailPoints) p = {ScreenX, ScreenY};
    EffectX = ScreenX;
    EffectY = ScreenY;
    TrailAlpha = 128;
    SetAction(26);
    if (PickIndex == 0) fs::Call(fs::Shell.SetReceivePause, uint8_t{4});
  }
  const auto& head = TrailPoints[0];
  if (head[1] - EffectY >= kFleeRise) return;
  // Now counts in days, so the factor turns the difference into milliseconds: 500 ms gives a rise
  // of 120, and the full 300 is reached at 1250 ms.
  const int32_t e = fc::Round(fc::Round((character_seams::Now() - FleeStart) * 86400000.0) * 0.24);
  if (e < kFleeRise) {
    EffectY = head[1] - e;
    return;
  }
  EffectX = head[0];
  EffectY = head[1] - kFleeRise;
  Fled = 1;  // the field takes it off after its step
}

void TFightHum::LaunchThrows() {
  if (!FightField) return PendingThrows.clear();
  int32_t x = 0, y = 0;
  PlacePoint(x, y);
  while (!PendingThrows.empty()) {
    const TThrow t = PendingThrows.back();
    PendingThrows.pop_back();
    if (t.Column >= TFightField::kColumns || t.Row >= TFightField::kRows) continue;
    std::string picture = "1000";
    if (FItem && Se_CachePicDB) {
      const uint16_t record = FItem->RecordIndex(t.ItemId);
      const std::string own = std::to_string(record ? FItem->Records.Word(record, 25) : 0);
      // The item's own picture is used only if the item has a record and the picture is found;
      // otherwise 1000 stays.
      if (record && Se_CachePicDB->FindPicture(own) >= 0) picture = own;
    }
    const auto& to = FightField->Place(t.Column, t.Row);
    auto light = std::make_unique<TLight>();
    light->Start(picture, 10, 1, 1, 1, TLight::kArcAndEnd, x, y, 255, false, 0, to.X, to.Y, 0.36, 1, 1.0);
    FightField->ThrownItems.push_back(std::move(light));
  }
}

void TFightHum::DeadStep(bool Starting) {
  if (Starting) {
    SetAction(26);
    return;
  }
  // Throws, statuses and skills stay as they are until the fall has a held frame.
  if (HoldFrame == kNoFrame) return;
  // Runs again on later steps, but the first call has emptied PendingThrows, so the items fly
  // once.
  LaunchThrows();
  for (TBaseStatus* s :
       {Status1.get(), Status2.get(), Status3.get(), static_cast<TBaseStatus*>(FaintStatus.get()),
        Status4.get(), Status5.get(), Status6.get()})
    s->Clear();
  FightSkills = {};
}

void TFightHum::StepMoveType() {
  // The destructor calls SyncTrail on each way out, including the early return for fixed bodies
  // and after a case below sets MoveType to 0.
  struct Sync {
    TFightHum& F;
    ~Sync() { SyncTrail(F); }
  } const sync{*this};
  const uint32_t now = fc::Ticks();
  // True once at least ms have passed; the timer then restarts from now, so a long gap counts as
  // one tick.
  const auto every = [&](uint32_t ms) {
    if (now - MoveTypeTick < ms) return false;
    MoveTypeTick = now;
    return true;
  };
  if (IsFixedBody(BodyId) || BodyId == 1311) {
    // These bodies only fall, twice as fast.
    if (MoveType == 8) {
      DeadStep(false);
      DeadStep(false);
    }
    return;
  }
  switch (MoveType) {
    case 1:
      if (every(80)) {
        const uint8_t group = SpriteRowAction(SpriteRow);
        const uint8_t dir = SpriteRowDirection(SpriteRow);
        const uint8_t next = IsEightWayAction(group) ? (dir + 1) % 8 : (dir == 0 ? 1 : 0);
        SpriteRow = MakeSpriteRow(next, group);
      }
      break;
    case 2:
      if (every(80)) {
        // Alternates between the true spot and one 12 pixels ahead; Draw shows DrawX and DrawY for
        // this type.
        if (DrawX == ScreenX && DrawY == ScreenY) {
          AxisPoint(2, 12, DrawX, DrawY);
        } else {
          DrawX = ScreenX;
          DrawY = ScreenY;
        }
      }
      break;
    case 3:
      FollowWithTrail(MoveTypeTick);
      break;
    case 4:
      // The counter stops at 21, so the copy glides from 15 to 57 pixels along the axis in about
      // 420 ms and stays there until the move type changes.
      if (MoveCounter < 21 && every(20)) ++MoveCounter;
      AxisPoint(1, 2 * MoveCounter + 15, EffectX, EffectY);
      TrailPoints[0] = {ScreenX, ScreenY};
      break;
    case 5: {
      if (every(40)) {
        // The seventh tick starts phase 2 and the thirteenth ends the move, about 520 ms in all.
        if (++MoveCounter > 6) {
          MoveCounter = 1;
          if (++MovePhase > 2) {
            MovePhase = 0;
            MoveType = 0;
            // Leaves the switch, so LungePoints isn't called with phase 0.
            break;
          }
        }
      }
      LungePoints(MoveColumn, MoveRow, MovePhase, EffectX, EffectY, Effect2X, Effect2Y);
      break;
    }
    case 6: {
      const int32_t sign = FacingFromRow() == 1 ? 1 : -1;
      // The head stays where the hop started; points 2..5 keep where the hopping copy passed.
      const auto head = TrailPoints[0];
      const int32_t goalX = HopBack ? head[0] : head[0] + sign * 44;
      const int32_t goalY = HopBack ? head[1] : head[1] + sign * 23;
      // Never less than 1: the timer restarts on each call, so very short gaps would round to 0
      // and the copy would stall.
      const int32_t step = std::max(1, fc::Round((now - MoveTypeTick) * 0.24));
      MoveTypeTick = now;
      const auto toward = [&](int32_t from, int32_t to) {
        return to > from ? std::min(from + step, to) : std::max(from - step, to);
      };
      EffectX = toward(EffectX, goalX);
      EffectY = toward(EffectY, goalY);
      const auto& last = TrailPoints[2];
      // A new afterimage is left once the copy is 20 or more pixels from the latest one on either
      // axis. Points 0 and 1 aren't shifted, since they hold the head and the moving copy.
      if (std::abs(EffectX - last[0]) > 19 || std::abs(EffectY - last[1]) > 19) {
        for (size_t i = TrailPoints.size() - 1; i > 2; --i) TrailPoints[i] = TrailPoints[i - 1];
        TrailPoints[2] = {EffectX, EffectY};
      }
      if (EffectX == goalX && EffectY == goalY) {
        if (!HopBack) {
          HopBack = 1;
        } else {
          // The target is set along with the position, or the fighter would walk off toward an old
          // target once the hop is over.
          ScreenX = MapX = TargetX = head[0];
          ScreenY = MapY = TargetY = head[1];
          MoveType = 0;
        }
      }
      break;
    }
    case 7:
      FleeStep(false);
      break;
    case 8:
      DeadStep(false);
      break;
    default:
      break;
  }
}
