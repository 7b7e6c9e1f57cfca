#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

// The frame of the game connection: marker bytes F4 44, the payload length as unsigned 16-bit
// little-endian, the payload. Whole frames are scrambled with the stream key on the wire.
class TFrameCutter {
 public:
  static constexpr uint8_t kMarker1 = 0xF4;
  static constexpr uint8_t kMarker2 = 0x44;
  static constexpr size_t kHeaderSize = 4;
  static constexpr size_t kMaxPayload = 0xFFFF;
  // Framing passes allowed per read event, so a flood of garbage cannot stall one tick.
  static constexpr size_t kMaxPasses = 65536;

  // XORs every byte with key, in the best form the processor runs (chosen once).
  static void XorInPlace(char* data, size_t size, uint8_t key);
  // The forms (tests compare them; the AVX2 one only where it runs).
  static void XorInPlaceSse2(char* data, size_t size, uint8_t key);
  static void XorInPlaceAvx2(char* data, size_t size, uint8_t key);
  // The unscrambled frame around payload; nothing when the payload does not fit the length field.
  static std::optional<std::string> BuildFrame(std::string_view payload);

  // The two marker bytes as a little-endian number.
  static constexpr uint16_t kMarkers = kMarker1 | kMarker2 << 8;

  // Two bytes as a little-endian number.
  static uint16_t Load16(const char* at) {
    const auto* b = reinterpret_cast<const uint8_t*>(at);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
  }
  // Four bytes as a little-endian number.
  static uint32_t LoadHeader(const char* at) {
    return Load16(at) | static_cast<uint32_t>(Load16(at + 2)) << 16;
  }

  // The framing walk over size unscrambled bytes: each payload goes to sink as a view into them.
  // Without markers at the front two bytes are dropped per pass; an incomplete frame waits. Makes at
  // most maxPasses passes and adds them to passes. Returns how many bytes were walked past.
  template <typename Sink>
  static size_t Walk(const char* bytes, size_t size, Sink&& sink, size_t maxPasses, size_t& passes) {
    // Pointer to pointer, marks and length loaded apart: the next header's address is known as soon
    // as the length is, which is what bounds a stream of small frames.
    const char* at = bytes;
    const char* const end = bytes + size;
    const size_t stop = passes + maxPasses;
    while (end - at >= static_cast<std::ptrdiff_t>(kHeaderSize) && passes < stop) {
      ++passes;
      if (Load16(at) != kMarkers) {
        at += 2;
        continue;
      }
      const size_t length = Load16(at + 2);
      if (static_cast<size_t>(end - at) < kHeaderSize + length) break;
      sink(std::string_view(at + kHeaderSize, length));
      at += kHeaderSize + length;
    }
    return static_cast<size_t>(at - bytes);
  }

  // Cuts complete frames off the front of buffer (unscrambled bytes) and hands each payload to
  // sink as a view into buffer, valid until buffer changes. Returns the number of passes made.
  template <typename Sink>
  static size_t CutEach(std::string& buffer, Sink&& sink) {
    // Work from an offset and erase once at the end, so a long read costs one pass over the bytes.
    size_t passes = 0;
    const size_t head = Walk(buffer.data(), buffer.size(), sink, kMaxPasses, passes);
    buffer.erase(0, head);
    return passes;
  }

  // CutEach that appends copies of the payloads to out.
  static size_t Cut(std::string& buffer, std::deque<std::string>& out);
};
