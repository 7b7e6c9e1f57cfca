#pragma once
#include <cstdint>
#include <span>

// How one scrambled table file is laid out and decoded. The loader reads these descriptions; the
// table packer writes files from the same ones, so a file it writes always reads back.

enum class TableForm : uint8_t {
  Common,      // slot 0 record, data records, two key records
  Packed,      // scrambled zlib body, then a scrambled key tail
  SizeFirst,   // common layout; a size that is no whole number of records is refused up front
  NoSlotZero,  // data records and two key records, nothing for slot 0
};

enum class PackForm : uint8_t { None, A, B };

// What the affine mask pass multiplies: the record number, the record number minus one, or the
// byte position within the record.
enum class AffineBase : uint8_t { RecordNumber, RecordNumberMinusOne, BytePosition };

// mask = ((key byte + multiplier * base + addend) mod modulus) + offset; modulus + offset - 1 must
// stay below 256 and offset above 0, so the mask is one byte and never zero.
struct AffineKey {
  uint16_t multiplier = 0;
  uint16_t addend = 0;
  uint16_t modulus = 1;
  uint8_t offset = 1;
  AffineBase base = AffineBase::RecordNumber;
};

struct FieldMask {
  uint16_t offset = 0;
  uint8_t bits = 8;  // 8, 16 or 32
  uint32_t value = 0;
};

// A field whose bytes are stored in the other order: 16 bits swap their bytes, 32 bits their halves.
struct ByteSwap {
  uint16_t offset = 0;
  uint8_t bits = 16;
};

// A short string (length byte and text) stored scrambled.
struct TextField {
  uint16_t offset = 0;
  uint8_t maxLength = 0;
  bool reduced = false;  // the reduced unscrambling (reverse and rotate only)
};

struct DecodeSteps {
  std::span<const ByteSwap> swaps;
  const AffineKey* affine = nullptr;
  std::span<const FieldMask> masks;
  bool keyPass = true;
  std::span<const TextField> texts;
};

constexpr DecodeSteps Decoding(const AffineKey* affine, std::span<const FieldMask> masks, bool keyPass,
                               std::span<const TextField> texts = {}, std::span<const ByteSwap> swaps = {}) {
  DecodeSteps steps;
  steps.swaps = swaps;
  steps.affine = affine;
  steps.masks = masks;
  steps.keyPass = keyPass;
  steps.texts = texts;
  return steps;
}

enum class IndexKind : uint8_t { None, IdIndex, SortedIdList };

// Message texts in UTF-8; nullptr where the table shows nothing.
struct TableTexts {
  const char* missing = nullptr;
  const char* size = nullptr;
  const char* readSuffix = nullptr;  // follows the error's own text
  const char* decodeFailure = nullptr;
};

// One row of the loader table.
struct TableRow {
  const char* className = "";
  const char* path = "";  // below the program folder, Windows style
  uint32_t recordSize = 0;
  uint32_t capacity = 0;  // counts slot 0
  TableForm form = TableForm::Common;
  PackForm pack = PackForm::None;
  uint8_t packRounds = 0;
  uint32_t keyTail = 0;  // bytes after a packed body
  // Records 1..decodeAlways are decoded whatever the count (0: records 1..count).
  uint32_t decodeAlways = 0;
  IndexKind index = IndexKind::None;
  uint16_t idOffset = 0;
  uint16_t indexFrom = 0;  // first slot the index walks
  bool indexAfterError = false;
  DecodeSteps decode;
  TableTexts texts;
};
