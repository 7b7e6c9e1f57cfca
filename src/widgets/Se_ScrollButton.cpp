/*
 * Keeps a scroll position over Count lines, PageSize at a time, and draws it as a thumb on a
 * track. Normally the position decides the thumb's place (SizeThumb, then PlaceThumb); during a
 * drag FollowMouse works the other way, from pixels to position. A press beside the thumb only
 * sets a flag, and Render turns that flag into repeated page steps. Owners learn of moves through
 * the events or by reading Position.
 */
#include "widgets/Se_ScrollButton.h"

#include <algorithm>
#include <cmath>

#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/WidgetHooks.h"

namespace {

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int32_t Nearest(double value) {
  return static_cast<int32_t>(std::nearbyint(value));
}

}  // namespace

TSe_ScrollButton::TSe_ScrollButton(TSe_GrBasic* Parent) : TSe_Component(Parent) {
  Name = "TSe_ScrollButton";
  PressSound = 255;
}

void TSe_ScrollButton::SetThumbPicture(const std::string& PictureName, int32_t SourceX, int32_t SourceY,
                                       int32_t CellWidth, int32_t CellHeight) {
  // With no picture cache the index is -1, which Strip takes as nothing to draw.
  ThumbPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture(PictureName) : -1;
  ThumbSrcX = SourceX;
  ThumbSrcY = SourceY;
  ThumbWidth = CellWidth;
  ThumbHeight = CellHeight;
}

void TSe_ScrollButton::SetCapSizes(int32_t ThumbCapLength, int32_t TrackCapLength) {
  ThumbCap = ThumbCapLength;
  TrackCap = TrackCapLength;
}

// The thumb takes the share of the track that one page takes of the lines: page 10 of 40 on a
// track of 200 gives 50, leaving 150 free. It never gets shorter than its two caps, and a zero
// Count keeps the old length.
void TSe_ScrollButton::SizeThumb() {
  if (Count != 0) ThumbLength = Nearest(static_cast<double>(PageSize) / Count * TrackLength());
  ThumbLength = std::max(ThumbLength, 2 * ThumbCap);
  FreeLength = TrackLength() - ThumbLength;
}

void TSe_ScrollButton::PlaceThumb() {
  // When everything fits there is no range to divide by, so the thumb rests at the start.
  if (Count == PageSize) {
    ThumbOffset = 0;
    return;
  }
  // Position 15 with 40 lines, page 10 and 150 free pixels gives 15 / 30 * 150 = 75.
  ThumbOffset = Nearest(static_cast<double>(Position) / (Count - PageSize) * (TrackLength() - ThumbLength));
}

void TSe_ScrollButton::SetVertical(bool IsVertical) {
  Vertical = IsVertical;
  SizeThumb();
}

void TSe_ScrollButton::SetRange(int32_t NewCount, int32_t NewPageSize) {
  PageSize = NewPageSize;
  // Count is never set below PageSize here, so Count - PageSize can't go negative and Fits means
  // that there is nothing to scroll.
  Count = std::max(NewCount, PageSize);
  SetVertical(Vertical);
  ThumbOffset = std::min(ThumbOffset, FreeLength);
}

void TSe_ScrollButton::SetCount(int32_t NewCount) {
  Count = std::max(NewCount, PageSize);
  SizeThumb();
  // A shrinking list pulls the position back to its last full page: at position 20 with page 10, a
  // new count of 25 gives 15. If all lines now fit, the position becomes 0 without an event.
  if (Position + PageSize > Count) SetScrollPos(Count - PageSize);
}

void TSe_ScrollButton::SetBarHeight(int32_t NewHeight) {
  Height = NewHeight;
  if (Count == 0) return;
  ThumbLength = PageSize < Count ? Nearest(static_cast<double>(PageSize) / Count * NewHeight) : NewHeight;
}

// The position is taken unclamped, so callers pass 0 to Count - PageSize. OnScroll fires even if
// the value did not change.
void TSe_ScrollButton::SetScrollPos(int32_t NewPosition) {
  Position = NewPosition;
  PlaceThumb();
  if (!Fits()) Fire(OnScroll);
}

void TSe_ScrollButton::LineUp() {
  Position = std::max(Position - 1, 0);
  PlaceThumb();
  if (!Fits()) Fire(OnScroll);
}

void TSe_ScrollButton::LineDown() {
  Position = std::max(0, std::min(Position + 1, Count - PageSize));
  PlaceThumb();
  if (!Fits()) Fire(OnScroll);
}

// Page steps report through OnPageUp and OnPageDown, not OnScroll; an owner that wants every step
// must handle these too.
void TSe_ScrollButton::PageUp() {
  if (Fits()) return;
  Position = std::max(Position - PageSize, 0);
  PlaceThumb();
  Fire(OnPageUp);
}

void TSe_ScrollButton::PageDown() {
  if (Fits()) return;
  Position = std::max(0, std::min(Position + PageSize, Count - PageSize));
  PlaceThumb();
  Fire(OnPageDown);
}

// Steps a page without any event and may pass the last full page: 25 lines, page 10, position 10
// gives 20, though the last full page starts at 15. The vertical thumb is then held at the track's
// end.
void TSe_ScrollButton::PageDownQuiet() {
  if (Fits() || Position + PageSize >= Count) return;
  Position += PageSize;
  if (Vertical && Position > Count - PageSize) {
    ThumbOffset = TrackLength() - ThumbLength;
  } else {
    PlaceThumb();
  }
}

// PageSize is kept, so a later SetCount is enough to size the thumb again.
void TSe_ScrollButton::Reset() {
  ThumbOffset = DragStartOffset = Count = Position = FreeLength = 0;
  ThumbLength = TrackLength();
}

bool TSe_ScrollButton::OnThumbRect(int32_t PointX, int32_t PointY) const {
  const TPoint at = GetAbsolutePos();
  if (Vertical) {
    return PointX >= at.X && PointX < at.X + Width && PointY >= at.Y + ThumbOffset &&
           PointY < at.Y + ThumbOffset + ThumbLength;
  }
  return PointX >= at.X + ThumbOffset && PointX < at.X + ThumbOffset + ThumbLength && PointY >= at.Y &&
         PointY < at.Y + Height;
}

bool TSe_ScrollButton::IsOnThumb(int32_t PointX, int32_t PointY) const {
  // The layer check comes first because the rectangle alone would also match a mouse at the same
  // coordinates on another layer.
  return MouseLayer() == Layer && OnThumbRect(PointX, PointY);
}

bool TSe_ScrollButton::HitTest(int32_t PointX, int32_t PointY) {
  const TPoint at = GetAbsolutePos();
  return PointX >= at.X && PointY >= at.Y && PointX < at.X + Width && PointY < at.Y + Height;
}

void TSe_ScrollButton::MouseWheelDown(uint32_t, TPoint, bool&) {
  if (RootAndSelfVisible() && !Fits()) LineDown();
}

void TSe_ScrollButton::MouseWheelUp(uint32_t, TPoint, bool&) {
  if (RootAndSelfVisible() && !Fits()) LineUp();
}

void TSe_ScrollButton::LeftMouseDown(uint32_t, int32_t PointX, int32_t PointY) {
  if (!RootAndSelfVisible()) return;
  if (IsOnThumb(PointX, PointY)) {
    // The press point and the offset at that moment are the fixed base from which FollowMouse
    // measures the whole drag.
    DragStartX = PointX;
    DragStartY = PointY;
    DragStartOffset = ThumbOffset;
    ThumbDragging = true;
    return;
  }
  DragStartX = DragStartY = DragStartOffset = 0;
  ThumbDragging = false;
  const TPoint at = GetAbsolutePos();
  // Distance along the track. With the thumb at 75 and 50 long, a press at 30 asks for page up and
  // one at 130 for page down; the stepping itself is left to Render.
  const int32_t d = Vertical ? PointY - at.Y : PointX - at.X;
  if (d < ThumbOffset) PageUpHeld = true;
  if (d > ThumbOffset + ThumbLength) PageDownHeld = true;
}

void TSe_ScrollButton::LeftMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  TSe_Component::LeftMouseUp(Shift, PointX, PointY);
  if (!RootAndSelfVisible()) return;
  ThumbDragging = false;
  DragStartX = DragStartY = DragStartOffset = 0;
  PageDownHeld = PageUpHeld = false;
}

void TSe_ScrollButton::FollowMouse(int32_t PointX, int32_t PointY) {
  const int32_t moved = Vertical ? PointY - DragStartY : PointX - DragStartX;
  // Measuring from the drag start keeps rounding from adding up over many moves. The upper limit
  // is held at 0 because two caps longer than the track make FreeLength negative, and clamp needs
  // ordered limits.
  ThumbOffset = std::clamp(DragStartOffset + moved, 0, std::max(FreeLength, 0));
  // The reverse of PlaceThumb: offset 105 of 150 free pixels with 30 scrollable lines gives
  // position 21. The thumb is not snapped to that line, so it moves smoothly.
  Position =
      FreeLength == 0 ? 0 : Nearest(static_cast<double>(ThumbOffset) / FreeLength * (Count - PageSize));
}

void TSe_ScrollButton::MouseMove(uint32_t, int32_t PointX, int32_t PointY) {
  if (!RootAndSelfVisible() || !ThumbDragging || Fits() || FreeLength == 0) return;
  FollowMouse(PointX, PointY);
  Fire(OnScroll);
}

void TSe_ScrollButton::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  MarkHit(Input);
  if (!IsBlockedByModal(this)) Focused = Input.FFocusedObject == this;
  // Paging ends once the thumb arrives under the mouse or another element is the stop object. The
  // flags are cleared, so going on takes a new press.
  if (OnThumbRect(Input.MouseX, Input.MouseY) || Input.FStopObject != this) {
    // Past this test the mouse rests on the bar beside the thumb, and at most one page step is
    // made per RepeatInterval.
    PageDownHeld = PageUpHeld = false;
  } else if (FrameTime > LastRepeat + RepeatInterval) {
    if (PageDownHeld) PageDown();
    if (PageUpHeld) PageUp();
    LastRepeat = FrameTime;
  }
  if (IsOnThumb(Input.MouseX, Input.MouseY)) {
    // The state picks the thumb picture's cell: 0 at rest, 1 under the mouse, 2 while dragged or
    // paging.
    ThumbState = ThumbDragging ? 2 : 1;
  } else {
    ThumbState = PageDownHeld || PageUpHeld ? 2 : 0;
  }
  PaintOnLayer();
  RenderChildren(Input);
}

void TSe_ScrollButton::Paint() {
  if (!Visible) return;
  const TPoint at = GetAbsolutePos();
  if (Vertical) {
    Strip(Picture, at.X, at.Y, SrcX, SrcY, SrcWidth, TrackCap);
    Strip(Picture, at.X, at.Y + Height - TrackCap, SrcX, SrcY + SrcHeight - TrackCap, SrcWidth, TrackCap);
  } else {
    Strip(Picture, at.X, at.Y, SrcX, SrcY, TrackCap, SrcHeight);
    Strip(Picture, at.X + Width - TrackCap, at.Y, SrcX + SrcWidth - TrackCap, SrcY, TrackCap, SrcHeight);
  }
  // Keeps a drag going when the mouse has left the thumb, by reading the shared mouse state on
  // each paint.
  if (ThumbDragging && MouseInfo) {
    // A release outside the bar ends the drag on the next frame.
    if (!MouseInfo->Pressed) {
      ThumbDragging = false;
      Fire(OnScroll);
    } else if (!OnThumbRect(MouseInfo->X, MouseInfo->Y)) {
      // The position changes here without an event; a list that compares Position with its own top
      // line still notices.
      FollowMouse(MouseInfo->X, MouseInfo->Y);
    }
  }
  DrawBar();
}

void TSe_ScrollButton::Strip(int32_t Source, int32_t AtX, int32_t AtY, int32_t SourceX, int32_t SourceY,
                             int32_t PieceWidth, int32_t PieceHeight) {
  // Empty pieces are dropped here, so callers can pass a remainder of 0 unchecked.
  if (Source < 0 || !Se_CachePicDB || PieceWidth <= 0 || PieceHeight <= 0) return;
  Se_CachePicDB->DrawPart(Source, AtX, AtY,
                          TRect{SourceX, SourceY, SourceX + PieceWidth, SourceY + PieceHeight});
}

void TSe_ScrollButton::DrawBar() {
  const TPoint at = GetAbsolutePos();
  const int32_t tc = TrackCap, cap = ThumbCap;
  // Cells no longer than their two caps have no middle to repeat.
  if (Vertical) {
    // Middle part of the track picture and the room between the caps: height 200, caps of 10 and a
    // 70 high picture give cell 50 and span 180, so three whole tiles.
    const int32_t cell = SrcHeight - 2 * tc, span = Height - 2 * tc;
    if (cell > 0 && span > 0) {
      for (int32_t i = 0; i < span / cell; ++i)
        Strip(Picture, at.X, at.Y + tc + i * cell, SrcX, SrcY + tc, SrcWidth, cell);
      // The last 30 pixels of that example take the top of the cell and start at 200 - 30 - 10 =
      // 160, right where the tiles end.
      const int32_t r = span % cell;
      Strip(Picture, at.X, at.Y + Height - r - tc, SrcX, SrcY + tc, SrcWidth, r);
    }
    // For a vertical bar the state cells lie side by side; for a horizontal one they lie below
    // each other.
    const int32_t c = ThumbSrcX + ThumbState * ThumbWidth;
    // Centred on the track picture's width, since that is the width the track is drawn with, not
    // Width.
    const int32_t x = at.X + (SrcWidth - ThumbWidth) / 2, y = at.Y + ThumbOffset;
    Strip(ThumbPicture, x, y, c, ThumbSrcY, ThumbWidth, cap);
    // Same tiling for the thumb: length 50 with caps of 5 leaves 40, so a middle of 12 gives three
    // tiles and a rest of 4.
    const int32_t middle = ThumbHeight - 2 * cap, length = ThumbLength - 2 * cap;
    if (middle > 0 && length > 0) {
      for (int32_t i = 0; i < length / middle; ++i)
        Strip(ThumbPicture, x, y + cap + i * middle, c, ThumbSrcY + cap, ThumbWidth, middle);
      const int32_t r = length % middle;
      Strip(ThumbPicture, x, y + ThumbLength - r - cap, c, ThumbSrcY + cap, ThumbWidth, r);
    }
    Strip(ThumbPicture, x, y + ThumbLength - cap, c, ThumbSrcY + ThumbHeight - cap, ThumbWidth, cap);
    return;
  }
  // The horizontal bar repeats the steps above with the axes swapped; a change to one branch
  // usually belongs in the other.
  const int32_t cell = SrcWidth - 2 * tc, span = Width - 2 * tc;
  if (cell > 0 && span > 0) {
    for (int32_t i = 0; i < span / cell; ++i)
      Strip(Picture, at.X + tc + i * cell, at.Y, SrcX + tc, SrcY, cell, SrcHeight);
    const int32_t r = span % cell;
    Strip(Picture, at.X + Width - r - tc, at.Y, SrcX + tc, SrcY, r, SrcHeight);
  }
  const int32_t w = ThumbSrcY + ThumbState * ThumbHeight;
  const int32_t x = at.X + ThumbOffset, y = at.Y + (SrcHeight - ThumbHeight) / 2;
  Strip(ThumbPicture, x, y, ThumbSrcX, w, cap, ThumbHeight);
  const int32_t middle = ThumbWidth - 2 * cap, length = ThumbLength - 2 * cap;
  if (middle > 0 && length > 0) {
    for (int32_t i = 0; i < length / middle; ++i)
      Strip(ThumbPicture, x + cap + i * middle, y, ThumbSrcX + cap, w, middle, ThumbHeight);
    const int32_t r = length % middle;
    Strip(ThumbPicture, x + ThumbLength - r - cap, y, ThumbSrcX + cap, w, r, ThumbHeight);
  }
  Strip(ThumbPicture, x + ThumbLength - cap, y, ThumbSrcX + ThumbWidth - cap, w, cap, ThumbHeight);
}
