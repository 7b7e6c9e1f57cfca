#pragma once
// The wide rows of figure drawing, written once over a lane type L (N 16-bit lanes). Included only
// by the files built with L's instruction set; everything is internal to the including file.
#include <cstdint>
#include <cstring>

#include "render/FigureMath.h"

namespace {

template <class L>
struct FigureKernels {
  using T = typename L::T;

  // Palette colours of N indices into lanes; the palette has no lane form, so it is read per pixel
  // and the lanes filled one by one (a store and a wide load would stall on forwarding).
  static T Lookup(const uint8_t* idx, const uint16_t* palette) { return L::Gather(idx, palette); }

  static T Red(T v) { return L::template Srli<11>(v); }
  static T Green(T v) { return L::And(L::template Srli<5>(v), L::Set1(63)); }
  static T Blue(T v) { return L::And(v, L::Set1(31)); }
  static T Pack(T r, T g, T b) { return L::Or(L::Or(L::template Slli<11>(r), L::template Slli<5>(g)), b); }

  // Whether the N indices at idx are all 0. Figures are mostly transparent around their outline, and
  // with a palette whose colour 0 is 0 such a run leaves the row as it is: no look-up, no store.
  static bool NoneShown(const uint8_t* idx) {
    uint64_t words[L::N / 8];
    std::memcpy(words, idx, sizeof words);
    uint64_t any = 0;
    for (uint64_t w : words) any |= w;
    return any == 0;
  }

  // d where p is 0, else out.
  static void Put(uint16_t* dst, T p, T out) {
    const T clear = L::CmpEq(p, L::Zero());
    L::Store(dst, L::Or(L::And(clear, L::Load(dst)), L::AndNot(clear, out)));
  }

  // Two weights: (a * wa + b * wb) >> 5 for red and green; blue shifts each product first.
  static T Mix(T a, T b, T wa, T wb) {
    const T r = L::template Srli<5>(L::Add(L::Mullo(Red(a), wa), L::Mullo(Red(b), wb)));
    const T g = L::template Srli<5>(L::Add(L::Mullo(Green(a), wa), L::Mullo(Green(b), wb)));
    const T bl =
        L::Min(L::Add(L::template Srli<5>(L::Mullo(Blue(a), wa)), L::template Srli<5>(L::Mullo(Blue(b), wb))),
               L::Set1(31));
    return Pack(r, g, bl);
  }

  static T AddLanes(T d, T p, T we) {
    const T r = L::Min(L::Add(Red(d), L::template Srli<5>(L::Mullo(Red(p), we))), L::Set1(31));
    const T g = L::Min(L::Add(Green(d), L::template Srli<5>(L::Mullo(Green(p), we))), L::Set1(63));
    const T b = L::Min(L::Add(Blue(d), L::template Srli<5>(L::Mullo(Blue(p), we))), L::Set1(31));
    return Pack(r, g, b);
  }

  static void KeyedRow(uint16_t* dst, const uint8_t* idx, int count, const uint16_t* palette) {
    const bool keyed = palette[0] == 0;
    int i = 0;
    for (; i + L::N <= count; i += L::N) {
      if (keyed && NoneShown(idx + i)) continue;
      const T p = Lookup(idx + i, palette);
      Put(dst + i, p, p);
    }
    for (; i < count; ++i) {
      const uint16_t p = palette[idx[i]];
      if (p != 0) dst[i] = p;
    }
  }

  // Every pixel's colour, 0 included: a row of a frame converted for keyed copies.
  static void LookupRow(uint16_t* dst, const uint8_t* idx, int count, const uint16_t* palette) {
    const bool keyed = palette[0] == 0;
    int i = 0;
    for (; i + L::N <= count; i += L::N)
      L::Store(dst + i, keyed && NoneShown(idx + i) ? L::Zero() : Lookup(idx + i, palette));
    for (; i < count; ++i) dst[i] = palette[idx[i]];
  }

  static void AlphaRow(uint16_t* dst, const uint8_t* idx, int count, const uint16_t* palette, int e) {
    const T we = L::Set1(static_cast<uint16_t>(e)), wg = L::Set1(static_cast<uint16_t>(31 - e));
    const bool keyed = palette[0] == 0;
    int i = 0;
    for (; i + L::N <= count; i += L::N) {
      if (keyed && NoneShown(idx + i)) continue;
      const T p = Lookup(idx + i, palette);
      Put(dst + i, p, Mix(L::Load(dst + i), p, wg, we));
    }
    for (; i < count; ++i) {
      const uint16_t p = palette[idx[i]];
      if (p != 0) dst[i] = figure_math::Alpha(dst[i], p, static_cast<uint32_t>(e));
    }
  }

  static void AddRow(uint16_t* dst, const uint8_t* idx, int count, const uint16_t* palette, int e) {
    const T we = L::Set1(static_cast<uint16_t>(e));
    const bool keyed = palette[0] == 0;
    int i = 0;
    for (; i + L::N <= count; i += L::N) {
      if (keyed && NoneShown(idx + i)) continue;
      const T p = Lookup(idx + i, palette);
      Put(dst + i, p, AddLanes(L::Load(dst + i), p, we));
    }
    for (; i < count; ++i) {
      const uint16_t p = palette[idx[i]];
      if (p != 0) dst[i] = figure_math::Add(dst[i], p, static_cast<uint32_t>(e));
    }
  }

  static void TintRow(uint16_t* dst, const uint8_t* idx, int count, const uint16_t* palette, uint16_t colour,
                      int e) {
    const T we = L::Set1(static_cast<uint16_t>(e)), wg = L::Set1(static_cast<uint16_t>(31 - e));
    const T c = L::Set1(colour);
    const bool keyed = palette[0] == 0;
    int i = 0;
    for (; i + L::N <= count; i += L::N) {
      if (keyed && NoneShown(idx + i)) continue;
      const T p = Lookup(idx + i, palette);
      Put(dst + i, p, Mix(p, c, wg, we));
    }
    for (; i < count; ++i) {
      const uint16_t p = palette[idx[i]];
      if (p != 0) dst[i] = figure_math::Tint(p, colour, static_cast<uint32_t>(e));
    }
  }
};

}  // namespace
