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

  // The framing walk over any byte store, from head up to end: header(pos) gives the four
  // unscrambled bytes at pos as a little-endian number, view(pos, length) the payload there.
  // Without markers at the head two bytes are dropped per pass; an incomplete frame waits. Returns
  // the new head; passes counts the passes made.
  template <typename Header, typename View, typename Sink>
  static size_t Walk(size_t head, size_t end, Header&& header, View&& view, Sink&& sink, size_t& passes) {
    constexpr uint32_t kMarkers = kMarker1 | kMarker2 << 8;
    passes = 0;
    while (end - head >= kHeaderSize && passes < kMaxPasses) {
      ++passes;
      const uint32_t h = header(head);
      if ((h & 0xFFFF) != kMarkers) {
        head += 2;
        continue;
      }
      const size_t length = h >> 16;
      if (end - head < kHeaderSize + length) break;
      sink(view(head + kHeaderSize, length));
      head += kHeaderSize + length;
    }
    return head;
  }

  // Four bytes as a little-endian number.
  static uint32_t LoadHeader(const char* at) {
    const auto* b = reinterpret_cast<const uint8_t*>(at);
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
  }

  // Cuts complete frames off the front of buffer (unscrambled bytes) and hands each payload to
  // sink as a view into buffer, valid until buffer changes. Returns the number of passes made.
  template <typename Sink>
  static size_t CutEach(std::string& buffer, Sink&& sink) {
    // Work from an offset and erase once at the end, so a long read costs one pass over the bytes.
    size_t passes = 0;
    const size_t head = Walk(
        0, buffer.size(), [&buffer](size_t pos) { return LoadHeader(buffer.data() + pos); },
        [&buffer](size_t pos, size_t length) { return std::string_view(buffer.data() + pos, length); }, sink,
        passes);
    buffer.erase(0, head);
    return passes;
  }

  // CutEach that appends copies of the payloads to out.
  static size_t Cut(std::string& buffer, std::deque<std::string>& out);
};
