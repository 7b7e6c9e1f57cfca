#pragma once
#include <cstddef>
#include <cstdint>

#include "tables/TableScheme.h"

// The unscrambling steps of the table files and their inverses (used to write files).
namespace table_codec {

// Texts are 1..length bytes without their length byte.
void UnscrambleText(uint8_t* text, size_t length, bool reduced);
void ScrambleText(uint8_t* text, size_t length, bool reduced);

// The whole-buffer step of the packed tables, once.
void UnscrambleBuffer(uint8_t* data, size_t size, PackForm form);
void ScrambleBuffer(uint8_t* data, size_t size, PackForm form);

// Decodes records first..last (slots of recordSize bytes in records) against the two key records.
// A text longer than its field is cut to the field. False when the table's texts do not fit its
// records.
bool DecodeRecords(const DecodeSteps& steps, uint8_t* records, size_t recordSize, size_t first, size_t last,
                   const uint8_t* keyArea);
// Turns one plain record into record number `number` as stored. False when a text is too long.
bool EncodeRecord(const DecodeSteps& steps, uint8_t* record, size_t recordSize, size_t number,
                  const uint8_t* keyArea);

}  // namespace table_codec
