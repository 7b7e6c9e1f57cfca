#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class FileReadStatus : uint8_t {
  Ok,          // contents holds the whole file (possibly empty)
  Missing,     // no such file, or a folder on the way is missing
  Unreadable,  // exists but is no regular file, cannot be opened or read, or is larger than the bound
};

struct FileContents {
  FileReadStatus status = FileReadStatus::Missing;
  std::vector<uint8_t> bytes;

  bool Ok() const { return status == FileReadStatus::Ok; }
  bool Missing() const { return status == FileReadStatus::Missing; }
  bool Unreadable() const { return status == FileReadStatus::Unreadable; }
  std::string_view Text() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
};

// The one reader of whole files (settings, tables, fonts, pictures, texts). Opens regular files only
// and never blocks on a FIFO or device, reads the file in one go and never throws. A file larger
// than maxBytes is unreadable, so a damaged or hostile file cannot exhaust memory.
constexpr size_t kDefaultMaxFileBytes = size_t{256} << 20;
FileContents ReadWholeFile(const std::string& nativePath, size_t maxBytes = kDefaultMaxFileBytes);

// The first headBytes of a file (fewer when it is shorter) and its whole size, with the same
// checks: enough to refuse a file whose header promises more than the file holds.
struct FileHead {
  FileReadStatus status = FileReadStatus::Missing;
  std::vector<uint8_t> bytes;
  uint64_t size = 0;

  bool Ok() const { return status == FileReadStatus::Ok; }
};
FileHead ReadFileHead(const std::string& nativePath, size_t headBytes,
                      size_t maxBytes = kDefaultMaxFileBytes);

}  // namespace platform
