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

// The affine pass, the field masks and the plain key pass: all XOR with values that depend on the
// record's number and the key records only, so the same call undoes itself. Everything that is the
// same for every record of one parity (the key record it takes) is worked out once into a row.
class RecordXor {
 public:
  RecordXor(const DecodeSteps& steps, const uint8_t* keyArea, size_t recordSize)
      : affine_(steps.affine), recordSize_(recordSize), rows_(2 * recordSize) {
    for (size_t parity = 0; parity < 2; ++parity) {
      const uint8_t* key = keyArea + parity * recordSize;
      uint8_t* row = rows_.data() + parity * recordSize;
      if (affine_ != nullptr && affine_->base == AffineBase::BytePosition) {
        const uint32_t modulus = std::max<uint32_t>(affine_->modulus, 1);
        for (size_t j = 0; j < recordSize; ++j)
          row[j] = static_cast<uint8_t>(
              (key[j] + affine_->multiplier * static_cast<uint32_t>(j) + affine_->addend) % modulus +
              affine_->offset);
      }
      for (const FieldMask& m : steps.masks) {
        if (!FieldFits(m.offset, m.bits, recordSize)) continue;
        for (int i = 0; i < m.bits / 8; ++i) row[m.offset + i] ^= static_cast<uint8_t>(m.value >> (8 * i));
      }
      if (steps.keyPass) {
        for (size_t j = 0; j < recordSize; ++j) row[j] ^= key[j];
      }
    }
    if (affine_ != nullptr && affine_->base != AffineBase::BytePosition) {
      const uint32_t modulus = std::max<uint32_t>(affine_->modulus, 1);
      reduced_.resize(2 * recordSize);
      for (size_t j = 0; j < reduced_.size(); ++j) reduced_[j] = static_cast<uint8_t>(keyArea[j] % modulus);
    }
  }

  void Apply(uint8_t* r, size_t number) const {
    const size_t keyOffset = (number % 2) * recordSize_;
    const uint8_t* row = rows_.data() + keyOffset;
    for (size_t j = 0; j < recordSize_; ++j) r[j] ^= row[j];
    if (reduced_.empty()) return;
    const uint32_t modulus = std::max<uint32_t>(affine_->modulus, 1);
    const uint32_t base = affine_->base == AffineBase::RecordNumberMinusOne
                              ? static_cast<uint32_t>(number) - 1
                              : static_cast<uint32_t>(number);
    // The record's share of the sum, reduced once: reduced key + share stays below twice the modulus.
    const uint32_t share = (affine_->multiplier * base + affine_->addend) % modulus;
    const uint8_t* reduced = reduced_.data() + keyOffset;
    for (size_t j = 0; j < recordSize_; ++j) {
      uint32_t sum = reduced[j] + share;
      if (sum >= modulus) sum -= modulus;
      r[j] ^= static_cast<uint8_t>(sum + affine_->offset);
    }
  }

 private:
  const AffineKey* affine_;
  size_t recordSize_;
  std::vector<uint8_t> rows_;     // per parity: the byte-position affine pass, field masks and key
  std::vector<uint8_t> reduced_;  // the key bytes reduced by the modulus, for a record-number pass
};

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
  const RecordXor xorPasses(steps, keyArea, recordSize);
  for (size_t i = first; i <= last; ++i) {
    uint8_t* r = records + i * recordSize;
    Swaps(steps, r, recordSize);
    xorPasses.Apply(r, i);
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
  RecordXor(steps, keyArea, recordSize).Apply(r, number);
  Swaps(steps, r, recordSize);
  return true;
}

}  // namespace table_codec
