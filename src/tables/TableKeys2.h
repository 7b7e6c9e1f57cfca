/*
 * Supplies the constants for decoding a second group of tables, most of them written out and the
 * longer, regular lists computed at compile time. EffortSwaps and EffortMasks derive the repeating
 * goal entries from their index, while CitySwaps and CityMasks both expand the one field list made
 * by CityWords, so that a city field cannot be swapped without being masked. Mask and swap entries
 * start with a byte offset and a width in bits. The namespace is the one TableKeys.h also adds to,
 * so names must be unique across both headers.
 */
#pragma once
#include <array>
#include <cstdint>
#include <utility>

#include "tables/TableScheme.h"

// Scrambling constants of the skill, text, filter, mission, achievement and collection tables,
// shared by their loaders and tools/tablepack: change one and every data file must be written again.
namespace table_keys {

// ---- Talk lines -----------------------------------------------------------------------------
inline constexpr std::array<FieldMask, 2> kTalkMasks{{{0, 8, 0x3B}, {1, 16, 0xA7C5}}};
// With its length byte the text fills the rest of the record: 3 + 1 + 254 = 258.
inline constexpr std::array<TextField, 1> kTalkTexts{{{3, 254, false}}};

// ---- Missions -------------------------------------------------------------------------------
inline constexpr AffineKey kMarkAffine{9, 17, 223, 13};
// Bytes 256 to 274 are masked without a gap. They lie between the two texts, which with their
// length bytes take 0 to 254 and 275 to 529; the last mask starts right after the second text.
inline constexpr std::array<FieldMask, 10> kMarkMasks{{
    {256, 16, 0x6E2B},
    {258, 8, 0x47},
    {259, 16, 0x1D93},
    {261, 16, 0xB50C},
    {263, 32, 0x7C41A2E9},
    {267, 32, 0x2F86D135},
    {271, 16, 0x93E7},
    {273, 8, 0xD2},
    {274, 8, 0x5A},
    {530, 16, 0x0C6F},
}};
// The flag is true for both texts here but false for the item and talk texts.
inline constexpr std::array<TextField, 2> kMarkTexts{{{0, 254, true}, {275, 254, true}}};

// The step table's own modulus and offset.
inline constexpr AffineKey kMarkStepAffine{15, 3, 181, 61};
inline constexpr std::array<FieldMask, 2> kMarkStepMasks{{{0, 8, 0x2D}, {1, 16, 0x58B1}}};
// These three constants are not in kMarkStepMasks, so a decoding built from that list leaves the
// fields they belong to untouched.
inline constexpr uint8_t kMarkStepByte47 = 0xC9;
inline constexpr uint8_t kMarkStepByte58 = 0x36;
inline constexpr uint16_t kMarkStepCountMask = 0x9E4B;

// Names its base explicitly; keys with four numbers take the default base of AffineKey.
inline constexpr AffineKey kMissionGraphAffine{3, 11, 197, 29, AffineBase::BytePosition};
// The masks at 46 and 50 cover one byte each, and 50 is the last byte of the 51-byte node.
inline constexpr std::array<FieldMask, 9> kMissionGraphMasks{{
    {32, 16, 0x4A1F},
    {34, 16, 0xE263},
    {36, 16, 0x17B8},
    {38, 16, 0x8C05},
    {40, 16, 0x3FD4},
    {42, 16, 0xA96E},
    {44, 16, 0x52C7},
    {46, 8, 0x9B},
    {50, 8, 0x64},
}};

// ---- Skills ---------------------------------------------------------------------------------
inline constexpr AffineKey kSkillAffine{17, 37, 239, 7};
inline constexpr std::array<FieldMask, 8> kSkillMasks{{
    {22, 16, 0x7B3D},
    {30, 8, 0x1E},
    {31, 8, 0xA4},
    {32, 8, 0x69},
    {33, 8, 0xC3},
    {66, 8, 0x52},
    {67, 8, 0x8F},
    {68, 16, 0x2C91},
}};

inline constexpr AffineKey kStatusSkillAffine{19, 2, 229, 19};
inline constexpr std::array<FieldMask, 3> kStatusSkillMasks{{{0, 16, 0x4E27}, {2, 8, 0xB3}, {3, 8, 0x6D}}};

inline constexpr AffineKey kSkillTreeAffine{23, 43, 193, 41};
// One key and one mask list serve all six skill trees. Offset 16 is the last byte of the 17-byte
// record.
inline constexpr std::array<FieldMask, 4> kSkillTreeMasks{
    {{1, 16, 0x35DA}, {3, 16, 0xC816}, {15, 8, 0x71}, {16, 8, 0x2E}}};

inline constexpr AffineKey kLifeSkillAffine{29, 13, 211, 37};
inline constexpr std::array<FieldMask, 5> kLifeSkillMasks{
    {{0, 8, 0x94}, {1, 32, 0x5AC3E817}, {35, 16, 0x61F2}, {37, 16, 0x0B7D}, {39, 8, 0xE5}}};

// ---- Achievements, titles, sets and collections ---------------------------------------------
inline constexpr AffineKey kCollectEffectAffine{31, 53, 241, 3};
// All 21 bytes of the record are masked, each by exactly one entry.
inline constexpr std::array<FieldMask, 11> kCollectEffectMasks{{
    {0, 8, 0x27},
    {1, 8, 0xD8},
    {2, 16, 0x6A4C},
    {4, 8, 0x13},
    {5, 8, 0x9F},
    {6, 8, 0x4B},
    {7, 32, 0x3E70C2A5},
    {11, 8, 0xB1},
    {12, 32, 0x81D54F26},
    {16, 8, 0x7E},
    {17, 32, 0x0F9B36E4},
}};

// Flags and parts needed share a mask; each part pair takes the part mask, then the id mask.
inline constexpr AffineKey kCollectAffine{41, 29, 233, 7};
// Four pairs start at 5, 9, 13 and 17, each a word under one mask and a word under the other, 2
// bytes further on. Together with the head, the entries cover all 21 bytes once.
inline constexpr std::array<FieldMask, 12> kCollectMasks{{
    {0, 8, 0x5B},
    {1, 8, 0xC6},
    {2, 16, 0x3A95},
    {4, 8, 0x5B},
    {5, 16, 0xD170},
    {7, 16, 0x3A95},
    {9, 16, 0xD170},
    {11, 16, 0x3A95},
    {13, 16, 0xD170},
    {15, 16, 0x3A95},
    {17, 16, 0xD170},
    {19, 16, 0x3A95},
}};

inline constexpr AffineKey kTitleAffine{37, 5, 227, 23, AffineBase::RecordNumberMinusOne};
// The word at 0 is both swapped and masked, so writer and loader must agree on the order of the
// two steps.
inline constexpr std::array<ByteSwap, 1> kTitleSwaps{{{0, 16}}};
inline constexpr std::array<FieldMask, 8> kTitleMasks{{
    {0, 16, 0x5D38},
    {20, 8, 0xA2},
    {21, 8, 0x4F},
    {22, 16, 0xE619},
    {24, 8, 0x3C},
    {25, 32, 0x92B7054D},
    {29, 8, 0x68},
    {30, 32, 0x1AC4F37B},
}};

inline constexpr AffineKey kEffortAffine{41, 29, 233, 15, AffineBase::RecordNumberMinusOne};
inline constexpr int kEffortGoals = 10;
// 16-bit fields at 0, 57, 333 and the goal entries' words, 32-bit goal values as swapped halves.
constexpr std::array<ByteSwap, 3 + 2 * kEffortGoals> EffortSwaps() {
  // Three single fields and two swaps for each of the ten goals make 23 entries.
  std::array<ByteSwap, 3 + 2 * kEffortGoals> swaps{};
  swaps[0] = {0, 16};
  swaps[1] = {57, 16};
  swaps[2] = {333, 16};
  // Counting from 1 lets the indices follow the three fixed entries: goal 1 fills 3 and 4, goal 10
  // fills 21 and 22. Its offsets are 263 and 266 for goal 1, 326 and 329 for goal 10, whose value
  // ends just before the tail word at 333.
  for (int k = 1; k <= kEffortGoals; ++k) {
    swaps[static_cast<size_t>(1 + 2 * k)] = {static_cast<uint16_t>(256 + 7 * k), 16};
    swaps[static_cast<size_t>(2 + 2 * k)] = {static_cast<uint16_t>(259 + 7 * k), 32};
  }
  return swaps;
}
inline constexpr std::array<ByteSwap, 3 + 2 * kEffortGoals> kEffortSwaps = EffortSwaps();
// The head (id, category, 57), each goal entry's word, byte and value, and the tail word.
constexpr std::array<FieldMask, 4 + 3 * kEffortGoals> EffortMasks() {
  std::array<FieldMask, 4 + 3 * kEffortGoals> masks{};
  masks[0] = {0, 16, 0x7A95};
  masks[1] = {30, 8, 0xC6};
  masks[2] = {57, 16, 0x1B3E};
  masks[3] = {333, 16, 0xD460};
  // Counts from 0 where EffortSwaps counts from 1, yet reaches the same offsets: 263 + 7 * 0
  // equals 256 + 7 * 1. Goal 0 fills entries 4 to 6 and goal 9 fills 31 to 33, the end of the 34
  // entries.
  for (int k = 0; k < kEffortGoals; ++k) {
    const auto at = static_cast<uint16_t>(263 + 7 * k);
    // The mask values grow with k, so equal goal entries do not look alike once masked.
    masks[static_cast<size_t>(4 + 3 * k)] = {at, 16, static_cast<uint32_t>(0x2F41 + 0x0101 * k)};
    masks[static_cast<size_t>(5 + 3 * k)] = {static_cast<uint16_t>(at + 2), 8,
                                             static_cast<uint32_t>(0x5C + k)};
    masks[static_cast<size_t>(6 + 3 * k)] = {static_cast<uint16_t>(at + 3), 32,
                                             static_cast<uint32_t>(0x6B19E3D2u + 0x01010101u * k)};
  }
  return masks;
}
inline constexpr std::array<FieldMask, 4 + 3 * kEffortGoals> kEffortMasks = EffortMasks();

inline constexpr AffineKey kSuitAffine{43, 19, 199, 47};
inline constexpr std::array<FieldMask, 4> kSuitMasks{
    {{0, 8, 0x8D}, {2, 8, 0x36}, {7, 16, 0xF05B}, {9, 8, 0x71}}};

inline constexpr AffineKey kPopSuitAffine{47, 31, 251, 5};
inline constexpr std::array<FieldMask, 2> kPopSuitMasks{{{0, 32, 0xC35A1E87}, {20, 16, 0x49D2}}};

// ---- Cities ---------------------------------------------------------------------------------
// The 16-bit fields of a 535-byte city record: the map point, the two places, the war scene's two
// halves and the city value with its three words, the twenty triples at 49 and the sixty at 175.
inline constexpr int kCityWords = 2 + 6 + 6 + 60 + 180;
inline constexpr uint16_t kCityMaskA = 0x5D27;
inline constexpr uint16_t kCityMaskB = 0xB3C8;
inline constexpr AffineKey kCityAffine{29, 13, 211, 1, AffineBase::RecordNumberMinusOne};
// Lists each 16-bit city field once, with the mask it takes. The calls of put must add up to
// kCityWords, 254: one more fails to compile because the index leaves the array during constant
// evaluation, while one fewer leaves an entry that names offset 0.
constexpr std::array<std::pair<uint16_t, bool>, kCityWords> CityWords() {  // (offset, mask B)
  std::array<std::pair<uint16_t, bool>, kCityWords> words{};
  size_t n = 0;
  auto put = [&](int offset, bool b) { words[n++] = {static_cast<uint16_t>(offset), b}; };
  put(15, false);
  put(17, false);
  for (int place = 0; place < 2; ++place) {
    put(19 + 6 * place, true);
    put(21 + 6 * place, false);
    put(23 + 6 * place, true);
  }
  put(31, false);
  put(33, true);
  for (int offset = 35; offset <= 41; offset += 2) put(offset, false);
  // Twenty triples of 6 bytes take 49 to 168; the third word of each has mask B.
  for (int t = 0; t < 20; ++t) {
    put(49 + 6 * t, false);
    put(51 + 6 * t, false);
    put(53 + 6 * t, true);
  }
  // Here the first word has mask B instead. The last triple starts at 175 + 6 * 59 = 529 and ends
  // with byte 534, the last of the 535-byte record.
  for (int t = 0; t < 60; ++t) {
    put(175 + 6 * t, true);
    put(177 + 6 * t, false);
    put(179 + 6 * t, false);
  }
  return words;
}
constexpr std::array<ByteSwap, kCityWords> CitySwaps() {
  std::array<ByteSwap, kCityWords> swaps{};
  const auto words = CityWords();
  for (size_t i = 0; i < words.size(); ++i) swaps[i] = {words[i].first, 16};
  return swaps;
}
// Keeps the order of CityWords, so entry i names the same field as entry i of CitySwaps.
constexpr std::array<FieldMask, kCityWords> CityMasks() {
  std::array<FieldMask, kCityWords> masks{};
  const auto words = CityWords();
  for (size_t i = 0; i < words.size(); ++i)
    masks[i] = {words[i].first, 16, words[i].second ? kCityMaskB : kCityMaskA};
  return masks;
}
inline constexpr std::array<ByteSwap, kCityWords> kCitySwaps = CitySwaps();
inline constexpr std::array<FieldMask, kCityWords> kCityMasks = CityMasks();

}  // namespace table_keys
