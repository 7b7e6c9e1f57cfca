/*
 * Holds the auto-play settings in one flat byte array and turns them into the server's block and
 * the file's bytes, and back from a file. The sections lie in the array back to back in the order
 * of kSectionSize, so FileBytes appends the array whole, while Read has to place each section at
 * its own start. Two-byte values are stored low byte first throughout, whatever the machine's own
 * order.
 */
#include "fight/CheatSettings.h"

#include <algorithm>
#include <cstring>

uint16_t TCheatSettings::RoleWord(bool General, size_t Field) const {
  return uint16_t(Role(General, Field) | Role(General, Field + 1) << 8);
}

void TCheatSettings::SetRoleWord(bool General, size_t Field, uint16_t Value) {
  Role(General, Field) = uint8_t(Value);
  Role(General, Field + 1) = uint8_t(Value >> 8);
}

uint16_t TCheatSettings::FixWord(bool General, size_t Offset) const {
  return uint16_t(FixByte(General, Offset) | FixByte(General, Offset + 1) << 8);
}

void TCheatSettings::SetFixWord(bool General, size_t Offset, uint16_t Value) {
  FixByte(General, Offset) = uint8_t(Value);
  FixByte(General, Offset + 1) = uint8_t(Value >> 8);
}

void TCheatSettings::SetDefaults() {
  Bytes.fill(0);
  const uint8_t safe[] = {1, 30, 1, 30, 1, 30};
  std::copy(std::begin(safe), std::end(safe), Bytes.begin() + kSafe + 7);
  for (const bool general : {false, true}) {
    Role(general, Mode) = 1;
    Role(general, HpSwitch) = 1;
    Role(general, HpPercent) = 60;
    Role(general, SpSwitch) = 1;
    Role(general, SpPercent) = 60;
  }
}

std::array<uint8_t, 19> TCheatSettings::ServerBlock() const {
  return {Safe(2),
          Safe(3),
          Safe(0),
          Safe(1),
          Safe(4),
          Safe(11),
          Safe(12),
          Role(false, HpSwitch),
          Role(false, HpPercent),
          Role(false, SpSwitch),
          Role(false, SpPercent),
          Role(true, HpSwitch),
          Role(true, HpPercent),
          Role(true, SpSwitch),
          Role(true, SpPercent),
          Vip(0),
          Vip(1),
          Vip(2),
          Vip(3)};
}

std::string TCheatSettings::FileBytes(uint8_t Running) const {
  std::string out;
  out.reserve(kFileSize);
  out += char(kHeaderSize);
  // One size byte and four two-byte sizes put the running flag at index 9, where Read looks for
  // it.
  for (const uint16_t size : kSectionSize) {
    out += char(size & 0xFF);
    out += char(size >> 8);
  }
  out += char(Running);
  out.append(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
  return out;
}

TCheatSettings::ReadResult TCheatSettings::Read(std::string_view File, uint8_t& Running) {
  Bytes.fill(0);
  Running = 0;
  if (File.empty() || uint8_t(File[0]) > kHeaderSize) return ReadResult::Unreadable;
  const size_t headerSize = uint8_t(File[0]);
  if (File.size() < headerSize) return ReadResult::Unreadable;
  // Zero padding makes a short header legal: with 5 header bytes only the first two sizes are
  // stated, the other two count as 0 and their sections stay zero.
  std::array<uint8_t, kHeaderSize> header{};
  std::memcpy(header.data(), File.data(), headerSize);
  Running = header[9];
  size_t at = headerSize;
  size_t sectionStart = 0;
  for (size_t i = 0; i < kSectionSize.size(); ++i) {
    const size_t stated = size_t(header[1 + 2 * i] | header[2 + 2 * i] << 8);
    // The checks so far keep at within the file, so this subtraction cannot wrap. A failure here
    // leaves the earlier sections and Running already filled in.
    if (File.size() - at < stated) return ReadResult::Unreadable;
    std::memcpy(Bytes.data() + sectionStart, File.data() + at, std::min<size_t>(stated, kSectionSize[i]));
    at += stated;
    sectionStart += kSectionSize[i];
  }
  return ReadResult::Read;
}
