#pragma once
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "tables/Formula.h"

namespace formula_test {

constexpr size_t kBlock = 14619;

// A decoded coefficient block: doubles and 32-bit values at byte offsets.
struct PlainBlock {
  std::string bytes = std::string(kBlock, '\0');
  void Double(uint32_t at, double v) { std::memcpy(bytes.data() + at, &v, sizeof v); }
  void Long(uint32_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
  }
};

// The file as stored: block 1 masked twice against block 2, the key. Assembled here from the
// layout, not by the packer, so a shared mistake cannot hide.
inline std::string StoredFile(const PlainBlock& plain, uint8_t keySeed = 5) {
  std::string key(kBlock, '\0');
  for (size_t i = 0; i < kBlock; ++i) key[i] = static_cast<char>((i * 31 + keySeed) & 0xFF);
  std::string stored = plain.bytes;
  for (size_t i = 0; i < kBlock; ++i) {
    const auto k = static_cast<uint8_t>(key[i]);
    const uint32_t mask = (k + i * TFormula::kMultiplier + TFormula::kAddend) % TFormula::kModulus + 1;
    stored[i] = static_cast<char>(static_cast<uint8_t>(stored[i]) ^ mask ^ k);
  }
  return stored + key;
}

// Every offset the formulas read holds offset / 8 (exact in binary), except the exponents, which
// hold small values whose powers of 4 are exact; the upgrade table holds 1000 + 10 t + s + 0.5 and
// the level table 1000 + n.
inline PlainBlock DistinctBlock() {
  PlainBlock b;
  for (uint32_t at = 0; at <= 1720; at += 8) b.Double(at, at / 8.0);
  b.Double(472, 1.5);   // maximum HP level exponent: 4^1.5 = 8
  b.Double(520, 2.5);   // maximum SP level exponent: 4^2.5 = 32
  b.Double(1312, 0.5);  // SP cost level exponent
  b.Double(1712, 1.0);  // spirituality exponent
  for (uint32_t t = 0; t <= 4; ++t)
    for (uint32_t s = 0; s <= 10; ++s) b.Double(1834 + 88 * t + 8 * s, 1000 + 10 * t + s + 0.5);
  for (uint32_t n = 2; n <= 301; ++n) b.Long(3086 + 4 * n, 1000 + n);
  return b;
}

}  // namespace formula_test
