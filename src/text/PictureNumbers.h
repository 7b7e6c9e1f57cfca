#pragma once
#include <string>
#include <string_view>

// Numbers and Latin words drawn from strips of digit and letter pictures in the picture cache.

struct CellRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

// What these routines use of the picture cache. The cache is used unless another drawer is
// installed (tests record the draws).
class PictureDrawer {
 public:
  virtual ~PictureDrawer() = default;
  virtual int FindPicture(const std::string& name) = 0;  // -1 when no source holds it
  // src of the picture at dest's top-left corner, no scaling, colour-keyed.
  virtual void DrawPartAt(int index, const CellRect& dest, const CellRect& src) = 0;
  // src scaled to dest, colour-keyed, at blend level 255.
  virtual void StretchDraw(int index, const CellRect& dest, const CellRect& src) = 0;
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
};

// nullptr goes back to the picture cache.
void SetPictureDrawer(PictureDrawer* drawer);

constexpr int kNumberKinds = 21;
constexpr int kNumberLayouts = 15;
constexpr int kWordPictureSets = 6;

// Look the strip names up once (while the game windows are built); missing strips get -1.
void LoadNumberPictures();
void LoadWordPictures();
int NumberPicture(int kind);  // -1 for a kind outside 0..20 or a missing strip

// The decimal digits of |number|; centred moves the number left by half its width.
void DrawPictureNumber(int x, int y, long long number, int kind, int layout, bool centred, bool stretch);
// |number| with leading zeros to digits digits (0 = natural length), each digit centred on its place.
void DrawPictureNumberPadded(int x, int y, long long number, int kind, int layout, int digits);
// Capitals from the picture set's strip, small letters from the next one; other characters draw
// nothing but take their step. Earlier letters cover later ones.
void DrawPictureLetters(int x, int y, std::string_view text, int pictureSet, double scale, int stepX,
                        int stepY, bool centred, bool stretch);
