#include "platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>

namespace platform {

namespace {

FileContents WithStatus(FileReadStatus status) {
  FileContents result;
  result.status = status;
  return result;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

// Opens a regular file for reading; on failure the status says why and the descriptor is -1.
struct OpenedFile {
  FileReadStatus status = FileReadStatus::Missing;
  int fd = -1;
  uint64_t size = 0;
};

OpenedFile OpenRegularFile(const std::string& nativePath, size_t maxBytes) {
  OpenedFile result;
  // Looked at before opening: opening a device or a FIFO can block or have effects of its own.
  struct stat info {};
  if (::stat(nativePath.c_str(), &info) != 0) {
    result.status =
        errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Unreadable;
    return result;
  }
  result.status = FileReadStatus::Unreadable;
  if (!S_ISREG(info.st_mode)) return result;

  // Non-blocking as well, in case the name was replaced by something else since the look.
  const int fd = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) result.status = FileReadStatus::Missing;
    return result;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<uint64_t>(info.st_size) > maxBytes) {
    ::close(fd);
    return result;
  }
  result.status = FileReadStatus::Ok;
  result.fd = fd;
  result.size = static_cast<uint64_t>(info.st_size);
  return result;
}

// Reads up to bytes.size() bytes; the vector is cut to what was read. False on a read error.
bool ReadUpTo(int fd, std::vector<uint8_t>& bytes) {
  // One read normally takes it all; the loop only covers signals and very large files.
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;  // the file shrank since it was measured: take what it holds now
    done += static_cast<size_t>(got);
  }
  bytes.resize(done);
  return true;
}

}  // namespace

FileContents ReadWholeFile(const std::string& nativePath, size_t maxBytes) {
  const OpenedFile opened = OpenRegularFile(nativePath, maxBytes);
  if (opened.status != FileReadStatus::Ok) return WithStatus(opened.status);
  const FileDescriptor file(opened.fd);
  FileContents result;
  try {
    result.bytes.resize(static_cast<size_t>(opened.size));
  } catch (const std::exception&) {
    return WithStatus(FileReadStatus::Unreadable);
  }
  if (!ReadUpTo(file.Get(), result.bytes)) return WithStatus(FileReadStatus::Unreadable);
  result.status = FileReadStatus::Ok;
  return result;
}

FileHead ReadFileHead(const std::string& nativePath, size_t headBytes, size_t maxBytes) {
  FileHead result;
  const OpenedFile opened = OpenRegularFile(nativePath, maxBytes);
  result.status = opened.status;
  if (opened.status != FileReadStatus::Ok) return result;
  const FileDescriptor file(opened.fd);
  result.bytes.resize(static_cast<size_t>(std::min<uint64_t>(opened.size, headBytes)));
  if (!ReadUpTo(file.Get(), result.bytes)) {
    result.bytes.clear();
    result.status = FileReadStatus::Unreadable;
    return result;
  }
  result.size = opened.size;
  return result;
}

}  // namespace platform
