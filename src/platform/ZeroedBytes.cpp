/*
 * Stores a zeroed byte array in one of two ways, picked in the constructor by size and remembered
 * in paged_: a private anonymous mapping from kPagedFrom bytes on, a calloc block below that. The
 * destructor and the zeroing methods branch on that flag, since pages of a mapping can go back to
 * the system while their addresses stay usable. Zero and GiveBackZeroPages both do this with
 * madvise on whole pages.
 */
#include "platform/ZeroedBytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace platform {

namespace {
size_t PageSize() {
  static const size_t size = [] {
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<size_t>(page) : size_t{4096};
  }();
  return size;
}
// Words are copied out with memcpy, which needs no alignment; the second loop takes the last n % 8
// bytes.
bool AllZero(const uint8_t* p, size_t n) {
  uint64_t any = 0;
  for (size_t i = 0; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    any |= word;
  }
  for (size_t i = n / 8 * 8; i < n; ++i) any |= p[i];
  return any == 0;
}

}  // namespace

ZeroedBytes::ZeroedBytes(size_t Size) : size_(Size) {
  if (Size >= kPagedFrom) {
    void* p = mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    data_ = static_cast<uint8_t*>(p);
    paged_ = true;
    return;
  }
  // calloc(0) may answer null; one byte keeps Data() a valid pointer.
  data_ = static_cast<uint8_t*>(std::calloc(Size > 0 ? Size : 1, 1));
  if (data_ == nullptr) throw std::bad_alloc();
}

ZeroedBytes::~ZeroedBytes() {
  if (paged_)
    munmap(data_, size_);
  else
    std::free(data_);
}

void ZeroedBytes::Zero(size_t Offset, size_t Length) {
  if (Offset >= size_) return;
  // Offset + Length could wrap, whereas size_ - Offset cannot after the check above.
  if (Length > size_ - Offset) Length = size_ - Offset;
  if (!paged_) {
    std::memset(data_ + Offset, 0, Length);
    return;
  }
  // The mapping starts on a page, so offsets round to pages as addresses do.
  const size_t page = PageSize();
  const size_t end = Offset + Length;
  const size_t firstWhole = (Offset + page - 1) / page * page;
  const size_t lastWhole = end / page * page;
  // With 4096-byte pages, Offset 100 and Length 5000 make both bounds 4096: no whole page lies
  // inside.
  if (firstWhole >= lastWhole) {
    std::memset(data_ + Offset, 0, Length);
    return;
  }
  std::memset(data_ + Offset, 0, firstWhole - Offset);
  std::memset(data_ + lastWhole, 0, end - lastWhole);
  // A private anonymous page given back reads as zero when next touched.
  if (madvise(data_ + firstWhole, lastWhole - firstWhole, MADV_DONTNEED) != 0)
    std::memset(data_ + firstWhole, 0, lastWhole - firstWhole);
}

size_t ZeroedBytes::GiveBackZeroPages(size_t Limit) {
  if (!paged_) return 0;
  const size_t page = PageSize();
  // The page the limit falls in is still looked at.
  const size_t end = Limit < size_ ? std::min((Limit + page - 1) / page * page, size_) : size_;
  const size_t whole = end / page * page;
  size_t given = 0;
  size_t runStart = 0, runLength = 0;
  // Neighbouring zero pages are joined so that one madvise call covers the run; a refused call
  // merely goes uncounted.
  auto flush = [&] {
    if (runLength > 0 && madvise(data_ + runStart, runLength, MADV_DONTNEED) == 0) given += runLength;
    runLength = 0;
  };
  for (size_t at = 0; at < whole; at += page) {
    if (AllZero(data_ + at, page)) {
      if (runLength == 0) runStart = at;
      runLength += page;
    } else {
      flush();
    }
  }
  flush();
  return given;
}

}  // namespace platform
