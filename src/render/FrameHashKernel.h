#pragma once
// The frame fingerprint's layout and its steps, shared by the plain form and the wide forms (each
// wide file includes this with its own vector type). Everything is internal to the including file.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
namespace frame_hash {

// Eight 64-bit lanes take 64-byte stripes: each adds the product of the two halves of
// (data ^ key) and the neighbouring lane's data; the key depends on the stripe's place in its
// 1 KiB block, and the lanes are scrambled after every block, so equal words at different places
// never cancel out.
constexpr size_t kLanes = 8;
constexpr size_t kStripe = kLanes * 8;
constexpr size_t kStripesPerBlock = 16;
constexpr size_t kBlock = kStripe * kStripesPerBlock;
constexpr uint64_t kPrime32 = 0x9E3779B1u;
constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;

// Keys: stripe s uses kKeys[s .. s + 7]; kKeys[16 .. 23] scramble.
alignas(64) constexpr uint64_t kKeys[kStripesPerBlock + kLanes] = {
    0xBE4BA423396CFEB8, 0x1CAD21F72C81017C, 0xDB979083E96DD4DE, 0x1F67B3B7A4A44072, 0x78E5C0CC4EE679CB,
    0x2172FFCC7DD05A82, 0x8E2443F7744608B8, 0x4C263A81E69035E0, 0xCB00C391BB52283C, 0xA32E531B8B65D088,
    0x4EF90DA297486471, 0xD8ACDEA946EF1938, 0x3F349CE33F76FAA8, 0x1D4F0BC7C7BBDCF9, 0x3159B4CD4BE0518A,
    0x647378D9C97E9FC8, 0xC3EBD33483ACC5EA, 0xEB6313FAFFA081C5, 0x49DAF0B751DD0D17, 0x9E68D429265516D3,
    0xFCA1477D58BE162B, 0xCE31D07AD1B8F88F, 0x280416958F3ACB45, 0x7E404BBBCAFBD7AF,
};
alignas(64) constexpr uint64_t kInit[kLanes] = {
    kPrime32,           kPrime1,           kPrime2,           kPrime3,
    0x85EBCA77C2B2AE63, kPrime2 ^ kPrime3, kPrime1 + kPrime2, kPrime32 << 1};

// Folds the lanes and the bytes after the last whole stripe into the result.
inline uint64_t Finish(const uint64_t* acc, const uint8_t* tail, size_t tailSize, size_t size) {
  uint64_t hash = size * kPrime1;
  for (size_t lane = 0; lane < kLanes; ++lane) {
    hash += acc[lane] * kPrime2;
    hash = std::rotl(hash, 31) * kPrime1;
  }
  for (size_t i = 0; i < tailSize; ++i) {
    hash += tail[i] * kPrime3;
    hash = std::rotl(hash, 11) * kPrime1;
  }
  hash ^= hash >> 33;
  hash *= kPrime2;
  hash ^= hash >> 29;
  hash *= kPrime3;
  return hash ^ (hash >> 32);
}

// The whole walk over one accumulator type A (Load, Store, Stripe, Scramble).
template <typename A>
uint64_t Hash(const uint16_t* pixels, size_t count) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(pixels);
  const size_t size = count * 2;
  A acc;
  acc.Load(kInit);
  size_t at = 0;
  for (; at + kBlock <= size; at += kBlock) {
    for (size_t s = 0; s < kStripesPerBlock; ++s) acc.Stripe(bytes + at + s * kStripe, kKeys + s);
    acc.Scramble(kKeys + kStripesPerBlock);
  }
  for (size_t s = 0; at + kStripe <= size; at += kStripe, ++s) acc.Stripe(bytes + at, kKeys + s);
  uint64_t lanes[kLanes];
  acc.Store(lanes);
  return Finish(lanes, bytes + at, size - at, size);
}

// The fingerprint of each kTileWidth-pixel tile of a band of rows: the tile's rows one after the
// other hashed as one run (a narrower last tile row by row), so a whole tile costs about what its
// share of the frame's fingerprint costs.
constexpr int32_t kTileWidth = 64;

template <typename A>
void TileHashes(const uint16_t* pixels, int32_t pitch, int32_t width, int32_t rows, uint64_t* out) {
  const auto* base = reinterpret_cast<const uint8_t*>(pixels);
  constexpr size_t kRowBytes = kTileWidth * 2, kStripesPerRow = kRowBytes / kStripe;
  constexpr int32_t kBatch = 32;
  // Whole tiles a batch at a time, row by row, so the band is read in the order it lies in memory.
  const int32_t whole = width / kTileWidth;
  for (int32_t first = 0; first < whole; first += kBatch) {
    const int32_t n = whole - first < kBatch ? whole - first : kBatch;
    A acc[kBatch];
    for (int32_t t = 0; t < n; ++t) acc[t].Load(kInit);
    size_t s = 0;
    for (int32_t r = 0; r < rows; ++r) {
      const uint8_t* row = base + ptrdiff_t(r) * pitch + size_t(first) * kRowBytes;
      for (int32_t t = 0; t < n; ++t)
        for (size_t k = 0; k < kStripesPerRow; ++k)
          acc[t].Stripe(row + t * kRowBytes + k * kStripe, kKeys + (s + k) % kStripesPerBlock);
      s += kStripesPerRow;
      if (s % kStripesPerBlock == 0)
        for (int32_t t = 0; t < n; ++t) acc[t].Scramble(kKeys + kStripesPerBlock);
    }
    for (int32_t t = 0; t < n; ++t) {
      uint64_t lanes[kLanes];
      acc[t].Store(lanes);
      out[first + t] = Finish(lanes, nullptr, 0, size_t(rows) * kRowBytes);
    }
  }
  if (whole * kTileWidth == width) return;
  // A narrower last tile row by row.
  const int32_t left = whole * kTileWidth;
  uint64_t hash = kPrime3;
  for (int32_t r = 0; r < rows; ++r) {
    const auto* row = reinterpret_cast<const uint16_t*>(base + ptrdiff_t(r) * pitch) + left;
    hash = std::rotl(hash ^ Hash<A>(row, size_t(width - left)), 27) * kPrime1;
  }
  out[whole] = hash;
}

}  // namespace frame_hash
}  // namespace
