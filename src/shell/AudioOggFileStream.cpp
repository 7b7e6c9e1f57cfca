/*
 * Keeps the decoder and the base class's buffer in step: a decoder is attached only once it has
 * opened its file, and detached before it is destroyed.
 */
#include "shell/AudioOggFileStream.h"

TAudioOggFileStream::~TAudioOggFileStream() {
  // The buffer goes before the decoder it reads from.
  SetWaveStream(nullptr);
  decoder_.reset();
}

void TAudioOggFileStream::SetFileName(const std::string& Name) {
  if (Name == fileName_) return;
  fileName_ = Name;
  if (decoder_) {
    SetWaveStream(nullptr);
    decoder_.reset();
  }
  if (Name.empty()) return;
  try {
    decoder_ = std::make_unique<TOggFileStream>(Name);
    SetWaveStream(decoder_.get());
  } catch (...) {
    SetWaveStream(nullptr);
    decoder_.reset();
    // An empty name lets a retry with the same name get past the early return.
    fileName_.clear();
    throw;
  }
}

void TAudioOggFileStream::Rewind() {
  if (!decoder_) return;
  decoder_->Rewind();
  SetPosition(0);
}
