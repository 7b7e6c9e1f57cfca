#pragma once
#include <memory>
#include <string>

#include "shell/AudioStream.h"
#include "shell/OggFileStream.h"

// A streamed sound buffer that plays one .ogg file given by name.
class TAudioOggFileStream : public TAudioStream {
 public:
  using TAudioStream::TAudioStream;
  ~TAudioOggFileStream() override;

  const std::string& FileName() const { return fileName_; }
  // Opens Name and attaches its decoder; nothing when Name is the current name, so the same file is
  // never reopened or rewound. A file that fails to open leaves no wave stream and an empty name, and
  // the error goes to the caller.
  void SetFileName(const std::string& Name);
  // Back to the first sample.
  void Rewind();

 private:
  std::string fileName_;
  std::unique_ptr<TOggFileStream> decoder_;
};
