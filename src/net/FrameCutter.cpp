#include "net/FrameCutter.h"

void TFrameCutter::XorInPlace(char* data, size_t size, uint8_t key) {
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>(static_cast<uint8_t>(data[i]) ^ key);
}

std::optional<std::string> TFrameCutter::BuildFrame(std::string_view payload) {
  if (payload.size() > kMaxPayload) return std::nullopt;
  std::string frame;
  frame.reserve(kHeaderSize + payload.size());
  frame.push_back(static_cast<char>(kMarker1));
  frame.push_back(static_cast<char>(kMarker2));
  frame.push_back(static_cast<char>(payload.size() & 0xFF));
  frame.push_back(static_cast<char>(payload.size() >> 8));
  frame.append(payload);
  return frame;
}

size_t TFrameCutter::Cut(std::string& buffer, std::deque<std::string>& out) {
  // Work from an offset and erase once at the end, so a long read costs one pass over the bytes.
  size_t head = 0;
  size_t passes = 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.data());
  while (buffer.size() - head >= kHeaderSize && passes < kMaxPasses) {
    ++passes;
    if (bytes[head] != kMarker1 || bytes[head + 1] != kMarker2) {
      head += 2;
      continue;
    }
    const size_t length = bytes[head + 2] | static_cast<size_t>(bytes[head + 3]) << 8;
    if (buffer.size() - head < kHeaderSize + length) break;
    out.emplace_back(buffer, head + kHeaderSize, length);
    head += kHeaderSize + length;
  }
  buffer.erase(0, head);
  return passes;
}
