// The engine's pictures over the scene: the indicator arrows of doors and the developer overlay.
#include "map/EventManage.h"
#include "map/EventSeams.h"
#include "map/Map.h"
#include "map/MapSeams.h"
#include "platform/Clock.h"
#include "render/FigureServices.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "render/Surface16.h"

namespace es = event_engine_seams;

namespace {

constexpr uint8_t kIndicatorFrames = 10;
constexpr TColor kDoorCells = 0x808000;
constexpr TColor kZoneCells = 0x000080;
constexpr TColor kRangePen = 0xFF0000;    // blue
constexpr TColor kRangeBrush = 0x800080;  // purple
constexpr int32_t kPenWidth = 3;
constexpr int32_t kHatchStep = 8;

// The arrow picture: frame size and how far left of the point it is drawn.
struct TIndicatorShape {
  const char* Name;
  int32_t Width, Height, Left;
};
// Left is half the frame width, which centres the arrow on the door's light point.
constexpr TIndicatorShape kIndicator{"icon_indicator", 20, 34, 10};
constexpr TIndicatorShape kSmallIndicator{"icon_indicator_s", 10, 17, 5};
// The frame's top edge lies this many pixels above the light point.
constexpr int32_t kIndicatorRise = 20;

int32_t ViewX() {
  return Map ? Map->ViewX : 0;
}

int32_t ViewY() {
  return Map ? Map->ViewY : 0;
}

int32_t OriginX() {
  return Map ? Map->CentreOffsetX : 0;
}

int32_t OriginY() {
  return Map ? Map->CentreOffsetY : 0;
}

void Fill(const rSurface16& s, int32_t left, int32_t top, int32_t right, int32_t bottom, TColor colour) {
  TRect r{left, top, right, bottom};
  FillRect16(s.Width, s.Height, s.Pixels, r, colour);
}

// A square around (X, Y) on the screen: a cross-hatched inside under a 3-pixel frame.
void DrawRange(const rSurface16& s, int32_t x, int32_t y, int32_t half) {
  // The half side reaches out from the centre both ways: x 100 with half 50 spans 50 to 150.
  const int32_t left = x - half, top = y - half, right = x + half, bottom = y + half;
  // Hatch lines fall on screen multiples of 8, not on offsets from the square, so the hatches of
  // overlapping ranges coincide. With left at 50 the first line is at 50 - 2 + 8 = 56.
  for (int32_t lx = left - left % kHatchStep + kHatchStep; lx < right; lx += kHatchStep)
    Fill(s, lx, top, lx, bottom, kRangeBrush);
  for (int32_t ly = top - top % kHatchStep + kHatchStep; ly < bottom; ly += kHatchStep)
    Fill(s, left, ly, right, ly, kRangeBrush);
  // Right and bottom are inclusive, hence the - 1: top to top + 2 is three rows. The frame comes
  // after the hatch so that it covers the ends of the lines.
  Fill(s, left, top, right, top + kPenWidth - 1, kRangePen);
  Fill(s, left, bottom - kPenWidth + 1, right, bottom, kRangePen);
  Fill(s, left, top, left + kPenWidth - 1, bottom, kRangePen);
  Fill(s, right - kPenWidth + 1, top, right, bottom, kRangePen);
}

// Every cell of a zone, tinted; a zone without width or height is one column or row of cells.
void TintCells(const rSurface16& s, const TZone& z, TColor colour) {
  const int32_t columns = z.Width > 0 ? z.Width : 1, rows = z.Height > 0 ? z.Height : 1;
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < columns; ++column) {
      // Left and Top already hold the map's origin from ConvertZones, so only the view is
      // subtracted.
      const int32_t x = z.Left + column * TMap::kCellPixels - ViewX();
      const int32_t y = z.Top + row * TMap::kCellPixels - ViewY();
      // Skips cells wholly off the screen; those cut by an edge are still drawn.
      if (x >= s.Width || y >= s.Height || x + TMap::kCellPixels <= 0 || y + TMap::kCellPixels <= 0) continue;
      TRect r{x, y, x + TMap::kCellPixels - 1, y + TMap::kCellPixels - 1};
      TintRect16(s.Width, s.Height, s.Pixels, r, colour);
    }
}

}  // namespace

// Draws one frame of a vertical strip at each door of light kind 2. Both arrow sizes share the
// frame counter and its tick, and the early return during a sport game leaves the animation where
// it stood.
void TEventManage::DrawDoorIndicators() {
  if (map_seams::MiniGames.SportIsPlaying && map_seams::MiniGames.SportIsPlaying()) return;
  if (!Se_CachePicDB) return;
  // Without a Player hook the large arrow is used.
  const bool small = es::Figures.Player && es::Figures.Player().MapKind == 0;
  const TIndicatorShape& shape = small ? kSmallIndicator : kIndicator;
  // A reference to the member for this size, so the index found by name is kept between calls.
  // While it is negative the search is repeated at each call.
  int& picture = small ? IndicatorSmallPicture : IndicatorPicture;
  if (picture < 0) picture = Se_CachePicDB->FindPicture(shape.Name);
  const uint32_t now = platform::GetTickCount();
  // The unsigned difference stays right when the tick counter wraps. A call advances one frame at
  // most, so after a long pause the animation goes on without catching up.
  if (now - IndicatorTick > IndicatorDelay) {
    IndicatorFrame = static_cast<uint8_t>((IndicatorFrame + 1) % kIndicatorFrames);
    IndicatorTick = now;
  }
  if (picture < 0) return;
  // Frames lie one below the other: frame 3 of the large arrow starts at row 3 * 34 = 102, of the
  // small one at 3 * 17 = 51.
  const int32_t top = IndicatorFrame * shape.Height;
  const TRect band{0, top, shape.Width, top + shape.Height};
  for (int i = 1; i <= Block.DoorCount && i <= TEventBlock::kSlots; ++i) {
    const TDoor* d = Block.Doors[size_t(i)].get();
    // A light point of (0, 0) means the door has none.
    if (!d || d->LightKind != 2 || (d->LightX == 0 && d->LightY == 0)) continue;
    // From block position to screen: LightX 300 with origin 100, view 250 and Left 10 gives 300 +
    // 100 - 250 - 10 = 140.
    const int32_t x = d->LightX + OriginX() - ViewX() - shape.Left;
    const int32_t y = d->LightY + OriginY() - ViewY() - kIndicatorRise;
    Se_CachePicDB->DrawPartAdditive(picture, x, y, band, IndicatorLevel);
  }
}

// Draws straight into the back buffer, and only while the DeveloperOverlay hook is set and returns
// true. Door and mine tints come after the role ranges and so lie over them.
void TEventManage::DrawPictureLayer() {
  if (!es::Shell.DeveloperOverlay || !es::Shell.DeveloperOverlay()) return;
  const rSurface16* s = figure_services::BackBuffer;
  if (!s || !s->Pixels) return;
  for (int i = 1; i <= Block.RoleCount; ++i) {
    const TRole* role = Block.Role(i);
    if (!role || !role->HasTriggerRange()) continue;
    // Unlike the zones, a role's X and Y are kept as read from the block, so the origin is added
    // here.
    DrawRange(*s, role->X + OriginX() - ViewX(), role->Y + OriginY() - ViewY(), role->TriggerRange);
  }
  for (int i = 1; i <= Block.DoorCount && i <= TEventBlock::kSlots; ++i)
    if (const TDoor* d = Block.Doors[size_t(i)].get()) TintCells(*s, *d, kDoorCells);
  for (int i = 1; i <= Block.MineCount && i <= TEventBlock::kSlots; ++i)
    if (const TMine* m = Block.Mines[size_t(i)].get()) TintCells(*s, *m, kZoneCells);
}
