#include "tables/ScrambledTable.h"

#include <algorithm>
#include <cstring>

#include "runtime/Big5Text.h"
#include "tables/TableCodec.h"
#include "tables/TableFile.h"
#include "tables/TableMessages.h"

namespace {
constexpr const char* kShortFile = "Read beyond end of file";
constexpr const char* kBadStream = "Compressed data error";
constexpr const char* kUndecodable = "Decode error";

// The table's decode-failure text, or the decode error with its read-error suffix where it has none.
void ShowDecodeFailure(const TableTexts& texts) {
  if (texts.decodeFailure != nullptr)
    ShowTableMessage(B5(texts.decodeFailure));
  else if (texts.readSuffix != nullptr)
    ShowTableMessage(kUndecodable + B5(texts.readSuffix));
}
}  // namespace

TScrambledTable::TScrambledTable(const TableRow& row)
    : Records(row.recordSize, row.capacity), KeyArea(2 * static_cast<size_t>(row.recordSize)), row_(row) {
  if (row.index == IndexKind::IdIndex) idIndex_ = std::make_unique<TIdIndex>();
  if (row.index == IndexKind::SortedIdList) sortedIds_ = std::make_unique<TSortedIdList>();
}

void TScrambledTable::LoadDataFile(const std::string& programFolder) {
  const char* suffix = row_.texts.readSuffix ? row_.texts.readSuffix : "";
  // Unreadable: the table stays empty, as after an error before the first record.
  if (!LoadTableFileInPlace(programFolder, row_.path, suffix,
                            [this](std::string* file) { LoadFromFile(file); })) {
    if (row_.indexAfterError) BuildIndex();
  }
}

void TScrambledTable::LoadFromBytes(std::optional<std::string_view> file) {
  if (!file) {
    Show(row_.texts.missing);
    return;
  }
  Load(*file, nullptr);
}

void TScrambledTable::LoadFromFile(std::string* file) {
  if (file == nullptr) {
    Show(row_.texts.missing);
    return;
  }
  Load(*file, file);
}

void TScrambledTable::Load(std::string_view file, std::string* own) {
  ++loads_;
  // A packed load clears only what inflating leaves untouched.
  if (row_.form != TableForm::Packed) Records.Clear();
  std::fill(KeyArea.begin(), KeyArea.end(), 0);
  Count = 0;
  std::string error;
  // The writing tool never leaves a scrambled file all zeros: such a file was blanked.
  const bool zeroFilled = row_.decode.keyPass && !file.empty() &&
                          std::all_of(file.begin(), file.end(), [](char c) { return c == 0; });
  const Outcome outcome = ReadRecords(file, own, error);
  if (outcome == Outcome::Stopped) return;
  if (outcome == Outcome::Failed) {
    ShowTableMessage(error + B5(row_.texts.readSuffix ? row_.texts.readSuffix : ""));
    if (row_.indexAfterError) BuildIndex();
    return;
  }
  if (zeroFilled) {
    Count = 0;
    Records.Clear();
    ShowDecodeFailure(row_.texts);
  } else {
    Decode();
  }
  AfterDecode();
  BuildIndex();
  Records.GiveBackEmptyPages();
}

TScrambledTable::Outcome TScrambledTable::ReadRecords(std::string_view file, std::string* own,
                                                      std::string& error) {
  switch (row_.form) {
    case TableForm::Packed: {
      if (own != nullptr) return ReadPacked(*own, error);
      std::string copy(file);
      return ReadPacked(copy, error);
    }
    case TableForm::SizeFirst:
      return ReadSizeFirst(file, error);
    case TableForm::Common:
    case TableForm::NoSlotZero:
      return ReadStored(file, error);
  }
  return Outcome::Stopped;
}

// Copies the first `records` records of the file into the slots from firstSlot on.
void TScrambledTable::StoreRecords(std::string_view file, uint32_t records, uint32_t firstSlot) {
  std::memcpy(Records.Slots(firstSlot, records), file.data(), static_cast<size_t>(records) * row_.recordSize);
}

TScrambledTable::Outcome TScrambledTable::ReadStored(std::string_view file, std::string& error) {
  const size_t size = row_.recordSize;
  const size_t inFile = file.size() / size;  // a trailing partial record is not read
  if (inFile < 2) {
    error = kShortFile;
    return Outcome::Failed;
  }
  const bool slotZero = row_.form != TableForm::NoSlotZero;
  const uint32_t room = slotZero ? row_.capacity : row_.capacity - 1;
  uint32_t stored = static_cast<uint32_t>(std::min<size_t>(inFile - 2, UINT32_MAX));
  if (stored > room) {
    Show(row_.texts.size);
    stored = room;  // the first records are kept, nothing lands past the array
  }
  StoreRecords(file, stored, slotZero ? 0 : 1);
  std::memcpy(KeyArea.data(), file.data() + (inFile - 2) * size, 2 * size);
  Count = slotZero ? (stored > 0 ? stored - 1 : 0) : stored;
  return Outcome::Read;
}

TScrambledTable::Outcome TScrambledTable::ReadSizeFirst(std::string_view file, std::string& error) {
  if (file.size() % row_.recordSize != 0) {
    Show(row_.texts.size);
    return Outcome::Stopped;
  }
  return ReadStored(file, error);
}

TScrambledTable::Outcome TScrambledTable::ReadPacked(std::string& file, std::string& error) {
  const size_t size = row_.recordSize;
  if (file.size() < row_.keyTail) {
    Records.Clear();
    error = kShortFile;
    return Outcome::Failed;
  }
  // The body and the key tail are unscrambled where they lie, and the body inflates straight into
  // the record array from slot 1 on.
  auto* bytes = reinterpret_cast<uint8_t*>(file.data());
  const size_t bodySize = file.size() - row_.keyTail;
  for (int round = 0; round < row_.packRounds; ++round) {
    table_codec::UnscrambleBuffer(bytes, bodySize, row_.pack);
    table_codec::UnscrambleBuffer(bytes + bodySize, row_.keyTail, row_.pack);
  }
  const size_t room = static_cast<size_t>(row_.capacity - 1) * size;
  size_t inflated = 0;
  bool overflow = false;
  // The whole room counts as written until the clear below keeps only the records inflated.
  if (!InflateInto(std::string_view(file.data(), bodySize), Records.Slots(1, row_.capacity - 1), room, inflated, overflow)) {
    Records.Clear();
    error = kBadStream;
    return Outcome::Failed;
  }
  const uint32_t records = static_cast<uint32_t>(inflated / size);
  // Only whole records are kept; a partial one would be indexed undecoded.
  std::memset(Records.Record(0), 0, size);
  Records.ClearFrom(1 + records);
  std::memcpy(KeyArea.data(), bytes + bodySize, std::min<size_t>(row_.keyTail, KeyArea.size()));

  if (overflow || inflated % size != 0) Show(row_.texts.size);
  Count = records;
  return Outcome::Read;
}

void TScrambledTable::Decode() {
  const uint32_t last = std::min(row_.decodeAlways != 0 ? row_.decodeAlways : Count, row_.capacity - 1);
  if (last == 0) return;
  if (table_codec::DecodeRecords(row_.decode, Records.Slots(0, last + 1), row_.recordSize, 1, last, KeyArea.data()))
    return;
  Count = 0;
  Records.Clear();
  ShowDecodeFailure(row_.texts);
}

void TScrambledTable::BuildIndex() {
  if (idIndex_) idIndex_->Build(Records, row_.indexFrom, row_.idOffset);
  if (sortedIds_) sortedIds_->Build(Records, row_.idOffset);
  AfterIndex();
}

uint32_t TScrambledTable::IndexOf(uint16_t id) const {
  if (idIndex_) return idIndex_->Find(id);
  if (sortedIds_) return sortedIds_->Find(Records, id);
  return 0;
}

void TScrambledTable::Show(const char* utf8) const {
  if (utf8 != nullptr) ShowTableMessage(B5(utf8));
}
