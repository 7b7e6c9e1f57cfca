/*
 * Fills the record that goes with a screenshot and writes it out scrambled. SumPicture reduces the
 * pixels to five sums; the setters put these, the place and two texts at fixed offsets, and
 * AddPlayer appends player entries. ClearPlayers has to run before the AddPlayer calls of a new
 * screenshot, or they continue the old list. WriteCheckFile stores whatever the record holds at
 * that moment.
 */
#include "shell/ft_CheckBmp.h"

#include <algorithm>
#include <string>

#include "platform/Paths.h"

namespace {

// Byte offsets in the record. A text needs one length byte plus its longest content, so the
// address takes bytes 16 to 36 and the stamp starts at 37.
constexpr size_t kIdAt = 0;
constexpr size_t kMapAt = 4;
constexpr size_t kXAt = 8;
constexpr size_t kYAt = 12;
constexpr size_t kAddressAt = 16;
constexpr size_t kStampAt = 37;
constexpr size_t kRedAt = 56;
constexpr size_t kGreenAt = 60;
constexpr size_t kBlueAt = 64;
constexpr size_t kMaskedGreenAt = 68;
constexpr size_t kMaskedBlueAt = 72;
constexpr size_t kMaskedBlueAgainAt = 76;
constexpr size_t kCountAt = 80;
constexpr size_t kEntriesAt = 84;  // entry 0 is never written
// Entry 1800 starts at 84 + 12 * 1800 = 21684 and ends exactly at kRecordSize, so a larger entry
// needs a larger record.
constexpr size_t kEntrySize = 12;

}  // namespace

TCheckBmpSettings::TCheckBmpSettings() {
  for (size_t row = 0; row < RowSetA.size(); ++row) {
    RowSetA[row] = row % 3 == 1;
    RowSetB[row] = row % 4 == 2;
  }
}

TPictureSums SumPicture(const uint8_t* bgr, int32_t width, int32_t height, int32_t rowBytes,
                        const TCheckBmpSettings& settings) {
  TPictureSums sums;
  bool parity = true;
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = bgr + static_cast<size_t>(y) * rowBytes;
    // A row in both sets counts for A alone: row 10 has 10 mod 3 = 1 and 10 mod 4 = 2. The y < 168
    // test also keeps the bitset index in range.
    const bool inA = y < 168 && settings.RowSetA[y];
    const bool inB = y < 168 && !inA && settings.RowSetB[y];
    for (int32_t x = 0; x < width; ++x) {
      const uint8_t blue = row[x * 3];
      const uint8_t green = row[x * 3 + 1];
      const uint8_t red = row[x * 3 + 2];
      sums.Red += red;
      sums.Green += green;
      sums.Blue += blue;
      // Green and blue use the parity in opposite ways: while it is true, a 7 adds 6 to the green
      // sum but 7 to the blue one.
      if (inA) sums.MaskedGreen += parity ? (green & 0xFEu) : (green | 1u);
      if (inB) sums.MaskedBlue += parity ? (blue | 1u) : (blue & 0xFEu);
      parity = !parity;
    }
  }
  return sums;
}

void Tft_CheckBmp::PutU32(size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) record_[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void Tft_CheckBmp::PutShortString(size_t at, const std::string& text, size_t maxLength) {
  const size_t length = std::min(text.size(), maxLength);
  record_[at] = static_cast<uint8_t>(length);
  std::copy_n(text.begin(), length, record_.begin() + static_cast<ptrdiff_t>(at + 1));
}

void Tft_CheckBmp::SetPlace(int32_t playerId, uint16_t mapNumber, int32_t x, int32_t y) {
  PutU32(kIdAt, static_cast<uint32_t>(playerId));
  record_[kMapAt] = static_cast<uint8_t>(mapNumber);
  record_[kMapAt + 1] = static_cast<uint8_t>(mapNumber >> 8);
  PutU32(kXAt, static_cast<uint32_t>(x));
  PutU32(kYAt, static_cast<uint32_t>(y));
}

void Tft_CheckBmp::SetAddress(const std::string& text) {
  PutShortString(kAddressAt, text, 20);
}

void Tft_CheckBmp::SetTimeStamp(const std::string& text) {
  PutShortString(kStampAt, text, 15);
}

void Tft_CheckBmp::SetSums(const TPictureSums& sums) {
  PutU32(kRedAt, sums.Red);
  PutU32(kGreenAt, sums.Green);
  PutU32(kBlueAt, sums.Blue);
  PutU32(kMaskedGreenAt, sums.MaskedGreen);
  PutU32(kMaskedBlueAt, sums.MaskedBlue);
  PutU32(kMaskedBlueAgainAt, sums.MaskedBlue);
}

void Tft_CheckBmp::ClearPlayers() {
  count_ = 0;
  PutU32(kCountAt, 0);
}

bool Tft_CheckBmp::AddPlayer(const TPlacedPlayer& player) {
  if (count_ >= kMaxPlayers) return false;
  ++count_;
  // count_ is already raised here, so the first player lands at 84 + 12 = 96.
  const size_t at = kEntriesAt + kEntrySize * static_cast<size_t>(count_);
  PutU32(at, static_cast<uint32_t>(player.Id));
  PutU32(at + 4, static_cast<uint32_t>(player.X));
  PutU32(at + 8, static_cast<uint32_t>(player.Y));
  PutU32(kCountAt, static_cast<uint32_t>(count_));
  return true;
}

bool Tft_CheckBmp::WriteCheckFile(const std::string& nativePath) const {
  // The copy is scrambled, so record_ stays plain for the next screenshot.
  std::string bytes(record_.begin(), record_.end());
  for (char& c : bytes) c = static_cast<char>(static_cast<uint8_t>(c) ^ Settings.Key);
  return platform::WriteFileAtomically(nativePath, bytes);
}
