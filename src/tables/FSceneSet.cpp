/*
 * Looks up scene settings: flags, instance base and music file. The methods share RecordIndex, a
 * linear scan in which the first match wins and 0 means unknown.
 */
#include "tables/FSceneSet.h"

#include <cctype>

#include "tables/TableRows.h"

TFSceneSet::TFSceneSet() : TScrambledTable(table_rows::kSceneSet) {}

uint32_t TFSceneSet::RecordIndex(uint16_t scene) const {
  for (uint32_t record = 1; record <= Count && record < Records.Capacity(); ++record) {
    if (Records.Word(record, 34) == scene) return record;
  }
  return 0;
}

bool TFSceneSet::HasFlags(uint16_t scene, uint32_t offset, uint8_t mask) const {
  const uint32_t record = RecordIndex(scene);
  // Every bit of the mask must be set: mask 6 against a byte of 4 fails. An unknown scene fails
  // even for mask 0.
  return record != 0 && (Records.Byte(record, offset) & mask) == mask;
}

bool TFSceneSet::HasUseFlags(uint16_t scene, uint8_t mask) const {
  return HasFlags(scene, 43, mask);
}

bool TFSceneSet::HasRuleFlags(uint16_t scene, uint8_t mask) const {
  return HasFlags(scene, 44, mask);
}

uint16_t TFSceneSet::InstanceBase(uint16_t scene) const {
  const uint32_t record = RecordIndex(scene);
  const uint8_t kind = Records.Byte(record, 0);
  // Only kinds 2 to 6 use the word at 3 as a base.
  return kind >= 2 && kind <= 6 ? Records.Word(record, 3) : 0;
}

std::string TFSceneSet::MusicFile(uint16_t scene) const {
  const std::string name = Records.ShortString(RecordIndex(scene), 36, 6);
  // A name is one plain file name in the sound folder, nothing that could lead elsewhere.
  if (name.empty()) return {};
  for (const char c : name) {
    // The cast matters because isalnum is undefined for negative char values.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return {};
  }
  return "Sound\\" + name + ".ogg";
}
