/*
 * Draws numbers and Latin words by copying or stretching cells out of picture strips. The Load
 * functions turn strip names into picture indexes through the current drawer; the draw functions
 * then work out a source and a target rectangle per character and hand them to DrawCell, which
 * drops those wholly off screen. Until loading has run the indexes are -1. They stay as they are
 * when the drawer changes, so loading must run again after SetPictureDrawer to get the new
 * drawer's indexes.
 */
#include "text/PictureNumbers.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"

namespace {

struct NumberStrip {
  const char* name;
  int step, width, height;  // digit d starts at x = step * d
};
// Indexed by kind. A step larger than the width leaves a gap between digits in the strip: for {11,
// 10, 12} digit 3 covers x 33 up to 43.
constexpr NumberStrip kStrips[kNumberKinds] = {
    {"Num_YRN", 20, 20, 23},    {"Number_sw", 16, 16, 17},   {"Number_sb", 16, 16, 17},
    {"Number_LB", 30, 30, 37},  {"Number_LR", 30, 30, 37},   {"Number_MR", 30, 30, 37},
    {"Number_MW", 30, 30, 37},  {"Number_MB", 30, 30, 37},   {"Number_MR1", 20, 20, 28},
    {"Number_MR2", 11, 10, 12}, {"Number_MW2", 11, 10, 12},  {"Number_MB2", 11, 10, 12},
    {"Number_IB", 10, 10, 13},  {"MainIcoNumS", 10, 10, 12}, {"MainIcoNumL", 12, 12, 16},
    {"Number_YB", 18, 18, 24},  {"Number_Gold", 11, 10, 12}, {"Number_Red", 11, 11, 12},
    {"Num_YBNs", 11, 11, 12},   {"Num_YRNs", 11, 11, 12},    {"Num_Y1", 20, 20, 23}};

struct Layout {
  // step places the digits of DrawPictureNumber, shift is what each digit adds to the leftward
  // move when centred, and halfStep spaces DrawPictureNumberPadded. Width and height matter for
  // scaling and the off-screen test; unscaled draws use only the target's corner.
  int step, width, height, shift, halfStep;
};
constexpr Layout kLayouts[kNumberLayouts] = {
    {4, 4, 6, 2, 10},     {8, 8, 10, 4, 4},     {12, 12, 14, 6, 6},   {16, 16, 17, 8, 8},
    {20, 20, 27, 10, 10}, {30, 30, 37, 10, 10}, {32, 32, 41, 16, 16}, {12, 12, 16, 6, 6},
    {20, 20, 28, 10, 10}, {10, 10, 12, 5, 5},   {11, 11, 15, 5, 5},   {9, 9, 11, 5, 5},
    {11, 11, 12, 5, 5},   {12, 12, 16, 6, 6},   {20, 20, 23, 10, 10}};

constexpr const char* kWordNames[kWordPictureSets] = {"Word_LR", "Word_SR", "Word_LD",
                                                      "Word_SD", "Word_LB", "Word_SB"};

template <size_t N>
constexpr std::array<int, N> NoPictures() {
  std::array<int, N> a{};
  a.fill(-1);
  return a;
}

// The picture cache itself, used unless another drawer is installed.
class CachePictureDrawer final : public PictureDrawer {
 public:
  int FindPicture(const std::string& name) override {
    // Without a picture cache each lookup gives -1 and the draws below do nothing, so the Load
    // functions must run once the cache exists.
    return Se_CachePicDB ? Se_CachePicDB->FindPicture(name) : -1;
  }
  void DrawPartAt(int index, const CellRect& dest, const CellRect& src) override {
    if (Se_CachePicDB) Se_CachePicDB->DrawPartAt(index, ToRect(dest), ToRect(src), true);
  }
  void StretchDraw(int index, const CellRect& dest, const CellRect& src) override {
    if (Se_CachePicDB) Se_CachePicDB->StretchDraw(index, ToRect(dest), ToRect(src), nullptr, 255);
  }
  int ScreenWidth() const override { return ::ScreenWidth; }
  int ScreenHeight() const override { return ::ScreenHeight; }

 private:
  static TRect ToRect(const CellRect& r) { return TRect{r.Left, r.Top, r.Right, r.Bottom}; }
};

CachePictureDrawer gCacheDrawer;
PictureDrawer* gDrawer = &gCacheDrawer;
std::array<int, kNumberKinds> gNumberPictures = NoPictures<kNumberKinds>();
std::array<int, kWordPictureSets> gWordPictures = NoPictures<kWordPictureSets>();

bool OnScreen(const CellRect& r) {
  return r.Right > 0 && r.Bottom > 0 && r.Left < gDrawer->ScreenWidth() && r.Top < gDrawer->ScreenHeight();
}

void DrawCell(int picture, const CellRect& dest, const CellRect& src, bool stretch) {
  if (!OnScreen(dest)) return;
  if (stretch) {
    gDrawer->StretchDraw(picture, dest, src);
  } else {
    gDrawer->DrawPartAt(picture, dest, src);
  }
}

std::string Digits(long long number) {
  // Negating in unsigned arithmetic keeps the lowest long long defined: it gives
  // 9223372036854775808, which no long long can hold.
  const unsigned long long magnitude =
      number < 0 ? 0ULL - static_cast<unsigned long long>(number) : static_cast<unsigned long long>(number);
  return std::to_string(magnitude);
}

}  // namespace

void SetPictureDrawer(PictureDrawer* drawer) {
  // The drawer is not owned and must outlive its use here.
  gDrawer = drawer ? drawer : &gCacheDrawer;
}

void LoadNumberPictures() {
  for (int k = 0; k < kNumberKinds; ++k) gNumberPictures[k] = gDrawer->FindPicture(kStrips[k].name);
}

void LoadWordPictures() {
  for (int s = 0; s < kWordPictureSets; ++s) gWordPictures[s] = gDrawer->FindPicture(kWordNames[s]);
}

int NumberPicture(int kind) {
  return kind >= 0 && kind < kNumberKinds ? gNumberPictures[kind] : -1;
}

void DrawPictureNumber(int x, int y, long long number, int kind, int layout, bool centred, bool stretch) {
  if (kind < 0 || kind >= kNumberKinds || layout < 0 || layout >= kNumberLayouts) return;
  const NumberStrip& strip = kStrips[kind];
  const Layout& cell = kLayouts[layout];
  const std::string text = Digits(number);
  // For 123 in layout 1 the shift is 3 * 4 = 12, so the digits start at x - 12, x - 4 and x + 4.
  const int shift = centred ? static_cast<int>(text.size()) * cell.shift : 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const int digit = text[i] - '0';
    const int left = x + static_cast<int>(i) * cell.step - shift;
    const CellRect dest{left, y, left + cell.width, y + cell.height};
    const CellRect src{strip.step * digit, 0, strip.step * digit + strip.width, strip.height};
    DrawCell(gNumberPictures[kind], dest, src, stretch);
  }
}

void DrawPictureNumberPadded(int x, int y, long long number, int kind, int layout, int digits) {
  if (layout < 0 || layout >= kNumberLayouts) return;
  std::string text = Digits(number);
  if (digits > static_cast<int>(text.size())) text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
  const int half = kLayouts[layout].halfStep;
  for (size_t i = 0; i < text.size(); ++i) {
    // Each call draws one digit centred on its place, the places lying 2 * halfStep apart. 7 in 3
    // digits with layout 1 becomes 007 around x, x + 8 and x + 16. Longer numbers are not cut.
    DrawPictureNumber(x + static_cast<int>(i) * 2 * half, y, text[i] - '0', kind, layout, true, true);
  }
}

void DrawPictureLetters(int x, int y, std::string_view text, int pictureSet, double scale, int stepX,
                        int stepY, bool centred, bool stretch) {
  if (pictureSet < 0 || pictureSet >= kWordPictureSets) return;
  const int capitals = gWordPictures[pictureSet];
  // The last set has no next strip, so its small letters get index -1.
  const int smalls = pictureSet + 1 < kWordPictureSets ? gWordPictures[pictureSet + 1] : -1;
  // nearbyint rounds halves to even in the default rounding mode.
  const int capitalWidth = static_cast<int>(std::nearbyint(33 * scale));
  // At scale 0.5, 14.5 becomes 14 here and 16.5 becomes 16 above.
  const int smallWidth = static_cast<int>(std::nearbyint(29 * scale));
  const int cellHeight = static_cast<int>(std::nearbyint(34 * scale));
  const int n = static_cast<int>(text.size());
  const int shiftX = centred ? -(n * stepX) / 2 : 0;
  const int shiftY = centred ? -(n * stepY) / 2 : 0;
  for (int k = n - 1; k >= 0; --k) {
    const char c = text[static_cast<size_t>(k)];
    const int left = x + k * stepX + shiftX;
    const int top = y + k * stepY + shiftY;
    if (c >= 'A' && c <= 'Z') {
      // Letters lie one below another, 34 pixels each: C is cut from y 68 to 102.
      const int sy = (c - 'A') * 34;
      DrawCell(capitals, {left, top, left + capitalWidth, top + cellHeight}, {0, sy, 33, sy + 34}, stretch);
    } else if (c >= 'a' && c <= 'z') {
      const int sy = (c - 'a') * 34;
      DrawCell(smalls, {left, top, left + smallWidth, top + cellHeight}, {0, sy, 29, sy + 34}, stretch);
    }
  }
}
