#include "characters/Human.h"
#include "tables/FNpc.h"

namespace {

uint16_t Word(const std::string& r, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(r[at]) | static_cast<uint8_t>(r[at + 1]) << 8);
}

}  // namespace

void THuman::LoadNpcLook(uint16_t Number) {
  if (!FNpc || FNpc->RecordIndex(Number) == 0) return;
  const std::string r = FNpc->GetRecord(Number);
  if (r.size() < TFNpc::kRecordSize) return;
  Present = 1;
  SetId(Word(r, 16));
  NpcNo = Number;
  // The name field ends where the kind byte starts.
  Name = r.substr(1, std::min<size_t>(static_cast<uint8_t>(r[0]), 14));
  NpcKind = static_cast<uint8_t>(r[15]);
  NpcWord = static_cast<int16_t>(Word(r, 20) % 1000);
  HairId = 0;
  BodyId = static_cast<uint16_t>(static_cast<int16_t>(Word(r, 18)) - 1000);
  ShadowStyle = static_cast<uint8_t>(r[43]);
  Attr24 = static_cast<uint8_t>(r[77]);
  Profession = static_cast<uint8_t>(r[115]);
}
