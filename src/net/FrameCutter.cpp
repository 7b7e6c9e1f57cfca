/*
 * Scrambles bytes in place with a one-byte XOR key, in a form picked once for the processor, and
 * builds and cuts the connection's frames. BuildFrame returns plain bytes and Cut expects plain
 * bytes, so the caller applies XorInPlace after building and before cutting. XOR undoes itself, so
 * the same call with the same key serves both directions.
 */
#include "net/FrameCutter.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using XorFn = void (*)(char*, size_t, uint8_t);

// Runs while globals are initialised, so the CPU feature data is set up before it is queried.
XorFn Detect() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return TFrameCutter::XorInPlaceAvx2;
  return TFrameCutter::XorInPlaceSse2;
}

// Null until this file's static initialisation has run, so XorInPlace must not be called from an
// earlier initialiser.
const XorFn activeXor = Detect();

}  // namespace

void TFrameCutter::XorInPlace(char* data, size_t size, uint8_t key) {
  activeXor(data, size, key);
}

// SSE2 where the compiler targets it (every x86-64), bytes one by one elsewhere.
void TFrameCutter::XorInPlaceSse2(char* data, size_t size, uint8_t key) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i k = _mm_set1_epi8(static_cast<char>(key));
  // Unaligned loads let data start at any address. A size of 100 takes one 64-byte pass, two
  // 16-byte passes up to 96, then four single bytes.
  for (; i + 64 <= size; i += 64) {
    auto* at = reinterpret_cast<__m128i*>(data + i);
    const __m128i a = _mm_loadu_si128(at), b = _mm_loadu_si128(at + 1), c = _mm_loadu_si128(at + 2),
                  d = _mm_loadu_si128(at + 3);
    _mm_storeu_si128(at, _mm_xor_si128(a, k));
    _mm_storeu_si128(at + 1, _mm_xor_si128(b, k));
    _mm_storeu_si128(at + 2, _mm_xor_si128(c, k));
    _mm_storeu_si128(at + 3, _mm_xor_si128(d, k));
  }
  for (; i + 16 <= size; i += 16) {
    auto* at = reinterpret_cast<__m128i*>(data + i);
    _mm_storeu_si128(at, _mm_xor_si128(_mm_loadu_si128(at), k));
  }
#endif
  for (; i < size; ++i) data[i] = static_cast<char>(static_cast<uint8_t>(data[i]) ^ key);
}

std::optional<std::string> TFrameCutter::BuildFrame(std::string_view payload) {
  if (payload.size() > kMaxPayload) return std::nullopt;
  std::string frame;
  frame.reserve(kHeaderSize + payload.size());
  frame.push_back(static_cast<char>(kMarker1));
  frame.push_back(static_cast<char>(kMarker2));
  frame.push_back(static_cast<char>(payload.size() & 0xFF));
  // The size check above keeps the high part within one byte: 300 is 0x012C and goes out as 2C 01.
  frame.push_back(static_cast<char>(payload.size() >> 8));
  frame.append(payload);
  return frame;
}

size_t TFrameCutter::Cut(std::string& buffer, std::deque<std::string>& out) {
  return CutEach(buffer, [&out](std::string_view payload) { out.emplace_back(payload); });
}
