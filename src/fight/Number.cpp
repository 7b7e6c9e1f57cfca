/*
 * Moves a floating fight text in a straight line to its end point and draws it at the size and
 * height that suit its progress. Setup fixes the path and its full length, Tick advances along it
 * by elapsed time and sets Done on arrival, and Draw only reads the result. Lift and Scale both
 * work from the share of the path still ahead, so they mean nothing before Setup.
 */
#include "fight/Number.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "fight/FightChance.h"
#include "render/Se_CachePicDB.h"
#include "widgets/CL_Font.h"

namespace fc = fight_chance;

TNumber::TNumber() {
  LastUpdate = fc::Ticks();
  if (Se_CachePicDB) BurstPicture = Se_CachePicDB->FindPicture("Bang");
}

void TNumber::Setup(const std::string& NewText, uint8_t NewStyle, int32_t FromX, int32_t FromY,
                    int32_t NewEndX, int32_t NewEndY, double NewSpeed, uint8_t NewColour, uint8_t NewLarge) {
  Text = NewText;
  Style = NewStyle;
  X = FromX;
  Y = BaseY = StartY = FromY;
  EndX = NewEndX;
  EndY = NewEndY;
  Speed = NewSpeed;
  Colour = NewColour;
  Large = NewLarge;
  const double dx = EndX - X, dy = EndY - Y;
  // The divisor in Lift and Scale, capped to fit its 16-bit field.
  Distance = static_cast<uint16_t>(std::min<int64_t>(fc::Round(std::sqrt(dx * dx + dy * dy)), 65535));
}

void TNumber::Tick() {
  const uint32_t now = fc::Ticks();
  if (Delay != 0) {
    if (now - LastUpdate < Delay) return;
    Delay = 0;
    // Restarting the clock keeps the delay from counting as travel, so this tick moves 0 px.
    LastUpdate = now;
  }
  const uint32_t ms = now - LastUpdate;
  LastUpdate = now;
  const int32_t step = fc::Round(ms * Speed * 2);
  const int32_t dx = EndX - X, dy = EndY - Y;
  if (step >= std::abs(dx) && step >= std::abs(dy)) {
    X = EndX;
    Y = EndY;
    Done = 1;
  } else {
    Done = 0;
    // Splits the step along the slope: 24 px with dx 30 and dy -40 gives r 1.33 and t 14.4, so X
    // moves 14 and Y 19. The 0.001 avoids a division by zero on a vertical path.
    const double r = std::abs(dy / (dx + 0.001));
    const double t = step / std::sqrt(r * r + 1);
    const auto toward = [](int32_t from, int32_t to, int32_t by) {
      return to > from ? std::min(from + by, to) : std::max(from - by, to);
    };
    X = toward(X, EndX, fc::Round(t));
    Y = toward(Y, EndY, fc::Round(r * t));
  }
  BaseY = Y;
}

int32_t TNumber::Lift() const {
  if (Style != 4) return 0;
  const double d = std::hypot(EndX - X, EndY - Y);
  // Goes from 0 at either end to 180 half way, where the lift is 180 - 97.2, rounded to 83 px.
  const int32_t a = fc::Round((0.5 - std::abs(fc::Round(d) / (Distance + 0.001) - 0.5)) * 360);
  return fc::Round(a - a * a * 0.003);
}

int32_t TNumber::Scale() const {
  const double d = fc::Round(std::hypot(EndX - X, EndY - Y));
  // Rounds up, so half way gives 3, and 0 comes only at the end point.
  return static_cast<int32_t>(std::ceil(d / (Distance + 0.001) * (Large ? 6 : 5)));
}

void TNumber::Draw() {
  if (Delay != 0 || !StripFont) return;
  TCL_Font& font = *StripFont;
  const bool whole =
      !Text.empty() && std::all_of(Text.begin(), Text.end(), [](char c) { return c >= '0' && c <= '9'; });
  const int32_t y = Y - Lift();
  if (!whole) return font.DrawLetters(X, y, Text, 1, 7);
  if (Style == 3) {
    static const char* const kPrefix[] = {"SP ", "HP ", "MaxHP "};
    if (Colour < 3 || Colour > 5) return font.DrawNumber(X, y, Text, 4, 5);
    const char* prefix = kPrefix[Colour - 3];
    font.DrawLetters(X, y, prefix, 3, 5);
    const int32_t centre = X + (font.LettersWidth(prefix, 3, 5) + font.NumberWidth(Text, 4, 5)) / 2;
    return font.DrawNumber(centre, y, Text, 4, 5);
  }
  const int32_t scale = Scale();
  if (Large) {
    const int32_t width = font.NumberWidth(Text, 5, scale) + 40;
    const int32_t height = std::max<int32_t>(1, scale * (font.Numbers[5].CellHeight + 30) / 10);
    if (Se_CachePicDB && BurstPicture >= 0) {
      // Adding the full width after halving keeps odd sizes whole: 41 px spans -20 to +21.
      const TRect dest{X - width / 2, y - height / 2, X - width / 2 + width, y - height / 2 + height};
      Se_CachePicDB->StretchDrawKeyed(BurstPicture, dest);
    }
    return font.DrawNumber(X, y, Text, 6, scale);
  }
  if (Colour == 3 || Colour == 4) font.DrawNumber(X, y, Text, Colour == 3 ? 4 : 5, scale);
}
