/*
 * Places, picks, colours and draws the frame that was loaded last. DrawFrame works out scale and
 * position, then lets Pick set the hover flags, because those flags choose both the palette and
 * the highlight. DyedColours turns the entry's own palette into 256 sixteen-bit colours, reusing a
 * kept set when the key matches. The pixels then reach the back buffer as a copy of an already
 * converted frame or by a scaled draw from indices and colours. A frame of the same figure must be
 * loaded first, since slot_, frame_, Width and Height carry over from that step.
 */
#include <cmath>
#include <cstring>

#include "render/EffRGB.h"
#include "render/FigureFrameCache.h"
#include "render/FigureGroups.h"
#include "render/FigureRoutines.h"
#include "render/Pixel16.h"
#include "render/role_show.h"
#include "runtime/FrameChange.h"

namespace {

constexpr uint8_t kPureGreen[3] = {0, 255, 0};  // blue, green, red

void SetEntry(uint8_t* palette, int index, uint8_t b, uint8_t g, uint8_t r) {
  palette[index * 4] = b;
  palette[index * 4 + 1] = g;
  palette[index * 4 + 2] = r;
}

void SetGreen(uint8_t* palette, int index) {
  SetEntry(palette, index, kPureGreen[0], kPureGreen[1], kPureGreen[2]);
}

// The 14 palette ranges the dye digits shift, three digits (red, green, blue) each.
constexpr int kDyeRanges[14][2] = {{16, 31},   {32, 47},   {48, 63},   {64, 70},   {80, 95},
                                   {96, 111},  {112, 127}, {128, 143}, {144, 159}, {160, 175},
                                   {176, 191}, {192, 207}, {208, 223}, {224, 239}};

bool KeepsItsColours(int32_t id) {
  return id == 1171 || id == 1353 || (id >= 2397 && id <= 2399) || (id >= 3397 && id <= 3399);
}

// Digit 4 is neutral and each step away from it moves the channel by 25. Channel 200 with digit 7
// gives 275, held to 250; channel 10 with digit 2 gives -40, held to 5. The limits also keep a
// dyed entry from becoming black, pure green or pure blue, which ConvertPalette treats specially.
uint8_t Shifted(uint8_t channel, uint8_t digit) {
  const int v = channel + (int(digit) - 4) * 25;
  return static_cast<uint8_t>(v < 5 ? 5 : v > 250 ? 250 : v);
}

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
double Round(double v) {
  return std::nearbyint(v);
}

// Working palette to 16-bit pixels: index 0, pure green and pure blue are transparent, black
// becomes green 4 so that it does not vanish.
void ConvertPalette(const uint8_t* palette, uint16_t* out) {
  out[0] = 0;
  for (int i = 1; i < 256; ++i) {
    uint8_t b = palette[i * 4], g = palette[i * 4 + 1];
    const uint8_t r = palette[i * 4 + 2];
    // Green 4 is the smallest value that survives the cut to six bits: 4 >> 2 is 1, so black
    // becomes 0x0020 and not the transparent 0.
    if (r == 0 && g == 0 && b == 0) g = 4;
    if ((r == 0 && g == 255 && b == 0) || (r == 0 && g == 0 && b == 255)) {
      out[i] = 0;
      continue;
    }
    out[i] = static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
  }
}

// Lowest byte first, so a colour 0x00112233 lands as blue 0x33, green 0x22, red 0x11.
void StoreEntry(uint8_t* palette, int index, uint32_t colour) {
  for (int k = 0; k < 4; ++k) palette[index * 4 + k] = static_cast<uint8_t>(colour >> (8 * k));
}

}  // namespace

// Scales are in tenths, with Sa and Sb the same values as factors. Sa applies to both axes and Sb
// to the height on top of it. X0, Y0 is the anchor point, which lies Baseline canvas rows above
// the canvas bottom; Left and Top stay unrounded for the picking.
struct Trole_show::Placement {
  double Sa = 1, Sb = 1;
  int ScaleA = 10, ScaleB = 10;
  int32_t X0 = 0, Y0 = 0;
  double Left = 0, Top = 0;
  int Baseline = 32;
};

// Shifts palette_ in place, so it needs a fresh copy of the source each time or the dye would add
// up. Hidden body colours become green, which ConvertPalette turns transparent.
void Trole_show::Recolour(const TSpriteFigure& Figure, int32_t Id) {
  if (Figure.HideBodyColours) {
    for (int i = 16; i <= 239; ++i) SetGreen(palette_, i);
    return;
  }
  if (KeepsItsColours(Id)) return;
  for (int k = 0; k < 14; ++k) {
    for (int i = kDyeRanges[k][0]; i <= kDyeRanges[k][1]; ++i) {
      uint8_t* e = palette_ + i * 4;
      // The digits run red, green, blue while the entry stores blue first, hence the crossed
      // indices. Range 2 (entries 48 to 63) uses digits 6, 7 and 8.
      e[2] = Shifted(e[2], Figure.DyeDigits[3 * k]);
      e[1] = Shifted(e[1], Figure.DyeDigits[3 * k + 1]);
      e[0] = Shifted(e[0], Figure.DyeDigits[3 * k + 2]);
    }
  }
}

const uint16_t* Trole_show::DyedColours(TSpriteFigure& Figure, const TFigurePaletteCache::Key& K,
                                        const uint8_t* Source, uint64_t& Serial) {
  const uint64_t load = list_.SlotAt(slot_).Load;
  // The unsigned remainder keeps the index inside the array whatever kind_ is; kinds with the same
  // remainder share one memo.
  rFigurePaletteMemo* memo = &Figure.PaletteMemo[static_cast<uint32_t>(kind_) % Figure.PaletteMemo.size()];
  const uint16_t* kept = palettes_.Find(K, Source, load, Serial, memo);
  if (kept && !TFigurePaletteCache::Verify) return kept;
  std::memcpy(palette_, Source, sizeof palette_);
  Recolour(Figure, K.Id);
  SetGreen(palette_, 254);
  SetGreen(palette_, 255);
  // Has to follow the green fill of 255, which would otherwise wipe the yellow mark.
  if (K.HoverMark) SetEntry(palette_, 255, 10, 255, 255);
  if (K.Glow)
    for (int k = 0; k < 3; ++k) StoreEntry(palette_, 251 + k, K.GlowColours[k]);
  uint16_t colours[256];
  ConvertPalette(palette_, colours);
  // With Verify on, a kept palette is rebuilt and compared, but the kept one is still returned, so
  // checking changes the counters and not the picture.
  if (kept) {
    ++TFigurePaletteCache::Checked;
    if (std::memcmp(kept, colours, sizeof colours) != 0) ++TFigurePaletteCache::Differing;
    return kept;
  }
  return palettes_.Store(K, Source, load, colours, Serial, memo);
}

const uint16_t* Trole_show::ConvertedFrame(const uint8_t* Pixels, int32_t Pitch, bool Mirror,
                                           int32_t DrawnWidth, int32_t DrawnHeight, const uint16_t* Colours,
                                           uint64_t Serial) {
  TFigureFrameCache& cache = TFigureFrameCache::Shared();
  TFigureFrameCache::Key key;
  // Everything the converted pixels depend on belongs in the key; a field left out would let one
  // frame be shown in place of another.
  key.Stream = list_.SlotAt(slot_).Load;
  key.Palette = Serial;
  key.Offset = frame_.DataOffset;
  key.Width = Width;
  key.Height = Height;
  key.DrawnWidth = DrawnWidth;
  key.DrawnHeight = DrawnHeight;
  key.Mirror = Mirror;
  if (key.Stream == 0 || key.Palette == 0) return nullptr;
  const size_t count = size_t(DrawnWidth) * size_t(DrawnHeight);
  const auto convert = [&](uint16_t* out) {
    ConvertFigureFrame(Pixels, Pitch, Width, Height, DrawnWidth, DrawnHeight, Mirror, Colours, out,
                       out + count);
  };
  if (const uint16_t* kept = cache.Find(key)) {
    if (TFigureFrameCache::Verify) {
      // The drawn pixels are followed by two more values per drawn row, and the comparison covers
      // both parts. A frame drawn at 60 x 80 takes 4800 + 160 values.
      std::vector<uint16_t> fresh(count + 2 * size_t(DrawnHeight));
      convert(fresh.data());
      ++TFigureFrameCache::Checked;
      if (std::memcmp(fresh.data(), kept, fresh.size() * sizeof(uint16_t)) != 0)
        ++TFigureFrameCache::Differing;
    }
    return kept;
  }
  if (!cache.SeenBefore(key)) return nullptr;
  uint16_t* out = cache.Insert(key);
  if (out != nullptr) convert(out);
  return out;
}

bool Trole_show::Pick(const Placement& at, const figure_services::WorldState& world) {
  const std::string_view group = figure_groups::GroupOf(name_);
  const double mx = world.MouseX, my = world.MouseY;
  const bool inside =
      at.Left < mx && mx < at.Left + at.Sa * Width && at.Top < my && my < at.Top + at.Sa * at.Sb * Height;
  if (!inside || world.MouseOverElement) {
    Hovered = false;
    GroupHovered = false;
    // A set that belongs to a group still counts as group-hovered while the group's leader is.
    if (!group.empty()) GroupHovered = figure_groups::LeaderHovered(group);
    return false;
  }
  // Undoes the placement to find the source pixel. With Sa 1.4 and the mouse 11 pixels right of
  // Left, 11 / 1.4 = 7.86 rounds to column 8, while the row is floored and also divided by Sb.
  const double column = Round(Round(mx - at.Left) / at.Sa);
  const double row = std::floor(Round(my - at.Top) / at.Sa / at.Sb);
  // Rounding can land one past the frame's last column or row: that is not on the frame.
  if (column < 0 || row < 0 || column >= Width || row >= Height) return false;
  // Stored rows are padded to a multiple of four bytes: a width of 45 takes 48.
  const uint64_t pitch = (uint64_t(Width) + 3) & ~uint64_t{3};
  const uint64_t at_ = frame_.DataOffset + uint64_t(row) * pitch + uint64_t(column);
  const std::vector<uint8_t>& data = list_.SlotStream(slot_);
  // Index 0 is transparent, so the mouse passes through it.
  if (at_ >= data.size() || data[at_] == 0) return false;
  Hovered = true;
  GroupHovered = true;
  if (!group.empty()) figure_groups::MarkGroup(group);
  return true;
}

bool Trole_show::DrawFrame(int32_t Id, TSpriteFigure& Figure, int Mode, uint8_t Alpha, uint32_t Colour) {
  // Figures step their frames as they are drawn (previews and portraits out of the world too).
  frame_change::Mark();
  // The slot may hold another figure by now, and then frame_ would describe the wrong data.
  if (Id < 1000 || !frameValid_ || list_.SlotAt(slot_).Id != Id) return false;
  // Frames without pixels (a height above 65000 reads as 0) draw nothing; pixels outside the entry
  // are damage.
  if (Width == 0 || Height == 0) return false;
  if (!FrameUsable()) return ReportDamage(Id, "frame pixels outside the entry");
  const figure_services::WorldState world = figure_services::CurrentWorld();
  Placement at;
  if (world.LocalMapKind == 0 && Figure.MapKind != 255) at.ScaleA = 5;
  if (world.InFight) {
    at.ScaleA = Figure.ScaleA;
    at.ScaleB = Figure.ScaleB;
    const bool shrunk = Figure.HasStatus(136);
    const bool grown = Figure.HasStatus(63) || Figure.HasStatus(234);
    // Both statuses together cancel out to full size, and each case replaces the figure's own
    // ScaleA; ScaleB stays as set above.
    if (shrunk && grown)
      at.ScaleA = 10;
    else if (shrunk)
      at.ScaleA = 6;
    else if (grown)
      at.ScaleA = 14;
  }
  if (Figure.Kind == 22) at.ScaleA += 4;
  // Comes last because these states discard the map, status and Kind 22 adjustments made so far.
  if (world.HoldState == 1 || world.HoldState == 3 || world.HoldState == 4) {
    at.ScaleA = Figure.ScaleA;
    at.ScaleB = Figure.ScaleB;
  }
  // A zero scale has no size to draw or pick.
  if (at.ScaleA <= 0 || at.ScaleB <= 0) return false;
  at.Sa = at.ScaleA / 10.0;
  at.Sb = at.ScaleB / 10.0;

  const std::vector<uint8_t>& data = list_.SlotStream(slot_);
  // The outer remainder turns a pad of 4 into 0: width 45 gives 3, width 48 gives 0.
  const int32_t pad = (4 - Width % 4) % 4;
  if (frame_.CanvasHeight == 256)
    at.Baseline = 64;
  else if (frame_.CanvasHeight == 512)
    at.Baseline = 128;

  at.X0 = Figure.ScreenX + Figure.DrawOffsetX;
  at.Y0 = Figure.ScreenY + Figure.DrawOffsetY;
  const int32_t halfCanvas = frame_.CanvasWidth / 2;
  // At full scale, with X0 400, a canvas 200 wide and OffsetX 60, the left edge is 400 - (100 -
  // 60) = 360.
  at.Left = at.X0 - at.Sa * (halfCanvas - frame_.OffsetX);
  at.Top = at.Y0 - at.Sa * at.Sb * (int32_t{frame_.CanvasHeight} - frame_.OffsetY - at.Baseline);

  bool onFrame = Pick(at, world);
  // This class is picked but not drawn; a small square around the anchor also counts as a hit.
  if (Figure.ClassByte == 23) {
    return onFrame || (at.X0 - 10 < world.MouseX && world.MouseX < at.X0 + 10 && at.Y0 - 10 < world.MouseY &&
                       world.MouseY < at.Y0 + 10);
  }
  const bool hovered = Hovered || GroupHovered;
  TFigurePaletteCache::Key key;
  key.Id = Id;
  key.HideBodyColours = Figure.HideBodyColours;
  key.HoverMark = ((world.InFight && hovered) || Figure.HideBodyColours) && name_ != "001w";
  // Hidden body colours and the figures that keep their colours ignore the dye.
  if (!Figure.HideBodyColours && !KeepsItsColours(Id)) std::memcpy(key.Dye, Figure.DyeDigits, sizeof key.Dye);

  int32_t x, y;
  // Upside down, the blank canvas rows below the frame become the rows above it. At full scale,
  // with Y0 300, canvas height 256, Baseline 64, OffsetY 100 and Height 120, y is 300 - 192 + 36 =
  // 144.
  if (Figure.Mirror) {
    x = at.X0 - (halfCanvas - frame_.OffsetX) * at.ScaleA / 10;
    y = at.Y0 - ((int32_t{frame_.CanvasHeight} - at.Baseline) * at.ScaleA / 10) * at.ScaleB / 10 +
        ((int32_t{frame_.CanvasHeight} - frame_.OffsetY - Height) * at.ScaleA / 10) * at.ScaleB / 10;
  } else {
    x = static_cast<int32_t>(Round(at.Left));
    y = static_cast<int32_t>(Round(at.Top));
  }

  const int32_t pitch = Width + pad;
  const uint8_t* pixels = data.data() + frame_.DataOffset;
  if (kind_ == 27 || kind_ == 47) {
    Figure.RefreshGlowChoice();
    if (EffRGB) {
      key.Glow = true;
      for (int k = 0; k < 3; ++k)
        key.GlowColours[k] =
            EffRGB->Color(Figure.GlowSet, Figure.GlowRow, static_cast<uint8_t>(Figure.GlowColumn + k));
    }
  }
  uint64_t serial = 0;
  // The palette follows the entry's frame table: with 10 frames it starts at byte 14 + 400 = 414.
  const uint16_t* colours = DyedColours(Figure, key, data.data() + 14 + 40 * size_t{frameCount_}, serial);

  rSurface16* target = figure_services::BackBuffer;
  if (target != nullptr && target->Pixels != nullptr) {
    // The mirrored rows, made only for a draw that reads the indices.
    const uint8_t* rows = nullptr;
    // Flips the rows top to bottom on first use; the highlight pass then gets the same rows back
    // without another copy.
    const auto indexRows = [&] {
      if (rows != nullptr) return rows;
      if (!Figure.Mirror) return rows = pixels;
      scratch_.resize(size_t(pitch) * size_t(Height));
      for (int32_t r = 0; r < Height; ++r)
        std::memcpy(scratch_.data() + size_t(r) * pitch, pixels + size_t(Height - 1 - r) * pitch,
                    size_t(pitch));
      return rows = scratch_.data();
    };
    const auto draw = [&](int32_t mode, uint32_t argb) {
      TRect src{0, 0, Width, Height};
      // The far edges are rounded from the sum, so the drawn size can depend on the position:
      // width 45 at half scale covers 22 pixels from x 10 but 23 from x 11. Each size has its own
      // cached frame.
      TRect dst{x, y, static_cast<int32_t>(Round(x + at.Sa * Width)),
                static_cast<int32_t>(Round(y + at.Sa * at.Sb * Height))};
      // A keyed draw of a frame seen before is a keyed copy of its converted pixels. A frame kept
      // at its drawn size serves a clipped draw only unscaled (a clipped scaled draw steps from
      // the clipped edge, not from the frame's).
      const int32_t dw = dst.Right - dst.Left, dh = dst.Bottom - dst.Top;
      const bool inside =
          dst.Left >= 0 && dst.Top >= 0 && dst.Right <= target->Width && dst.Bottom <= target->Height;
      if (mode == 1 && TFigureFrameCache::Enabled && dw > 0 && dh > 0 && dw <= 0xFFFF &&
          (inside || (dw == Width && dh == Height))) {
        if (const uint16_t* converted =
                ConvertedFrame(pixels, pitch, Figure.Mirror, dw, dh, colours, serial)) {
          DrawConvertedFigure(target->Width, target->Height, target->Pixels, target->Pitch, converted,
                              converted + size_t(dw) * size_t(dh), dw, dh, dst.Left, dst.Top);
          return;
        }
      }
      DrawFigureScaled(target->Width, target->Height, target->Pixels, indexRows(), colours, target->Pitch,
                       pitch, dst, src, mode, argb);
    };
    // A non-zero Colour replaces both Mode and Alpha.
    if (Colour == 0)
      draw(Mode, MakeARGB(Alpha, 255, 255, 255));
    else
      draw(4, Colour);
    const bool glowAllowed = !(kind_ == 1 && Id == 1756);
    const bool quietFighter = Figure.Kind == 6 && Figure.FighterState == 3;
    // A second pass over the same place lays white at alpha 140 on the figure.
    if (hovered && Figure.PickIndex != -2 && Figure.PickIndex != -3 && glowAllowed && !quietFighter)
      draw(3, 0x8CFFFFFF);
  }
  return onFrame;
}
