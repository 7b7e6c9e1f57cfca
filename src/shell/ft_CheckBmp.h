#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>

// The scheme that ties a screenshot to its check file. Readers of check files use the same values,
// so these stay as they are for every client:
// - Key: every byte of the check file is XORed with it (0x3D).
// - RowSetA: the picture rows 0..167 whose masked green values are summed (rows r with r mod 3 = 1).
// - RowSetB: of the other rows 0..167, those whose masked blue values are summed (r mod 4 = 2).
struct TCheckBmpSettings {
  TCheckBmpSettings();
  uint8_t Key = 0x3D;
  std::bitset<168> RowSetA;
  std::bitset<168> RowSetB;
};

// Sums over a 24-bit picture: plain sums of every pixel's bytes and the masked sums of the rows of
// the two row sets, with a parity that flips after every pixel and carries across rows.
struct TPictureSums {
  uint32_t Red = 0;
  uint32_t Green = 0;
  uint32_t Blue = 0;
  uint32_t MaskedGreen = 0;
  uint32_t MaskedBlue = 0;
};

// Pixels as B, G, R bytes, the top row first, rows rowBytes apart.
TPictureSums SumPicture(const uint8_t* bgr, int32_t width, int32_t height, int32_t rowBytes,
                        const TCheckBmpSettings& settings);

struct TPlacedPlayer {
  int32_t Id = 0;
  int32_t X = 0;  // map pixels
  int32_t Y = 0;
};

// The check file of a screenshot: one record of 21,696 bytes, reused for every screenshot of a run.
// Nothing is cleared between screenshots, so text bytes past a length and player entries past the
// count keep what an earlier screenshot wrote.
class Tft_CheckBmp {
 public:
  static constexpr size_t kRecordSize = 21696;
  static constexpr int kMaxPlayers = 1800;

  void SetPlace(int32_t playerId, uint16_t mapNumber, int32_t x, int32_t y);
  void SetAddress(const std::string& text);    // at most 20 characters
  void SetTimeStamp(const std::string& text);  // at most 15 characters
  void SetSums(const TPictureSums& sums);
  void ClearPlayers();
  // Appends one player entry; false once 1800 are in.
  bool AddPlayer(const TPlacedPlayer& player);
  // The record scrambled with the key, written whole under a temporary name and renamed.
  bool WriteCheckFile(const std::string& nativePath) const;

  const std::array<uint8_t, kRecordSize>& Record() const { return record_; }
  TCheckBmpSettings Settings;

 private:
  void PutU32(size_t at, uint32_t value);
  void PutShortString(size_t at, const std::string& text, size_t maxLength);

  std::array<uint8_t, kRecordSize> record_{};
  int32_t count_ = 0;
};

inline std::unique_ptr<Tft_CheckBmp> ft_CheckBmp;
