#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Big5 <-> GB2312 character conversion and the byte tests every Big5 text walk uses.
// Codes hold the lead byte high and the trail byte low; 0x2020 (two spaces) means "no counterpart".

constexpr int kBig5TableSize = 94 * 157;  // lead A1..FE x trails 40..7E, A1..FE
constexpr int kGBTableSize = 87 * 94;     // lead A1..F7 x trails A1..FE
constexpr int kGBKExtraTableSize = 12;
constexpr uint16_t kNoCounterpart = 0x2020;

extern const uint16_t Big5ToGBTable[kBig5TableSize];
extern const uint16_t GBToBig5Table[kGBTableSize];
extern const uint16_t GBKExtraTable[kGBKExtraTableSize];

// A byte above 0x80 starts a two-byte character: walks step two bytes there, one otherwise.
inline bool IsBig5LeadByte(uint8_t byte) {
  return byte > 0x80;
}
inline bool IsBig5LeadByte(std::string_view text, size_t pos) {
  return pos < text.size() && IsBig5LeadByte(static_cast<uint8_t>(text[pos]));
}

// The pair tests read the first two bytes of text.
bool IsBig5Pair(std::string_view text);
bool IsGBPair(std::string_view text);
// -1 for a short text or a trail byte outside both Big5 ranges (the lead is not checked).
int Big5Index(std::string_view text);
// -1 for a short text; not range-checked otherwise.
int GBIndex(std::string_view text);
// 0..2 for the three GBK pairs outside GB2312 that have a Big5 form, -1 otherwise.
int GBKExtraIndex(std::string_view text);
std::string CodeToText(uint16_t code);

// Character conversion between the two repertoires; the output is as long as the input.
std::string Big5ToGB(std::string_view text);
std::string GBToBig5(std::string_view text);

// True when the process locale is Simplified Chinese (zh_CN or zh_SG): typed text then arrives
// as GB2312 and the Simplified font files are used.
bool IsSimplifiedChineseLocale();
