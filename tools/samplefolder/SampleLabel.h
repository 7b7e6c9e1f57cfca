#pragma once
// Text drawn into sample pictures with the anti-aliased face of the sample font, hard-edged so that
// no pixel mixes with the transparent key: captions of buttons and the labels windows carry.
#include <functional>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace sample_label {
template <class Member>
struct SetArgument;
template <class Canvas, class Result, class Colour>
struct SetArgument<Result (Canvas::*)(int, int, Colour)> {
  using type = Colour;
};
}  // namespace sample_label

// The colour type a canvas's Set takes.
template <class Canvas>
using ColourOf = typename sample_label::SetArgument<decltype(&Canvas::Set)>::type;

class SampleLabel {
 public:
  explicit SampleLabel(const std::string& fontPath);
  ~SampleLabel();
  SampleLabel(const SampleLabel&) = delete;
  SampleLabel& operator=(const SampleLabel&) = delete;

  // Sets one pixel of the picture.
  using Plot = std::function<void(int x, int y)>;

  int Width(const std::u32string& text, int size) const;
  // The text's cell row starts at y; its glyphs stand on a baseline a sixth of size above the
  // cell's bottom.
  void Draw(const Plot& plot, int x, int y, int size, const std::u32string& text);
  // Centred in [x, x + w) × [y, y + h).
  void Centred(const Plot& plot, int x, int y, int w, int h, int size, const std::u32string& text);

  // The same on a canvas with a Set(x, y, colour) member, in that canvas's colour type.
  template <class Canvas>
  void Draw(Canvas& c, int x, int y, int size, const std::u32string& text, ColourOf<Canvas> colour) {
    Draw([&](int px, int py) { c.Set(px, py, colour); }, x, y, size, text);
  }
  template <class Canvas>
  void Centred(Canvas& c, int x, int y, int w, int h, int size, const std::u32string& text,
               ColourOf<Canvas> colour) {
    Centred([&](int px, int py) { c.Set(px, py, colour); }, x, y, w, h, size, text);
  }

 private:
  FT_LibraryRec_* lib_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
};
