// Instance maps reuse the scene links of their base maps: on entering one, the links of its twenty
// base scenes are copied under the instance's numbers, pointing at each other.
#include <cstring>

#include "map/EventManage.h"
#include "map/EventSeams.h"
#include "tables/FSceneSet.h"
#include "tables/FSceneTable.h"

namespace es = event_engine_seams;

namespace {

constexpr uint16_t kLastInstanceMap = 9999;
constexpr uint16_t kBaseScenes = 20;
constexpr uint32_t kExitCountAt = 23;
constexpr uint32_t kFirstExitAt = 24;  // slot j at 24 + 15 j
constexpr uint32_t kExitSize = 15;
constexpr int kExitSlots = 100;

bool IsInstanceMap(uint32_t MapNo) {
  return MapNo >= 1 && MapNo <= kLastInstanceMap;
}

// The copy links only within the instance: exits to the base scenes move by Shift, the others go.
void ShiftExits(TFSceneTable& Table, uint32_t Record, uint16_t Base, int32_t Shift) {
  uint8_t count = Table.Records.Byte(Record, kExitCountAt);
  for (int j = 1; j <= kExitSlots; ++j) {
    const uint32_t at = kFirstExitAt + kExitSize * uint32_t(j);
    const uint16_t target = Table.Records.Word(Record, at);
    if (target == 0 && Table.Records.Byte(Record, at + 2) == 0) continue;  // an empty slot
    if (target >= Base && target < Base + kBaseScenes) {
      Table.Records.SetWord(Record, at, static_cast<uint16_t>(target + Shift));
      continue;
    }
    std::memset(Table.Records.Record(Record) + at, 0, kExitSize);
    if (count > 0) --count;
  }
  Table.Records.Record(Record)[kExitCountAt] = count;
}

}  // namespace

void TEventManage::DropInstanceSceneLinks() {
  if (InstanceLinkBase == 0) return;
  if (FSceneTable) {
    for (uint32_t r = FSceneTable->Count; r >= InstanceLinkBase && r >= 1; --r) {
      const uint16_t id = FSceneTable->Records.Word(r, 0);
      if (IsInstanceMap(id)) FSceneTable->RemoveEntry(id);
    }
  }
  InstanceLinkBase = 0;
}

void TEventManage::AddInstanceSceneLinks() {
  if (!es::Figures.Player || !FSceneTable) return;
  const es::TPlayerView player = es::Figures.Player();
  if (!IsInstanceMap(player.MapNo)) return;
  DropInstanceSceneLinks();
  if (!FSceneSet) return;
  const uint8_t kind = FSceneSet->SceneKind(player.SceneNo);
  if (FSceneSet->RecordIndex(player.SceneNo) == 0 || kind < 2 || kind > 6) return;
  const uint16_t base = FSceneSet->InstanceBase(player.SceneNo);
  const int32_t shift = int32_t(player.MapNo) - int32_t(player.SceneNo);
  for (uint16_t i = 0; i < kBaseScenes; ++i) {
    const uint32_t source = FSceneTable->RecordIndex(static_cast<uint16_t>(base + i));
    if (source == 0) continue;
    const int32_t id = int32_t(base) + i + shift;
    if (id <= 0 || id > 0xFFFF) continue;
    const uint32_t copy = FSceneTable->AddEntry(static_cast<uint16_t>(id));
    if (copy == 0) break;  // the table is full
    std::memcpy(FSceneTable->Records.Record(copy), FSceneTable->Records.Record(source), TFSceneTable::kRecordSize);
    FSceneTable->Records.SetWord(copy, 0, static_cast<uint16_t>(id));
    ShiftExits(*FSceneTable, copy, base, shift);
    if (InstanceLinkBase == 0) InstanceLinkBase = copy;
  }
}
