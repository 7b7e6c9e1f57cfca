// Cursor files from arbitrary bytes: the reader refuses or gives consistent frames and steps,
// reading only inside the data. Inputs are also applied as byte edits to a valid animated cursor.
// ctest runs: 10000
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "driver/FuzzSupport.h"
#include "platform/CursorFile.h"

namespace {

std::vector<uint8_t> Template() {
  platform::CursorImage image;
  for (int i = 0; i < 2; ++i) {
    platform::CursorFrame frame;
    frame.width = 3;
    frame.height = 2;
    frame.pixels.assign(6, 0xFF102030u + uint32_t(i));
    image.frames.push_back(frame);
  }
  image.sequence = {0, 1};
  image.jiffies = {5, 7};
  return platform::WriteAnimatedCursor(image);
}

void Check(const std::vector<uint8_t>& bytes) {
  platform::CursorImage image;
  std::string error;
  if (!platform::ReadCursorFile(bytes, image, error)) {
    if (!image.frames.empty()) __builtin_trap();
    return;
  }
  if (image.frames.empty() || image.sequence.empty()) __builtin_trap();
  if (image.sequence.size() != image.jiffies.size()) __builtin_trap();
  for (uint32_t frame : image.sequence)
    if (frame >= image.frames.size()) __builtin_trap();
  for (const auto& frame : image.frames) {
    if (frame.pixels.size() != size_t(frame.width) * frame.height) __builtin_trap();
    if (frame.hotX < 0 || frame.hotX >= frame.width || frame.hotY < 0 || frame.hotY >= frame.height)
      __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Check(std::vector<uint8_t>(data, data + size));
  if (size == 0) return 0;
  std::vector<uint8_t> edited = Template();
  fuzz::ApplyByteEdits(edited, data, size);
  if (data[0] & 1) edited.erase(edited.end() - std::min<ptrdiff_t>(std::ssize(edited), (data[0] >> 1) % 64), edited.end());
  Check(edited);
  return 0;
}
