/*
 * Holds and draws the cut-scene's actors. Prepare frees the previous set, creates the party actors
 * and copies the looks of the player and its party onto them, then creates up to 100 scripted
 * actors with NPC looks. Draw places and draws one figure for one frame; Party and Scripted give
 * null for a slot that is out of range or not prepared.
 */
#include "characters/MovieHuman.h"

#include "characters/HumManage.h"
#include "characters/Player.h"

namespace {

// The figure that shows the player Id: the local player or its slot in the registry.
const THuman* PlayerFigure(int32_t Id) {
  if (Player && Player->Id == Id) return Player.get();
  const int32_t slot = HumManage ? HumManage->SlotForHuman(Id) : 0;
  return slot >= 1 && slot <= THumManage::kPlayers ? HumManage->Players[size_t(slot)].get() : nullptr;
}

}  // namespace

TMovieHuman::TMovieHuman() : THuman(-2) {
  Kind = kKindActor;
}

void TMovieHuman::AssignLook(const THuman& Source) {
  THuman::AssignLook(Source);
  Riding = 0;
}

void TMovieActors::Prepare(const uint16_t* NpcIds, int ActorCount) {
  Clear();
  for (auto& p : party_) p = std::make_unique<TMovieHuman>();
  PreparePartyLooks();
  // NpcIds is read from element 1, so it needs one element more than the actors made; a 0 leaves
  // the actor without an NPC look.
  for (int i = 1; i <= ActorCount && i <= kScripted; ++i) {
    scripted_[size_t(i)] = std::make_unique<TMovieHuman>();
    if (NpcIds && NpcIds[i] != 0) scripted_[size_t(i)]->LoadNpcLook(NpcIds[i]);
  }
}

// Actor 1 is the party's leader (the local player without a party), actors 2.. its members.
void TMovieActors::PreparePartyLooks() {
  if (!Player) return;
  // At most 6 - 2 = 4 members are taken, which fills actors 2..5 after the leader.
  const int count = std::min<int>(Player->TeamMemberCount, kParty - 2);
  const bool leads = count == 0 || Player->TeamLeaderId == Player->Id;
  if (const THuman* leader = leads ? Player.get() : PlayerFigure(Player->TeamLeaderId))
    party_[1]->AssignLook(*leader);
  for (int i = 1; i <= count; ++i) {
    const int32_t id = Player->TeamMembers[size_t(i)].first;
    if (const THuman* member = PlayerFigure(id)) party_[size_t(i + 1)]->AssignLook(*member);
  }
}

void TMovieActors::Clear() {
  for (auto& p : party_) p.reset();
  for (auto& a : scripted_) a.reset();
}

TMovieHuman* TMovieActors::Party(int Slot) const {
  return Slot >= 1 && Slot <= kParty ? party_[size_t(Slot)].get() : nullptr;
}

TMovieHuman* TMovieActors::Scripted(int Slot) const {
  return Slot >= 1 && Slot <= kScripted ? scripted_[size_t(Slot)].get() : nullptr;
}

void TMovieActors::Draw(TMovieHuman& Figure, int32_t SceneX, int32_t SceneY, int32_t ViewX, int32_t ViewY,
                        uint8_t Action, uint8_t Direction, bool Idle, int32_t ShakeX, int32_t ShakeY) {
  // Target and position are set alike, so the figure has no way left to walk.
  Figure.MapX = Figure.TargetX = SceneX;
  Figure.MapY = Figure.TargetY = SceneY;
  Figure.ScreenX = SceneX - ViewX;
  Figure.ScreenY = SceneY - ViewY;
  Figure.Idle = Idle ? 1 : 0;
  // Called only on a change, so an action held over many frames is not set anew each time.
  if (Figure.Action != Action) Figure.SetAction(Action);
  Figure.FaceDirection(Direction);
  Figure.SetDrawOffset(ShakeX, ShakeY);
  Figure.Draw(1, 255, 0);
}
