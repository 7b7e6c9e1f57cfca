#pragma once
// Helpers the fuzz targets share: a scratch program folder, and inputs read as byte edits of a
// valid file so that mutation reaches past the first checks of a parser.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz {

// A program folder of the run with a Data folder in it, removed at exit.
inline const std::string& ScratchProgramFolder() {
  struct Folder {
    std::string path;
    Folder() {
      std::string pattern = (std::filesystem::temp_directory_path() / "kv9fuzzXXXXXX").string();
      if (!mkdtemp(pattern.data())) std::abort();
      std::filesystem::create_directories(pattern + "/Data");
      path = pattern + "/";
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  return folder.path;
}

// Every (position, value) byte pair after the first byte is written into the file.
inline void ApplyByteEdits(std::vector<uint8_t>& file, const uint8_t* data, size_t size) {
  if (file.empty()) return;
  for (size_t i = 1; i + 1 < size; i += 2) file[data[i] % file.size()] = data[i + 1];
}

// The input as it is, then as edits of the valid file, cut to (first byte >> 1) / 128 of its
// length when the first byte is odd.
template <typename Check>
void CheckInputAndEdits(const std::vector<uint8_t>& valid, const uint8_t* data, size_t size, Check check) {
  check(data, size);
  if (size == 0) return;
  std::vector<uint8_t> edited = valid;
  ApplyByteEdits(edited, data, size);
  if (data[0] & 1) edited.resize(edited.size() * (data[0] >> 1) / 128);
  check(edited.data(), edited.size());
}

}  // namespace fuzz
