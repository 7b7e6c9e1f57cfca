#pragma once
// clang-format off
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace pictures_test {

// Encodes a w x h picture of `channels` components (1 gray, 3 RGB, 4 CMYK) whose samples come
// from fn(x, y, component).
template <typename Fn>
std::vector<uint8_t> MakeJpeg(int w, int h, int channels, Fn fn, int quality = 95) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &mem, &size);
  c.image_width = w;
  c.image_height = h;
  c.input_components = channels;
  c.in_color_space = channels == 1 ? JCS_GRAYSCALE : channels == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row(size_t(w) * channels);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < channels; ++k) row[size_t(x) * channels + k] = uint8_t(fn(x, y, k));
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::vector<uint8_t> out(mem, mem + size);
  free(mem);
  return out;
}

inline std::vector<uint8_t> SolidJpeg(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  return MakeJpeg(
      w, h, 3, [&](int, int, int k) { return k == 0   ? r
                                             : k == 1 ? g
                                                      : b; }, 100);
}

// A picture whose colour changes across it, so a misplaced region shows.
inline std::vector<uint8_t> GradientJpeg(int w, int h) {
  return MakeJpeg(w, h, 3, [](int x, int y, int k) {
    return k == 0 ? x * 255 / 999 : k == 1 ? y % 256 : (x ^ y) & 0xFF;
  });
}

}  // namespace pictures_test
