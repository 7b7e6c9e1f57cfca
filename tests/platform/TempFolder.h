/*
 * Gives a test a scratch directory that lives as long as the object: Write and Read move whole
 * files by relative path, and the destructor deletes the tree.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace platformtest {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kv9platformXXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer.
    path_ = mkdtemp(pattern.data());
    path_ += '/';
  }
  ~TempFolder() {
    std::error_code ignored;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Ends in '/'.
  const std::string& Path() const { return path_; }

  void Write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path full = path_ + relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << bytes;
  }

  std::string Read(const std::string& relative) const {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path_ + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string path_;
};

}  // namespace platformtest
