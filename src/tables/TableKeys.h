/*
 * Holds the compile-time constants from which table rows build their decoding steps, grouped by
 * table: an affine key, usually a list of field masks, and text fields or swaps where a table has
 * them. Mask and swap entries begin with a byte offset inside the record and a width in bits; a
 * mask entry ends with its value. The offsets describe the same layout as a row's recordSize and
 * idOffset, so a moved field must be changed in both places.
 */
#pragma once
#include <array>
#include <cstdint>

#include "tables/TableScheme.h"

// The scrambling constants of the table files. The client's loaders and tools/tablepack both read
// them from here: change one and every data file must be written again.
namespace table_keys {

// ---- Items ----------------------------------------------------------------------------------
inline constexpr AffineKey kItemAffine{7, 29, 233, 17};
// The numbers behind these constants are the byte offsets in kItemMasks that use them. One
// constant serves several fields, so a new value changes them all.
inline constexpr uint16_t kItemWord = 0x5C3A;        // 23, 35, 37, 123, 159
inline constexpr uint16_t kItemEffectWord = 0x2E71;  // 33
inline constexpr uint32_t kItemLong = 0x6B2D94E1;    // 39, 47, 98, 102
inline constexpr uint32_t kItemLong43 = 0x1F08C35A;  // 43
inline constexpr uint8_t kItemByteA = 0x4D;          // 52, 54
inline constexpr uint8_t kItemByteB = 0xB6;          // 53, 122, 161
// The array size must match the list: an entry too many does not compile, but one too few silently
// leaves a zeroed entry at the end.
inline constexpr std::array<FieldMask, 16> kItemMasks{{
    {23, 16, kItemWord},
    {33, 16, kItemEffectWord},
    {35, 16, kItemWord},
    {37, 16, kItemWord},
    {39, 32, kItemLong},
    {43, 32, kItemLong43},
    {47, 32, kItemLong},
    {52, 8, kItemByteA},
    {53, 8, kItemByteB},
    {54, 8, kItemByteA},
    {98, 32, kItemLong},
    {102, 32, kItemLong},
    {122, 8, kItemByteB},
    {123, 16, kItemWord},
    {159, 16, kItemWord},
    {161, 8, kItemByteB},
}};
// Offset and longest text. Counting the length byte, the second field ends at 166 + 1 + 254 = 421,
// the full item record.
inline constexpr std::array<TextField, 2> kItemTexts{{{0, 20, false}, {166, 254, false}}};

// ---- NPCs -----------------------------------------------------------------------------------
inline constexpr AffineKey kNpcAffine{11, 5, 241, 9};

// ---- Scenes ---------------------------------------------------------------------------------
inline constexpr AffineKey kSceneSetAffine{3, 41, 199, 33};
// The last mask covers bytes 49 and 50, the end of the 51-byte record.
inline constexpr std::array<FieldMask, 12> kSceneSetMasks{{
    {0, 8, 0x5B},
    {1, 16, 0x3C7E},
    {3, 16, 0x91A4},
    {5, 16, 0x0F35},
    {7, 16, 0x6D12},
    {9, 16, 0xC2E8},
    {11, 16, 0x47B9},
    {34, 16, 0xA513},
    {43, 8, 0x2C},
    {44, 8, 0x9E},
    {47, 16, 0x5D07},
    {49, 16, 0x18F4},
}};

inline constexpr AffineKey kMapSwAffine{13, 7, 211, 21};
// From offset 20 on, five groups of a word and a byte repeat every 3 bytes with the same two
// masks; the last byte, 34, ends the 35-byte record.
inline constexpr std::array<FieldMask, 11> kMapSwMasks{{
    {15, 16, 0x7A1C},
    {20, 16, 0x3E95},
    {22, 8, 0xC4},
    {23, 16, 0x3E95},
    {25, 8, 0xC4},
    {26, 16, 0x3E95},
    {28, 8, 0xC4},
    {29, 16, 0x3E95},
    {31, 8, 0xC4},
    {32, 16, 0x3E95},
    {34, 8, 0xC4},
}};

inline constexpr AffineKey kGatherAffine{5, 23, 227, 11};
inline constexpr std::array<FieldMask, 3> kGatherMasks{{{0, 8, 0x63}, {61, 16, 0x2BD9}, {63, 16, 0x8E47}}};

// ---- Growth of generals and the player ------------------------------------------------------
inline constexpr AffineKey kChangeBodyAffine{19, 47, 223, 9};
// The number, the shape count and the word at 21; the shape pairs 5/7, 9/11 and 17/19 trade places.
inline constexpr std::array<FieldMask, 3> kChangeBodyMasks{{{0, 16, 0x6C3B}, {2, 8, 0xA5}, {21, 16, 0x1E97}}};
// A 32-bit swap trades two neighbouring words, so the one at 5 covers bytes 5 to 8. No swapped
// byte is also masked.
inline constexpr std::array<ByteSwap, 3> kChangeBodySwaps{{{5, 32}, {9, 32}, {17, 32}}};

inline constexpr AffineKey kAddExpStyleAffine{23, 61, 239, 5};
inline constexpr std::array<FieldMask, 5> kAddExpStyleMasks{
    {{16, 8, 0x3D}, {17, 8, 0xC2}, {35, 16, 0x58E1}, {41, 16, 0x9A26}, {47, 16, 0x27CF}}};

// ---- Item swaps -----------------------------------------------------------------------------
inline constexpr AffineKey kSwapItemAffine{29, 13, 227, 3};
// Bytes 1 to 12 are masked without a gap; byte 0 has no mask.
inline constexpr std::array<FieldMask, 5> kSwapItemMasks{
    {{1, 8, 0x5A}, {2, 32, 0x3C91D2E7}, {6, 32, 0x7A15C38B}, {10, 16, 0x9E4D}, {12, 8, 0xC3}}};
inline constexpr AffineKey kSwapRequireAffine{31, 17, 229, 7};
// Bytes 0 to 13 are masked without a gap.
inline constexpr std::array<FieldMask, 4> kSwapRequireMasks{
    {{0, 32, 0x51E3A9C7}, {4, 32, 0x2B7D90F1}, {8, 16, 0x6A3E}, {10, 32, 0x0D4B97E5}}};

}  // namespace table_keys
