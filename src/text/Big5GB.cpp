/*
 * Converts text between Big5 and GB2312 by table look-up. Both converters take the pair at the
 * current position, turn it into a table index, and then either write the two bytes found and step
 * two, or copy one byte unchanged and step one. The index functions do little checking, so the
 * converters test the pair or the index before they touch a table.
 */
#include "text/Big5GB.h"

#include <cstdlib>

#include "platform/Locale.h"

namespace {

uint8_t At(std::string_view text, size_t i) {
  return static_cast<uint8_t>(text[i]);
}

bool InRange(uint8_t b, uint8_t lo, uint8_t hi) {
  return b >= lo && b <= hi;
}

// The pair starting at i; a space stands in after the last byte (it is no trail byte).
std::string PairAt(std::string_view text, size_t i) {
  std::string pair(1, text[i]);
  pair += i + 1 < text.size() ? text[i + 1] : ' ';
  return pair;
}

}  // namespace

const uint16_t GBKExtraTable[kGBKExtraTableSize] = {0xC274, 0xA970, 0xCDA2, 0x2020, 0x2020, 0x2020,
                                                    0x2020, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020};

bool IsBig5Pair(std::string_view text) {
  if (text.size() < 2) return false;
  const uint8_t trail = At(text, 1);
  return InRange(At(text, 0), 0xA1, 0xF9) && (InRange(trail, 0x40, 0x7E) || InRange(trail, 0xA1, 0xFE));
}

bool IsGBPair(std::string_view text) {
  return text.size() >= 2 && InRange(At(text, 0), 0xA1, 0xFE) && InRange(At(text, 1), 0xA1, 0xFE);
}

int Big5Index(std::string_view text) {
  if (text.size() < 2) return -1;
  const int lead = At(text, 0), trail = At(text, 1);
  // The offsets join both trail ranges into one row of 157: A1 40 gives 161 * 157 + 64 - 25341 =
  // 0, A1 7E gives 62, A1 A1 gives 63 and A2 40 gives 157.
  if (InRange(trail, 0x40, 0x7E)) return lead * 157 + trail - 25341;
  if (InRange(trail, 0xA1, 0xFE)) return lead * 157 + trail - 25375;
  return -1;
}

int GBIndex(std::string_view text) {
  if (text.size() < 2) return -1;
  // A1 A1 gives 161 * 94 + 161 - 15295 = 0, and each further lead byte adds 94.
  return At(text, 0) * 94 + At(text, 1) - 15295;
}

int GBKExtraIndex(std::string_view text) {
  if (text.size() < 2) return -1;
  const uint16_t code = static_cast<uint16_t>(At(text, 0) << 8 | At(text, 1));
  switch (code) {
    case 0xA060:
      return 0;  // 燻
    case 0x8A85:
      return 1;  // 妳
    case 0xB56B:
      return 2;  // 祂
    default:
      return -1;
  }
}

std::string CodeToText(uint16_t code) {
  return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

std::string Big5ToGB(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const std::string pair = PairAt(text, i);
    const int index = Big5Index(pair);
    if (IsBig5Pair(pair) && index >= 0 && index < kBig5TableSize) {
      out += CodeToText(Big5ToGBTable[index]);
      i += 2;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string GBToBig5(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const std::string pair = PairAt(text, i);
    int index = -1;
    const uint16_t* table = nullptr;
    if (IsGBPair(pair)) {
      index = GBIndex(pair);
      table = GBToBig5Table;
      // IsGBPair accepts leads up to FE but the table ends with F7: F8 A1 gives 8178, just past
      // the last entry, and is copied unconverted.
      if (index >= kGBTableSize) index = -1;
    } else {
      // The three extra pairs all fail IsGBPair, two by their lead and B5 6B by its trail, so they
      // can only be found here.
      index = GBKExtraIndex(pair);
      table = GBKExtraTable;
    }
    if (index >= 0) {
      out += CodeToText(table[index]);
      i += 2;
    } else {
      out += text[i++];
    }
  }
  return out;
}

bool IsSimplifiedChineseLocale() {
  return platform::IsSimplifiedChineseLocaleName(platform::LocaleName());
}
