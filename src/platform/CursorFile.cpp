/*
 * Decodes cursor and icon bytes into frames plus a step list, and encodes frames back into an
 * animated cursor. ReadCursorFile picks the path by the first four bytes: RIFF data goes through
 * ReadAnimated, which hands each icon chunk to ReadIconFile, and anything else goes straight to
 * ReadIconFile; both end in ReadDib for the pixels. Sizes found in the data are checked against
 * the bytes at hand before they are used. WriteAnimatedCursor builds the same chunk layout from
 * the inside out, so a change to a field on one side needs its match on the other.
 */
#include "platform/CursorFile.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace platform {

namespace {

// Icon chunks after this many frames are ignored; the file is still accepted.
constexpr uint32_t kMaxFrames = 256;
constexpr uint32_t kMaxSteps = 4096;
// Checked before the pixel vector is sized, so a picture takes at most 256 * 256 pixels.
constexpr int kMaxSide = 256;
constexpr uint32_t kDefaultJiffies = 10;

// A bounded little-endian reader with a sticky failed state.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Failed() const { return failed_; }
  // Zero after a failure, so loops that run while bytes are left end by themselves.
  size_t Left() const { return failed_ ? 0 : size_ - pos_; }
  size_t Pos() const { return pos_; }
  uint8_t U8() { return static_cast<uint8_t>(Take(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Take(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Take(4)); }
  // The view points into the caller's buffer and must not outlive it. After a failure it is empty
  // and matches no tag.
  std::string_view Tag() {
    if (!Need(4)) return {};
    std::string_view tag(reinterpret_cast<const char*>(data_ + pos_), 4);
    pos_ += 4;
    return tag;
  }
  // The next n bytes as a reader of their own.
  Bytes Sub(size_t n) {
    if (!Need(n)) return Bytes(nullptr, 0);
    Bytes sub(data_ + pos_, n);
    pos_ += n;
    return sub;
  }
  void Skip(size_t n) {
    if (Need(n)) pos_ += n;
  }
  // The start of the whole range, not the read position.
  const uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }

 private:
  bool Need(size_t n) {
    // Since pos_ never passes size_, the subtraction cannot wrap, whereas pos_ + n could for a
    // huge n taken from the file.
    if (failed_ || n > size_ - pos_) {
      failed_ = true;
      return false;
    }
    return true;
  }
  uint64_t Take(size_t n) {
    if (!Need(n)) return 0;
    uint64_t v = 0;
    // The lowest byte comes first: bytes 34 12 (hex) give 0x1234.
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += n;
    return v;
  }
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool failed_ = false;
};

bool Fail(std::string& error, const char* why) {
  error = why;
  return false;
}

// A DIB as stored in icon and cursor files: the header's height covers the colour rows and the
// 1-bit AND mask after them.
bool ReadDib(const uint8_t* data, size_t size, CursorFrame& frame, std::string& error) {
  Bytes r(data, size);
  const uint32_t headerSize = r.U32();
  const int32_t width = static_cast<int32_t>(r.U32());
  const int32_t doubledHeight = static_cast<int32_t>(r.U32());
  r.U16();  // planes
  const uint16_t bits = r.U16();
  const uint32_t compression = r.U32();
  r.Skip(12);
  const uint32_t usedColours = r.U32();
  // One check covers all the reads above, because a failed reader stays failed and returns zeros.
  // Headers longer than 40 bytes are accepted; the palette is then found through headerSize.
  if (r.Failed() || headerSize < 40 || headerSize > size) return Fail(error, "short picture header");
  if (compression != 0) return Fail(error, "compressed picture");
  // A 32-pixel picture stores 64 here. A negative height is refused below, so rows are known to
  // run bottom-up.
  const int height = doubledHeight / 2;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
    return Fail(error, "bad picture size");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return Fail(error, "bad colour depth");
  // Zero used colours means the full palette for the depth, such as 16 entries at 4 bits. Depths
  // above 8 bits have no palette to look up.
  uint32_t paletteCount = bits <= 8 ? (usedColours ? usedColours : (1u << bits)) : 0;
  if (paletteCount > 256) return Fail(error, "bad palette");
  const size_t paletteAt = headerSize;
  const size_t colourAt = paletteAt + paletteCount * 4;
  // Rows are padded to whole 32-bit words: 17 pixels at 4 bits are 68 bits, so 3 words or 12
  // bytes. The mask row for the same width is 4 bytes.
  const size_t colourRow = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  const size_t maskRow = ((static_cast<size_t>(width) + 31) / 32) * 4;
  const size_t maskAt = colourAt + colourRow * height;
  // The colour rows must be complete, but a cut or absent mask is tolerated and leaves the pixels
  // opaque.
  if (maskAt > size) return Fail(error, "short picture");
  const bool hasMask = maskAt + maskRow * height <= size;

  frame.width = width;
  frame.height = height;
  frame.pixels.assign(static_cast<size_t>(width) * height, 0);
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    // The file's last row is the top of the picture, so rows are flipped here, and again for the
    // mask.
    const uint8_t* row = data + colourAt + colourRow * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      uint32_t argb = 0;
      if (bits == 32) {
        const uint8_t* p = row + x * 4;
        argb = static_cast<uint32_t>(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
        anyAlpha = anyAlpha || p[3] != 0;
      } else if (bits == 24) {
        const uint8_t* p = row + x * 3;
        argb = 0xFF000000u | p[2] << 16 | p[1] << 8 | p[0];
      } else {
        const size_t bitPos = static_cast<size_t>(x) * bits;
        const uint8_t byte = row[bitPos / 8];
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and takes the
        // high half of the byte, x = 1 shifts by 0 and takes the low half.
        const uint32_t index = (byte >> (8 - bits - bitPos % 8)) & ((1u << bits) - 1);
        // An index past a shortened palette keeps argb at 0, which the mask pass turns into opaque
        // black unless the mask hides it.
        if (index < paletteCount) {
          const uint8_t* p = data + paletteAt + index * 4;
          argb = 0xFF000000u | p[2] << 16 | p[1] << 8 | p[0];
        }
      }
      frame.pixels[static_cast<size_t>(y) * width + x] = argb;
    }
  }
  // One non-zero alpha byte anywhere makes the alpha channel count and the mask is ignored. If all
  // are zero, the channel is taken as unused.
  if (bits == 32 && anyAlpha) return true;
  // Without alpha the AND mask says which pixels are transparent.
  for (int y = 0; y < height; ++y) {
    const uint8_t* mask = hasMask ? data + maskAt + maskRow * (height - 1 - y) : nullptr;
    for (int x = 0; x < width; ++x) {
      uint32_t& pixel = frame.pixels[static_cast<size_t>(y) * width + x];
      const bool transparent = mask && ((mask[x / 8] >> (7 - x % 8)) & 1);
      pixel = transparent ? 0 : (pixel | 0xFF000000u);
    }
  }
  return true;
}

// An icon or cursor file: its first picture.
bool ReadIconFile(const uint8_t* data, size_t size, CursorFrame& frame, std::string& error) {
  Bytes r(data, size);
  const uint16_t reserved = r.U16();
  const uint16_t type = r.U16();
  const uint16_t count = r.U16();
  if (r.Failed() || reserved != 0 || (type != 1 && type != 2) || count == 0)
    return Fail(error, "not a cursor");
  // Skips the entry's size and colour bytes; the picture's own header supplies the dimensions.
  r.Skip(4);
  const uint16_t hotX = r.U16();
  const uint16_t hotY = r.U16();
  const uint32_t length = r.U32();
  const uint32_t offset = r.U32();
  // The offset is tested first so that size - offset cannot wrap. The minimum length of 40 also
  // keeps the four-byte signature comparison below in bounds.
  if (r.Failed() || offset > size || length > size - offset || length < 40)
    return Fail(error, "bad picture entry");
  if (std::memcmp(data + offset, "\x89PNG", 4) == 0) return Fail(error, "PNG pictures are not read");
  if (!ReadDib(data + offset, length, frame, error)) return false;
  // Icons have no hot spot; their middle is the point.
  frame.hotX = type == 2 ? std::min<int>(hotX, frame.width - 1) : frame.width / 2;
  frame.hotY = type == 2 ? std::min<int>(hotY, frame.height - 1) : frame.height / 2;
  return true;
}

bool ReadAnimated(const std::vector<uint8_t>& bytes, CursorImage& out, std::string& error) {
  Bytes file(bytes.data(), bytes.size());
  file.Skip(4);  // "RIFF"
  const uint32_t riffSize = file.U32();
  if (file.Tag() != "ACON") return Fail(error, "not an animated cursor");
  // The RIFF size counts the ACON tag already read, hence the 4 less. A size larger than the file
  // is cut to what is there.
  Bytes body = file.Sub(std::min<size_t>(riffSize >= 4 ? riffSize - 4 : 0, file.Left()));
  uint32_t frameCount = 0, stepCount = 0, displayRate = kDefaultJiffies, flags = 0;
  bool haveHeader = false;
  std::vector<uint32_t> rates, sequence;
  while (body.Left() >= 8) {
    const std::string_view tag = body.Tag();
    const uint32_t chunkSize = body.U32();
    if (chunkSize > body.Left()) return Fail(error, "chunk past the end");
    Bytes chunk = body.Sub(chunkSize);
    // Chunks start at even offsets, so a 5-byte body takes 6 bytes. A missing pad byte at the very
    // end is accepted.
    if (chunkSize % 2 && body.Left() > 0) body.Skip(1);
    if (tag == "anih") {
      chunk.U32();
      frameCount = chunk.U32();
      stepCount = chunk.U32();
      // Passes over four 32-bit fields that are not used; with them the header needs 36 bytes.
      chunk.Skip(16);
      displayRate = chunk.U32();
      flags = chunk.U32();
      if (chunk.Failed()) return Fail(error, "short header");
      haveHeader = true;
    } else if (tag == "rate" || tag == "seq ") {
      auto& list = tag == "rate" ? rates : sequence;
      for (uint32_t i = 0; i < chunkSize / 4 && i < kMaxSteps; ++i) list.push_back(chunk.U32());
    } else if (tag == "LIST" && chunk.Tag() == "fram") {
      while (chunk.Left() >= 8 && out.frames.size() < kMaxFrames) {
        const std::string_view inner = chunk.Tag();
        const uint32_t innerSize = chunk.U32();
        if (innerSize > chunk.Left()) return Fail(error, "frame past the end");
        Bytes icon = chunk.Sub(innerSize);
        if (innerSize % 2 && chunk.Left() > 0) chunk.Skip(1);
        if (inner != "icon") continue;
        CursorFrame frame;
        // One unreadable frame rejects the whole cursor.
        if (!ReadIconFile(icon.Data(), icon.Size(), frame, error)) return false;
        out.frames.push_back(std::move(frame));
      }
    }
  }
  if (!haveHeader) return Fail(error, "no header");
  if (out.frames.empty()) return Fail(error, "no frames");
  (void)flags;
  if (frameCount == 0 || frameCount > out.frames.size())
    frameCount = static_cast<uint32_t>(out.frames.size());
  // Without a usable step count, the sequence sets it, or else each frame plays once: three frames
  // and no sequence give steps 0, 1, 2.
  if (stepCount == 0 || stepCount > kMaxSteps) stepCount = sequence.empty() ? frameCount : sequence.size();
  for (uint32_t i = 0; i < stepCount; ++i) {
    uint32_t frame = i < sequence.size() ? sequence[i] : i;
    // Steps must index an existing frame, since users of the image look frames up by this value.
    if (frame >= out.frames.size()) frame = 0;
    // Steps beyond the rate list use the header's rate, and a zero duration becomes the default.
    const uint32_t jiffies = i < rates.size() ? rates[i] : displayRate;
    out.sequence.push_back(frame);
    out.jiffies.push_back(jiffies == 0 ? kDefaultJiffies : jiffies);
  }
  return true;
}

}  // namespace

bool ReadCursorFile(const std::vector<uint8_t>& bytes, CursorImage& out, std::string& error) {
  // The readers append to the lists, so they must start empty.
  out = CursorImage{};
  bool ok = false;
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
    ok = ReadAnimated(bytes, out, error);
  } else {
    CursorFrame frame;
    ok = ReadIconFile(bytes.data(), bytes.size(), frame, error);
    if (ok) {
      out.frames.push_back(std::move(frame));
      out.sequence.push_back(0);
      out.jiffies.push_back(kDefaultJiffies);
    }
  }
  // Drops frames gathered before a failure, so the caller never gets half a cursor.
  if (!ok) out = CursorImage{};
  return ok;
}

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}
void PutChunk(std::vector<uint8_t>& out, const char* tag, const std::vector<uint8_t>& body) {
  PutTag(out, tag);
  Put32(out, uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2) out.push_back(0);
}

std::vector<uint8_t> CursorFileOf(const CursorFrame& frame) {
  std::vector<uint8_t> out;
  const uint32_t maskRow = ((uint32_t(frame.width) + 31) / 32) * 4;
  // For 32 x 32 pixels this is 40 + 4096 + 128 = 4264 bytes.
  const uint32_t imageSize = 40 + uint32_t(frame.width * frame.height * 4) + maskRow * frame.height;
  Put16(out, 0);
  Put16(out, 2);
  Put16(out, 1);
  // A side of 256 does not fit a byte and is stored as 0; the picture header below carries the
  // real size.
  out.push_back(uint8_t(frame.width));
  out.push_back(uint8_t(frame.height));
  out.push_back(0);
  out.push_back(0);
  Put16(out, uint32_t(frame.hotX));
  Put16(out, uint32_t(frame.hotY));
  Put32(out, imageSize);
  // The picture follows the 22 bytes of file header and entry, counting this field.
  Put32(out, 22);
  Put32(out, 40);
  Put32(out, uint32_t(frame.width));
  // Doubled because the height covers the mask rows too; ReadDib halves it again.
  Put32(out, uint32_t(frame.height * 2));
  Put16(out, 1);
  Put16(out, 32);
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (int y = frame.height - 1; y >= 0; --y)
    for (int x = 0; x < frame.width; ++x) Put32(out, frame.pixels[size_t(y) * frame.width + x]);
  // An all-zero mask hides nothing, leaving transparency to the alpha bytes.
  out.insert(out.end(), size_t(maskRow) * frame.height, 0);
  return out;
}

}  // namespace

std::vector<uint8_t> WriteAnimatedCursor(const CursorImage& image) {
  std::vector<uint8_t> body;
  PutTag(body, "ACON");
  std::vector<uint8_t> header;
  // The header's own length, 36 bytes: nine 32-bit fields with this one.
  Put32(header, 36);
  Put32(header, uint32_t(image.frames.size()));
  Put32(header, uint32_t(image.sequence.size()));
  for (int i = 0; i < 4; ++i) Put32(header, 0);
  Put32(header, image.jiffies.empty() ? kDefaultJiffies : image.jiffies[0]);
  Put32(header, 3);  // icon frames, with a sequence
  PutChunk(body, "anih", header);
  std::vector<uint8_t> rates, sequence;
  for (uint32_t j : image.jiffies) Put32(rates, j);
  for (uint32_t s : image.sequence) Put32(sequence, s);
  PutChunk(body, "rate", rates);
  PutChunk(body, "seq ", sequence);
  std::vector<uint8_t> frames;
  PutTag(frames, "fram");
  for (const CursorFrame& frame : image.frames) PutChunk(frames, "icon", CursorFileOf(frame));
  PutChunk(body, "LIST", frames);
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  // Counts the ACON tag, which is already in body; ReadAnimated takes those 4 bytes off again.
  Put32(out, uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

uint32_t CursorStepMs(uint32_t jiffies) {
  // Fractions are cut: 10 jiffies give 166 ms. Zero gives 1, so a step always takes some time.
  return std::max<uint32_t>(1, jiffies * 1000 / 60);
}

}  // namespace platform
