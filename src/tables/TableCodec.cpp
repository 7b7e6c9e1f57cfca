#include "tables/TableCodec.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace table_codec {
namespace {

// Positions count from 1, as the stored texts were written.
void Swap1(uint8_t* s, size_t a, size_t b) {
  std::swap(s[a - 1], s[b - 1]);
}

void Reverse(uint8_t* s, size_t n) {
  std::reverse(s, s + n);
}

void SwapInnerPairs(uint8_t* s, size_t n) {
  if (n % 2 != 0 || n < 4) return;
  for (size_t k = 2; k + 1 <= n - 1; k += 2) Swap1(s, k, k + 1);
}

// Odd lengths of 5 and more: the characters at the even positions move one place forward
// (or back, when undoing).
void RotateEven(uint8_t* s, size_t n, bool forward) {
  if (n % 2 == 0 || n < 5) return;
  const size_t steps = n / 2 - 1;
  if (forward) {
    for (size_t k = 1; k <= steps; ++k) Swap1(s, 2 * k, 2 * k + 2);
  } else {
    for (size_t k = steps; k >= 1; --k) Swap1(s, 2 * k, 2 * k + 2);
  }
}

void Complement(uint8_t* d, size_t n) {
  for (size_t i = 0; i < n; ++i) d[i] = static_cast<uint8_t>(~d[i]);
}

uint32_t ReadField(const uint8_t* p, int bits) {
  uint32_t v = 0;
  for (int i = 0; i < bits / 8; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
  return v;
}

void WriteField(uint8_t* p, int bits, uint32_t v) {
  for (int i = 0; i < bits / 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

bool FieldFits(size_t offset, int bits, size_t recordSize) {
  return (bits == 8 || bits == 16 || bits == 32) && offset + bits / 8 <= recordSize;
}

void Swaps(const DecodeSteps& steps, uint8_t* r, size_t recordSize) {
  for (const ByteSwap& s : steps.swaps) {
    if (!FieldFits(s.offset, s.bits, recordSize)) continue;
    uint8_t* p = r + s.offset;
    if (s.bits == 16) {
      std::swap(p[0], p[1]);
    } else if (s.bits == 32) {
      std::swap(p[0], p[2]);
      std::swap(p[1], p[3]);
    }
  }
}

// The key bytes reduced by the affine modulus, for both key records (empty without an affine pass
// on the record number).
std::vector<uint8_t> ReducedKeys(const DecodeSteps& steps, const uint8_t* keyArea, size_t recordSize) {
  const AffineKey* a = steps.affine;
  if (a == nullptr || a->base == AffineBase::BytePosition) return {};
  const uint32_t modulus = std::max<uint32_t>(a->modulus, 1);
  std::vector<uint8_t> reduced(2 * recordSize);
  for (size_t j = 0; j < reduced.size(); ++j) reduced[j] = static_cast<uint8_t>(keyArea[j] % modulus);
  return reduced;
}

// The affine pass, the field masks and the plain key pass: all XOR, so the same call undoes itself.
void XorPasses(const DecodeSteps& steps, uint8_t* r, size_t recordSize, size_t number, const uint8_t* keyArea,
               const std::vector<uint8_t>& reducedKeys) {
  const size_t keyOffset = (number % 2) * recordSize;
  const uint8_t* key = keyArea + keyOffset;
  if (const AffineKey* a = steps.affine) {
    const uint32_t modulus = std::max<uint32_t>(a->modulus, 1);
    if (a->base == AffineBase::BytePosition) {
      for (size_t j = 0; j < recordSize; ++j) {
        const uint32_t mask =
            (key[j] + a->multiplier * static_cast<uint32_t>(j) + a->addend) % modulus + a->offset;
        r[j] ^= static_cast<uint8_t>(mask);
      }
    } else {
      const uint32_t base = a->base == AffineBase::RecordNumberMinusOne ? static_cast<uint32_t>(number) - 1
                                                                        : static_cast<uint32_t>(number);
      // The record's share of the sum, reduced once: reduced key + share stays below twice the modulus.
      const uint32_t share = (a->multiplier * base + a->addend) % modulus;
      const uint8_t* reduced = reducedKeys.data() + keyOffset;
      for (size_t j = 0; j < recordSize; ++j) {
        uint32_t sum = reduced[j] + share;
        if (sum >= modulus) sum -= modulus;
        r[j] ^= static_cast<uint8_t>(sum + a->offset);
      }
    }
  }
  for (const FieldMask& m : steps.masks) {
    if (!FieldFits(m.offset, m.bits, recordSize)) continue;
    WriteField(r + m.offset, m.bits, ReadField(r + m.offset, m.bits) ^ m.value);
  }
  if (steps.keyPass) {
    for (size_t j = 0; j < recordSize; ++j) r[j] ^= key[j];
  }
}

bool TextFits(const TextField& t, size_t recordSize) {
  return static_cast<size_t>(t.offset) + 1 + t.maxLength <= recordSize;
}

// A text field's length byte, or -1 when the text is longer than its field.
int TextLength(const TextField& t, const uint8_t* r, size_t recordSize) {
  if (!TextFits(t, recordSize)) return -1;
  const uint8_t length = r[t.offset];
  return length > t.maxLength ? -1 : length;
}

// The length byte of a text read from a file: a text longer than its field is kept cut to the field.
int StoredTextLength(const TextField& t, uint8_t* r, size_t recordSize) {
  if (!TextFits(t, recordSize)) return -1;
  if (r[t.offset] > t.maxLength) r[t.offset] = t.maxLength;
  return r[t.offset];
}

}  // namespace

void UnscrambleText(uint8_t* text, size_t length, bool reduced) {
  Reverse(text, length);
  if (!reduced) SwapInnerPairs(text, length);
  RotateEven(text, length, true);
}

void ScrambleText(uint8_t* text, size_t length, bool reduced) {
  RotateEven(text, length, false);
  if (!reduced) SwapInnerPairs(text, length);
  Reverse(text, length);
}

void UnscrambleBuffer(uint8_t* d, size_t n, PackForm form) {
  if (n == 0 || form == PackForm::None) return;
  Complement(d, n);
  if (form == PackForm::A) {
    d[n - 1] ^= d[0];
    Complement(d, n);
    for (size_t k = 0; k + 1 < n; ++k) d[k] ^= d[k + 1];
  } else {
    d[0] ^= d[n - 1];
    Complement(d, n);
    for (size_t k = n - 1; k >= 1; --k) d[k] ^= d[k - 1];
  }
  Complement(d, n);
}

void ScrambleBuffer(uint8_t* d, size_t n, PackForm form) {
  if (n == 0 || form == PackForm::None) return;
  Complement(d, n);
  if (form == PackForm::A) {
    for (size_t k = n - 1; k >= 1; --k) d[k - 1] ^= d[k];
    Complement(d, n);
    d[n - 1] ^= d[0];
  } else {
    for (size_t k = 1; k < n; ++k) d[k] ^= d[k - 1];
    Complement(d, n);
    d[0] ^= d[n - 1];
  }
  Complement(d, n);
}

bool DecodeRecords(const DecodeSteps& steps, uint8_t* records, size_t recordSize, size_t first, size_t last,
                   const uint8_t* keyArea) {
  const std::vector<uint8_t> reduced = ReducedKeys(steps, keyArea, recordSize);
  for (size_t i = first; i <= last; ++i) {
    uint8_t* r = records + i * recordSize;
    Swaps(steps, r, recordSize);
    XorPasses(steps, r, recordSize, i, keyArea, reduced);
    for (const TextField& t : steps.texts) {
      const int length = StoredTextLength(t, r, recordSize);
      if (length < 0) return false;
      UnscrambleText(r + t.offset + 1, static_cast<size_t>(length), t.reduced);
    }
  }
  return true;
}

bool EncodeRecord(const DecodeSteps& steps, uint8_t* r, size_t recordSize, size_t number,
                  const uint8_t* keyArea) {
  for (const TextField& t : steps.texts) {
    const int length = TextLength(t, r, recordSize);
    if (length < 0) return false;
    ScrambleText(r + t.offset + 1, static_cast<size_t>(length), t.reduced);
  }
  XorPasses(steps, r, recordSize, number, keyArea, ReducedKeys(steps, keyArea, recordSize));
  Swaps(steps, r, recordSize);
  return true;
}

}  // namespace table_codec
