/*
 * Decides from a figure's party, owner, mount and seat how fast it moves, whether it may stand at
 * the end of its path, and whether the figure, its name and its emblem are drawn. PlayerById and
 * OwnerOf find the leader or owner whose state is borrowed. The movement code uses SpeedBonus and
 * MayStandAtPathEnd, and both draw calls of TPlayers pass through ShownByDisplayRules.
 */
#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/Horse.h"
#include "characters/HumManage.h"
#include "characters/Human.h"
#include "characters/Player.h"
#include "render/FigureServices.h"

namespace cs = character_seams;

namespace {

// The local player or another player on the map by id; null when neither.
const TBasePlayer* PlayerById(int32_t Id) {
  if (Id == 0) return nullptr;
  if (Player && Player->Id == Id) return Player.get();
  if (!HumManage) return nullptr;
  const int32_t slot = HumManage->FindHumanSlot(Id);
  if (slot < 1 || slot > THumManage::kPlayers) return nullptr;
  return HumManage->Players[size_t(slot)].get();
}

const TBasePlayer* OwnerOf(const TFollowNpc& General) {
  if (Player && General.OwnerId != 0 && General.OwnerId == Player->Id) return Player.get();
  // Slot 0 stands for the local player, so the result is null when there is none.
  if (General.OwnerSlot == 0) return Player.get();
  if (!HumManage || General.OwnerSlot < 1 || General.OwnerSlot > THumManage::kPlayers) return nullptr;
  return HumManage->Players[size_t(General.OwnerSlot)].get();
}

// The figure as a player when its kind says so and it is one: a placed figure may carry a player's kind.
const TBasePlayer* PlayerSelf(const THuman& Figure) {
  return Figure.IsPlayerKind() ? dynamic_cast<const TBasePlayer*>(&Figure) : nullptr;
}

bool LocalFighting() {
  return figure_services::CurrentWorld().InFight;
}

bool IsPartyMember(int32_t Id) {
  return Player && Player->IsTeamMember(Id);
}

}  // namespace

bool TPlayer::IsTeamMember(int32_t MemberId) const {
  if (MemberId == 0) return false;
  if (MemberId == TeamLeaderId) return true;
  for (const auto& m : TeamMembers)
    if (m.first == MemberId) return true;
  return false;
}

double THuman::RidingBonus() const {
  // A factor of 0.16 is neutral; 0.2 gives 0.04, which MoveTowardTarget adds to Speed.
  return Riding && Horse ? Horse->HorseSpeedFactor - 0.16 : 0;
}

// A follower or general takes the riding bonus of its leader or owner in place of its own, so the
// group keeps one pace. If that player can't be found, the figure's own bonus stays.
double THuman::SpeedBonus() const {
  double r = RidingBonus();
  if (const TBasePlayer* self = PlayerSelf(*this)) {
    const int32_t leader = self->TeamLeaderId;
    if (leader != 0) {
      if (leader == Id) return r;  // the leader keeps its own speed
      if (Player && leader == Player->Id)
        r = Player->RidingBonus();
      else if (const TBasePlayer* p = PlayerById(leader))
        r = p->RidingBonus();
    }
  } else if (const auto* general = dynamic_cast<const TFollowNpc*>(this)) {
    if (const TBasePlayer* owner = OwnerOf(*general)) r = owner->RidingBonus();
  }
  if (Seated && SeatLink) {
    const uint8_t k = SeatLink->SeatKind;
    // The result can go below zero: 0.04 becomes -0.02, which slows Speed 0.16 to 0.14.
    if (k == 2 || k == 3 || k == 4 || k == 5 || k == 7) return r - 0.06;
  }
  return r;
}

// Party followers and generals may stand only once the one they follow is idle; otherwise they
// would drop into the standing action between two pieces of a path. A missing leader permits
// standing, a missing owner forbids it.
bool THuman::MayStandAtPathEnd() const {
  if (const TBasePlayer* self = PlayerSelf(*this)) {
    if (PartyRole == 0) return true;
    const TBasePlayer* leader = PlayerById(self->TeamLeaderId);
    return !leader || leader->TeamLeaderId == Id || leader->Idle != 0;
  }
  if (Kind == kKindGeneral) {
    if (const auto* general = dynamic_cast<const TFollowNpc*>(this)) {
      const TBasePlayer* owner = OwnerOf(*general);
      return owner && owner->Idle != 0;
    }
  }
  return true;
}

void THuman::StopWalkHere() {
  RouteLength = 0;
  RouteIndex = 0;
  TargetX = MapX;
  TargetY = MapY;
}

uint8_t THuman::SeatedEngineKind() const {
  if (!Seated || !SeatLink || !HumManage) return 0;
  const int32_t slot = SeatLink->Engine;
  if (slot < 1 || slot > THumManage::kEngines || !HumManage->Engines[size_t(slot)]) return 0;
  return HumManage->Engines[size_t(slot)]->EngineKind;
}

bool THuman::IsNotTransformed() const {
  const TBasePlayer* self = PlayerSelf(*this);
  return !self || self->TransformId == 0;
}

uint32_t THuman::SixAttrSum() const {
  uint32_t sum = 0;
  for (const uint16_t a : SixAttrs) sum += a;
  return sum;
}

bool THuman::AttrExceedsOthers(uint8_t Code) const {
  const uint32_t sum = SixAttrSum();
  if (sum == 0) return false;
  const int64_t own = GetAttr(Code, 10);
  // The extra 1 lets exactly half pass: with sum 100, own 50 gives 51 > 50 and passes, own 49
  // gives 50 > 51 and fails. Signed 64-bit keeps the difference from wrapping.
  return own + 1 > int64_t(sum) - own;
}

bool THuman::EmblemVisible() const {
  if (cs::Ask(cs::PlayerHooks.ActivityType, uint8_t{0}) == 2) return false;
  const bool own = Kind == kKindLocalPlayer;
  // Comes before the filter: with other players hidden, one outside the party shows an emblem only
  // from a seat on engine kind 11.
  if (!cs::Ask(cs::GeneralHooks.OtherPlayersShown, true) && Kind == kKindPlayer && !IsPartyMember(Id))
    return SeatedEngineKind() == 11;
  if (cs::Ask(cs::SceneHooks.FilterA, uint8_t{1}) == 2) return own || MouseOver != 0;
  return true;
}

bool TBasePlayer::ShownByOption() const {
  if (cs::Ask(cs::SceneHooks.FilterA, uint8_t{1}) != 6) return true;
  const int32_t army = Player ? Player->ArmyId : 0;
  // Army 0 means none, so players without an army don't count as one another's comrades.
  return army != 0 && ArmyId == army;
}

bool TPlayers::ShownByDisplayRules(bool Overlay) const {
  if (LocalFighting() || IsPartyMember(Id)) return true;
  const uint8_t engine = SeatedEngineKind();
  // A seat on engine kind 16 forces the figure but not its name, which still depends on the
  // options.
  if (engine == 11 || (!Overlay && engine == 16)) return true;
  return cs::Ask(cs::GeneralHooks.OtherPlayersShown, true) && ShownByOption();
}

void TPlayers::DrawIfShown() {
  if (ShownByDisplayRules(false)) DrawOnMap();
}

void TPlayers::DrawNameOverlay() {
  if (ShownByDisplayRules(true)) TBasePlayer::DrawNameOverlay();
}
