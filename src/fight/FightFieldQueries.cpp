/*
 * Finds fighters by place, by point and by id, and sums up the living of a side. Place lookups go
 * through FighterAt, which EachOfSide uses to walk a side's two columns for the counts. The id
 * searches scan the slots, and work only while the local player is in a fight. Every search
 * answers -1 when nothing matches.
 */
#include <algorithm>
#include <cstdlib>

#include "characters/Player.h"
#include "fight/FightField.h"

// Questions over the places and the fighters on them.

int TFightField::FighterAt(int Column, int Row) const {
  if (Column < 0 || Column >= kColumns || Row < 0 || Row >= kRows) return -1;
  const TPlace& p = Place(Column, Row);
  return p.OccupantId == 0 ? -1 : p.OccupantSlot;
}

// Compares where fighters are heading, not where they stand now, so a point someone is walking to
// counts as taken. Exactly 20 apart still matches.
int TFightField::FighterNear(int32_t X, int32_t Y) const {
  for (int s = 0; s < kSlots; ++s) {
    const TFightHum& f = Fighter(s);
    if (std::abs(f.TargetX - X) <= 20 && std::abs(f.TargetY - Y) <= 20) return s;
  }
  return -1;
}

int TFightField::FindPlayerFighter(int32_t Id) const {
  if (!Player || Player->InFight == 0) return -1;
  for (int s = 0; s < kSlots; ++s) {
    const TFightHum& f = Fighter(s);
    if (f.Present && f.Id == Id && (f.Kind == kKindLocalPlayer || f.Kind == kKindPlayer)) return s;
  }
  return -1;
}

int TFightField::FindGeneralFighter(int32_t Id, int32_t OwnerId) const {
  if (!Player || Player->InFight == 0) return -1;
  for (int s = 0; s < kSlots; ++s) {
    const TFightHum& f = Fighter(s);
    if (f.Present && f.Id == Id && f.Kind == kKindGeneral && f.OwnerId == OwnerId) return s;
  }
  return -1;
}

uint8_t TFightField::OwnSide() const {
  return Fighter(0).Column <= 1 ? 2 : 1;
}

namespace {

// Visits column 3 then 2 for side 1, 0 then 1 for side 2, and nobody for other values.
template <typename Each>
void EachOfSide(const TFightField& Field, uint8_t Side, Each&& each) {
  const int columns[2] = {Side == 1 ? 3 : 0, Side == 1 ? 2 : 1};
  if (Side != 1 && Side != 2) return;
  for (int c : columns) {
    for (int r = 0; r < TFightField::kRows; ++r) {
      const int s = Field.FighterAt(c, r);
      if (s >= 0) each(Field.Fighter(s));
    }
  }
}

}  // namespace

int TFightField::CountLivingOfSide(uint8_t Side) const {
  int n = 0;
  EachOfSide(*this, Side, [&](const TFightHum& f) { n += f.HP != 0 ? 1 : 0; });
  return n;
}

int TFightField::HighestLevelOfSide(uint8_t Side) const {
  int best = 0;
  EachOfSide(*this, Side, [&](const TFightHum& f) {
    if (f.HP != 0) best = std::max<int>(best, f.Level);
  });
  return best;
}
