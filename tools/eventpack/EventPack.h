#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "map/EventRecords.h"

// Writes the event archive: each scene's block in the layout its version stamp selects, scrambled
// with the archive's keys, behind a directory of 32-byte entries.
namespace eventpack {

// The block as stored before scrambling. Roles, surfaces, entries, texts, events, fights and groups
// are written in slot order; goods, doors, mines and switches as slots 1..count.
std::vector<uint8_t> EncodeBlock(const TEventBlock& Block);

struct Entry {
  uint16_t SceneNo = 0;
  std::vector<uint8_t> Block;  // unscrambled
};
// Header picks the scrambling (event_keys::kHeaderA or kHeaderB; any other stores blocks plain).
std::vector<uint8_t> EncodeArchive(int32_t Header, const std::vector<Entry>& Entries);

// Reads a block source (JSON, see README.md): returns the scene number and fills Block. Texts are
// UTF-8 in the source and Big5 in the block. Throws std::runtime_error on a bad source.
uint16_t ParseBlockJson(const std::string& Text, TEventBlock& Block);

}  // namespace eventpack
