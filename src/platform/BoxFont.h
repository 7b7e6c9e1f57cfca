#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The message boxes' own text: UTF-8 drawn with a CJK TrueType face that the set-up installs
// (WenQuanYi Zen Hei), so every Big5 character shows whatever fonts the window system offers.
class BoxFont {
 public:
  // An empty path takes the first installed face of KnownFaces().
  explicit BoxFont(int pixelSize, const std::string& path = {});
  ~BoxFont();
  BoxFont(const BoxFont&) = delete;
  BoxFont& operator=(const BoxFont&) = delete;

  static const std::vector<std::string>& KnownFaces();

  bool Ok() const { return face_ != nullptr; }
  // Whether the face draws every character of the text (line breaks aside).
  bool Covers(std::string_view utf8) const;
  int LineHeight() const { return lineHeight_; }
  int TextWidth(std::string_view utf8Line) const;
  // Draws one line with its top at y into 32-bit 0x00RRGGBB pixels (stride in pixels), blending
  // colour over what is there by the glyphs' coverage; clipped to the buffer.
  void Draw(uint32_t* pixels, int width, int height, int stridePixels, int x, int y,
            std::string_view utf8Line, uint32_t color) const;

  // The text's lines, each at most maxWidth pixels wide (broken between characters; '\n' breaks).
  std::vector<std::string> Wrap(std::string_view utf8, int maxWidth) const;

 private:
  int Advance(char32_t c) const;

  void* library_ = nullptr;  // FT_Library
  void* face_ = nullptr;     // FT_Face
  int lineHeight_ = 0;
  int ascent_ = 0;
};

// The code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace platform
