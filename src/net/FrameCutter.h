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

  // XORs every byte with key.
  static void XorInPlace(char* data, size_t size, uint8_t key);
  // The unscrambled frame around payload; nothing when the payload does not fit the length field.
  static std::optional<std::string> BuildFrame(std::string_view payload);

  // Reads straight onto the end of buffer: read(into, room) fills at most room bytes and returns
  // how many it wrote (0 or less: none); those bytes are unscrambled with key in place. Returns
  // what read returned.
  template <typename Read>
  static int ReadInto(std::string& buffer, size_t room, uint8_t key, Read&& read) {
    const size_t before = buffer.size();
    buffer.resize(before + room);
    const int got = read(buffer.data() + before, room);
    const size_t kept = got > 0 ? static_cast<size_t>(got) : 0;
    buffer.resize(before + kept);
    XorInPlace(buffer.data() + before, kept, key);
    return got;
  }

  // Cuts complete frames off the front of buffer (unscrambled bytes) and hands each payload to
  // sink as a view into buffer, valid until buffer changes. Without markers at the head two bytes
  // are dropped per pass; an incomplete frame waits. Returns the number of passes made.
  template <typename Sink>
  static size_t CutEach(std::string& buffer, Sink&& sink) {
    // Work from an offset and erase once at the end, so a long read costs one pass over the bytes.
    size_t head = 0;
    size_t passes = 0;
    const size_t size = buffer.size();
    const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.data());
    while (size - head >= kHeaderSize && passes < kMaxPasses) {
      ++passes;
      if (bytes[head] != kMarker1 || bytes[head + 1] != kMarker2) {
        head += 2;
        continue;
      }
      const size_t length = bytes[head + 2] | static_cast<size_t>(bytes[head + 3]) << 8;
      if (size - head < kHeaderSize + length) break;
      sink(std::string_view(buffer.data() + head + kHeaderSize, length));
      head += kHeaderSize + length;
    }
    buffer.erase(0, head);
    return passes;
  }

  // CutEach that appends copies of the payloads to out.
  static size_t Cut(std::string& buffer, std::deque<std::string>& out);
};
