#pragma once
#include <cstdint>
#include <string>

namespace sound_fixtures {

// Ogg Vorbis bytes of `frames` sample frames of a sine tone, encoded with libvorbisenc.
std::string EncodeSineOgg(int channels, long rate, int frames, double toneHz = 440.0);

// A folder under the system's temporary folder, removed with everything in it at destruction.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder, ending in '/'.
  const std::string& Path() const { return path_; }
  // Writes bytes to a file below the folder (creating folders) and returns its full path.
  std::string Write(const std::string& relativePath, const std::string& bytes) const;

 private:
  std::string path_;
};

}  // namespace sound_fixtures
