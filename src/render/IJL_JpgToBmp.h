#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "render/Rect.h"

// One JPEG picture kept as its compressed bytes; rectangles of it are decoded on demand into 5-6-5
// pixels. Only three-channel pictures open.
class TIJL_JpgToBmp {
 public:
  // Both close a picture that is open first; false (closed) when the picture cannot be read.
  bool OpenFile(const std::string& nativePath);
  bool OpenStream(const std::vector<uint8_t>& Stream);

  // Decodes Rect of the picture into Pixels (Rect's width pixels per row) through the JPEG colour
  // rule with ColorOffset. Buffer, when given, receives the B, G, R rows (each rounded up to 4
  // bytes). A failure closes the decoder, adds a memo line and leaves Pixels as they were.
  bool DecodeRect(uint16_t* Pixels, const TRect& Rect, uint8_t* Buffer, uint32_t ColorOffset);

  // The library's text for Code, then "(", the code, ")".
  static std::string ErrorText(int Code);

  bool IsOpen() const { return open_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t Channels() const { return channels_; }
  const std::string& FileName() const { return fileName_; }

 private:
  bool OpenData();
  void Close();

  std::string fileName_;
  std::vector<uint8_t> data_;
  bool open_ = false;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t channels_ = 0;
};
