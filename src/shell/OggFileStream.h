#pragma once
#include <string>

#include "shell/OggStream.h"

// The Ogg decoder over a file opened for reading. A file that cannot be opened fails with the file
// error; one that is not Ogg Vorbis with "Open ogg file failed !".
class TOggFileStream : public TOggStream {
 public:
  explicit TOggFileStream(const std::string& fileName);
};
