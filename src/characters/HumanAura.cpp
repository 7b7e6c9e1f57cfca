#include <array>

#include "characters/Human.h"

void THuman::SetAuraFromEquipment() {
  static constexpr std::array<int, 16> kThresholds{0,  12, 21, 30,  39,  48,  57,  66,
                                                   75, 84, 93, 102, 111, 120, 127, 134};
  uint8_t sum = 0;  // a byte sum: it wraps as the figure's byte did
  for (int slot = 1; slot <= 7; ++slot) {
    const TEquip& e = Equip[size_t(slot)];
    if (e.ItemId() == 0 || (e.Record[26] & 1) != 0) continue;
    sum = static_cast<uint8_t>(sum + e.Record[12]);
    if (e.Record[13] > 2) sum = static_cast<uint8_t>(sum + e.Record[13] - 2);
  }
  sum = static_cast<uint8_t>(sum + 5 * UpgradeStar);
  uint8_t aura = 0;
  for (int n = 15; n >= 0; --n)
    if (sum >= kThresholds[size_t(n)]) {
      aura = static_cast<uint8_t>(n);
      break;
    }
  SetAura(aura);
}
