// Drawing pictures of the picture store into the current target (or an explicit one), the hit test
// and the opaque-column scans.
#include <algorithm>
#include <cstring>

#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"

namespace {

constexpr uint8_t kFullLevel = 255;
constexpr uint16_t kHalfLevel = 128;

TRect WholeOf(const Tse_BmpMem& e) {
  return {0, 0, e.Width, e.Height};
}

// Cuts SrcRect to the picture and moves (X, Y) with it, so what remains lands where it would have.
bool ClipToPicture(const Tse_BmpMem& e, TRect& src, int32_t& X, int32_t& Y) {
  // When nothing overlaps, src, X and Y stay as they were. Example: a 16 x 16 picture and src {-5,
  // 0, 20, 10} at X = 100 give {0, 0, 16, 10} at X = 105.
  TRect cut;
  if (!IntersectRect(cut, src, WholeOf(e))) return false;
  X += cut.Left - src.Left;
  Y += cut.Top - src.Top;
  src = cut;
  return true;
}

// Tests without cutting: StretchDraw needs the rectangle whole, because a cut source would change
// the scale.
bool InsidePicture(const Tse_BmpMem& e, const TRect& r) {
  return r.Left >= 0 && r.Top >= 0 && r.Right <= e.Width && r.Bottom <= e.Height && !IsRectEmpty(r);
}

}  // namespace

// The record is kept by pointer and its size is read anew at each draw, so it must stay alive as
// long as it is set.
void TSe_CachePicDB::SetTargetDraw(const rSurface16* Surface) {
  std::lock_guard lock(mutex_);
  targetSurface_ = Surface;
}

void TSe_CachePicDB::SetTargetBuffer(uint16_t* Pixels) {
  std::lock_guard lock(mutex_);
  targetBuffer_ = Pixels;
}

// Needs both settings: the size comes from the surface, the pixels from the buffer, and rows count
// as unpadded. With either absent the target has no pixels, which the drawing methods test before
// writing.
TSe_CachePicDB::DrawTarget TSe_CachePicDB::CurrentTarget() const {
  DrawTarget t;
  if (!targetSurface_ || !targetBuffer_) return t;
  t.Pixels = targetBuffer_;
  t.Width = targetSurface_->Width;
  t.Height = targetSurface_->Height;
  t.Pitch = t.Width * 2;
  return t;
}

// Only a null Surface falls back to the current target; a surface without pixels gives an empty
// target, so nothing is drawn. A Pitch of 0 is replaced by Width * 2 bytes.
TSe_CachePicDB::DrawTarget TSe_CachePicDB::TargetOf(const rSurface16* Surface) const {
  if (!Surface) return CurrentTarget();
  DrawTarget t;
  if (!Surface->Pixels) return t;
  t.Pixels = Surface->Pixels;
  t.Width = Surface->Width;
  t.Height = Surface->Height;
  t.Pitch = Surface->Pitch > 0 ? Surface->Pitch : Surface->Width * 2;
  return t;
}

// Null covers both an index without an entry and an entry whose pixels are not loaded. The pointer
// holds only while the caller keeps mutex_.
const Tse_BmpMem* TSe_CachePicDB::DrawableLocked(int Index) const {
  const Tse_BmpMem* e = EntryLocked(Index);
  return e && !e->Pixels.empty() ? e : nullptr;
}

// Guards the stretches, which do not clip. It also keeps the stretched size within one screen,
// which bounds what StretchDraw writes to scratch_.
bool TSe_CachePicDB::InsideScreenAndTarget(const TRect& r, const DrawTarget& t) const {
  return t.Pixels && !IsRectEmpty(r) && r.Left >= 0 && r.Top >= 0 && r.Right <= screenWidth_ &&
         r.Bottom <= screenHeight_ && r.Right <= t.Width && r.Bottom <= t.Height;
}

// Lock must be held on entry and is held again on return. In between other threads may change the
// store, so the entry is looked up afresh, and entry pointers taken before the call must not be
// used after it.
const Tse_BmpMem* TSe_CachePicDB::LoadedLocked(int Index, std::unique_lock<std::recursive_mutex>& Lock) {
  if (const Tse_BmpMem* e = DrawableLocked(Index)) return e;
  // Pixels arrive outside the lock, as the loading thread's reads do.
  Lock.unlock();
  EnsureLoaded(Index);
  Lock.lock();
  return DrawableLocked(Index);
}

// SrcRect must already lie inside the picture; its corner goes to (X, Y), and the copy routines
// get the target's size to cut against.
void TSe_CachePicDB::DrawPartLocked(const Tse_BmpMem& e, const DrawTarget& t, int32_t X, int32_t Y,
                                    const TRect& SrcRect, bool Keyed) {
  if (!t.Pixels) return;
  if (Keyed) {
    if (const Tse_BmpMem::InkBox* ink = e.InkOf(SrcRect, KeyColor)) {
      // Key pixels draw nothing, so only the box of the others is copied, to where it lies.
      if (IsRectEmpty(ink->Ink)) return;
      // With SrcRect.Left = 10 and the box starting at 14, X = 100 becomes 104.
      X += ink->Ink.Left - SrcRect.Left;
      Y += ink->Ink.Top - SrcRect.Top;
      if (ink->Solid) {
        CopyRectClipped16(t.Width, t.Height, t.Pixels, e.Pixels.data(), t.Pitch, e.Width * 2, X, Y, ink->Ink);
      } else {
        CopyRectKeyed16(t.Width, t.Height, t.Pixels, e.Pixels.data(), t.Pitch, e.Width * 2, X, Y, ink->Ink);
      }
      return;
    }
  }
  // KeyColor can change at run time, so opacity is asked for the key now in force.
  if (Keyed && !e.OpaqueFor(KeyColor)) {
    CopyRectKeyed16(t.Width, t.Height, t.Pixels, e.Pixels.data(), t.Pitch, e.Width * 2, X, Y, SrcRect);
  } else {
    CopyRectClipped16(t.Width, t.Height, t.Pixels, e.Pixels.data(), t.Pitch, e.Width * 2, X, Y, SrcRect);
  }
}

void TSe_CachePicDB::Draw(int Index, int32_t X, int32_t Y, bool Keyed) {
  std::unique_lock lock(mutex_);
  if (const Tse_BmpMem* e = LoadedLocked(Index, lock))
    DrawPartLocked(*e, CurrentTarget(), X, Y, WholeOf(*e), Keyed);
}

void TSe_CachePicDB::DrawPart(int Index, int32_t X, int32_t Y, const TRect& SrcRect, bool Keyed) {
  std::unique_lock lock(mutex_);
  const Tse_BmpMem* e = LoadedLocked(Index, lock);
  TRect src;
  // The cut rectangle's own corner goes to (X, Y).
  if (!e || !IntersectRect(src, SrcRect, WholeOf(*e))) return;
  DrawPartLocked(*e, CurrentTarget(), X, Y, src, Keyed);
}

// Nothing is scaled: only Left and Top of DestRect count. Unlike in DrawPart, the offset of a cut
// is kept: SrcRect.Left = -4 with DestRect.Left = 50 puts picture column 0 at 54, where DrawPart
// would put it at the given X.
void TSe_CachePicDB::DrawPartAt(int Index, const TRect& DestRect, const TRect& SrcRect, bool Keyed) {
  std::unique_lock lock(mutex_);
  const Tse_BmpMem* e = LoadedLocked(Index, lock);
  TRect src = SrcRect;
  int32_t x = DestRect.Left, y = DestRect.Top;
  if (!e || !ClipToPicture(*e, src, x, y)) return;
  DrawPartLocked(*e, CurrentTarget(), x, y, src, Keyed);
}

// Fills Dest with copies of Tile, the pattern anchored at Dest's corner. False means nothing was
// drawn because the picture is missing, or the tile reaches outside it or may hold key pixels.
// True can also mean that there was nothing to draw.
bool TSe_CachePicDB::DrawTiled(int Index, const TRect& Dest, const TRect& Tile) {
  std::unique_lock lock(mutex_);
  const Tse_BmpMem* e = LoadedLocked(Index, lock);
  TRect inside;
  if (!e || IsRectEmpty(Tile) || !IntersectRect(inside, Tile, WholeOf(*e)) || inside != Tile) return false;
  if (const Tse_BmpMem::InkBox* ink = e->InkOf(Tile, KeyColor)) {
    if (IsRectEmpty(ink->Ink)) return true;  // an all-key tile (a frame's hollow middle) draws nothing
    if (!ink->Solid || ink->Ink != Tile) return false;
  } else if (!e->OpaqueFor(KeyColor)) {
    return false;
  }
  const DrawTarget t = CurrentTarget();
  TRect clip;
  if (!t.Pixels || !IntersectRect(clip, Dest, TRect{0, 0, t.Width, t.Height})) return true;
  const int32_t tw = Tile.Right - Tile.Left, th = Tile.Bottom - Tile.Top;
  const size_t rowBytes = size_t(clip.Right - clip.Left) * 2;
  for (int32_t y = clip.Top; y < clip.Bottom; ++y) {
    uint16_t* row = RowAt(t.Pixels, t.Pitch, y) + clip.Left;
    // A row one tile lower shows the same picture row: it is copied whole.
    if (y - th >= clip.Top) {
      std::memcpy(row, RowAt(t.Pixels, t.Pitch, y - th) + clip.Left, rowBytes);
      continue;
    }
    // One tile's width comes from the picture (in two runs when the row starts inside a tile); the
    // rest repeats it, copied from the row's own start in doubling spans.
    const uint16_t* source = e->Pixels.data() + size_t(Tile.Top + (y - Dest.Top) % th) * e->Width + Tile.Left;
    // With tw = 10, a row starting 7 columns into a tile and a width of 35, the first run copies 3
    // pixels, the second 7, and spans of 10 and 15 complete the 35.
    const int32_t width = clip.Right - clip.Left, column = (clip.Left - Dest.Left) % tw;
    int32_t done = std::min(tw - column, width);
    std::memcpy(row, source + column, size_t(done) * 2);
    const int32_t rest = std::min(column, width - done);
    std::memcpy(row + done, source, size_t(rest) * 2);
    done += rest;
    // done is a multiple of tw until the last span, so a copy of the row's start continues the
    // pattern. A span is no longer than done, so source and destination do not overlap.
    while (done < width) {
      const int32_t span = std::min(done, width - done);
      std::memcpy(row + done, row, size_t(span) * 2);
      done += span;
    }
  }
  return true;
}

void TSe_CachePicDB::DrawTo(int Index, int32_t X, int32_t Y, const rSurface16* Target) {
  std::unique_lock lock(mutex_);
  if (const Tse_BmpMem* e = LoadedLocked(Index, lock))
    DrawPartLocked(*e, TargetOf(Target), X, Y, WholeOf(*e), true);
}

// The whole picture is flipped before the cut, so SrcRect counts columns of the flipped picture:
// in one 64 wide, column 0 shows stored column 63. Level matters only when Additive is set.
void TSe_CachePicDB::DrawMirroredLocked(const Tse_BmpMem& e, const DrawTarget& t, int32_t X, int32_t Y,
                                        const TRect& SrcRect, bool Additive, uint8_t Level) {
  if (!t.Pixels) return;
  TRect src = SrcRect;
  if (!ClipToPicture(e, src, X, Y)) return;
  std::vector<uint16_t> mirrored(size_t(e.Width) * e.Height);
  for (int32_t y = 0; y < e.Height; ++y) {
    const uint16_t* row = e.Pixels.data() + size_t(y) * e.Width;
    std::reverse_copy(row, row + e.Width, mirrored.begin() + ptrdiff_t(y) * e.Width);
  }
  if (Additive) {
    AddRectKeyed16(t.Width, t.Height, t.Pixels, mirrored.data(), t.Pitch, e.Width * 2, X, Y, src, Level);
  } else {
    CopyRectKeyed16(t.Width, t.Height, t.Pixels, mirrored.data(), t.Pitch, e.Width * 2, X, Y, src);
  }
}

void TSe_CachePicDB::DrawAlphaMapLocked(const Tse_BmpMem& e, int32_t X, int32_t Y, const TRect& SrcRect,
                                        uint8_t Level) {
  const DrawTarget t = CurrentTarget();
  if (!t.Pixels || e.AlphaMap.empty()) return;
  TRect src = SrcRect;
  if (!ClipToPicture(e, src, X, Y)) return;
  const uint8_t* map = e.AlphaMap.data();
  // The map is scaled in a copy, so the stored one keeps its values: 200 at Level 128 becomes 100.
  // Full level skips this, as the shift would turn 255 into 254.
  if (Level != kFullLevel) {
    alphaScratch_.assign(e.AlphaMap.begin(), e.AlphaMap.end());
    for (int32_t y = src.Top; y < src.Bottom; ++y) {
      for (int32_t x = src.Left; x < src.Right; ++x) {
        uint8_t& a = alphaScratch_[size_t(y) * e.Width + x];
        a = static_cast<uint8_t>(a * Level >> 8);
      }
    }
    map = alphaScratch_.data();
  }
  BlendRectAlphaMap16(t.Width, t.Height, t.Pixels, e.Pixels.data(), map, t.Pitch, e.Width * 2, X, Y, src);
}

// Mirroring is decided first, so a mirrored picture is drawn by key even if it has an alpha map. A
// map comes next, and the keyed copy serves the rest.
void TSe_CachePicDB::DrawPartMasked(int Index, int32_t X, int32_t Y, const TRect& SrcRect,
                                    const rSurface16* Target, bool Mirrored) {
  // Loading comes before the lock so that this call does not hold up other threads meanwhile; the
  // entry is then looked up under the lock and may still be absent.
  EnsureLoaded(Index);
  std::lock_guard lock(mutex_);
  const Tse_BmpMem* e = DrawableLocked(Index);
  if (!e) return;
  if (Mirrored) {
    DrawMirroredLocked(*e, TargetOf(Target), X, Y, SrcRect, false, 0);
  } else if (!e->AlphaMap.empty()) {
    DrawAlphaMapLocked(*e, X, Y, SrcRect, kFullLevel);
  } else {
    TRect src = SrcRect;
    if (ClipToPicture(*e, src, X, Y)) DrawPartLocked(*e, TargetOf(Target), X, Y, src, true);
  }
}

void TSe_CachePicDB::DrawAdditive(int Index, int32_t X, int32_t Y, uint8_t Level) {
  EnsureLoaded(Index);
  std::lock_guard lock(mutex_);
  const Tse_BmpMem* e = DrawableLocked(Index);
  const DrawTarget t = CurrentTarget();
  if (!e || !t.Pixels) return;
  AddRectKeyed16(t.Width, t.Height, t.Pixels, e->Pixels.data(), t.Pitch, e->Width * 2, X, Y, WholeOf(*e),
                 Level);
}

void TSe_CachePicDB::DrawPartAdditive(int Index, int32_t X, int32_t Y, const TRect& SrcRect, uint8_t Level,
                                      bool Mirrored) {
  EnsureLoaded(Index);
  std::lock_guard lock(mutex_);
  const Tse_BmpMem* e = DrawableLocked(Index);
  if (!e) return;
  if (Mirrored) {
    DrawMirroredLocked(*e, CurrentTarget(), X, Y, SrcRect, true, Level);
    return;
  }
  // A picture with an alpha map is blended through it, with Level scaling the map, instead of
  // being added.
  if (!e->AlphaMap.empty()) {
    DrawAlphaMapLocked(*e, X, Y, SrcRect, Level);
    return;
  }
  const DrawTarget t = CurrentTarget();
  TRect src = SrcRect;
  if (!t.Pixels || !ClipToPicture(*e, src, X, Y)) return;
  AddRectKeyed16(t.Width, t.Height, t.Pixels, e->Pixels.data(), t.Pitch, e->Width * 2, X, Y, src, Level);
}

void TSe_CachePicDB::DrawHalfBlend(int Index, int32_t X, int32_t Y) {
  EnsureLoaded(Index);
  std::lock_guard lock(mutex_);
  const Tse_BmpMem* e = DrawableLocked(Index);
  const DrawTarget t = CurrentTarget();
  if (!e || !t.Pixels) return;
  BlendRectKeyed16(t.Width, t.Height, t.Pixels, e->Pixels.data(), t.Pitch, e->Width * 2, X, Y, WholeOf(*e),
                   kHalfLevel);
}

void TSe_CachePicDB::DrawPartHalfBlend(int Index, int32_t X, int32_t Y, const TRect& SrcRect) {
  EnsureLoaded(Index);
  std::lock_guard lock(mutex_);
  const Tse_BmpMem* e = DrawableLocked(Index);
  const DrawTarget t = CurrentTarget();
  TRect src = SrcRect;
  if (!e || !t.Pixels || !ClipToPicture(*e, src, X, Y)) return;
  BlendRectKeyed16(t.Width, t.Height, t.Pixels, e->Pixels.data(), t.Pitch, e->Width * 2, X, Y, src,
                   kHalfLevel);
}

// A picture with an alpha map is stretched together with its map and then blended. One without a
// map is stretched straight into the target at full level, and goes through scratch_ for a keyed
// blend at a lower one. A SrcRect not wholly inside the picture draws nothing.
void TSe_CachePicDB::StretchDraw(int Index, const TRect& DestRect, const TRect& SrcRect,
                                 const rSurface16* Target, uint8_t Level) {
  EnsureLoaded(Index);
  std::lock_guard lock(mutex_);
  const Tse_BmpMem* e = DrawableLocked(Index);
  if (!e || !InsidePicture(*e, SrcRect)) return;
  const DrawTarget current = CurrentTarget();
  const int32_t dw = DestRect.Right - DestRect.Left;
  const int32_t dh = DestRect.Bottom - DestRect.Top;
  const TRect image{0, 0, dw, dh};
  if (!e->AlphaMap.empty()) {
    if (!InsideScreenAndTarget(DestRect, current)) return;
    StretchRect16(scratch_.data(), e->Pixels.data(), dw * 2, e->Width * 2, image, SrcRect);
    std::vector<uint8_t> map(size_t(dw) * dh);
    // Pixels and map are stretched with the same two rectangles, so each alpha value stays with
    // its pixel. The map has one byte per pixel, hence pitches without the factor 2.
    StretchRect8(map.data(), e->AlphaMap.data(), dw, e->Width, image, SrcRect);
    if (Level != kFullLevel) {
      for (uint8_t& a : map) a = static_cast<uint8_t>(a * Level >> 8);
    }
    BlendRectAlphaMap16(current.Width, current.Height, current.Pixels, scratch_.data(), map.data(),
                        current.Pitch, dw * 2, DestRect.Left, DestRect.Top, image);
    return;
  }
  if (Level == kFullLevel) {
    const DrawTarget t = TargetOf(Target);
    if (!InsideScreenAndTarget(DestRect, t)) return;
    StretchRectKeyed16(t.Pixels, e->Pixels.data(), t.Pitch, e->Width * 2, DestRect, SrcRect);
    return;
  }
  if (!InsideScreenAndTarget(DestRect, current)) return;
  StretchRect16(scratch_.data(), e->Pixels.data(), dw * 2, e->Width * 2, image, SrcRect);
  BlendRectKeyed16(current.Width, current.Height, current.Pixels, scratch_.data(), current.Pitch, dw * 2,
                   DestRect.Left, DestRect.Top, image, Level);
}

void TSe_CachePicDB::StretchDrawKeyed(int Index, const TRect& DestRect, const rSurface16* Target) {
  EnsureLoaded(Index);
  std::lock_guard lock(mutex_);
  const Tse_BmpMem* e = DrawableLocked(Index);
  const DrawTarget t = TargetOf(Target);
  // The stretch does not clip, so the destination must lie inside the target.
  if (!e || !t.Pixels || IsRectEmpty(DestRect) || DestRect.Left < 0 || DestRect.Top < 0 ||
      DestRect.Right > t.Width || DestRect.Bottom > t.Height)
    return;
  StretchRectKeyed16(t.Pixels, e->Pixels.data(), t.Pitch, e->Width * 2, DestRect, WholeOf(*e));
}

// Compares with the caller's KeyValue and not with the global KeyColor. A point outside the
// picture, or a picture without pixels, counts as not opaque.
bool TSe_CachePicDB::IsPictureOpaqueAt(int Index, int32_t X, int32_t Y, uint16_t KeyValue) {
  EnsureLoaded(Index);
  std::lock_guard lock(mutex_);
  const Tse_BmpMem* e = DrawableLocked(Index);
  if (!e || X < 0 || Y < 0 || X >= e->Width || Y >= e->Height) return false;
  return e->Pixels[size_t(Y) * e->Width + X] != KeyValue;
}

namespace {

bool ColumnHasOpaque(const Tse_BmpMem& e, int32_t column, const TRect& r) {
  if (column < 0 || column >= e.Width) return false;
  const int32_t top = std::max(0, r.Top);
  const int32_t bottom = std::min(e.Height, r.Bottom);
  for (int32_t y = top; y < bottom; ++y) {
    if (e.Pixels[size_t(y) * e.Width + column] != KeyColor) return true;
  }
  return false;
}

}  // namespace

// Columns are scanned up to and including Rect.Right, cut to the picture: Right = 40 in a picture
// 32 wide stops at 31. With no opaque pixel found Rect.Left comes back, the same answer as for an
// opaque first column.
uint16_t TSe_CachePicDB::FirstOpaqueColumn(int Index, const TRect& Rect) {
  EnsureLoaded(Index);
  std::lock_guard lock(mutex_);
  if (const Tse_BmpMem* e = DrawableLocked(Index)) {
    for (int32_t c = std::max(Rect.Left, 0); c <= std::min(Rect.Right, e->Width - 1); ++c) {
      if (ColumnHasOpaque(*e, c, Rect)) return static_cast<uint16_t>(c);
    }
  }
  return static_cast<uint16_t>(Rect.Left);
}

// The scan runs from the right and stops at the first hit; with none, Rect.Right is returned as
// given, even when it lies beyond the picture.
uint16_t TSe_CachePicDB::LastOpaqueColumn(int Index, const TRect& Rect) {
  EnsureLoaded(Index);
  std::lock_guard lock(mutex_);
  if (const Tse_BmpMem* e = DrawableLocked(Index)) {
    for (int32_t c = std::min(Rect.Right, e->Width - 1); c >= std::max(Rect.Left, 0); --c) {
      if (ColumnHasOpaque(*e, c, Rect)) return static_cast<uint16_t>(c);
    }
  }
  return static_cast<uint16_t>(Rect.Right);
}
