// The cursor files of the sample program folder: cursor\cursor1.ani .. cursor14.ani, each a
// 32 x 32 arrow in its own colour, drawn in two frames that pulse.
#include "SampleCursors.h"

#include <fstream>

#include "platform/CursorFile.h"

namespace {

platform::CursorFrame Arrow(uint32_t fill) {
  platform::CursorFrame frame;
  frame.width = frame.height = 32;
  frame.pixels.assign(32 * 32, 0);
  // A left-leaning arrow: a triangle with a short tail, outlined in black.
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x <= y * 2 / 3; ++x) {
      const bool edge = x == 0 || x == y * 2 / 3 || y == 19;
      frame.pixels[size_t(y) * 32 + x] = edge ? 0xFF000000u : fill;
    }
  }
  for (int y = 16; y < 28; ++y) {
    const int x0 = 5 + (y - 16) / 2;
    for (int x = x0; x < x0 + 4; ++x) {
      const bool edge = x == x0 || x == x0 + 3 || y == 27;
      frame.pixels[size_t(y) * 32 + x] = edge ? 0xFF000000u : fill;
    }
  }
  return frame;
}

uint32_t Dimmed(uint32_t argb) {
  const uint32_t r = (argb >> 16 & 0xFF) * 3 / 4, g = (argb >> 8 & 0xFF) * 3 / 4, b = (argb & 0xFF) * 3 / 4;
  return 0xFF000000u | r << 16 | g << 8 | b;
}

}  // namespace

void WriteSampleCursors(const std::filesystem::path& root) {
  const uint32_t colours[14] = {0xFFF0E6C8, 0xFF8CD27A, 0xFFE8C250, 0xFF70B0F0, 0xFFE07070,
                                0xFFC090E0, 0xFFF0A050, 0xFF60D0D0, 0xFFD0D060, 0xFFB0B0B0,
                                0xFF90E0B0, 0xFFE090C0, 0xFFA0A0F0, 0xFFF0F0F0};
  std::filesystem::create_directories(root / "cursor");
  for (int i = 0; i < 14; ++i) {
    platform::CursorImage image;
    image.frames = {Arrow(colours[i]), Arrow(Dimmed(colours[i]))};
    image.sequence = {0, 1};
    image.jiffies = {30, 30};
    const auto bytes = platform::WriteAnimatedCursor(image);
    std::ofstream(root / "cursor" / ("cursor" + std::to_string(i + 1) + ".ani"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}
