#include <emmintrin.h>

#include "render/PixelMath.h"
#include "render/PixelRoutines.h"

// Eight pixels per step in 16-bit lanes; the lane arithmetic is the one-pixel arithmetic of
// PixelMath.h, and the pixels left at the end of a row go through that very code.
namespace {

namespace pm = pixel_math;

inline __m128i Load(const uint16_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store(uint16_t* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Keeps d in the lanes where keep is all ones, v elsewhere.
inline __m128i Select(__m128i keep, __m128i d, __m128i v) {
  return _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, v));
}

struct Channels {
  __m128i r, g, b;
};

inline Channels Split(__m128i p) {
  const __m128i m31 = _mm_set1_epi16(31), m63 = _mm_set1_epi16(63);
  return {_mm_srli_epi16(p, 11), _mm_and_si128(_mm_srli_epi16(p, 5), m63), _mm_and_si128(p, m31)};
}

inline __m128i Pack(__m128i r, __m128i g, __m128i b) {
  const __m128i m31 = _mm_set1_epi16(31), m63 = _mm_set1_epi16(63);
  return _mm_or_si128(_mm_slli_epi16(_mm_and_si128(r, m31), 11),
                      _mm_or_si128(_mm_slli_epi16(_mm_and_si128(g, m63), 5), _mm_and_si128(b, m31)));
}

inline __m128i BlendChannel(__m128i d, __m128i s, __m128i level, __m128i quarter) {
  const __m128i t = _mm_sub_epi16(_mm_add_epi16(s, _mm_set1_epi16(64)), d);
  return _mm_sub_epi16(_mm_add_epi16(d, _mm_srli_epi16(_mm_mullo_epi16(t, level), 8)), quarter);
}

inline __m128i BlendLanes(__m128i d, const Channels& s, __m128i level, __m128i quarter) {
  const Channels dc = Split(d);
  return Pack(BlendChannel(dc.r, s.r, level, quarter), BlendChannel(dc.g, s.g, level, quarter),
              BlendChannel(dc.b, s.b, level, quarter));
}

void KeyedRowSse2(uint16_t* dst, const uint16_t* src, int count, uint16_t key) {
  const __m128i k = _mm_set1_epi16(static_cast<short>(key));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m128i s = Load(src + i);
    const __m128i keyed = _mm_cmpeq_epi16(s, k);
    const int bits = _mm_movemask_epi8(keyed);
    if (bits == 0xFFFF) continue;
    Store(dst + i, bits == 0 ? s : Select(keyed, Load(dst + i), s));
  }
  for (; i < count; ++i)
    if (src[i] != key) dst[i] = src[i];
}

void BlendRowSse2(uint16_t* dst, const uint16_t* src, int count, uint16_t key, int level) {
  const __m128i k = _mm_set1_epi16(static_cast<short>(key));
  const __m128i lv = _mm_set1_epi16(static_cast<short>(level));
  const __m128i quarter = _mm_set1_epi16(static_cast<short>(level >> 2));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m128i s = Load(src + i);
    const __m128i keyed = _mm_cmpeq_epi16(s, k);
    if (_mm_movemask_epi8(keyed) == 0xFFFF) continue;
    const __m128i d = Load(dst + i);
    Store(dst + i, Select(keyed, d, BlendLanes(d, Split(s), lv, quarter)));
  }
  for (; i < count; ++i)
    if (src[i] != key) dst[i] = pm::Blend(dst[i], src[i], level);
}

void AddRowSse2(uint16_t* dst, const uint16_t* src, int count, uint16_t key, int level) {
  const __m128i k = _mm_set1_epi16(static_cast<short>(key));
  const __m128i lv = _mm_set1_epi16(static_cast<short>(level));
  const __m128i max5 = _mm_set1_epi16(1023), max6 = _mm_set1_epi16(2047);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m128i s = Load(src + i);
    const __m128i keyed = _mm_cmpeq_epi16(s, k);
    if (_mm_movemask_epi8(keyed) == 0xFFFF) continue;
    const __m128i d = Load(dst + i);
    const Channels sc = Split(s);
    // The saturating 16-bit adds stand for the min(max, ...) of the one-pixel form.
    const __m128i r = _mm_srli_epi16(
        _mm_adds_epu16(_mm_slli_epi16(_mm_min_epi16(_mm_mullo_epi16(sc.r, lv), max5), 6), d), 11);
    const __m128i g =
        _mm_srli_epi16(_mm_adds_epu16(_mm_slli_epi16(_mm_min_epi16(_mm_mullo_epi16(sc.g, lv), max6), 5),
                                      _mm_slli_epi16(d, 5)),
                       10);
    const __m128i b =
        _mm_srli_epi16(_mm_adds_epu16(_mm_slli_epi16(_mm_min_epi16(_mm_mullo_epi16(sc.b, lv), max5), 6),
                                      _mm_slli_epi16(d, 11)),
                       11);
    Store(dst + i, Select(keyed, d, Pack(r, g, b)));
  }
  for (; i < count; ++i)
    if (src[i] != key) dst[i] = pm::Add(dst[i], src[i], level);
}

inline __m128i MixChannel(__m128i d, __m128i s, __m128i f, __m128i rest) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, rest), _mm_mullo_epi16(s, f)), 8);
}

void ShadowRowSse2(uint16_t* dst, const uint16_t* src, int count, uint16_t key, uint16_t shadow, int level) {
  const __m128i k = _mm_set1_epi16(static_cast<short>(key));
  const __m128i sh = _mm_set1_epi16(static_cast<short>(shadow));
  const __m128i full = _mm_set1_epi16(256), lv = _mm_set1_epi16(static_cast<short>(level));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m128i s = Load(src + i);
    const __m128i keyed = _mm_cmpeq_epi16(s, k);
    const int bits = _mm_movemask_epi8(keyed);
    if (bits == 0xFFFF) continue;
    const __m128i marked = _mm_cmpeq_epi16(s, sh);
    if (bits == 0 && _mm_movemask_epi8(marked) == 0) {
      Store(dst + i, s);
      continue;
    }
    const __m128i f = _mm_andnot_si128(keyed, Select(marked, lv, full));
    const __m128i rest = _mm_sub_epi16(full, f);
    const Channels dc = Split(Load(dst + i)), sc = Split(s);
    Store(dst + i, Pack(MixChannel(dc.r, sc.r, f, rest), MixChannel(dc.g, sc.g, f, rest),
                        MixChannel(dc.b, sc.b, f, rest)));
  }
  for (; i < count; ++i) dst[i] = pm::Shadow(dst[i], src[i], key, shadow, level);
}

void AlphaMapRowSse2(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int count) {
  const __m128i m31 = _mm_set1_epi16(31), m17 = _mm_set1_epi16(17);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m128i raw = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(alpha + i));
    const __m128i a = _mm_min_epi16(_mm_unpacklo_epi8(raw, _mm_setzero_si128()), m31);
    const __m128i ia = _mm_sub_epi16(m31, a);
    const Channels dc = Split(Load(dst + i)), sc = Split(Load(src + i));
    auto mix = [&](__m128i s, __m128i d) {
      return _mm_mullo_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia)), m17);
    };
    const __m128i r = _mm_srli_epi16(mix(sc.r, dc.r), 9);
    const __m128i g = _mm_srli_epi16(mix(_mm_srli_epi16(sc.g, 1), _mm_srli_epi16(dc.g, 1)), 8);
    const __m128i b = _mm_srli_epi16(mix(sc.b, dc.b), 9);
    Store(dst + i, Pack(r, g, b));
  }
  for (; i < count; ++i) dst[i] = pm::AlphaMap(dst[i], src[i], alpha[i]);
}

void ColorBlendRowSse2(uint16_t* dst, int count, uint16_t color, int level, bool keepKey, uint16_t key) {
  const __m128i k = _mm_set1_epi16(static_cast<short>(key));
  const __m128i lv = _mm_set1_epi16(static_cast<short>(level));
  const __m128i quarter = _mm_set1_epi16(static_cast<short>(level >> 2));
  const Channels c = Split(_mm_set1_epi16(static_cast<short>(color)));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m128i d = Load(dst + i);
    const __m128i blended = BlendLanes(d, c, lv, quarter);
    Store(dst + i, keepKey ? Select(_mm_cmpeq_epi16(d, k), d, blended) : blended);
  }
  for (; i < count; ++i)
    if (!keepKey || dst[i] != key) dst[i] = pm::Blend(dst[i], color, level);
}

void Present15RowSse2(uint16_t* dst, const uint16_t* src, int count) {
  const __m128i blue = _mm_set1_epi16(0x1F), upper = _mm_set1_epi16(0x7FE0);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m128i p = Load(src + i);
    Store(dst + i, _mm_or_si128(_mm_and_si128(p, blue), _mm_and_si128(_mm_srli_epi16(p, 1), upper)));
  }
  for (; i < count; ++i) dst[i] = pm::To555(src[i]);
}

void Present32RowSse2(uint8_t* dst, const uint16_t* src, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const Channels c = Split(Load(src + i));
    const __m128i bg = _mm_or_si128(_mm_slli_epi16(c.b, 3), _mm_slli_epi16(c.g, 10));
    const __m128i r = _mm_slli_epi16(c.r, 3);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * 4), _mm_unpacklo_epi16(bg, r));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * 4 + 16), _mm_unpackhi_epi16(bg, r));
  }
  for (; i < count; ++i) {
    const uint32_t v = pm::ToBgr0(src[i]);
    __builtin_memcpy(dst + i * 4, &v, 4);
  }
}

}  // namespace

const PixelRoutines Sse2PixelRoutines = {
    "sse2",          KeyedRowSse2,      BlendRowSse2,     AddRowSse2,       ShadowRowSse2,
    AlphaMapRowSse2, ColorBlendRowSse2, Present15RowSse2, Present32RowSse2,
};
