#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

// A fixed array of bytes that starts zero and costs memory only where it has been written: a large
// one lies in pages of its own, which the system lends as zero until first written, and zeroing
// whole pages gives them back. Record arrays sized for the largest table a server may send hold a
// few records in practice, so most of their pages are never touched.
class ZeroedBytes {
 public:
  explicit ZeroedBytes(size_t Size);
  ~ZeroedBytes();
  ZeroedBytes(const ZeroedBytes&) = delete;
  ZeroedBytes& operator=(const ZeroedBytes&) = delete;

  uint8_t* Data() { return data_; }
  const uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }
  // Sets Length bytes from Offset (inside the array) to zero.
  void Zero(size_t Offset, size_t Length);
  // Gives back the whole pages below Limit bytes that hold only zeros (a table file may spell out
  // its empty records); they still read as zero. Returns the bytes given back.
  size_t GiveBackZeroPages(size_t Limit = SIZE_MAX);

  // Arrays from this size on get pages of their own.
  static constexpr size_t kPagedFrom = size_t{64} << 10;

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  bool paged_ = false;
};

}  // namespace platform
