/*
 * Makes the input for the sound tests: sine tones computed as interleaved floats and encoded to
 * Ogg Vorbis in memory, and a folder of its own for each TempFolder object to write them to.
 */
#include "OggFixtures.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

#include "OggEncoder.h"

namespace sound_fixtures {

std::string EncodeSineOgg(int channels, long rate, int frames, double toneHz) {
  std::vector<float> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      // Each channel a different tone, so a swapped channel shows.
      const double t = static_cast<double>(i) / rate;
      // At 440 Hz the second channel gets 880. Half of full scale leaves room for the encoder's
      // small errors before a sample clips.
      samples[static_cast<size_t>(i) * static_cast<size_t>(channels) + c] =
          static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * toneHz * (c + 1) * t));
    }
  }
  return oggenc::EncodeVorbis(channels, rate, samples);
}

TempFolder::TempFolder() {
  // The process id separates test programs running side by side, the counter the folders within
  // one of them.
  static std::atomic<int> counter{0};
  const auto folder = std::filesystem::temp_directory_path() /
                      ("kv9_sound_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
  // Process ids come round again, so an earlier run may have left a folder of this name.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  path_ = folder.string() + "/";
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

std::string TempFolder::Write(const std::string& relativePath, const std::string& bytes) const {
  const std::filesystem::path file = path_ + relativePath;
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the caller opens the file.
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file.string();
}

}  // namespace sound_fixtures
