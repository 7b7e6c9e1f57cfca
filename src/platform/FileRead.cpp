#include "platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace

FileContents ReadWholeFile(const std::string& nativePath, size_t maxBytes) {
  // Looked at before opening: opening a device or a FIFO can block or have effects of its own.
  struct stat info {};
  if (::stat(nativePath.c_str(), &info) != 0) {
    return WithStatus(errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing
                                                          : FileReadStatus::Unreadable);
  }
  if (!S_ISREG(info.st_mode)) return WithStatus(FileReadStatus::Unreadable);

  // Non-blocking as well, in case the name was replaced by something else since the look.
  const FileDescriptor file(::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) {
    return WithStatus(errno == ENOENT ? FileReadStatus::Missing : FileReadStatus::Unreadable);
  }
  if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<uint64_t>(info.st_size) > maxBytes) {
    return WithStatus(FileReadStatus::Unreadable);
  }

  FileContents result;
  try {
    result.bytes.resize(static_cast<size_t>(info.st_size));
  } catch (const std::exception&) {
    return WithStatus(FileReadStatus::Unreadable);
  }
  // One read normally takes it all; the loop only covers signals and very large files.
  size_t done = 0;
  while (done < result.bytes.size()) {
    const ssize_t got = ::read(file.Get(), result.bytes.data() + done, result.bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return WithStatus(FileReadStatus::Unreadable);
    if (got == 0) break;  // the file shrank since it was measured: take what it holds now
    done += static_cast<size_t>(got);
  }
  result.bytes.resize(done);
  result.status = FileReadStatus::Ok;
  return result;
}

}  // namespace platform
