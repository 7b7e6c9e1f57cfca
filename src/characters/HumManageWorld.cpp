#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayerSeams.h"

namespace {

constexpr uint16_t kArmyBattleScene = 47103;

}  // namespace

TPlayers* THumManage::ShowWorldPlayer(int32_t Id) {
  const TWorldPlayer* e = WHumManage ? WHumManage->WorldPlayerById(Id) : nullptr;
  if (!e) return nullptr;
  TPlayers* p = ShowPlayer(Id);
  if (!p) return nullptr;
  p->Name = e->Name;
  p->FaceId = e->FaceId;
  p->HairId = e->HairId;
  p->BodyId = e->BodyId;
  p->Profession = e->Profession;
  p->SetAura(e->AuraIndex);
  if (Player && Player->SceneNumber == kArmyBattleScene)
    character_seams::Call(character_seams::WorldPlayerHooks.AddArmyMember, *p);
  return p;
}
