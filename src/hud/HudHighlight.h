#pragma once
#include <cstdint>
#include <memory>

#include "render/Surface16.h"

class TPictureS;

// The looping attention picture (combined picture 13013, or another number) drawn centred on a
// button; made on first need. Without the picture it draws nothing.
class THudHighlight {
 public:
  static constexpr uint16_t kPicture = 13013;

  explicit THudHighlight(uint16_t Picture = kPicture);
  ~THudHighlight();
  THudHighlight(const THudHighlight&) = delete;
  THudHighlight& operator=(const THudHighlight&) = delete;

  // Centred on screen point (X, Y).
  // The frame drawn, 0 for none.
  uint8_t Draw(int32_t X, int32_t Y, const rSurface16& Target);

 private:
  uint16_t number_;
  std::unique_ptr<TPictureS> picture_;
};
