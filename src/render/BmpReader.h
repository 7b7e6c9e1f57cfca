#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Colour rules of BMP pictures: a pixel whose three channels are all below 8 gets blue 8 (so no
// real colour packs to the key 0), pure green (0, 255, 0) becomes the key 0, then each channel gets
// its byte of ColorOffset (bits 16..23 red, 8..15 green, 0..7 blue) added, saturating at 255.
// Packed as 5-6-5.
uint16_t PackBmpColor(uint8_t R, uint8_t G, uint8_t B, uint32_t ColorOffset);

// JPEG pixels: the offset is added unless all three channels are below 4; no lift, no key.
uint16_t PackJpgColor(uint8_t R, uint8_t G, uint8_t B, uint32_t ColorOffset);

// Reads a BMP picture in the forms bitmap files come in: 1, 4, 8, 24 and 32 bits per pixel,
// 16 bits as 5-5-5, 16 and 32 bits with colour masks in any order, run-length 4 and 8 bits, the
// 12-byte core header and the longer information headers; rows bottom-up or top-down. Open checks
// every header field against the data, so the conversions below read only inside it and write every
// pixel; a file whose pixel data is cut short is refused.
class TBmpReader {
 public:
  // Run-length pictures are expanded on Open; this bounds what a few bytes may ask for.
  static constexpr int64_t kMaxRunLengthPixels = int64_t{1} << 24;

  bool Open(const uint8_t* data, size_t size);

  // Registering a picture needs its size only: the first kHeadBytes of a file of fileSize bytes
  // tell whether Open would take it, except for run-length pictures, whose data only decoding
  // checks. On kValid, Width, Height, BitCount and TopDown are set; nothing can be converted.
  static constexpr size_t kHeadBytes = 128;
  enum class HeaderCheck : uint8_t { kValid, kInvalid, kNeedsWholeFile };
  HeaderCheck CheckHeader(const uint8_t* head, size_t headSize, uint64_t fileSize);
  bool Open(const std::vector<uint8_t>& bytes) { return Open(bytes.data(), bytes.size()); }

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  uint16_t BitCount() const { return bitCount_; }
  bool TopDown() const { return topDown_; }

  // Width x Height 5-6-5 pixels, rows top first, with the colour rules and ColorOffset; the
  // buffer has 8 spare pixels at its end.
  std::vector<uint16_t> ToPixels16(uint32_t ColorOffset) const;
  // One byte per pixel, the red channel shifted right by 3 (0 to 31), rows top first; 16 spare
  // bytes at the end.
  std::vector<uint8_t> ToAlphaMap() const;

 private:
  enum class Layout : uint8_t { kIndexed, kRunLength, kBgr, kMasked };
  struct Header {
    HeaderCheck check = HeaderCheck::kInvalid;
    bool core = false;
    bool topDown = false;
    uint32_t infoSize = 0, bits = 0, colours = 0;
    int32_t width = 0, height = 0;
    size_t rowSize = 0, pixelOffset = 0;
  };
  // Checks the headers and that the pixel data fits in size bytes; sets the layout and masks.
  Header ParseHeader(const uint8_t* data, size_t available, uint64_t size);
  struct Bgr {
    uint8_t b, g, r;
  };
  struct Mask {
    uint32_t bits = 0;
    int shift = 0;
    int width = 0;
  };
  void ReadPalette(const uint8_t* data, size_t from, size_t to, uint32_t colours, size_t entrySize);
  bool SetMasks(uint32_t red, uint32_t green, uint32_t blue);
  bool DecodeRunLength(const uint8_t* data, size_t size);
  template <typename Fn>
  void ForEachPixel(Fn&& fn) const;

  const uint8_t* data_ = nullptr;
  Layout layout_ = Layout::kIndexed;
  int32_t width_ = 0;
  int32_t height_ = 0;
  uint16_t bitCount_ = 0;
  bool topDown_ = false;
  size_t pixelOffset_ = 0;
  size_t rowSize_ = 0;
  Mask masks_[3];                 // red, green, blue
  std::vector<uint8_t> indices_;  // run-length pictures, rows top first
  Bgr palette_[256] = {};
};
