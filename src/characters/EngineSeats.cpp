/*
 * Ties a player to a siege engine, keeps rider, engine and party together, and works out where
 * party members and generals appear on it. TakeSeat fills SeatLink, the drawing code finds the
 * engine through it, and LeaveSeat drops it. SeatOffset in mode 1 saves a figure's screen point
 * and moves it to its place, and mode 2 puts the point back, so the two calls must be paired, as
 * the sort functions here do. The place depends on engine kind, party position and the leader's
 * direction.
 */
#include "characters/CharacterSeams.h"
#include "characters/FigureCanvas.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/SeatPlaces.h"
#include "map/Map.h"

namespace cs = character_seams;
namespace fc = figure_canvas;

namespace {

int32_t ViewX() {
  return Map ? Map->ViewX : 0;
}
int32_t ViewY() {
  return Map ? Map->ViewY : 0;
}

TGarNpc* SeatEngine(const THuman& f) {
  // The link stores a slot, not a pointer, and the engine is looked up afresh each time, so an
  // engine removed by a message gives null here instead of a dangling pointer.
  return HumManage && f.SeatLink ? HumManage->Engine(f.SeatLink->Engine) : nullptr;
}

// Where a party member sits on its leader's engine: an offset, and what follows.
enum class Then { Stop, RowLeaderIdle, RowMemberIdle };
struct TSeatPlace {
  bool Moves = false;
  int32_t X = 0, Y = 0;
  Then After = Then::Stop;
};

// The first index is the party position less 1, as position 0 has its own place, and the second is
// the leader's direction. Position 1 in direction 2 gives (-50, 40).
constexpr int32_t kKind6[4][8][2] = {
    {{-50, -40}, {-80, 0}, {-50, 40}, {0, 50}, {50, 40}, {80, 0}, {50, -40}, {-60, -50}},
    {{50, -40}, {-60, -50}, {-50, -40}, {-80, 0}, {-50, 40}, {0, 50}, {50, 40}, {80, 0}},
    {{-50, 40}, {0, 50}, {50, 40}, {80, 0}, {50, -40}, {-60, -50}, {-50, -40}, {-80, 0}},
    {{50, 40}, {80, 0}, {50, -40}, {-60, -50}, {-50, -40}, {-80, 0}, {-50, 40}, {0, 50}},
};
constexpr int32_t kKind8[5][2] = {{-30, 30}, {30, 30}, {-60, -20}, {0, -30}, {40, -20}};
constexpr int32_t kKind11Dir3[5][2] = {{-110, -10}, {-170, -50}, {-45, 30}, {-230, -80}, {30, 70}};
constexpr int32_t kKind11Dir5[5][2] = {{80, -40}, {0, 0}, {160, -80}, {-80, 40}, {240, -120}};
constexpr int32_t kKind15Dir5[5][2] = {{200, -54}, {150, -36}, {100, -18}, {50, 0}, {0, 18}};
constexpr int32_t kKind16Dir5[5][2] = {{80, 40}, {160, 0}, {0, 80}, {-80, 50}, {180, -90}};

TSeatPlace At(const int32_t (&p)[2], Then after) {
  return {true, p[0], p[1], after};
}

TSeatPlace SeatPlace(uint8_t Kind, int32_t Position, uint8_t Dir) {
  if (Position < 0 || Position > 4) return {};
  // On a driven engine only position 0 is lifted onto it. The others keep their own screen point
  // and take over the leader's idle state.
  const auto driven = [&](int32_t dy) {
    return Position == 0 ? TSeatPlace{true, 0, dy, Then::Stop} : TSeatPlace{false, 0, 0, Then::RowLeaderIdle};
  };
  switch (Kind) {
    case 2:
      return driven(-50);
    case 3:
      return driven(-35);
    case 7:
      return driven(-70);
    case 4:
    case 5:
      return {false, 0, 0, Then::RowLeaderIdle};
    case 6:
      if (Position == 0) return {true, 0, -140, Then::Stop};
      // The mask keeps the direction within the table's eight columns.
      return At(kKind6[Position - 1][Dir & 7], Then::RowMemberIdle);
    case 8:
      return At(kKind8[Position], Then::RowMemberIdle);
    case 11:
      if (Dir == 3) return At(kKind11Dir3[Position], Then::RowMemberIdle);
      if (Dir == 5) return At(kKind11Dir5[Position], Then::RowMemberIdle);
      // In directions without a table the figure is not moved, but its row and action are still
      // updated.
      return {false, 0, 0, Then::RowMemberIdle};
    case 15:
      if (Dir == 5) return At(kKind15Dir5[Position], Then::RowMemberIdle);
      return {false, 0, 0, Then::RowMemberIdle};
    case 16:
      if (Dir == 5) return At(kKind16Dir5[Position], Then::RowMemberIdle);
      return {false, 0, 0, Then::RowMemberIdle};
    default:
      return {};
  }
}

}  // namespace

void TBasePlayer::TakeSeat(int32_t EngineIndex) {
  TGarNpc* g = HumManage ? HumManage->Engine(EngineIndex) : nullptr;
  if (!g) return;
  Seated = 1;
  if (!SeatLink) SeatLink = std::make_unique<TGar>();
  SeatLink->Engine = EngineIndex;
  SeatLink->SeatKind = g->EngineKind;
  SeatLink->CityKind =
      Player ? cs::Ask(cs::CityHooks.CityOfScene, uint8_t{0}, Player->MapNo, uint8_t{3}) : uint8_t{0};
  // A movable engine comes to its rider, while a fixed one pulls the player to itself. Position,
  // target and sprite row are copied from the one that stays to the one that moves.
  THuman& from = TGarNpc::IsMovableKind(g->EngineKind) ? static_cast<THuman&>(*this) : *g;
  THuman& to = &from == this ? static_cast<THuman&>(*g) : *this;
  to.MapX = from.MapX;
  to.MapY = from.MapY;
  to.ScreenX = from.ScreenX;
  to.ScreenY = from.ScreenY;
  to.TargetX = from.TargetX;
  to.TargetY = from.TargetY;
  to.SpriteRow = from.SpriteRow;
  // The moved figure's last sent target no longer matches where it stands, so it is forgotten.
  to.ForgetSentTarget();
  // This also holds when the local player is the leader taking the seat. Its route is cleared
  // before it is placed, so that an old path does not carry it away from the engine.
  if (Player && Player->TeamLeaderId == Id) {
    Player->SetMoveLock(0);
    Player->ClearRoute();
    Player->SetMapPos(MapX, MapY);
    Player->PlaceGeneralsAround(MapX, MapY);
  }
  // Party members known by slot are brought to the same map point with their generals; empty
  // places and slots out of range are skipped.
  for (int k = 1; k <= 4; ++k) {
    const int32_t slot = TeamMembers[size_t(k)].second;
    if (slot < 1 || slot > THumManage::kPlayers || !HumManage) continue;
    TPlayers* member = HumManage->Players[size_t(slot)].get();
    if (!member) continue;
    member->ClearRoute();
    member->SetMapPos(MapX, MapY);
    member->PlaceGeneralsAround(MapX, MapY);
  }
}

void TBasePlayer::LeaveSeat() {
  // A second call does nothing, so the kind 11 shift below cannot be applied twice.
  if (!Seated) return;
  Seated = 0;
  if (!SeatLink) return;
  // The kind comes from the link, so the step down from a kind 11 post still happens when the
  // engine itself is gone.
  const uint8_t kind = SeatLink->SeatKind;
  if (TGarNpc* g = SeatEngine(*this)) {
    g->Occupied = false;
    g->GarrisonId = -1;
    if (g->EngineKind == 11)
      g->SpriteRow = SeatLink->CityKind >= 2 && SeatLink->CityKind <= 4 ? 13 : 11;
    else
      g->SpriteRow = RowForAction(8);
    g->MapX = g->TargetX = MapX;
    g->MapY = g->TargetY = MapY;
    g->ScreenX = ScreenX + ViewX();
    g->ScreenY = ScreenY + ViewY();
  }
  // Leaving a kind 11 post moves the leader and the party up the map by 200, for example from y
  // 900 to 700. The engine has taken its position before this and stays at 900.
  if (kind == 11) {
    const auto down = [](THuman& f) {
      f.ScreenY -= 200;
      f.MapY -= 200;
      f.TargetY -= 200;
    };
    down(*this);
    for (int k = 1; k <= 4; ++k) {
      const auto [id, slot] = TeamMembers[size_t(k)];
      if (id == 0) continue;
      if (Player && id == Player->Id) {
        // This figure has already been shifted, so it is skipped if it also appears among its own
        // team members.
        if (Player.get() != this) down(*Player);
      } else if (HumManage && slot >= 1 && slot <= THumManage::kPlayers && HumManage->Players[size_t(slot)] &&
                 HumManage->Players[size_t(slot)].get() != this) {
        down(*HumManage->Players[size_t(slot)]);
      }
    }
  }
  // The link goes last, because finding the engine and choosing its row both read it.
  SeatLink.reset();
  SetAction(8);
}

void THuman::MoveEngineWithRider() {
  TGarNpc* g = Seated ? SeatEngine(*this) : nullptr;
  if (!g) return;
  g->ScreenX = ScreenX;
  g->ScreenY = ScreenY;
  // The map point is rebuilt from the view: with ViewX at 1000 and the rider at screen x 320, the
  // engine stands at 1320.
  g->MapX = g->TargetX = ViewX() + ScreenX;
  g->MapY = g->TargetY = ViewY() + ScreenY;
}

void THuman::DrawSeatEngine() {
  TGarNpc* g = SeatEngine(*this);
  if (!g) return;
  const uint8_t kind = SeatLink->SeatKind;
  // Whoever steers sets the row: a movable engine takes the rider's, and on a fixed one the rider
  // takes the engine's. Kind 11 has a fixed row, 13 in cities 2 to 4 and 11 elsewhere.
  if (TGarNpc::IsMovableKind(kind)) {
    g->SpriteRow = SpriteRow;
  } else if (kind == 11) {
    g->SpriteRow = SeatLink->CityKind >= 2 && SeatLink->CityKind <= 4 ? 13 : 11;
    SpriteRow = g->SpriteRow;
  } else {
    SpriteRow = g->SpriteRow;
  }
  fc::Layer("001", g->BodyId + 1000, g->RowForAction(Idle ? 8 : 0), *g, kNoFrame, 1, 255, 0);
}

void THuman::DrawSeatEngineFront() {
  TGarNpc* g = SeatEngine(*this);
  if (!g) return;
  // The front part lies 59 rows after the row drawn behind the rider, and it is forced to the
  // engine's current frame so that both halves match.
  const uint8_t row = static_cast<uint8_t>(g->RowForAction(Idle ? 8 : 0) + 59);
  fc::Layer("001", g->BodyId + 1000, row, *g, g->Frame, 1, 255, 0);
}

void THuman::DrawSeated() {
  // The engine is moved first, then drawn behind the rider, and its front part comes last so that
  // it covers the body.
  MoveEngineWithRider();
  DrawSeatEngine();
  // On a cell that hides bodies the substitute figure stands in for the rider.
  if (CellAttr != 2 && CellAttr != 6) DrawBodyLayers(1, 255, 0, HoldFrame);
  DrawSeatEngineFront();
}

void THuman::SeatOffset(uint8_t SeatKind, int32_t Position, const THuman& Leader, int Mode) {
  // In any mode but 1 and 2 the factor stays 0, so a figure with a place lands exactly on the
  // leader's point and nothing is saved.
  int32_t k = 0;
  if (Mode == 1) {
    SeatSavedX = ScreenX;
    SeatSavedY = ScreenY;
    k = 1;
  } else if (Mode == 2) {
    // Only the screen point comes back; SpriteRow and Action keep what mode 1 gave them. A second
    // mode 1 before this would overwrite the saved point with the seated one.
    ScreenX = SeatSavedX;
    ScreenY = SeatSavedY;
    return;
  }
  const uint8_t dir = SpriteRowDirection(Leader.SpriteRow);
  const TSeatPlace place = SeatPlace(SeatKind, Position, dir);
  if (place.Moves) {
    // With a leader at screen y 300, position 0 on kind 2 has offset -50 and is placed at 250.
    ScreenX = Leader.ScreenX + place.X * k;
    ScreenY = Leader.ScreenY + place.Y * k;
  }
  if (place.After == Then::Stop) return;
  // Direction and action add up to the row: direction 3 with action 8 gives row 11, with action 0
  // row 3.
  SpriteRow = static_cast<uint8_t>(dir + Action);
  const bool idle = place.After == Then::RowLeaderIdle ? Leader.Idle : Idle;
  Action = idle ? 8 : 0;
}

TBasePlayer* seat_places::SeatedLeader(TBasePlayer& Figure, int Which, bool Members) {
  if (!HumManage || Figure.TeamLeaderId == 0) return nullptr;
  // With Members set the figure must have party role 2; without it, anyone who is not their own
  // leader qualifies.
  if (Members ? Figure.PartyRole != 2 : Figure.TeamLeaderId == Figure.Id) return nullptr;
  TBasePlayer* leader = HumManage->PlayerById(Figure.TeamLeaderId);
  // For figures of the Players table an unresolved leader falls back to the local player. The
  // checks below still demand that this one is seated.
  if (!leader && Which == 2) leader = Player.get();
  if (!leader || leader == &Figure || !leader->Seated || !leader->SeatLink) return nullptr;
  return leader;
}

namespace {

TBasePlayer* WhichPlayer(int Which, int32_t Slot) {
  // Which 1 means the local player and ignores Slot; other values look the figure up in the
  // Players table.
  if (Which == 1) return Player.get();
  return HumManage && Slot >= 1 && Slot <= THumManage::kPlayers ? HumManage->Players[size_t(Slot)].get()
                                                                : nullptr;
}

TBasePlayer* OwnerOf(int16_t Owner) {
  // Owner 0 is the local player here, unlike a table slot, which starts at 1.
  if (Owner == 0) return Player.get();
  return HumManage && Owner >= 1 && Owner <= THumManage::kPlayers ? HumManage->Players[size_t(Owner)].get()
                                                                  : nullptr;
}

uint8_t SeatKindOf(const THuman& f) {
  return f.Seated && f.SeatLink ? f.SeatLink->SeatKind : 0;
}

bool HighSeat(uint8_t Kind) {
  return Kind == 11 || Kind == 15 || Kind == 16;
}

// Generals gather around driven engines and the high posts only.
bool GeneralSeat(uint8_t Kind) {
  return (Kind >= 2 && Kind <= 5) || Kind == 7 || HighSeat(Kind);
}

}  // namespace

void THumManage::PlaceSeatedMember(int Which, int Mode, int32_t Slot) {
  TBasePlayer* f = WhichPlayer(Which, Slot);
  if (TBasePlayer* leader = f ? seat_places::SeatedLeader(*f, Which, true) : nullptr)
    f->SeatOffset(leader->SeatLink->SeatKind, f->OwnPartyPosition(), *leader, Mode);
}

void THumManage::PlaceSeatedFollower(int Which, int Mode, int32_t Slot) {
  TBasePlayer* f = WhichPlayer(Which, Slot);
  if (TBasePlayer* leader = f ? seat_places::SeatedLeader(*f, Which, false) : nullptr)
    f->SeatOffset(leader->SeatLink->SeatKind, f->OwnPartyPosition(), *leader, Mode);
}

void seat_places::PlaceGeneral(int16_t Owner, int32_t Slot, int Mode) {
  const TBasePlayer* owner = OwnerOf(Owner);
  TFollowNpc* g = owner && Slot >= 1 && Slot <= 4 ? owner->Generals[size_t(Slot)].get() : nullptr;
  // Kinds 6 and 8 are not general seats, so on those the generals stay where they are.
  if (g && GeneralSeat(SeatKindOf(*owner))) g->SeatOffset(SeatKindOf(*owner), Slot, *owner, Mode);
}

int32_t seat_places::PlayerSortY(TBasePlayer& Figure, int Which) {
  const TBasePlayer* leader = HighSeat(SeatKindOf(Figure)) ? &Figure : SeatedLeader(Figure, Which, true);
  if (!leader || !HighSeat(SeatKindOf(*leader))) return Figure.ScreenY;
  const uint8_t kind = SeatKindOf(*leader);
  // The figure is seated just long enough to read its y, then put back. On kind 11 in direction 3,
  // position 0 with the leader at y 400 gives 400 - 10 - 180 = 210.
  Figure.SeatOffset(kind, Figure.OwnPartyPosition(), *leader, 1);
  const int32_t y = Figure.ScreenY - (kind == 11 ? 180 : 0);
  // Mode 2 returns before the position is used, so the 0 passed here has no effect.
  Figure.SeatOffset(kind, 0, *leader, 2);
  return y;
}

int32_t seat_places::GeneralSortY(int16_t Owner, int32_t Slot) {
  const TBasePlayer* owner = OwnerOf(Owner);
  TFollowNpc* g = owner && Slot >= 1 && Slot <= 4 ? owner->Generals[size_t(Slot)].get() : nullptr;
  // A missing owner or general sorts at 0. One whose owner has no general seat is not moved by
  // either call below and sorts at its plain screen y.
  if (!g) return 0;
  if (HighSeat(SeatKindOf(*owner))) g->SpriteRow = owner->SpriteRow;
  PlaceGeneral(Owner, Slot, 1);
  const int32_t y = g->ScreenY;
  PlaceGeneral(Owner, Slot, 2);
  return y;
}
