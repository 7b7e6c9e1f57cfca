/*
 * Collects a table that arrives in compressed pages and looks records up by id. ReceivePage
 * computes a page's place from its own header, so pages need no particular order, and each one
 * sets Count anew. RecordIndex scans only up to Count, so setting it to 0 after a bad page hides
 * the records without erasing them.
 */
#include "tables/FBlissBag.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/Paths.h"
#include "runtime/MemoLines.h"
#include "tables/TableFile.h"

namespace {
// Bytes past the end read as 0, which lets ReceivePage read its header fields before it checks the
// payload's size.
uint32_t ByteAt(std::string_view s, size_t at) {
  return at < s.size() ? static_cast<uint8_t>(s[at]) : 0;
}
uint32_t WordAt(std::string_view s, size_t at) {
  return ByteAt(s, at) | ByteAt(s, at + 1) << 8;
}
uint32_t LongAt(std::string_view s, size_t at) {
  return WordAt(s, at) | WordAt(s, at + 2) << 16;
}
constexpr size_t kHeader = 11;
}  // namespace

TFBlissBag::TFBlissBag() : Records(kRecordSize, kMaxRecords + 1) {}

TFBlissBag::TFBlissBag(const std::string& programFolder) : TFBlissBag() {
  const auto leftover = platform::ResolveExisting(programFolder, "Data\\BlissBag_TW.dat");
  if (!leftover) return;
  if (std::remove(leftover->c_str()) != 0) Memo1.Add("cannot delete " + *leftover);
  platform::InvalidatePathCache(programFolder);
}

uint32_t TFBlissBag::RecordIndex(uint16_t id) const {
  const uint32_t last = std::min(Count, kMaxRecords);
  for (uint32_t r = 1; r <= last; ++r) {
    if (Records.Word(r, 0) == id) return r;
  }
  return 0;
}

void TFBlissBag::ReceivePage(std::string_view payload) {
  const uint32_t page = WordAt(payload, 1);
  const uint32_t perPage = WordAt(payload, 3);
  // The total names records of this table only.
  Count = std::min(WordAt(payload, 5), kMaxRecords);
  const uint32_t length = LongAt(payload, 7);
  // The header test must come first: for a shorter payload the unsigned subtraction would wrap.
  if (payload.size() < kHeader || payload.size() - kHeader < length) {
    Memo1.Add("lucky-bag page " + std::to_string(page) + ": compressed length beyond the message");
    Count = 0;
    return;
  }
  // A page never grows past its own records, whatever the stream holds.
  std::vector<uint8_t> inflated;
  bool overflow = false;
  if (!InflateTable(payload.substr(kHeader, length), static_cast<size_t>(perPage) * kRecordSize, inflated,
                    overflow)) {
    Memo1.Add("lucky-bag page " + std::to_string(page) + ": damaged stream");
    Count = 0;
    return;
  }
  // Pages count from 1; page 0 would wrap the subtraction below. It still updates Count.
  if (page == 0) return;
  // With 50 records per page, page 3 starts at record 101. Even the largest 16-bit values keep the
  // product within 32 bits.
  const uint32_t first = perPage * (page - 1) + 1;
  const uint32_t whole = static_cast<uint32_t>(inflated.size() / kRecordSize);
  for (uint32_t i = 0; i < whole; ++i) {
    const uint32_t r = first + i;
    if (r > kMaxRecords) break;
    std::memcpy(Records.Record(r), inflated.data() + static_cast<size_t>(i) * kRecordSize, kRecordSize);
  }
}
