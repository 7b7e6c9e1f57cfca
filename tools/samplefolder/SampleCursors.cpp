// The widget files of the sample program folder: cursor\cursor1.ani .. cursor14.ani, each a
// 32 x 32 arrow in its own colour drawn in two frames that pulse, and the hint frame picture
// "panel4-1" (a 50 x 50 light border with 10-px corners).
#include "SampleCursors.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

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

namespace {

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += char(v >> (8 * i));
}

// A 24-bit bottom-up BMP of argb pixels (alpha ignored).
void WriteBmp24(const std::filesystem::path& path, int w, int h, const std::vector<uint32_t>& argb) {
  const int row = (w * 3 + 3) & ~3;
  std::string out = "BM";
  Put32(out, uint32_t(54 + row * h));
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, uint32_t(w));
  Put32(out, uint32_t(h));
  out += char(1);
  out += char(0);
  out += char(24);
  out += char(0);
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t p = argb[size_t(y) * w + x];
      out += char(p & 0xFF);
      out += char(p >> 8 & 0xFF);
      out += char(p >> 16 & 0xFF);
    }
    out.append(size_t(row - w * 3), '\0');
  }
  std::ofstream(path, std::ios::binary) << out;
}

// The hint frame: a two-pixel light border, pure green (the key) inside so the blend shows; as
// large as the 50 x 50 cell the notice box and the hint windows cut from it.
void WriteHintFrame(const std::filesystem::path& root) {
  constexpr int kSide = 50;
  std::vector<uint32_t> pixels(kSide * kSide, 0xFF00FF00);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const int edge = std::min(std::min(x, y), std::min(kSide - 1 - x, kSide - 1 - y));
      if (edge == 0) pixels[size_t(y) * kSide + x] = 0xFF8C7A5A;
      if (edge == 1) pixels[size_t(y) * kSide + x] = 0xFFE6D2A0;
    }
  const auto folder = root / "menu" / "skins" / "default";
  std::filesystem::create_directories(folder);
  WriteBmp24(folder / "panel4-1.bmp", kSide, kSide, pixels);
}

}  // namespace

void WriteSampleCursors(const std::filesystem::path& root) {
  WriteHintFrame(root);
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
