#pragma once
// The wide row loops, written once over a vector type V of 16-bit lanes and included by the SSE2,
// the AVX2 and the AVX-512 file, each with its own V. Everything here is internal to the including
// file, so code built for one instruction set never serves another. The lane arithmetic is the one-pixel
// arithmetic of PixelMath.h, and the pixels left at the end of a row go through that very code.
#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "render/PixelMath.h"

namespace {
namespace kernels {

namespace pm = pixel_math;

template <typename V>
struct Channels {
  typename V::T r, g, b;
};

template <typename V>
inline Channels<V> Split(typename V::T p) {
  return {V::template Srli<11>(p), V::And(V::template Srli<5>(p), V::Set1(63)), V::And(p, V::Set1(31))};
}

template <typename V>
inline typename V::T Pack(typename V::T r, typename V::T g, typename V::T b) {
  return V::Or(V::template Slli<11>(V::And(r, V::Set1(31))),
               V::Or(V::template Slli<5>(V::And(g, V::Set1(63))), V::And(b, V::Set1(31))));
}

// Keeps d in the lanes where keep is all ones, v elsewhere.
template <typename V>
inline typename V::T Select(typename V::T keep, typename V::T d, typename V::T v) {
  return V::Select(keep, d, v);
}

template <typename V>
inline typename V::T BlendChannel(typename V::T d, typename V::T s, typename V::T level,
                                  typename V::T quarter) {
  const typename V::T t = V::Sub(V::Add(s, V::Set1(64)), d);
  return V::Sub(V::Add(d, V::template Srli<8>(V::Mullo(t, level))), quarter);
}

template <typename V>
inline typename V::T BlendLanes(typename V::T d, const Channels<V>& s, typename V::T level,
                                typename V::T quarter) {
  const Channels<V> dc = Split<V>(d);
  return Pack<V>(BlendChannel<V>(dc.r, s.r, level, quarter), BlendChannel<V>(dc.g, s.g, level, quarter),
                 BlendChannel<V>(dc.b, s.b, level, quarter));
}

// Pixels of a row too short for a group: every pixel is stored, so glyph edges cost no
// mispredicted branches.
inline void KeyedShortRow(uint16_t* dst, const uint16_t* src, int count, uint16_t key) {
  for (int i = 0; i < count; ++i) {
    const uint16_t p = src[i];
    dst[i] = p != key ? p : dst[i];
  }
}

template <typename V>
inline void KeyedGroup(uint16_t* dst, const uint16_t* src, typename V::T k) {
  const typename V::T s = V::Load(src);
  const typename V::T keyed = V::CmpEq(s, k);
  if (V::kSkipKeyedGroups && V::AllSet(keyed)) return;
  V::Store(dst, Select<V>(keyed, V::Load(dst), s));
}

// With key 0 the source lanes that are kept hold 0 already, so the choice is one AND and one OR.
template <typename V, bool KeyZero>
inline typename V::T KeyedLanes(typename V::T s, typename V::T d, typename V::T k) {
  const typename V::T keyed = V::CmpEq(s, k);
  if constexpr (KeyZero) return V::Or(V::And(keyed, d), s);
  return Select<V>(keyed, d, s);
}

// Groups that are all written (no skipping) go four at a time, every load ahead of the stores, so
// the loop's own counting no longer takes the issue slots of the lanes.
template <typename V, bool KeyZero>
__attribute__((always_inline)) inline void KeyedGroupsOfFour(uint16_t* dst, const uint16_t* src, int last,
                                                             typename V::T k) {
  constexpr int N = V::N;
  int i = 0;
  for (; i + 4 * N <= last; i += 4 * N) {
    const typename V::T s0 = V::Load(src + i), s1 = V::Load(src + i + N), s2 = V::Load(src + i + 2 * N),
                        s3 = V::Load(src + i + 3 * N);
    const typename V::T d0 = V::Load(dst + i), d1 = V::Load(dst + i + N), d2 = V::Load(dst + i + 2 * N),
                        d3 = V::Load(dst + i + 3 * N);
    V::Store(dst + i, KeyedLanes<V, KeyZero>(s0, d0, k));
    V::Store(dst + i + N, KeyedLanes<V, KeyZero>(s1, d1, k));
    V::Store(dst + i + 2 * N, KeyedLanes<V, KeyZero>(s2, d2, k));
    V::Store(dst + i + 3 * N, KeyedLanes<V, KeyZero>(s3, d3, k));
  }
  for (; i < last; i += N) V::Store(dst + i, KeyedLanes<V, KeyZero>(V::Load(src + i), V::Load(dst + i), k));
}

// The pixels after the last whole group go through one more group ending at the row's end: it
// overlaps pixels already done, which a keyed copy writes again with the very same values. That
// group is read before anything is stored, as a load over a store still in flight stalls.
// Rows shorter than a group (glyph rows of 10 to 18 pixels) take the form's short path.
template <typename V>
__attribute__((always_inline)) inline void KeyedRowBody(uint16_t* dst, const uint16_t* src, int count,
                                                        uint16_t key) {
  if (count < V::N) return V::KeyedShort(dst, src, count, key);
  const typename V::T k = V::Set1(key);
  const int last = count - V::N;
  const typename V::T ls = V::Load(src + last);
  const typename V::T lastGroup = Select<V>(V::CmpEq(ls, k), V::Load(dst + last), ls);
  if constexpr (V::kSkipKeyedGroups) {
    for (int i = 0; i < last; i += V::N) KeyedGroup<V>(dst + i, src + i, k);
  } else if (key == 0) {
    KeyedGroupsOfFour<V, true>(dst, src, last, k);
  } else {
    KeyedGroupsOfFour<V, false>(dst, src, last, k);
  }
  V::Store(dst + last, lastGroup);
}

template <typename V>
void KeyedRow(uint16_t* dst, const uint16_t* src, int count, uint16_t key) {
  KeyedRowBody<V>(dst, src, count, key);
}

// Rects one or two groups wide (glyph cells) take both groups of a row without a branch: a glyph
// row's groups are seldom wholly keyed, and guessing wrong costs more than the store it saves.
template <typename V>
void KeyedRect(uint16_t* dst, ptrdiff_t dstStride, const uint16_t* src, ptrdiff_t srcStride, int count,
               int rows, uint16_t key) {
  if (count >= V::N && count <= 2 * V::N) {
    const typename V::T k = V::Set1(key);
    const int last = count - V::N;
    for (int y = 0; y < rows; ++y, dst += dstStride, src += srcStride) {
      const typename V::T s0 = V::Load(src), s1 = V::Load(src + last);
      const typename V::T d0 = V::Load(dst), d1 = V::Load(dst + last);
      V::Store(dst, Select<V>(V::CmpEq(s0, k), d0, s0));
      V::Store(dst + last, Select<V>(V::CmpEq(s1, k), d1, s1));
    }
    return;
  }
  for (int y = 0; y < rows; ++y, dst += dstStride, src += srcStride) KeyedRowBody<V>(dst, src, count, key);
}

// A keyed row whose groups each become Group(s, d) where s is not the key. A row of a group or
// more ends with a group overlapping the one before it instead of a pixel-by-pixel tail (a figure's
// shadow row of 30 pixels was half tail): that group is worked out from the row as it was before
// any store and stored last, so where the two overlap it puts the pixels the earlier one put.
template <typename V, typename Group, typename One>
__attribute__((always_inline)) inline void KeyedGroupRow(uint16_t* dst, const uint16_t* src, int count,
                                                         uint16_t key, Group group, One one) {
  if (count < V::N) {
    for (int i = 0; i < count; ++i)
      if (src[i] != key) dst[i] = one(dst[i], src[i]);
    return;
  }
  const typename V::T k = V::Set1(key);
  const int last = count - V::N;
  const typename V::T ls = V::Load(src + last);
  const typename V::T lastKeyed = V::CmpEq(ls, k);
  const bool lastDrawn = !V::AllSet(lastKeyed);
  typename V::T lastGroup = ls;
  if (lastDrawn) {
    const typename V::T d = V::Load(dst + last);
    lastGroup = Select<V>(lastKeyed, d, group(ls, d));
  }
  for (int i = 0; i < last; i += V::N) {
    const typename V::T s = V::Load(src + i);
    const typename V::T keyed = V::CmpEq(s, k);
    if (V::AllSet(keyed)) continue;
    const typename V::T d = V::Load(dst + i);
    V::Store(dst + i, Select<V>(keyed, d, group(s, d)));
  }
  if (lastDrawn) V::Store(dst + last, lastGroup);
}

template <typename V>
void BlendRow(uint16_t* dst, const uint16_t* src, int count, uint16_t key, int level) {
  const typename V::T lv = V::Set1(uint16_t(level)), quarter = V::Set1(uint16_t(level >> 2));
  KeyedGroupRow<V>(
      dst, src, count, key,
      [&](typename V::T s, typename V::T d) { return BlendLanes<V>(d, Split<V>(s), lv, quarter); },
      [&](uint16_t d, uint16_t s) { return pm::Blend(d, s, level); });
}

template <typename V>
void AddRow(uint16_t* dst, const uint16_t* src, int count, uint16_t key, int level) {
  const typename V::T lv = V::Set1(uint16_t(level));
  const typename V::T max5 = V::Set1(1023), max6 = V::Set1(2047);
  KeyedGroupRow<V>(
      dst, src, count, key,
      [&](typename V::T s, typename V::T d) {
        const Channels<V> sc = Split<V>(s);
        // The saturating 16-bit adds stand for the min(max, ...) of the one-pixel form.
        const typename V::T r =
            V::template Srli<11>(V::AddsU(V::template Slli<6>(V::Min(V::Mullo(sc.r, lv), max5)), d));
        const typename V::T g = V::template Srli<10>(
            V::AddsU(V::template Slli<5>(V::Min(V::Mullo(sc.g, lv), max6)), V::template Slli<5>(d)));
        const typename V::T b = V::template Srli<11>(
            V::AddsU(V::template Slli<6>(V::Min(V::Mullo(sc.b, lv), max5)), V::template Slli<11>(d)));
        return Pack<V>(r, g, b);
      },
      [&](uint16_t d, uint16_t s) { return pm::Add(d, s, level); });
}

template <typename V>
inline typename V::T MixChannel(typename V::T d, typename V::T s, typename V::T f, typename V::T rest) {
  return V::template Srli<8>(V::Add(V::Mullo(d, rest), V::Mullo(s, f)));
}

template <typename V>
void ShadowRow(uint16_t* dst, const uint16_t* src, int count, uint16_t key, uint16_t shadow, int level) {
  const typename V::T k = V::Set1(key), sh = V::Set1(shadow), full = V::Set1(256),
                      lv = V::Set1(uint16_t(level));
  int i = 0;
  for (; i + V::N <= count; i += V::N) {
    const typename V::T s = V::Load(src + i);
    const typename V::T keyed = V::CmpEq(s, k);
    if (V::AllSet(keyed)) continue;
    const typename V::T marked = V::CmpEq(s, sh);
    if (V::NoneSet(V::Or(keyed, marked))) {
      V::Store(dst + i, s);
      continue;
    }
    const typename V::T f = V::AndNot(keyed, Select<V>(marked, lv, full));
    const typename V::T rest = V::Sub(full, f);
    const Channels<V> dc = Split<V>(V::Load(dst + i)), sc = Split<V>(s);
    V::Store(dst + i, Pack<V>(MixChannel<V>(dc.r, sc.r, f, rest), MixChannel<V>(dc.g, sc.g, f, rest),
                              MixChannel<V>(dc.b, sc.b, f, rest)));
  }
  for (; i < count; ++i) dst[i] = pm::Shadow(dst[i], src[i], key, shadow, level);
}

template <typename V>
void AlphaMapRow(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int count) {
  const typename V::T m31 = V::Set1(31), m17 = V::Set1(17);
  int i = 0;
  for (; i + V::N <= count; i += V::N) {
    const typename V::T a = V::Min(V::LoadBytes(alpha + i), m31);
    const typename V::T ia = V::Sub(m31, a);
    const Channels<V> dc = Split<V>(V::Load(dst + i)), sc = Split<V>(V::Load(src + i));
    auto mix = [&](typename V::T s, typename V::T d) {
      return V::Mullo(V::Add(V::Mullo(s, a), V::Mullo(d, ia)), m17);
    };
    const typename V::T r = V::template Srli<9>(mix(sc.r, dc.r));
    const typename V::T g = V::template Srli<8>(mix(V::template Srli<1>(sc.g), V::template Srli<1>(dc.g)));
    const typename V::T b = V::template Srli<9>(mix(sc.b, dc.b));
    V::Store(dst + i, Pack<V>(r, g, b));
  }
  for (; i < count; ++i) dst[i] = pm::AlphaMap(dst[i], src[i], alpha[i]);
}

// One colour over a row. With the colour fixed, each channel is d - level / 4 + (c + 64 - d) * level
// / 256, taken as the high half of a product with level * 256 (exact for levels up to 255); the
// results stay within their fields, so they are packed without masks.
template <typename V, bool KeepKey>
void ColorBlendLanes(uint16_t* dst, int count, uint16_t color, int level, uint16_t key) {
  const typename V::T k = V::Set1(key), scale = V::Set1(uint16_t(level << 8)),
                      quarter = V::Set1(uint16_t(level >> 2)), six = V::Set1(63), five = V::Set1(31);
  const typename V::T cr = V::Set1(uint16_t((color >> 11) + 64)),
                      cg = V::Set1(uint16_t(((color >> 5) & 63) + 64)),
                      cb = V::Set1(uint16_t((color & 31) + 64));
  const auto channel = [&](typename V::T d, typename V::T c) {
    return V::Add(V::Sub(d, quarter), V::MulhiU(V::Sub(c, d), scale));
  };
  int i = 0;
  for (; i + V::N <= count; i += V::N) {
    const typename V::T d = V::Load(dst + i);
    const typename V::T r = channel(V::template Srli<11>(d), cr);
    const typename V::T g = channel(V::And(V::template Srli<5>(d), six), cg);
    const typename V::T b = channel(V::And(d, five), cb);
    const typename V::T blended = V::Or(V::Or(V::template Slli<11>(r), V::template Slli<5>(g)), b);
    V::Store(dst + i, KeepKey ? Select<V>(V::CmpEq(d, k), d, blended) : blended);
  }
  for (; i < count; ++i)
    if (!KeepKey || dst[i] != key) dst[i] = pm::Blend(dst[i], color, level);
}

template <typename V>
void ColorBlendRow(uint16_t* dst, int count, uint16_t color, int level, bool keepKey, uint16_t key) {
  if (level < 0 || level > 255) {
    for (int i = 0; i < count; ++i)
      if (!keepKey || dst[i] != key) dst[i] = pm::Blend(dst[i], color, level);
    return;
  }
  if (keepKey) return ColorBlendLanes<V, true>(dst, count, color, level, key);
  ColorBlendLanes<V, false>(dst, count, color, level, key);
}

template <typename V>
void Present15Row(uint16_t* dst, const uint16_t* src, int count) {
  const typename V::T blue = V::Set1(0x1F), upper = V::Set1(0x7FE0);
  int i = 0;
  for (; i + V::N <= count; i += V::N) {
    const typename V::T p = V::Load(src + i);
    V::Store(dst + i, V::Or(V::And(p, blue), V::And(V::template Srli<1>(p), upper)));
  }
  for (; i < count; ++i) dst[i] = pm::To555(src[i]);
}

template <typename V>
void Present32Row(uint8_t* dst, const uint16_t* src, int count) {
  int i = 0;
  for (; i + V::N <= count; i += V::N) {
    const Channels<V> c = Split<V>(V::Load(src + i));
    const typename V::T bg = V::Or(V::template Slli<3>(c.b), V::template Slli<10>(c.g));
    V::StoreInterleaved(dst + i * 4, bg, V::template Slli<3>(c.r));
  }
  for (; i < count; ++i) {
    const uint32_t v = pm::ToBgr0(src[i]);
    __builtin_memcpy(dst + i * 4, &v, 4);
  }
}

// Indexed rows: each group's palette colours are built in a register from the indices (the
// look-up has no lane form here), then mixed in lanes with the indices as the mask of transparent
// pixels; a wholly transparent group looks nothing up. Lanes that look colours up more cheaply a
// chunk at a time (V::kColoursInLanes false) fill a buffer first and read it back long after, which
// keeps those loads clear of the stores still in flight.
constexpr int kIndexedChunk = 512;

// Eight look-ups built with word inserts, which take their colours straight from the palette; the
// indices come apart with plain shifts (the bit-field extract and the processor's gather are both
// slower, and so are stores of single colours to a buffer).
inline __m128i EightColours(const uint8_t* ix, const uint16_t* palette) {
  uint32_t a, b;
  __builtin_memcpy(&a, ix, 4);
  __builtin_memcpy(&b, ix + 4, 4);
  __m128i v = _mm_cvtsi32_si128(palette[a & 255]);
  v = _mm_insert_epi16(v, palette[(a >> 8) & 255], 1);
  v = _mm_insert_epi16(v, palette[(a >> 16) & 255], 2);
  v = _mm_insert_epi16(v, palette[a >> 24], 3);
  v = _mm_insert_epi16(v, palette[b & 255], 4);
  v = _mm_insert_epi16(v, palette[(b >> 8) & 255], 5);
  v = _mm_insert_epi16(v, palette[(b >> 16) & 255], 6);
  return _mm_insert_epi16(v, palette[b >> 24], 7);
}

template <typename V, typename Mix>
inline void IndexedRow(uint16_t* dst, const uint8_t* idx, ptrdiff_t step, int count, const uint16_t* palette,
                       const Mix& mix) {
  alignas(32) uint16_t colours[V::kColoursInLanes ? 1 : kIndexedChunk];
  alignas(32) uint8_t indices[kIndexedChunk];
  const typename V::T zero = V::Set1(0);
  while (count > 0) {
    const int n = count < kIndexedChunk ? count : kIndexedChunk;
    const uint8_t* ix = idx;
    if (step != 1) {
      for (int k = 0; k < n; ++k) indices[k] = idx[k * step];
      ix = indices;
    }
    if constexpr (!V::kColoursInLanes) V::GatherColours(colours, ix, n, palette);
    int i = 0;
    for (; i + V::N <= n; i += V::N) {
      const typename V::T hidden = V::CmpEq(V::LoadBytes(ix + i), zero);
      if (V::AllSet(hidden)) continue;
      const typename V::T d = V::Load(dst + i);
      typename V::T c;
      if constexpr (V::kColoursInLanes)
        c = V::Colours(ix + i, palette);
      else
        c = V::Load(colours + i);
      V::Store(dst + i, Select<V>(hidden, d, mix(c, d)));
    }
    for (; i < n; ++i) {
      if (ix[i] == 0) continue;
      if constexpr (V::kColoursInLanes)
        dst[i] = mix(palette[ix[i]], dst[i]);
      else
        dst[i] = mix(colours[i], dst[i]);
    }
    dst += n;
    idx += n * step;
    count -= n;
  }
}

template <typename V>
struct CopyMix {
  typename V::T operator()(typename V::T p, typename V::T) const { return p; }
  uint16_t operator()(uint16_t p, uint16_t) const { return p; }
};

template <typename V>
struct HalfMix {
  typename V::T half;
  const pixel_math::IndexedMasks& m;
  typename V::T operator()(typename V::T p, typename V::T d) const {
    return V::Add(V::template Srli<1>(V::And(p, half)), V::template Srli<1>(V::And(d, half)));
  }
  uint16_t operator()(uint16_t p, uint16_t d) const { return pm::IndexedHalf(p, d, m); }
};

template <typename V>
struct AddMix {
  typename V::T r, g, b;
  const pixel_math::IndexedMasks& m;
  // min(sum, mask) per channel: the unsigned min is sum - max(sum - mask, 0), and the saturating
  // add holds a red sum that passes 16 bits at the top.
  static typename V::T Channel(typename V::T p, typename V::T d, typename V::T mask) {
    const typename V::T sum = V::AddsU(V::And(p, mask), V::And(d, mask));
    return V::Sub(sum, V::SubsU(sum, mask));
  }
  typename V::T operator()(typename V::T p, typename V::T d) const {
    return V::Or(Channel(p, d, r), V::Or(Channel(p, d, g), Channel(p, d, b)));
  }
  uint16_t operator()(uint16_t p, uint16_t d) const { return pm::IndexedAdd(p, d, m); }
};

// The 32-step level per channel in 16-bit lanes. On the spread form t + (s - t) * a / 32
// truncates toward zero as one number; its gaps keep the fields apart, and worked through that
// comes to: green and red take t + floor((s - t) * a / 32) each, and blue, the lowest field, takes
// the ceiling instead when the whole spread difference is negative (green, then red, then blue
// decide its sign). The tests hold these lanes to the one-pixel spread form.
template <typename V, int RedShift>
struct LevelMix {
  typename V::T a, blueMask, greenWidth;
  int step;
  uint32_t spread;

  static typename V::T Red(typename V::T p) {
    // Under 5-5-5 the top bit is no channel.
    const typename V::T r = V::template Srli<RedShift>(p);
    return RedShift == 11 ? r : V::And(r, V::Set1(31));
  }
  typename V::T operator()(typename V::T p, typename V::T d) const {
    const typename V::T bs = V::And(p, blueMask), bt = V::And(d, blueMask);
    const typename V::T gs = V::And(V::template Srli<5>(p), greenWidth);
    const typename V::T gt = V::And(V::template Srli<5>(d), greenWidth);
    const typename V::T rs = Red(p), rt = Red(d);
    const typename V::T dg = V::Sub(gs, gt), dr = V::Sub(rs, rt), db = V::Sub(bs, bt);
    // dg * 1024 + dr * 32 + db has the spread difference's sign; the saturating adds keep it
    // inside 16 bits (|dr * 32 + db| < 1024).
    const typename V::T g512 = V::template Slli<9>(dg);
    const typename V::T sum = V::AddsS(V::AddsS(g512, g512), V::Add(V::template Slli<5>(dr), db));
    const typename V::T bias = V::And(V::template Srai<15>(sum), V::Set1(31));
    const typename V::T b = V::Add(bt, V::template Srai<5>(V::Add(V::Mullo(db, a), bias)));
    const typename V::T g = V::Add(gt, V::template Srai<5>(V::Mullo(dg, a)));
    const typename V::T r = V::Add(rt, V::template Srai<5>(V::Mullo(dr, a)));
    return V::Or(V::Or(V::template Slli<RedShift>(r), V::template Slli<5>(g)), b);
  }
  uint16_t operator()(uint16_t p, uint16_t d) const { return pm::IndexedLevel(p, d, step, spread); }
};

// Blue at bit 0 and green at bit 5 in both the 5-6-5 and the 5-5-5 layout; red follows green.
template <typename V>
void IndexedLevelRow(uint16_t* dst, const uint8_t* idx, ptrdiff_t step, int count, const uint16_t* palette,
                     const pixel_math::IndexedMasks& masks, int a) {
  const typename V::T lanes = V::Set1(uint16_t(a)), blue = V::Set1(masks.blue),
                      greenWidth = V::Set1(uint16_t(masks.green >> 5));
  if (masks.red == 0xF800)
    IndexedRow<V>(dst, idx, step, count, palette, LevelMix<V, 11>{lanes, blue, greenWidth, a, masks.spread});
  else
    IndexedRow<V>(dst, idx, step, count, palette, LevelMix<V, 10>{lanes, blue, greenWidth, a, masks.spread});
}

template <typename V>
void IndexedAddRow(uint16_t* dst, const uint8_t* idx, ptrdiff_t step, int count, const uint16_t* palette,
                   const pixel_math::IndexedMasks& masks) {
  IndexedRow<V>(dst, idx, step, count, palette,
                AddMix<V>{V::Set1(masks.red), V::Set1(masks.green), V::Set1(masks.blue), masks});
}

template <typename V>
void IndexedHalfRow(uint16_t* dst, const uint8_t* idx, ptrdiff_t step, int count, const uint16_t* palette,
                    const pixel_math::IndexedMasks& masks) {
  IndexedRow<V>(dst, idx, step, count, palette, HalfMix<V>{V::Set1(masks.half), masks});
}

template <typename V>
void IndexedCopyRow(uint16_t* dst, const uint8_t* idx, ptrdiff_t step, int count, const uint16_t* palette) {
  IndexedRow<V>(dst, idx, step, count, palette, CopyMix<V>{});
}

template <typename V>
constexpr PixelRoutines Table(const char* name) {
  return {name,
          KeyedRow<V>,
          KeyedRect<V>,
          BlendRow<V>,
          AddRow<V>,
          ShadowRow<V>,
          AlphaMapRow<V>,
          ColorBlendRow<V>,
          Present15Row<V>,
          Present32Row<V>,
          IndexedCopyRow<V>,
          IndexedHalfRow<V>,
          IndexedLevelRow<V>,
          IndexedAddRow<V>,
          V::TransposeBytes16};
}

}  // namespace kernels
}  // namespace
