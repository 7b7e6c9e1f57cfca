/*
 * Draws a panel of any size from one small source cell, which the four margins cut into corners,
 * edges and a centre. Corners are drawn once, while edges and centre repeat at their source size,
 * with the last tile cut to fit. Paint fetches the parent's origin once and hands it to each
 * drawing step, and nearly all of them end in Piece. HitTest runs the same mapping backwards, from
 * a point on the panel to a pixel of the source cell. Render also keeps the hover state of panels
 * that use state rows.
 */
#include "widgets/Se_panel.h"

#include <algorithm>

#include "render/Se_CachePicDB.h"
#include "widgets/Se_HInputDevice.h"

TSe_panel::TSe_panel(TSe_GrBasic* Parent) : TSe_Component(Parent) {
  Name = "panel";
  Visible = true;
}

void TSe_panel::SetMargins(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  MarginLeft = Left;
  MarginTop = Top;
  MarginRight = Right;
  MarginBottom = Bottom;
}

void TSe_panel::SetIcon(const std::string& PictureName, int32_t SourceX, int32_t SourceY, int32_t SourceWidth,
                        int32_t SourceHeight) {
  // An icon of -1 makes DrawIconRow draw nothing.
  Icon = Se_CachePicDB ? Se_CachePicDB->FindPicture(PictureName) : -1;
  IconSrcX = SourceX;
  IconSrcY = SourceY;
  IconWidth = SourceWidth;
  IconHeight = SourceHeight;
}

// The tile is what the margins leave of the source cell: a width of 40 with side margins of 10
// gives 20. Callers must stop on false, since the tile size is their loop step and divisor, and a
// zero step would never end.
bool TSe_panel::TileSize(int32_t& TileWidth, int32_t& TileHeight) const {
  TileWidth = SrcWidth - MarginLeft - MarginRight;
  TileHeight = SrcHeight - MarginTop - MarginBottom;
  return TileWidth > 0 && TileHeight > 0;
}

void TSe_panel::Piece(int32_t AtX, int32_t AtY, int32_t SourceX, int32_t SourceY, int32_t PieceWidth,
                      int32_t PieceHeight) {
  // Empty pieces are dropped here, so callers may pass a zero margin without checking it.
  if (Picture < 0 || !Se_CachePicDB || PieceWidth <= 0 || PieceHeight <= 0) return;
  const int32_t left = SrcX + SourceX;
  // Source offsets are relative to the cell; PictureRow moves down by whole cell heights.
  const int32_t top = SrcY + PictureRow() * SrcHeight + SourceY;
  Se_CachePicDB->DrawPart(Picture, AtX, AtY, TRect{left, top, left + PieceWidth, top + PieceHeight});
}

// The right and bottom corners are placed from the far edges and never clipped, so they overlap on
// a panel smaller than its two margins together.
void TSe_panel::DrawCorners(TPoint Origin) {
  const int32_t ax = Origin.X + X, ay = Origin.Y + Y;
  const int32_t l = MarginLeft, t = MarginTop, r = MarginRight, b = MarginBottom;
  Piece(ax, ay, 0, 0, l, t);
  Piece(ax + Width - r, ay, SrcWidth - r, 0, r, t);
  Piece(ax + Width - r, ay + Height - b, SrcWidth - r, SrcHeight - b, r, b);
  Piece(ax, ay + Height - b, 0, SrcHeight - b, l, b);
}

void TSe_panel::DrawTopEdge(TPoint Origin) {
  int32_t tw, th;
  if (!TileSize(tw, th)) return;
  const int32_t inner = Width - MarginLeft - MarginRight;
  // With an inner width of 70 and a tile of 20, pieces start at 0, 20, 40 and 60, and the last is
  // 10 wide.
  for (int32_t x = 0; x < inner; x += tw) {
    Piece(Origin.X + X + MarginLeft + x, Origin.Y + Y, MarginLeft, 0, std::min(tw, inner - x), MarginTop);
  }
}

void TSe_panel::DrawBottomEdge(TPoint Origin) {
  int32_t tw, th;
  if (!TileSize(tw, th)) return;
  const int32_t inner = Width - MarginLeft - MarginRight;
  const int32_t y = Origin.Y + Y + Height - MarginBottom;
  // Uses the same start and step as the top edge and the centre, so the tile columns line up.
  for (int32_t x = 0; x < inner; x += tw) {
    Piece(Origin.X + X + MarginLeft + x, y, MarginLeft, SrcHeight - MarginBottom, std::min(tw, inner - x),
          MarginBottom);
  }
}

void TSe_panel::DrawLeftEdge(TPoint Origin) {
  int32_t tw, th;
  if (!TileSize(tw, th)) return;
  const int32_t inner = Height - MarginTop - MarginBottom;
  for (int32_t y = 0; y < inner; y += th) {
    Piece(Origin.X + X, Origin.Y + Y + MarginTop + y, 0, MarginTop, MarginLeft, std::min(th, inner - y));
  }
}

void TSe_panel::DrawRightEdge(TPoint Origin) {
  int32_t tw, th;
  if (!TileSize(tw, th)) return;
  const int32_t inner = Height - MarginTop - MarginBottom;
  const int32_t x = Origin.X + X + Width - MarginRight;
  for (int32_t y = 0; y < inner; y += th) {
    Piece(x, Origin.Y + Y + MarginTop + y, SrcWidth - MarginRight, MarginTop, MarginRight,
          std::min(th, inner - y));
  }
}

void TSe_panel::DrawCenter(TPoint Origin) {
  int32_t tw, th;
  if (!TileSize(tw, th)) return;
  const int32_t innerW = Width - MarginLeft - MarginRight;
  const int32_t innerH = Height - MarginTop - MarginBottom;
  // DrawTiled does not go through Piece, so its checks on the picture and on an empty area are
  // made here first.
  if (innerW <= 0 || innerH <= 0 || Picture < 0 || !Se_CachePicDB) return;
  const int32_t left = Origin.X + X + MarginLeft, top = Origin.Y + Y + MarginTop;
  const int32_t srcLeft = SrcX + MarginLeft, srcTop = SrcY + PictureRow() * SrcHeight + MarginTop;
  // An opaque centre is filled in whole rows; one with key pixels goes tile by tile.
  if (Se_CachePicDB->DrawTiled(Picture, TRect{left, top, left + innerW, top + innerH},
                               TRect{srcLeft, srcTop, srcLeft + tw, srcTop + th}))
    return;
  for (int32_t y = 0; y < innerH; y += th) {
    for (int32_t x = 0; x < innerW; x += tw) {
      Piece(Origin.X + X + MarginLeft + x, Origin.Y + Y + MarginTop + y, MarginLeft, MarginTop,
            std::min(tw, innerW - x), std::min(th, innerH - y));
    }
  }
}

void TSe_panel::DrawIconRow(TPoint Origin, int32_t Row) {
  if (Icon < 0 || !Se_CachePicDB) return;
  // Icon rows are stacked downwards: row 2 of a 16-pixel icon starts 32 pixels below IconSrcY.
  const int32_t top = IconSrcY + Row * IconHeight;
  Se_CachePicDB->DrawPart(Icon, Origin.X + GetCentreX() - IconWidth / 2,
                          Origin.Y + GetCentreY() - IconHeight / 2,
                          TRect{IconSrcX, top, IconSrcX + IconWidth, top + IconHeight});
}

void TSe_panel::DrawIcon(TPoint Origin) {
  DrawIconRow(Origin, 0);
}

void TSe_panel::Paint() {
  const TPoint origin = GetParentOrigin();
  DrawCorners(origin);
  DrawTopEdge(origin);
  DrawBottomEdge(origin);
  DrawLeftEdge(origin);
  DrawRightEdge(origin);
  DrawCenter(origin);
  // Comes last, or the centre would cover the icon.
  DrawIcon(origin);
}

void TSe_panel::Render(TSe_HInputDevice& Input) {
  TSe_Component::Render(Input);
  // A disabled panel leaves here with its State and Dragging unchanged.
  if (!Enabled || !StateRows) return;
  // Losing the mouse or being blocked by a modal panel cancels a drag as well as the state. State
  // 2 lasts while neither happens; otherwise the panel goes to 1.
  if (Input.FStopObject != this || IsBlockedByModal(this)) {
    State = 0;
    Dragging = false;
  } else if (State != 2) {
    State = 1;
  }
}

bool TSe_panel::HitTest(int32_t PointX, int32_t PointY) {
  const TPoint at = GetAbsolutePos();
  if (PointX < at.X || PointY < at.Y || PointX >= at.X + Width || PointY >= at.Y + Height) return false;
  if (!PixelHit) return true;
  if (Picture < 0 || !Se_CachePicDB) return false;
  int32_t tw, th;
  // Margins that leave no tile: the rectangle is the shape.
  if (!TileSize(tw, th)) return true;
  const int32_t ex = PointX - at.X, ey = PointY - at.Y;
  int32_t px = ex, py = ey;
  // The tiled part folds back onto the single source tile, and the far margin is measured from the
  // far edge. With a panel 100 wide, a cell of 40 and margins of 10, x 55 maps to 15 and x 95 to
  // 35.
  if (ex > MarginLeft && ex <= Width - MarginRight) px = MarginLeft + (ex - MarginLeft) % tw;
  if (ex > Width - MarginRight) px = ex + SrcWidth - Width;
  if (ey > MarginTop && ey <= Height - MarginBottom) py = MarginTop + (ey - MarginTop) % th;
  if (ey > Height - MarginBottom) py = ey + SrcHeight - Height;
  return Se_CachePicDB->IsPictureOpaqueAt(Picture, px, py, 0);
}
