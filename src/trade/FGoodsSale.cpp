/*
 * Unpacks the mall catalogue into one flat block of 18-byte records and finds goods in it by
 * category and position. LoadCatalogue fills the block and then has BuildIndex derive the lookup
 * table, on which Find and CategoryCount depend; Record decodes a single entry on demand. The
 * packing functions do the reverse and must keep the same offsets and scrambling.
 */
#include "trade/FGoodsSale.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "net/ProtocolKeys.h"
#include "platform/Paths.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "tables/TableFile.h"

namespace {

constexpr size_t kHeader = 7;  // sub-code, record count (16), block length (32)

uint16_t U16(const uint8_t* p) {
  return uint16_t(p[0] | p[1] << 8);
}

void PutU16(std::string& s, size_t at, uint16_t v) {
  s[at] = char(v & 0xFF);
  s[at + 1] = char(v >> 8);
}

}  // namespace

TFGoodsSale::TFGoodsSale(const std::string& ProgramFolder) {
  if (ProgramFolder.empty()) return;
  // The client never reads this file; an old one would only mislead.
  if (const auto stale = platform::ResolveExisting(ProgramFolder, "Data\\GoodsSale_TW.dat"))
    std::remove(stale->c_str());
}

void TFGoodsSale::Clear() {
  std::fill(Block.begin(), Block.end(), uint8_t{0});
  RecordCount = 0;
}

void TFGoodsSale::LoadCatalogue(std::string_view Payload) {
  Clear();
  const auto* p = reinterpret_cast<const uint8_t*>(Payload.data());
  bool ok = Payload.size() >= kHeader;
  uint16_t count = 0;
  if (ok) {
    count = U16(p + 1);
    // Only the lowest length byte is scrambled; the other three are plain.
    const uint32_t length = uint32_t(p[3] ^ protocol_keys::kCatalogueKey) | uint32_t(p[4]) << 8 |
                            uint32_t(p[5]) << 16 | uint32_t(p[6]) << 24;
    // The subtraction cannot wrap, because the size was checked against kHeader above.
    ok = length <= Payload.size() - kHeader;
    if (ok) {
      std::string stream(Payload.substr(kHeader, length));
      for (char& c : stream) c = char(uint8_t(c) ^ protocol_keys::kCatalogueKey);
      size_t produced = 0;
      bool overflow = false;
      // Too much data is no failure: the records that fit the block are kept and the surplus is
      // only logged.
      ok = InflateInto(stream, Block.data(), Block.size(), produced, overflow);
      if (ok && overflow) Memo1.Add("66/6: the catalogue is longer than 65,536 records; the rest is dropped");
    } else {
      Memo1.Add("66/6: the block length passes the message");
    }
  }
  if (ok) {
    RecordCount = count;
  } else {
    // Inflating writes straight into Block, so a stream that breaks off midway may have left
    // partial records to wipe.
    Clear();
    Memo1.Add("66/6: damaged catalogue dropped");
  }
  BuildIndex();
}

rGoodsSale TFGoodsSale::Record(uint16_t Number) const {
  // A 16-bit number cannot pass the 65,536 records, so no range check is needed.
  const uint8_t* b = Block.data() + size_t(Number) * kRecordSize;
  rGoodsSale r;
  r.Quantity = b[0];
  r.PriceSilver = U16(b + 1);
  r.PriceFiveZhu = U16(b + 3);
  r.Badge = b[5];
  r.Category = b[6];
  r.Position = b[7];
  r.ItemId = U16(b + 8);
  uint64_t end = 0;
  // Offset 10 is not aligned for a 64-bit read, hence the copy.
  std::memcpy(&end, b + 10, sizeof end);
  r.EndDate = rtl::DateTimeFromBits(end);
  return r;
}

void TFGoodsSale::BuildIndex() {
  for (auto& row : GoodsIndex) row.fill(0);
  size_t skipped = 0;
  for (size_t n = 0; n < kRecords; ++n) {
    const uint8_t* b = Block.data() + n * kRecordSize;
    if (U16(b + 8) == 0) continue;
    if (b[6] >= kCategories || b[7] >= kPositions) {
      ++skipped;
      continue;
    }
    // When two records claim the same place, the later one wins.
    GoodsIndex[b[6]][b[7]] = uint16_t(n);
  }
  if (skipped)
    Memo1.Add("66/6: " + std::to_string(skipped) +
              " goods outside categories 0..13 or positions 0..100 skipped");
}

uint16_t TFGoodsSale::FindRecord(uint8_t Category, uint8_t Position) const {
  if (Category >= kCategories || Position >= kPositions) return 0;
  return GoodsIndex[Category][Position];
}

bool TFGoodsSale::Find(uint8_t Category, uint8_t Position, rGoodsSale& Out) const {
  const uint16_t r = FindRecord(Category, Position);
  if (r == 0) return false;
  Out = Record(r);
  return true;
}

// Counts the unbroken run of records with this category byte, starting at position 1. With the
// first at record 40, the same category in 41 and 42 and another in 43, the result is 3. Goods of
// the category stored elsewhere are not counted.
uint16_t TFGoodsSale::CategoryCount(uint8_t Category) const {
  const uint16_t first = FindRecord(Category, 1);
  if (first == 0) return 0;
  uint16_t count = 1;
  for (size_t r = size_t(first) + 1; r < kRecords && count < kPositions; ++r) {
    if (Block[r * kRecordSize + 6] != Category) break;
    ++count;
  }
  return count;
}

std::string TFGoodsSale::PackRecords(const std::vector<rGoodsSale>& Records) {
  std::string raw(Records.size() * kRecordSize, '\0');
  for (size_t i = 0; i < Records.size(); ++i) {
    const rGoodsSale& r = Records[i];
    const size_t at = i * kRecordSize;
    raw[at] = char(r.Quantity);
    PutU16(raw, at + 1, r.PriceSilver);
    PutU16(raw, at + 3, r.PriceFiveZhu);
    raw[at + 5] = char(r.Badge);
    raw[at + 6] = char(r.Category);
    raw[at + 7] = char(r.Position);
    PutU16(raw, at + 8, r.ItemId);
    std::memcpy(raw.data() + at + 10, &r.EndDate, sizeof r.EndDate);
  }
  return raw;
}

std::string TFGoodsSale::PackMessage(const std::vector<rGoodsSale>& Records, uint16_t Count) {
  return PackBlock(PackRecords(Records), Count);
}

std::string TFGoodsSale::PackBlock(std::string_view raw, uint16_t Count) {
  // Room for the worst case; compress2 then sets size to the real length, and the block is cut to
  // it.
  uLongf size = compressBound(uLong(raw.size()));
  std::string block(size, '\0');
  compress2(reinterpret_cast<Bytef*>(block.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
            uLong(raw.size()), 6);
  block.resize(size);
  for (char& c : block) c = char(uint8_t(c) ^ protocol_keys::kCatalogueKey);
  std::string m(kHeader, '\0');
  m[0] = 6;
  PutU16(m, 1, Count);
  const uint32_t length = uint32_t(block.size());
  // Scrambled after the length is final, and only in this byte, just as LoadCatalogue undoes it.
  m[3] = char(uint8_t(length) ^ protocol_keys::kCatalogueKey);
  m[4] = char(length >> 8);
  m[5] = char(length >> 16);
  m[6] = char(length >> 24);
  return m + block;
}
