/*
 * Grows and shrinks the scene link table at run time, keeping records 1..Count gapless and the id
 * index in step with them.
 */
#include "tables/FSceneTable.h"

#include <cstring>

#include "runtime/MemoLines.h"
#include "tables/TableRows.h"

TFSceneTable::TFSceneTable() : TScrambledTable(table_rows::kSceneTable) {}

uint32_t TFSceneTable::AddEntry(uint16_t scene) {
  if (scene == 0) return 0;  // id 0 is what an empty slot holds
  if (Count + 1 >= Records.Capacity()) {
    Memo1.Add("scene links full: scene " + std::to_string(scene) + " not added");
    return 0;
  }
  ++Count;
  Records.SetWord(Count, 0, scene);
  IdIndex()->Set(scene, static_cast<uint16_t>(Count));
  return Count;
}

void TFSceneTable::RemoveEntry(uint16_t scene) {
  const uint32_t removed = RecordIndex(scene);
  if (removed == 0 || Count == 0 || removed > Count) return;
  const uint32_t last = Count;
  if (removed != last) std::memcpy(Records.Record(removed), Records.Record(last), kRecordSize);
  // Order matters: when the removed record is the last one, this line indexes the removed scene
  // itself again, and the next line clears it.
  IdIndex()->Set(Records.Word(removed, 0), static_cast<uint16_t>(removed));
  IdIndex()->Set(scene, 0);
  std::memset(Records.Record(last), 0, kRecordSize);
  --Count;
}
