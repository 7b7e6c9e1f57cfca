/*
 * Turns world-player records into figures on the map and remembers the scene's name.
 * ShowWorldPlayer dresses the figure ShowPlayer returns, while PlaceRecordedPlayer fills a slot
 * itself and positions it from the record. Both hand the figure to the army hook when the local
 * player is in the battle scene.
 */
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

TPlayers* THumManage::PlaceRecordedPlayer(int32_t Id, uint16_t MapNo) {
  const TWorldPlayer* e = WHumManage ? WHumManage->WorldPlayerById(Id) : nullptr;
  // A record for another map is refused before a slot is taken, so nothing changes on failure.
  if (!e || e->MapNo != MapNo) return nullptr;
  const int32_t slot = SlotForHuman(Id);
  if (slot == 0) return nullptr;
  std::unique_ptr<TPlayers>& p = Players[size_t(slot)];
  // A figure already in the slot is reused. Players keeps ownership; the caller gets a plain
  // pointer.
  if (!p) p = std::make_unique<TPlayers>(slot);
  WHumManage->CopyWorldLook(Id, *p);
  RecountHumans();
  p->SetMapPos(e->PosX, e->PosY);
  // As every figure placed on this map, it walks at the map's pace.
  p->ApplyMapKind(MapNo);
  p->PlaceGeneralsAround(e->PosX, e->PosY);
  // Must follow CopyWorldLook, which would otherwise overwrite the body set here.
  if (character_seams::IsGmBody(Id)) {
    p->BodySet = 0;
    p->BodyId = 569;
  }
  // Placed by its record, it is on the battle's map as much as one shown by its position.
  if (Player && Player->SceneNumber == kArmyBattleScene)
    character_seams::Call(character_seams::WorldPlayerHooks.AddArmyMember, *p);
  return p.get();
}

void THumManage::KeepScene(const std::string& Name, uint16_t MapNo) {
  SceneName = Name;
  SceneMapNo = MapNo;
}

void THumManage::DropStaleSceneName() {
  if (Player && SceneMapNo != Player->MapNo) SceneName.clear();
}
