// Font files of any length and content, drawn with text of any bytes: nothing may be read outside
// the font data or written outside the target.
// ctest runs: 300
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "text/DrawFont.h"
#include "text/GlyphCache.h"

namespace {

// Whole-file sizes of the six fonts, so that a fuzzed length reaches every glyph.
constexpr size_t kFullSizes[TDrawFont::FontSlotCount] = {864, 265644, 1536, 472256, 13824, 4250304};

}  // namespace

// Input: font slot, text length, two bytes of font length, the text, then the font's bytes (repeated
// to the chosen length).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TDrawFont font("/nonexistent-font-folder");
  if (size < 4) return 0;
  const auto slot = static_cast<TDrawFont::FontSlot>(data[0] % TDrawFont::FontSlotCount);
  const size_t textLength = std::min<size_t>(data[1] % 48, size - 4);
  const size_t fontLength = std::min<size_t>((data[2] | data[3] << 8) * 67u, kFullSizes[slot]);
  const std::string text(reinterpret_cast<const char*>(data + 4), textLength);
  const std::string sample = "Ab%CR\xA4\x40%E\xA3\xBC\xA1\x40\xF9\xFE\xFE\xFE" + text;
  const uint8_t* fontBytes = data + 4 + textLength;
  const size_t available = size - 4 - textLength;
  std::vector<uint8_t> bytes(available == 0 ? 0 : fontLength);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = fontBytes[i % available];
  font.SetFontData(slot, std::move(bytes));
  FreeGlyphCaches();

  std::vector<uint16_t> target(61 * 37);
  font.SetMainTarget(61, 37, target.data());
  for (int style = 0; style <= 6; ++style) {
    font.TextOut12(-3, 2, sample, 0x336699, 0x102030, style, true);
    font.TextOut16(40, -5, sample, 0xFFFFFF, 0, style, style % 2 == 0);
    font.TextOut24(style * 7, style, sample, 0x00FF00, 0xFF00FF, style);
  }
  RenderedText rendered = font.RenderToBuffer(16, sample, 0xFFFFFF, 2, true);
  font.SetFontData(slot, {});
  return rendered.Surface.Width < 0;
}
