#include "characters/WorldPlayer.h"

#include <algorithm>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayerSeams.h"

namespace {

// The figure of the id on the local player's map: the local player's own or another player's.
THuman* FigureOnMap(int32_t Id) {
  if (Player && Id != 0 && Player->Id == Id) return Player.get();
  const int32_t slot = HumManage ? HumManage->FindHumanSlot(Id) : 0;
  return slot > 0 && slot <= THumManage::kPlayers ? HumManage->Players[size_t(slot)].get() : nullptr;
}

}  // namespace

TWorldPlayer::TWorldPlayer(int32_t SlotNo, TWHumManage* Owner) : Slot(SlotNo), owner_(Owner) {
  DyeDigits.fill(4);  // no shift
}

TWorldPlayer::~TWorldPlayer() {
  SetId(0);
}

void TWorldPlayer::SetId(int32_t NewId) {
  if (owner_) owner_->IndexWorldId(Id, NewId, Slot);
  Id = NewId;
}

void TWorldPlayer::SetAttr(uint8_t Code, int64_t Value) {
  const auto clamped = [Value] { return static_cast<uint16_t>(std::clamp<int64_t>(Value, 0, 65535)); };
  const auto low16 = [Value] { return static_cast<uint16_t>(Value); };
  switch (Code) {
    case kAttrHP:
      HP = clamped();
      break;
    case kAttrSP:
      SP = low16();
      break;
    case 31:
      Attr31 = low16();
      break;
    case 32:
      Attr32 = low16();
      break;
    case kAttrLevel:
      Level = low16();
      character_seams::Call(character_seams::WorldPlayerHooks.FriendLevel, Id, Level);
      if (THuman* f = FigureOnMap(Id)) f->ShowLevelUpEffect();
      break;
    case kAttrBodySet:
      // Game masters walk in the plain body whatever set they wear.
      if (Value == 1 || Value == 2) BodySet = character_seams::IsGmBody(Id) ? 0 : static_cast<uint8_t>(Value);
      break;
    case kAttrProfession:
      Profession = static_cast<uint8_t>(Value);
      if (THuman* f = FigureOnMap(Id)) ProfessionChanged(*f);
      break;
    case kAttrMaxHP:
      MaxHP = clamped();
      break;
    case kAttrMaxSP:
      MaxSP = clamped();
      break;
    default:
      break;
  }
}

// The local player's own profession comes with its own attribute; another player on the map takes
// this one. Either way the aura is made again, and a profession shows its burst.
void TWorldPlayer::ProfessionChanged(THuman& Figure) {
  namespace cs = character_seams;
  if (Figure.Kind == kKindLocalPlayer)
    cs::Call(cs::WorldPlayerHooks.RefreshEquipWindow);
  else
    Figure.Profession = Profession;
  Figure.SetAura(Figure.AuraIndex);
  if (Figure.Profession >= 1 && Figure.Profession <= 4)
    Figure.StartEffectPicture1(11037, Figure.ScreenX - 5, Figure.ScreenY - 140, 0.7, 4, 0);
}
