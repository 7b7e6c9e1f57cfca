/*
 * Feeds the Ogg decoder from a C file through four callbacks; the constructor opens the file and
 * hands it over to Open.
 */
#include "shell/OggFileStream.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

size_t ReadFile(void* ptr, size_t size, size_t count, void* source) {
  if (size == 0 || count == 0) return 0;
  auto* file = static_cast<std::FILE*>(source);
  const size_t elements = std::fread(ptr, size, count, file);
  // A short read at end of file still returns the elements read; only a stream error turns the
  // result into 0.
  if (elements < count && std::ferror(file)) return 0;
  return elements;
}

int SeekFile(void* source, int64_t offset, int whence) {
  return fseeko(static_cast<std::FILE*>(source), static_cast<off_t>(offset), whence) == 0 ? 0 : -1;
}

int CloseFile(void* source) {
  return std::fclose(static_cast<std::FILE*>(source)) == 0 ? 0 : -1;
}

long TellFile(void* source) {
  return static_cast<long>(ftello(static_cast<std::FILE*>(source)));
}

constexpr TOggCallbacks kFileCallbacks{&ReadFile, &SeekFile, &CloseFile, &TellFile};

}  // namespace

TOggFileStream::TOggFileStream(const std::string& fileName) {
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr) {
    throw std::runtime_error("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
  }
  try {
    Open(file, kFileCallbacks);
  } catch (...) {
    // A failed Open leaves the file with the caller, so it is closed here; after success the
    // decoder closes it through CloseFile.
    std::fclose(file);
    throw;
  }
}
