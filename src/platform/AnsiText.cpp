#include "platform/AnsiText.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

// One converter per thread and direction, opened on first use; iconv handles are not thread-safe.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  // A static object's destructor may still convert text after this thread's converters are gone
  // (they go first at exit): it then gets the plain fallback, never a closed handle.
  ~Converter() {
    if (Valid()) iconv_close(handle_);
    handle_ = reinterpret_cast<iconv_t>(-1);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // Converts the whole input; an input sequence that does not convert becomes one '?'.
  // skipLength says how many input bytes such a sequence covers.
  template <typename SkipLength>
  std::string Run(std::string_view input, SkipLength skipLength) {
    std::string out;
    if (!Valid()) {
      for (char c : input) out.push_back(static_cast<unsigned char>(c) < 0x80 ? c : '?');
      return out;
    }
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    out.reserve(input.size() * 2);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      const size_t result = iconv(handle_, &in, &inLeft, &dst, &dstLeft);
      out.append(buffer, dst - buffer);
      if (result != static_cast<size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (a sequence cut off by the end): replace and step over it.
      const size_t skip = std::min(inLeft, std::max<size_t>(1, skipLength(in, inLeft)));
      out.push_back('?');
      in += skip;
      inLeft -= skip;
      iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t handle_;
};

size_t OneByte(const char*, size_t) {
  return 1;
}

// A character iconv cannot map is skipped whole; a byte that starts no valid sequence alone.
size_t Utf8SequenceLength(const char* p, size_t left) {
  const auto lead = static_cast<unsigned char>(p[0]);
  size_t length = 1;
  if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = lead <= 0xEF ? 3 : 1;
  } else if (lead >= 0xC2) {
    length = 2;
  }
  length = std::min(length, left);  // a sequence cut off by the end is one character too
  for (size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) {
  thread_local Converter converter("UTF-8", "CP950");
  return converter.Run(ansi, OneByte);
}

std::string Utf8ToAnsi(std::string_view utf8) {
  thread_local Converter converter("CP950", "UTF-8");
  return converter.Run(utf8, Utf8SequenceLength);
}

}  // namespace platform
