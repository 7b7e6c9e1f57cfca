#include "render/IJL_JpgToBmp.h"

// clang-format off
#include <cstddef>
#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <memory>

#include "platform/FileRead.h"
#include "render/BmpReader.h"
#include "runtime/MemoLines.h"

namespace {

// libjpeg reports fatal errors through longjmp; warnings about damaged data are not printed.
struct ErrorJump {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

void OnFatal(j_common_ptr cinfo) {
  longjmp(reinterpret_cast<ErrorJump*>(cinfo->err)->jump, 1);
}
void OnMessage(j_common_ptr) {}

// Everything that may longjmp lives in this plain frame: no objects with destructors here.
int ReadHeader(const uint8_t* data, size_t size, int32_t& w, int32_t& h, int32_t& channels) {
  jpeg_decompress_struct cinfo;
  ErrorJump err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnFatal;
  err.mgr.output_message = OnMessage;
  if (setjmp(err.jump)) {
    const int code = err.mgr.msg_code;
    jpeg_destroy_decompress(&cinfo);
    return code == 0 ? -1 : code;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  w = static_cast<int32_t>(cinfo.image_width);
  h = static_cast<int32_t>(cinfo.image_height);
  channels = cinfo.num_components;
  jpeg_destroy_decompress(&cinfo);
  return 0;
}

// Receives each decoded row of a region as B, G, R bytes.
struct RowSink {
  void (*take)(void* context, int32_t row, const uint8_t* bgr);
  void* context;
};

// Decodes rows [top, top + h) and columns [left, left + w) as B, G, R and hands each row to sink
// as it comes. row is scratch for one cropped scanline (at least image width * 3 bytes).
int DecodeRegion(const uint8_t* data, size_t size, int32_t left, int32_t top, int32_t w, int32_t h,
                 RowSink sink, uint8_t* row) {
  jpeg_decompress_struct cinfo;
  ErrorJump err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnFatal;
  err.mgr.output_message = OnMessage;
  if (setjmp(err.jump)) {
    const int code = err.mgr.msg_code;
    jpeg_destroy_decompress(&cinfo);
    return code == 0 ? -1 : code;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_EXT_BGR;
  // Smooth chroma upsampling looks at neighbouring rows, which a region decode does not have;
  // plain upsampling makes every region match the same part of the whole picture.
  cinfo.do_fancy_upsampling = FALSE;
  jpeg_start_decompress(&cinfo);
  JDIMENSION xoff = static_cast<JDIMENSION>(left);
  JDIMENSION cropWidth = static_cast<JDIMENSION>(w);
  jpeg_crop_scanline(&cinfo, &xoff, &cropWidth);
  if (top > 0) jpeg_skip_scanlines(&cinfo, static_cast<JDIMENSION>(top));
  const size_t skip = static_cast<size_t>(left - static_cast<int32_t>(xoff)) * 3;
  for (int32_t r = 0; r < h; ++r) {
    JSAMPROW rows[1] = {row};
    if (jpeg_read_scanlines(&cinfo, rows, 1) != 1) {
      jpeg_destroy_decompress(&cinfo);
      return -1;
    }
    sink.take(sink.context, r, row + skip);
  }
  jpeg_abort_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return 0;
}

// The JPEG colour rule of PackJpgColor for a whole row: the offset is added (saturating) to every
// pixel but the near-black ones, then packed to 5-6-5.
void RowTo565(uint16_t* out, const uint8_t* bgr, int32_t w, uint32_t offset) {
  if (offset == 0) {
    for (int32_t c = 0; c < w; ++c, bgr += 3) {
      out[c] = static_cast<uint16_t>((bgr[2] >> 3) << 11 | (bgr[1] >> 2) << 5 | (bgr[0] >> 3));
    }
    return;
  }
  const uint32_t ro = (offset >> 16) & 0xFF, go = (offset >> 8) & 0xFF, bo = offset & 0xFF;
  for (int32_t c = 0; c < w; ++c, bgr += 3) {
    uint32_t r = bgr[2], g = bgr[1], b = bgr[0];
    if ((r | g | b) >= 4) {
      r = std::min<uint32_t>(255, r + ro);
      g = std::min<uint32_t>(255, g + go);
      b = std::min<uint32_t>(255, b + bo);
    }
    out[c] = static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
  }
}

struct RowTarget {
  uint16_t* pixels;
  uint8_t* buffer;
  int32_t width;
  size_t bufferRowSize;
  uint32_t offset;
};

void TakeRow(void* context, int32_t row, const uint8_t* bgr) {
  const auto& t = *static_cast<const RowTarget*>(context);
  RowTo565(t.pixels + size_t(row) * t.width, bgr, t.width, t.offset);
  if (t.buffer) std::copy(bgr, bgr + size_t(t.width) * 3, t.buffer + size_t(row) * t.bufferRowSize);
}

}  // namespace

std::string TIJL_JpgToBmp::ErrorText(int Code) {
  jpeg_error_mgr mgr;
  jpeg_std_error(&mgr);
  std::string text = "unknown error";
  if (Code > 0 && Code <= mgr.last_jpeg_message && mgr.jpeg_message_table[Code]) {
    text = mgr.jpeg_message_table[Code];
  }
  return text + "(" + std::to_string(Code) + ")";
}

void TIJL_JpgToBmp::Close() {
  open_ = false;
  width_ = height_ = channels_ = 0;
}

bool TIJL_JpgToBmp::OpenFile(const std::string& nativePath) {
  Close();
  fileName_ = nativePath;
  platform::FileContents file = platform::ReadWholeFile(nativePath);
  if (!file.Ok()) return false;
  data_ = std::move(file.bytes);
  return OpenData();
}

bool TIJL_JpgToBmp::OpenStream(const std::vector<uint8_t>& Stream) {
  Close();
  fileName_.clear();
  data_ = Stream;
  return OpenData();
}

bool TIJL_JpgToBmp::OpenData() {
  int32_t w = 0, h = 0, channels = 0;
  if (data_.empty() || ReadHeader(data_.data(), data_.size(), w, h, channels) != 0) return false;
  if (channels != 3 || w <= 0 || h <= 0) return false;
  width_ = w;
  height_ = h;
  channels_ = channels;
  open_ = true;
  return true;
}

bool TIJL_JpgToBmp::DecodeRect(uint16_t* Pixels, const TRect& Rect, uint8_t* Buffer, uint32_t ColorOffset) {
  if (!open_ || !Pixels) return false;
  if (Rect.Left < 0 || Rect.Top < 0 || Rect.Right > width_ || Rect.Bottom > height_ || IsRectEmpty(Rect)) {
    return false;
  }
  const int32_t w = Rect.Right - Rect.Left;
  const int32_t h = Rect.Bottom - Rect.Top;
  // Rows go to a scratch band first, so a decode that fails half way leaves Pixels as they were.
  std::unique_ptr<uint16_t[]> band(new uint16_t[size_t(w) * h]);
  std::vector<uint8_t> row(size_t(width_) * 3 + 64);
  const size_t bufferRowSize = (size_t(w) * 3 + 3) & ~size_t(3);
  std::vector<uint8_t> bgrRows(Buffer ? bufferRowSize * h : 0);
  RowTarget target{band.get(), Buffer ? bgrRows.data() : nullptr, w, bufferRowSize, ColorOffset};
  const int code = DecodeRegion(data_.data(), data_.size(), Rect.Left, Rect.Top, w, h,
                                RowSink{TakeRow, &target}, row.data());
  if (code != 0) {
    Memo1.Add((fileName_.empty() ? std::string("jpg") : fileName_) + ": " + ErrorText(code));
    Close();
    return false;
  }
  std::copy(band.get(), band.get() + size_t(w) * h, Pixels);
  if (Buffer) {
    for (int32_t r = 0; r < h; ++r) {
      const uint8_t* from = bgrRows.data() + size_t(r) * bufferRowSize;
      std::copy(from, from + size_t(w) * 3, Buffer + size_t(r) * bufferRowSize);
    }
  }
  return true;
}
