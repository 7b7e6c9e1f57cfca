#pragma once
// A picture in 0xRRGGBB colours that the sample pictures are drawn on, written as a 24-bit BMP.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/PictureFixtures.h"

struct SampleCanvas {
  SampleCanvas(int w, int h, uint32_t fill) : width(w), height(h), rgb(size_t(w) * h, fill) {}
  void Set(int x, int y, uint32_t colour) {
    if (x >= 0 && y >= 0 && x < width && y < height) rgb[size_t(y) * width + x] = colour;
  }
  // [x0, x1) × [y0, y1).
  void Rect(int x0, int y0, int x1, int y1, uint32_t colour) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Set(x, y, colour);
  }
  // The one-pixel border of [x0, x1) × [y0, y1).
  void Frame(int x0, int y0, int x1, int y1, uint32_t colour) {
    Rect(x0, y0, x1, y0 + 1, colour);
    Rect(x0, y1 - 1, x1, y1, colour);
    Rect(x0, y0, x0 + 1, y1, colour);
    Rect(x1 - 1, y0, x1, y1, colour);
  }
  // Pixels whose centre lies within r of (cx, cy) in whole pixels.
  void Disc(int cx, int cy, int r, uint32_t colour) {
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Set(x, y, colour);
  }
  // The same measured from pixel centres, for discs placed between pixels.
  void SmoothDisc(double cx, double cy, double r, uint32_t colour) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r) Set(x, y, colour);
  }
  void Line(int x0, int y0, int x1, int y1, int thick, uint32_t colour) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
      const int x = x0 + (x1 - x0) * i / std::max(steps, 1), y = y0 + (y1 - y0) * i / std::max(steps, 1);
      Rect(x, y, x + thick, y + thick, colour);
    }
  }
  void Write(const std::filesystem::path& path) const {
    auto put32 = [](std::string& out, uint32_t v) {
      for (int i = 0; i < 4; ++i) out += char(v >> (8 * i));
    };
    const int row = (width * 3 + 3) & ~3;
    std::string out = "BM";
    put32(out, uint32_t(54 + row * height));
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, uint32_t(width));
    put32(out, uint32_t(height));
    out += std::string{1, 0, 24, 0};
    for (int i = 0; i < 6; ++i) put32(out, 0);
    for (int y = height - 1; y >= 0; --y) {
      for (int x = 0; x < width; ++x) {
        const uint32_t p = rgb[size_t(y) * width + x];
        out += char(p & 0xFF);
        out += char(p >> 8 & 0xFF);
        out += char(p >> 16 & 0xFF);
      }
      out.append(size_t(row - width * 3), '\0');
    }
    std::ofstream(path, std::ios::binary) << out;
  }

  int width, height;
  std::vector<uint32_t> rgb;
};

// The same in the test fixtures' colour type, for pictures written with their BMP maker.
struct SampleRgbCanvas {
  SampleRgbCanvas(int width, int height, pictures_test::Rgb fill)
      : w(width), h(height), px(size_t(width) * height, fill) {}
  void Set(int x, int y, pictures_test::Rgb c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * w + x] = c;
  }
  // Width rw and height rh from (x, y).
  void Fill(int x, int y, int rw, int rh, pictures_test::Rgb c) {
    for (int j = 0; j < rh; ++j)
      for (int i = 0; i < rw; ++i) Set(x + i, y + j, c);
  }
  void Frame(int x, int y, int rw, int rh, pictures_test::Rgb c) {
    Fill(x, y, rw, 1, c);
    Fill(x, y + rh - 1, rw, 1, c);
    Fill(x, y, 1, rh, c);
    Fill(x + rw - 1, y, 1, rh, c);
  }
  void Save(const std::filesystem::path& path) const {
    const std::vector<uint8_t> bytes = pictures_test::MakeBmp24(w, h, px);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  int w, h;
  std::vector<pictures_test::Rgb> px;
};

// The colour lighter by By in each channel (darker when negative), kept within 0..255.
inline pictures_test::Rgb Lift(pictures_test::Rgb c, int by) {
  const auto move = [by](uint8_t v) { return static_cast<uint8_t>(std::clamp(v + by, 0, 255)); };
  return {move(c.r), move(c.g), move(c.b)};
}
