#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// A general left at an inn: an 888-byte snapshot of the general object. Bytes not named here are
// reserved and zero after a clear. Packed: copy a field to a local before binding a reference.
#pragma pack(push, 1)
struct rInnGeneral {
  uint16_t NpcNo;  // 0 = empty place
  uint8_t Name[15];  // short string, at most 14 characters
  uint16_t Hp;
  uint16_t Sp;
  uint16_t Attributes[6];
  uint8_t Reserved33[5];
  uint16_t SkillPoints;
  uint8_t StateByte;
  uint8_t Loyalty;
  uint8_t Reserved42[7];
  uint8_t Skills[4][7];  // 16-bit id, 8-bit level, 4 further bytes
  uint8_t Reserved77[49];
  uint8_t Equipment[13][49];  // positions 1..13
  uint8_t Storable;
  uint8_t Reserved764[2];
  uint16_t VitalityMax;
  uint16_t Vitality;
  double Date;  // the general's date value (15/39 follows it here while he is stored)
  uint8_t Switches[3];
  uint8_t StarLevel;
  uint8_t ExtraByte;
  uint8_t Reserved783[15];
  uint8_t BindFlags;
  double UnbindTime;  // tick count at which the binding ends; 0 = none
  uint8_t Reserved807[2];
  uint16_t Level;
  int64_t Exp;
  uint8_t Breakthrough[7];  // the count and the six points
  uint8_t Reserved826[62];
};
#pragma pack(pop)

static_assert(sizeof(rInnGeneral) == 888);
static_assert(offsetof(rInnGeneral, Hp) == 17 && offsetof(rInnGeneral, SkillPoints) == 38);
static_assert(offsetof(rInnGeneral, Skills) == 49 && offsetof(rInnGeneral, Equipment) == 126);
static_assert(offsetof(rInnGeneral, Storable) == 763 && offsetof(rInnGeneral, VitalityMax) == 766);
static_assert(offsetof(rInnGeneral, Date) == 770 && offsetof(rInnGeneral, Switches) == 778 &&
              offsetof(rInnGeneral, BindFlags) == 798);
static_assert(offsetof(rInnGeneral, Level) == 809 && offsetof(rInnGeneral, Breakthrough) == 819);

// One of the player's three inns: its usable places (0..4) and its four places.
#pragma pack(push, 1)
struct rInn {
  uint8_t Capacity;
  rInnGeneral Places[4];  // place p at p - 1
  rInnGeneral& Place(int32_t P) { return Places[P - 1]; }
  const rInnGeneral& Place(int32_t P) const { return Places[P - 1]; }
};
#pragma pack(pop)
static_assert(sizeof(rInn) == 3553);
