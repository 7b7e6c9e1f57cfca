/*
 * Decodes BMP data held in memory into 5-6-5 pixels or alpha bytes. ParseHeader does the checks
 * for both CheckHeader, which stops at the picture's size, and Open, which goes on to read the
 * palette and expand run-length data. Open keeps a pointer to the caller's bytes, so they must
 * outlive the conversions. ToPixels16 and ToAlphaMap walk the picture through ForEachPixel, which
 * brings all layouts into one pixel order.
 */
#include "render/BmpReader.h"

#include <algorithm>
#include <bit>

namespace {

uint32_t U16(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}
uint32_t U32(const uint8_t* p) {
  return U16(p) | U16(p + 2) << 16;
}

constexpr int32_t kMaxSide = 32767;
constexpr size_t kFileHeader = 14;
constexpr uint32_t kCoreHeader = 12;
constexpr uint32_t kInfoHeader = 40;
enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3 };

// A channel of fewer than 8 bits is widened by repeating its bits, so full intensity stays 255
// (full green in a 16-bit picture is the key, as in a 24-bit one).
uint8_t Widen(uint32_t value, int width) {
  if (width <= 0) return 0;
  if (width >= 8) return static_cast<uint8_t>(value >> (width - 8));
  uint32_t out = 0;
  // The first copy fills the top bits and further ones fill the rest. With width 5, at is 3 and
  // then -2: 31 gives 248 | 7 = 255, and 16 gives 128 | 4 = 132.
  for (int at = 8 - width; at > -width; at -= width) out |= at >= 0 ? value << at : value >> -at;
  return static_cast<uint8_t>(out);
}

uint8_t AddSaturated(uint8_t channel, uint32_t add) {
  return static_cast<uint8_t>(std::min<uint32_t>(255, channel + (add & 0xFF)));
}

uint16_t Pack565(uint8_t R, uint8_t G, uint8_t B) {
  return static_cast<uint16_t>((R >> 3) << 11 | (G >> 2) << 5 | (B >> 3));
}

}  // namespace

uint16_t PackBmpColor(uint8_t R, uint8_t G, uint8_t B, uint32_t ColorOffset) {
  // Lift and key are decided on the picture's own colours, before the offset. Black becomes (0, 0,
  // 8) and packs to 1, and as the offset only raises channels, no colour but pure green packs to
  // 0.
  if (R < 8 && G < 8 && B < 8) B = 8;
  if (R == 0 && G == 255 && B == 0) return 0;
  R = AddSaturated(R, ColorOffset >> 16);
  G = AddSaturated(G, ColorOffset >> 8);
  B = AddSaturated(B, ColorOffset);
  return Pack565(R, G, B);
}

uint16_t PackJpgColor(uint8_t R, uint8_t G, uint8_t B, uint32_t ColorOffset) {
  // The OR is below 4 exactly when all three channels are; such a pixel then packs to 0.
  if ((R | G | B) >= 4) {
    R = AddSaturated(R, ColorOffset >> 16);
    G = AddSaturated(G, ColorOffset >> 8);
    B = AddSaturated(B, ColorOffset);
  }
  return Pack565(R, G, B);
}

// Leaves data_ null even for a valid header, so the conversions return empty vectors until Open
// succeeds.
TBmpReader::HeaderCheck TBmpReader::CheckHeader(const uint8_t* head, size_t headSize, uint64_t fileSize) {
  *this = TBmpReader();
  const Header h = ParseHeader(head, headSize, fileSize);
  if (h.check != HeaderCheck::kValid) return h.check;
  if (layout_ == Layout::kRunLength) {
    // Only decoding the runs tells whether the data is whole.
    *this = TBmpReader();
    return HeaderCheck::kNeedsWholeFile;
  }
  width_ = h.width;
  height_ = h.height;
  bitCount_ = static_cast<uint16_t>(h.bits);
  topDown_ = h.topDown;
  return HeaderCheck::kValid;
}

// size is the length of the whole file, available the number of bytes at data. Fields are read
// within available, while the lengths they claim are checked against size. Open passes the same
// value for both and so never gets kNeedsWholeFile.
TBmpReader::Header TBmpReader::ParseHeader(const uint8_t* data, size_t available, uint64_t size) {
  Header h;
  h.check = HeaderCheck::kInvalid;
  if (!data || size < kFileHeader + kCoreHeader || available < kFileHeader + kCoreHeader || data[0] != 'B' ||
      data[1] != 'M')
    return h;
  const uint32_t infoSize = U32(data + 14);
  const bool core = infoSize == kCoreHeader;
  if (!core && (infoSize < kInfoHeader || infoSize > size - kFileHeader)) return h;
  // The fields read below lie in the first 66 bytes; a shorter head of a longer file cannot tell.
  if (available < std::min<uint64_t>(size, kHeadBytes)) {
    h.check = HeaderCheck::kNeedsWholeFile;
    return h;
  }
  int32_t width = 0, rawHeight = 0;
  uint32_t planes = 0, bits = 0, compression = kRgb, colours = 0;
  if (core) {
    width = static_cast<int32_t>(U16(data + 18));
    rawHeight = static_cast<int32_t>(U16(data + 20));
    planes = U16(data + 22);
    bits = U16(data + 24);
  } else {
    width = static_cast<int32_t>(U32(data + 18));
    rawHeight = static_cast<int32_t>(U32(data + 22));
    planes = U16(data + 26);
    bits = U16(data + 28);
    compression = U32(data + 30);
    colours = U32(data + 46);
  }
  // The lower limit on rawHeight also keeps out the most negative value, whose negation would
  // overflow.
  if (planes != 1 || width <= 0 || width > kMaxSide || rawHeight == 0 || rawHeight < -kMaxSide ||
      rawHeight > kMaxSide)
    return h;
  const bool topDown = rawHeight < 0;
  const int32_t height = topDown ? -rawHeight : rawHeight;

  switch (compression) {
    case kRgb:
      if (bits == 1 || bits == 4 || bits == 8) {
        layout_ = Layout::kIndexed;
      } else if (bits == 24 || (bits == 32 && !core)) {
        layout_ = Layout::kBgr;
      } else if (bits == 16 && !core) {
        layout_ = Layout::kMasked;
        SetMasks(0x7C00, 0x03E0, 0x001F);
      } else {
        return h;
      }
      break;
    case kRle8:
    case kRle4:
      // Run-length rows are always stored bottom-up.
      if (bits != (compression == kRle8 ? 8u : 4u) || topDown) return h;
      if (int64_t{width} * height > kMaxRunLengthPixels) return h;
      layout_ = Layout::kRunLength;
      break;
    case kBitfields: {
      // The masks follow a 40-byte header and are part of the longer ones: the same place.
      if ((bits != 16 && bits != 32) || size < kFileHeader + kInfoHeader + 12) return h;
      const uint32_t red = U32(data + 54), green = U32(data + 58), blue = U32(data + 62);
      if (bits == 16 && ((red | green | blue) >> 16) != 0) return h;
      if (!SetMasks(red, green, blue)) return h;
      layout_ = Layout::kMasked;
      break;
    }
    default:
      return h;
  }

  // Rows are padded to whole 4-byte words: three 24-bit pixels are 72 bits, (72 + 31) / 32 gives 3
  // words, so 12 bytes.
  const size_t rowSize = ((size_t(width) * bits + 31) / 32) * 4;
  const size_t pixelOffset = U32(data + 10);
  if (pixelOffset > size) return h;
  // The length of run-length data does not follow from the picture's size, so DecodeRunLength
  // checks it instead. The test just before keeps the subtraction from wrapping.
  if (layout_ != Layout::kRunLength && rowSize * size_t(height) > size - pixelOffset) return h;
  h.check = HeaderCheck::kValid;
  h.core = core;
  h.infoSize = infoSize;
  h.width = width;
  h.height = height;
  h.topDown = topDown;
  h.bits = bits;
  h.colours = colours;
  h.rowSize = rowSize;
  h.pixelOffset = pixelOffset;
  return h;
}

bool TBmpReader::Open(const uint8_t* data, size_t size) {
  *this = TBmpReader();
  const Header h = ParseHeader(data, size, size);
  if (h.check != HeaderCheck::kValid) {
    *this = TBmpReader();
    return false;
  }
  const bool core = h.core;
  const uint32_t infoSize = h.infoSize, bits = h.bits;
  uint32_t colours = h.colours;
  const size_t rowSize = h.rowSize, pixelOffset = h.pixelOffset;
  const int32_t width = h.width, height = h.height;
  const bool topDown = h.topDown;

  if (bits <= 8) {
    const uint32_t maxColours = 1u << bits;
    // A core header has no colour count; a count of 0 or one too large means a full table. At most
    // 256 entries result, the size of palette_.
    if (core || colours == 0 || colours > maxColours) colours = maxColours;
    // The palette may reach up to the pixel data, or to the file's end if the pixel offset does
    // not lie behind the header. The fourth byte of a longer entry is skipped.
    ReadPalette(data, kFileHeader + infoSize,
                std::min(size, pixelOffset > kFileHeader + infoSize ? pixelOffset : size), colours,
                core ? 3 : 4);
  }
  // DecodeRunLength reads the size and bit count from these members, so they are set first.
  width_ = width;
  height_ = height;
  bitCount_ = static_cast<uint16_t>(bits);
  topDown_ = topDown;
  if (layout_ == Layout::kRunLength && !DecodeRunLength(data + pixelOffset, size - pixelOffset)) {
    *this = TBmpReader();
    return false;
  }
  // Set last, as a non-null data_ is what the conversions take as an open picture.
  data_ = data;
  pixelOffset_ = pixelOffset;
  rowSize_ = rowSize;
  return true;
}

// A palette cut short by the pixel data or the file keeps its missing colours black.
void TBmpReader::ReadPalette(const uint8_t* data, size_t from, size_t to, uint32_t colours,
                             size_t entrySize) {
  const size_t available = to > from ? (to - from) / entrySize : 0;
  const size_t count = std::min<size_t>(colours, available);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = data + from + i * entrySize;
    palette_[i] = {p[0], p[1], p[2]};
  }
}

// Each mask must be one run of bits (or empty, for a channel that is always 0).
bool TBmpReader::SetMasks(uint32_t red, uint32_t green, uint32_t blue) {
  const uint32_t all[3] = {red, green, blue};
  for (int i = 0; i < 3; ++i) {
    Mask& m = masks_[i];
    m.bits = all[i];
    if (m.bits == 0) continue;
    m.shift = std::countr_zero(m.bits);
    const uint32_t run = m.bits >> m.shift;
    // A run without gaps is one less than a power of two: 0x3F & 0x40 is 0, while a mask of 5
    // gives 5 & 6 = 4 and is refused.
    if ((run & (run + 1)) != 0) return false;
    m.width = std::popcount(run);
  }
  return true;
}

// Skipped pixels (moves and early row ends) keep palette entry 0; runs past the row end are
// clipped. The data must reach its end mark or the last row; otherwise it was cut short.
bool TBmpReader::DecodeRunLength(const uint8_t* p, size_t size) {
  indices_.assign(size_t(width_) * height_, 0);
  const bool four = bitCount_ == 4;
  int64_t x = 0, y = 0;  // y counts file rows, bottom first
  auto put = [&](uint8_t index) {
    // The row is flipped here, so indices_ ends up top first. x moves on even when the pixel is
    // dropped, which keeps later moves in the row counting from the right place.
    if (x < width_ && y < height_) indices_[size_t(height_ - 1 - y) * width_ + size_t(x)] = index;
    ++x;
  };
  auto nibble = [](uint8_t byte, int k) { return static_cast<uint8_t>((k & 1) ? byte & 0x0F : byte >> 4); };
  size_t i = 0;
  while (y < height_) {
    if (size - i < 2) return false;
    const uint8_t count = p[i], code = p[i + 1];
    i += 2;
    if (count > 0) {
      // A repeated code alternates its two halves in 4-bit data: count 3 with code 0x12 paints 1,
      // 2, 1.
      for (int k = 0; k < count; ++k) put(four ? nibble(code, k) : code);
      continue;
    }
    if (code == 0) {
      x = 0;
      ++y;
    } else if (code == 1) {
      return true;
    } else if (code == 2) {
      if (size - i < 2) return false;
      // A move goes right and up only. Beyond the right edge put drops pixels until the next row
      // end; beyond the last row the loop ends.
      x += p[i];
      y += p[i + 1];
      i += 2;
    } else {
      const size_t bytes = four ? (code + 1u) / 2 : code;
      // Literal pixels are padded to an even byte count: five 4-bit pixels take 3 bytes and use up
      // 4.
      const size_t padded = (bytes + 1) & ~size_t(1);
      if (size - i < padded) return false;
      for (int k = 0; k < code; ++k) put(four ? nibble(p[i + k / 2], k) : p[i + k]);
      i += padded;
    }
  }
  return true;
}

// Calls fn(b, g, r, index) for each pixel, rows top first and left to right; palette layouts pass
// colour 0, the others index 0. The conversions count on this order, since they just advance a
// write position.
template <typename Fn>
void TBmpReader::ForEachPixel(Fn&& fn) const {
  for (int32_t y = 0; y < height_; ++y) {
    if (layout_ == Layout::kRunLength) {
      const uint8_t* row = indices_.data() + size_t(y) * width_;
      for (int32_t x = 0; x < width_; ++x) fn(0, 0, 0, row[x]);
      continue;
    }
    const int32_t fileRow = topDown_ ? y : height_ - 1 - y;
    const uint8_t* row = data_ + pixelOffset_ + size_t(fileRow) * rowSize_;
    if (layout_ == Layout::kMasked) {
      const Mask &r = masks_[0], &g = masks_[1], &b = masks_[2];
      const bool wide = bitCount_ == 32;
      for (int32_t x = 0; x < width_; ++x) {
        const uint32_t v = wide ? U32(row + size_t(x) * 4) : U16(row + size_t(x) * 2);
        fn(Widen((v & b.bits) >> b.shift, b.width), Widen((v & g.bits) >> g.shift, g.width),
           Widen((v & r.bits) >> r.shift, r.width), 0);
      }
      continue;
    }
    switch (bitCount_) {
      case 24:
      case 32: {
        const size_t step = bitCount_ / 8;
        for (int32_t x = 0; x < width_; ++x, row += step) fn(row[0], row[1], row[2], 0);
        break;
      }
      case 8:
        for (int32_t x = 0; x < width_; ++x) fn(0, 0, 0, row[x]);
        break;
      case 4:
        for (int32_t x = 0; x < width_; ++x) fn(0, 0, 0, (row[x / 2] >> ((x & 1) ? 0 : 4)) & 0x0F);
        break;
      default:
        // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
        for (int32_t x = 0; x < width_; ++x) fn(0, 0, 0, (row[x / 8] >> (7 - (x & 7))) & 1);
        break;
    }
  }
}

std::vector<uint16_t> TBmpReader::ToPixels16(uint32_t ColorOffset) const {
  if (!data_) return {};
  std::vector<uint16_t> out(size_t(width_) * height_ + 8, 0);
  uint16_t packed[256];
  const bool indexed = layout_ == Layout::kIndexed || layout_ == Layout::kRunLength;
  if (indexed) {
    // Palette pictures: the rules apply to each palette colour once.
    for (int k = 0; k < 256; ++k)
      packed[k] = PackBmpColor(palette_[k].r, palette_[k].g, palette_[k].b, ColorOffset);
  }
  uint16_t* dst = out.data();
  if (indexed) {
    ForEachPixel([&](uint8_t, uint8_t, uint8_t, uint8_t index) { *dst++ = packed[index]; });
  } else if (ColorOffset == 0) {
    // First loads have no offset: only the lift and the key remain.
    ForEachPixel([&](uint8_t b, uint8_t g, uint8_t r, uint8_t) {
      // Must match PackBmpColor for a zero offset. The OR is below 8 exactly when each channel is.
      const bool key = r == 0 && g == 255 && b == 0;
      const uint8_t blue = (r | g | b) < 8 ? 8 : b;
      *dst++ = key ? 0 : Pack565(r, g, blue);
    });
  } else {
    ForEachPixel(
        [&](uint8_t b, uint8_t g, uint8_t r, uint8_t) { *dst++ = PackBmpColor(r, g, b, ColorOffset); });
  }
  return out;
}

std::vector<uint8_t> TBmpReader::ToAlphaMap() const {
  if (!data_) return {};
  std::vector<uint8_t> out(size_t(width_) * height_ + 16, 0);
  size_t i = 0;
  // For palette pictures the callback's r is 0, so red comes from the palette entry.
  const bool indexed = layout_ == Layout::kIndexed || layout_ == Layout::kRunLength;
  ForEachPixel(
      [&](uint8_t, uint8_t, uint8_t r, uint8_t index) { out[i++] = (indexed ? palette_[index].r : r) >> 3; });
  return out;
}
