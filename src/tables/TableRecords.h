#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/ZeroedBytes.h"

// A table's fixed record array: capacity records of one size, zero-filled, little-endian fields.
// Callers pass a slot below the capacity and a field inside the record. The capacity is the largest
// table the client takes; the slots past the records loaded are never written, and take no memory.
// The array keeps how far it has been written (Used): every slot from there on is still zero, so
// scans, clears and page hand-backs stop there instead of reading megabytes of empty records.
// Writes go through Record (one record), Slots (a run of records) or Data (anywhere).
class TTableRecords {
 public:
  TTableRecords(uint32_t recordSize, uint32_t capacity)
      : recordSize_(recordSize), capacity_(capacity), bytes_(static_cast<size_t>(recordSize) * capacity) {}

  uint32_t RecordSize() const { return recordSize_; }
  uint32_t Capacity() const { return capacity_; }
  // The slots from this one on hold only zeros.
  uint32_t Used() const { return used_; }
  uint8_t* Data() {
    used_ = capacity_;
    return bytes_.Data();
  }
  const uint8_t* Data() const { return bytes_.Data(); }
  uint8_t* Record(uint32_t slot) { return Slots(slot, 1); }
  const uint8_t* Record(uint32_t slot) const {
    return bytes_.Data() + static_cast<size_t>(slot) * recordSize_;
  }
  // Count records from slot, to be written together.
  uint8_t* Slots(uint32_t slot, uint32_t count) {
    const uint64_t end = std::min<uint64_t>(uint64_t{slot} + count, capacity_);
    if (end > used_) used_ = static_cast<uint32_t>(end);
    return bytes_.Data() + static_cast<size_t>(slot) * recordSize_;
  }
  void Clear() { ClearFrom(0); }
  // Lets the pages of empty records go once a table is loaded.
  void GiveBackEmptyPages() { bytes_.GiveBackZeroPages(static_cast<size_t>(used_) * recordSize_); }
  // Zeroes the slots from `slot` to the end.
  void ClearFrom(uint32_t slot) {
    if (slot >= used_) return;
    bytes_.Zero(static_cast<size_t>(slot) * recordSize_, static_cast<size_t>(used_ - slot) * recordSize_);
    used_ = slot;
  }

  uint8_t Byte(uint32_t slot, uint32_t offset) const { return Record(slot)[offset]; }
  uint16_t Word(uint32_t slot, uint32_t offset) const {
    const uint8_t* p = Record(slot) + offset;
    return static_cast<uint16_t>(p[0] | p[1] << 8);
  }
  uint32_t Long(uint32_t slot, uint32_t offset) const {
    const uint8_t* p = Record(slot) + offset;
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
  }
  void SetWord(uint32_t slot, uint32_t offset, uint16_t value) {
    uint8_t* p = Record(slot) + offset;
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
  }
  void SetLong(uint32_t slot, uint32_t offset, uint32_t value) {
    uint8_t* p = Record(slot) + offset;
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
  }
  // A short string field: its length byte, at most maxLength bytes of text.
  std::string ShortString(uint32_t slot, uint32_t offset, uint32_t maxLength) const {
    const uint8_t* p = Record(slot) + offset;
    const uint32_t length = p[0] < maxLength ? p[0] : maxLength;
    return std::string(reinterpret_cast<const char*>(p + 1), length);
  }
  std::string Copy(uint32_t slot) const {
    return std::string(reinterpret_cast<const char*>(Record(slot)), recordSize_);
  }

 private:
  uint32_t recordSize_;
  uint32_t capacity_;
  uint32_t used_ = 0;
  platform::ZeroedBytes bytes_;
};
