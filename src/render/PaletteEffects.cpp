/*
 * Recolours 5-6-5 values, either a whole 256-entry palette at a time or one colour per call. The
 * palette routines apply a per-entry function through one shared loop, while the single-colour
 * ones work on channels and return a new value without touching any shared state. Channels are
 * mostly masked and computed in place, so each result is masked again to keep it out of its
 * neighbours.
 */
#include "render/PaletteEffects.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F;

// Expects 0 to 255 per channel; the masks would wrap anything larger. (255, 128, 0) gives 0xFC00.
uint16_t PackBytes(int r, int g, int b) {
  return uint16_t(((r & 0xF8) << 8) + ((g & 0xFC) << 3) + ((b & 0xF8) >> 3));
}

// Channels are averaged at 8-bit scale with their low bits zero, so white gives (248 + 252 + 248)
// / 3 = 249, not 255.
int GreyOf(uint16_t p) {
  return int(((p & kRed) >> 8) + ((p & kGreen) >> 3) + ((p & kBlue) << 3)) / 3;
}

template <typename F>
void MapPalette(const uint16_t* Source, uint16_t* Dest, F f) {
  // Each entry is read before its own slot is written, which is what lets Source and Dest be the
  // same array.
  for (int i = 0; i < 256; ++i) Dest[i] = f(Source[i]);
}

int Ceil(double v) {
  return int(std::ceil(v));
}

}  // namespace

void PaletteToRgb(const uint16_t* Palette, uint8_t* Triples) {
  for (int i = 0; i < 256; ++i) {
    const uint16_t p = Palette[i];
    Triples[i * 3] = uint8_t((p & kRed) >> 8);
    Triples[i * 3 + 1] = uint8_t((p & kGreen) >> 3);
    Triples[i * 3 + 2] = uint8_t((p & kBlue) << 3);
  }
}

void PaletteToGrey(const uint16_t* Source, uint16_t* Dest) {
  MapPalette(Source, Dest, [](uint16_t p) {
    const int g = GreyOf(p);
    return uint16_t(((g & 0xF8) << 8) + ((g & 0xFC) << 3) + ((g & 0xF8) >> 3));
  });
}

void PaletteToRed(const uint16_t* Source, uint16_t* Dest) {
  MapPalette(Source, Dest, [](uint16_t p) { return uint16_t((GreyOf(p) & 0xF8) << 8); });
}

void PaletteToGreen(const uint16_t* Source, uint16_t* Dest) {
  MapPalette(Source, Dest, [](uint16_t p) { return uint16_t((GreyOf(p) & 0xFC) << 3); });
}

void PaletteToBlue(const uint16_t* Source, uint16_t* Dest) {
  MapPalette(Source, Dest, [](uint16_t p) { return uint16_t((GreyOf(p) & 0xF8) >> 3); });
}

void Palette565To555(const uint16_t* Source, uint16_t* Dest) {
  // The shift by 6 drops blue and the lowest green bit; red and green then land one bit lower than
  // before. 0xFFFF becomes 0x7FFF.
  MapPalette(Source, Dest, [](uint16_t p) { return uint16_t(((p >> 6) << 5) | (p & kBlue)); });
}

uint16_t HsvAdjustColour(const uint8_t* Rgb, int16_t HueDelta, int16_t SatDelta, int16_t ValDelta) {
  const int R = Rgb[0], G = Rgb[1], B = Rgb[2];
  if (HueDelta == 0 && SatDelta == 0 && ValDelta == 0) return PackBytes(R, G, B);
  const int hueDelta = std::clamp<int>(HueDelta, -360, 360);
  const int satDelta = std::clamp<int>(SatDelta, -100, 100);
  const int valDelta = std::clamp<int>(ValDelta, -100, 100);
  const int mx = std::max({R, G, B}), mn = std::min({R, G, B});
  int hue;
  double sat;
  if (mx == mn) {
    // Grey has no hue of its own, so raising its saturation pulls it towards cyan: (100, 100, 100)
    // with SatDelta 50 gives (50, 100, 100) before packing.
    hue = 180;
    sat = 0.0;
  } else {
    const double delta = mx - mn;
    // mx is above mn here and so above 0, which rules out a division by zero for black.
    sat = delta / mx;
    const double rc = (mx - R) / delta, gc = (mx - G) / delta, bc = (mx - B) / delta;
    if (R == mx)
      hue = Ceil(60.0 * (bc - gc));
    else if (G == mx)
      hue = Ceil(60.0 * (2.0 + rc - bc));
    else
      hue = Ceil(60.0 * (4.0 + gc - rc));
  }
  auto wrap = [](int h) { return h >= 360 ? h - 360 : h < 0 ? h + 360 : h; };
  // The inner wrap lifts the negative hues of reds that lean to blue. One turn is enough in the
  // outer one, as the delta is within 360; the result is 0 to 359, so i below is 0 to 5.
  hue = wrap(wrap(hue) + hueDelta);
  const double s = std::clamp(sat + satDelta / 100.0, 0.0, 1.0);
  const int v = std::clamp(Ceil((valDelta / 100.0 + 1.0) * mx), 0, 255);
  int r = v, g = v, b = v;
  if (s != 0.0) {
    const double h = hue / 60.0;
    const int i = int(std::floor(h));
    const double f = h - i;
    const int p = Ceil((1.0 - s) * v), q = Ceil((1.0 - s * f) * v), t = Ceil((1.0 - (1.0 - f) * s) * v);
    switch (i) {
      case 0:
        r = v, g = t, b = p;
        break;
      case 1:
        r = q, g = v, b = p;
        break;
      case 2:
        r = p, g = v, b = t;
        break;
      case 3:
        r = p, g = q, b = v;
        break;
      case 4:
        r = t, g = p, b = v;
        break;
      default:
        r = v, g = p, b = q;
        break;
    }
  }
  return PackBytes(r, g, b);
}

uint16_t MixColour565(uint16_t Colour, uint16_t Tint, uint8_t Level) {
  if (Level == 0) return Colour;
  // The blend divides by 256 and would stop just short of Tint at 255.
  if (Level == 255) return Tint;
  uint32_t out = 0;
  for (uint32_t m : {kRed, kGreen, kBlue})
    out += (((Colour & m) * (256u - Level) + (Tint & m) * Level) >> 8) & m;
  return uint16_t(out);
}

uint16_t ScaleChannels565(uint16_t Colour, int16_t RedPct, int16_t GreenPct, int16_t BluePct) {
  auto scale = [&](uint32_t m, int pct) -> uint32_t {
    const uint32_t field = Colour & m;
    if (pct == 0) return field;
    // The field is scaled in place, so the final mask drops fractions of a step: red 0x0800 at 50
    // percent becomes 0x0C00 and is masked back to 0x0800.
    const double v = std::floor((pct / 100.0 + 1.0) * field);
    return uint32_t(std::clamp(v, 0.0, double(m))) & m;
  };
  return uint16_t(scale(kRed, RedPct) + scale(kGreen, GreenPct) + scale(kBlue, BluePct));
}

uint16_t OffsetChannels565(uint16_t Colour, int16_t RedDelta, int16_t GreenDelta, int16_t BlueDelta) {
  auto offset = [&](uint32_t m, int moved, bool keep) -> uint32_t {
    if (keep) return Colour & m;
    return uint32_t(std::clamp<int>(int(Colour & m) + moved, 0, int(m))) & m;
  };
  // The factors bring 8-bit units to each field's position. Blue divides towards zero, so deltas
  // from -7 to 7 leave it unchanged.
  return uint16_t(offset(kRed, RedDelta * 256, RedDelta == 0) +
                  offset(kGreen, GreenDelta * 8, GreenDelta == 0) +
                  offset(kBlue, BlueDelta / 8, BlueDelta == 0));
}
