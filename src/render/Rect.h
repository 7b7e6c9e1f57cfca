#pragma once
#include <algorithm>
#include <cstdint>

// The platform rectangle: Right and Bottom are exclusive unless a routine says otherwise.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

inline bool operator==(const TRect& a, const TRect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

inline bool IsRectEmpty(const TRect& r) {
  return r.Left >= r.Right || r.Top >= r.Bottom;
}

// Intersection of two rectangles; an empty result comes back as all zeros (false).
inline bool IntersectRect(TRect& out, const TRect& a, const TRect& b) {
  out.Left = std::max(a.Left, b.Left);
  out.Top = std::max(a.Top, b.Top);
  out.Right = std::min(a.Right, b.Right);
  out.Bottom = std::min(a.Bottom, b.Bottom);
  if (IsRectEmpty(out)) {
    out = TRect{};
    return false;
  }
  return true;
}
