#include "characters/HumManage.h"
#include "characters/WHumManage.h"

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
  return p;
}
