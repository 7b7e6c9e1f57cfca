/*
 * Opens the event archive in memory and hands out scene blocks ready for parsing. OpenBytes drops
 * the former contents, then fills Entries and Names together; Entries runs one place ahead because
 * its slot 0 is unused. ReadBlock searches Names, falls back to one fixed scene, checks the entry
 * against the file and copies its bytes, and DescrambleBlock undoes the XOR with a key made from
 * Header and the number of the block really read.
 */
#include "map/EventArchive.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "map/EventKeys.h"
#include "platform/FileRead.h"
#include "runtime/Big5Text.h"

namespace {

uint32_t LittleEndian(const std::vector<uint8_t>& bytes, size_t at, size_t width) {
  uint32_t v = 0;
  for (size_t i = 0; i < width; ++i) v |= uint32_t(bytes[at + i]) << (8 * i);
  return v;
}

// The decimal value of a block name, as the scene number that keys it.
uint32_t BlockNumber(const std::string& name) {
  uint32_t value = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
  // from_chars stops at the first character that is no digit, so the end test is what refuses
  // "12a".
  if (ec != std::errc() || end != name.data() + name.size() || name.empty())
    throw TEventLoadError("'" + name + "' is not a valid integer value");
  return value;
}

}  // namespace

std::string CutEntryName(const std::string& Name) {
  const size_t dot = Name.find('.');
  if (dot == std::string::npos) return Name;
  std::string cut = Name;
  // Just four characters go: "12003.eve" becomes "12003", but "7.even" becomes "7n".
  cut.erase(dot, 4);
  return cut;
}

TEventArchive::OpenResult TEventArchive::Open(const std::string& NativePath) {
  platform::FileContents file = platform::ReadWholeFile(NativePath);
  if (!file.Ok()) {
    Close();
    return OpenResult::Missing;
  }
  return OpenBytes(std::move(file.bytes));
}

TEventArchive::OpenResult TEventArchive::OpenBytes(std::vector<uint8_t> Bytes) {
  Close();
  bytes_ = std::move(Bytes);
  open_ = true;
  if (bytes_.size() < 6) return OpenResult::Empty;
  Header = static_cast<int32_t>(LittleEndian(bytes_, 0, 4));
  const size_t count = LittleEndian(bytes_, 4, 2);
  if (count == 0) return OpenResult::Empty;
  // A directory longer than the file keeps the entries that are there.
  const size_t fits = (bytes_.size() - 6) / kEntrySize;
  // The extra one is the unused slot 0: a count of 10 in a 70-byte file keeps (70 - 6) / 32 = 2
  // entries in 3 slots.
  Entries.resize(std::min(count, fits) + 1);
  for (size_t k = 1; k < Entries.size(); ++k) {
    const size_t at = 6 + (k - 1) * kEntrySize;
    // The limit keeps a bad length byte from running into the offset at byte 24.
    const size_t length = std::min<size_t>(bytes_[at], 23);
    TEventArchiveEntry& e = Entries[k];
    e.Name.assign(reinterpret_cast<const char*>(&bytes_[at + 1]), length);
    e.Offset = static_cast<int32_t>(LittleEndian(bytes_, at + 24, 4));
    e.Size = static_cast<int32_t>(LittleEndian(bytes_, at + 28, 4));
    Names.push_back(CutEntryName(e.Name));
  }
  return OpenResult::Ok;
}

void TEventArchive::Close() {
  bytes_.clear();
  Entries.clear();
  Names.clear();
  Header = 0;
  open_ = false;
}

std::vector<uint8_t> TEventArchive::ReadBlock(const std::string& Name, uint32_t& BlockNo) const {
  const std::string fallback = std::to_string(kFallbackScene);
  auto find = [this](const std::string& name) {
    for (size_t i = 0; i < Names.size(); ++i)
      if (Names[i] == name) return i + 1;
    return size_t{0};
  };
  BlockNo = BlockNumber(Name);
  size_t entry = find(Name);
  if (entry == 0) {
    // The number must change with the block, since it is what the key is computed from.
    BlockNo = kFallbackScene;
    entry = find(fallback);
  }
  if (entry == 0) throw TEventLoadError(B5("erg中找不到") + Name + ".eve");
  const TEventArchiveEntry& e = Entries[entry];
  // Negative values are refused first, as the cast would turn them into huge ones; the 64-bit sum
  // cannot wrap.
  if (e.Offset < 0 || e.Size < 0 ||
      static_cast<uint64_t>(e.Offset) + static_cast<uint64_t>(e.Size) > bytes_.size())
    throw TEventLoadError("Stream read error");
  std::vector<uint8_t> block(bytes_.begin() + e.Offset, bytes_.begin() + e.Offset + e.Size);
  DescrambleBlock(BlockNo, block, Header);
  return block;
}

void DescrambleBlock(uint32_t BlockNo, std::vector<uint8_t>& Buffer, int32_t Header) {
  uint32_t modulus = 0;
  if (Header == event_keys::kHeaderA) modulus = event_keys::kModulusA;
  if (Header == event_keys::kHeaderB) modulus = event_keys::kModulusB;
  // An unknown header leaves modulus 0, which must not reach the % below.
  if (modulus == 0) return;
  const auto key = static_cast<uint8_t>(BlockNo % modulus);
  for (uint8_t& b : Buffer) b ^= key;
}

std::string ShiftTextDown(std::string_view Text) {
  std::string out(Text);
  for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(c) - event_keys::kLabelShift);
  return out;
}
