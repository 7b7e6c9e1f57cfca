#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// One cursor picture: 32-bit pixels 0xAARRGGBB, top row first, and the hot spot.
struct CursorFrame {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<uint32_t> pixels;
};

// A cursor: its frames and the steps of its animation (frame index and duration in 1/60 s). A
// single-frame cursor has one step.
struct CursorImage {
  std::vector<CursorFrame> frames;
  std::vector<uint32_t> sequence;
  std::vector<uint32_t> jiffies;
};

// Reads an animated cursor (RIFF "ACON": header, rates, sequence and icon frames) or a single
// cursor or icon file. False, with the reason in error, for anything it cannot read whole.
bool ReadCursorFile(const std::vector<uint8_t>& bytes, CursorImage& out, std::string& error);

// Writes an animated cursor with 32-bit frames (for the sample program folder and tests).
std::vector<uint8_t> WriteAnimatedCursor(const CursorImage& image);

// The milliseconds of one step (at least 1).
uint32_t CursorStepMs(uint32_t jiffies);

}  // namespace platform
