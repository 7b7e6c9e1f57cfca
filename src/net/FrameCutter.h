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
  // Cuts complete frames off the front of buffer (unscrambled bytes) and appends their payloads to
  // out. Without markers at the head two bytes are dropped per pass; an incomplete frame waits.
  // Returns the number of passes made.
  static size_t Cut(std::string& buffer, std::deque<std::string>& out);
};
