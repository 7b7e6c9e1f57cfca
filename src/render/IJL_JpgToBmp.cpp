#include "render/IJL_JpgToBmp.h"

// clang-format off
#include <cstddef>
#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>
// clang-format on

#include <fstream>
#include <iterator>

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

// Decodes rows [top, top + h) and columns [left, left + w) as B, G, R into out (w * 3 per row).
// row is scratch for one cropped scanline (at least image width * 3 bytes).
int DecodeRegion(const uint8_t* data, size_t size, int32_t left, int32_t top, int32_t w, int32_t h,
                 uint8_t* out, uint8_t* row) {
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
    std::copy(row + skip, row + skip + size_t(w) * 3, out + size_t(r) * w * 3);
  }
  jpeg_abort_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return 0;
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
  std::ifstream in(nativePath, std::ios::binary);
  if (!in) return false;
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
  std::vector<uint8_t> bgr(size_t(w) * h * 3);
  std::vector<uint8_t> row(size_t(width_) * 3 + 64);
  const int code =
      DecodeRegion(data_.data(), data_.size(), Rect.Left, Rect.Top, w, h, bgr.data(), row.data());
  if (code != 0) {
    Memo1.Add((fileName_.empty() ? std::string("jpg") : fileName_) + ": " + ErrorText(code));
    Close();
    return false;
  }
  const size_t rowSize = (size_t(w) * 3 + 3) & ~size_t(3);
  for (int32_t r = 0; r < h; ++r) {
    const uint8_t* src = bgr.data() + size_t(r) * w * 3;
    if (Buffer) std::copy(src, src + size_t(w) * 3, Buffer + size_t(r) * rowSize);
    for (int32_t c = 0; c < w; ++c) {
      Pixels[size_t(r) * w + c] = PackJpgColor(src[c * 3 + 2], src[c * 3 + 1], src[c * 3], ColorOffset);
    }
  }
  return true;
}
