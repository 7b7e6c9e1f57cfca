#pragma once
#include <cstdint>

#include "shell/AudioOggFileStream.h"

// One channel or music stream of the sound manager: a file-playing buffer with the map point it
// sounds from (map pixels) and the range within which it is heard.
class TOggAudio : public TAudioOggFileStream {
 public:
  using TAudioOggFileStream::TAudioOggFileStream;

  int32_t SourceX = 0;
  int32_t SourceY = 0;
  int32_t Range = 0;
};
