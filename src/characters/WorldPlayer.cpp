#include "characters/WorldPlayer.h"

#include <algorithm>

#include "characters/CharacterSeams.h"
#include "characters/WHumManage.h"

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
      break;
    case kAttrBodySet:
      // Game masters walk in the plain body whatever set they wear.
      if (Value == 1 || Value == 2) BodySet = character_seams::IsGmBody(Id) ? 0 : static_cast<uint8_t>(Value);
      break;
    case kAttrProfession:
      Profession = static_cast<uint8_t>(Value);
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
