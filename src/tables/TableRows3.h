/*
 * Describes six data files as constant rows, with no code of its own. A row gives the layout, the
 * decoding steps, the index and the failure messages, and reading and writing work from the same
 * row, so a changed number alters both. None of the rows sets a form, so the files take the common
 * layout: one record for slot 0, the data records, then two key records.
 */
#pragma once
#include "tables/TableKeys.h"
#include "tables/TableScheme.h"

// Loader-table rows of the breakthrough, transformation, holiday, experience-bonus and item swap tables.
namespace table_rows {

// Scrambled by the data file's own two keys only.
inline constexpr TableRow kNpcStrengthen{
    .className = "TNpcStrengthenFile",
    .path = "Data\\NpcStrengthen_TW.dat",
    .recordSize = 7,
    .capacity = 201,
    .index = IndexKind::IdIndex,
    .idOffset = 0,
    .indexFrom = 0,
    .indexAfterError = true,
    .decode = Decoding(nullptr, {}, true),
    .texts = {"NpcStrengthen_TW.dat檔不存在", "NpcStrengthen_TW.dat size 錯誤", " <讀NpcStrengthen_TW.dat檔錯誤>",
              nullptr},
};

// Stores some fields in swapped byte order on top of the masks. Swaps are the last parameter of
// Decoding, so the empty braces before them stand for "no scrambled texts". With no index kind
// set, index stays None.
inline constexpr TableRow kChangeBody{
    .className = "TFChangeBody",
    .path = "Data\\ChangeBody_TW.dat",
    .recordSize = 45,
    .capacity = 201,
    .indexAfterError = true,
    .decode = Decoding(&table_keys::kChangeBodyAffine, table_keys::kChangeBodyMasks, true, {},
                       table_keys::kChangeBodySwaps),
    .texts = {"ChangeBody_TW.dat檔不存在", "ChangeBody_TW.dat size 錯誤", " <讀ChangeBody_TW.dat檔錯誤>", nullptr},
};

// Plain: the key records are read and not used.
inline constexpr TableRow kHolidayTime{
    .className = "TFHolidayTime",
    .path = "Data\\HolidayTime_TW.dat",
    .recordSize = 115,
    .capacity = 101,
    .indexAfterError = true,
    .decode = Decoding(nullptr, {}, false),
    .texts = {"HolidayTime_TW.dat檔不存在", "HolidayTime_TW.dat size 錯誤", " <讀HolidayTime_TW.dat檔錯誤>",
              nullptr},
};

// Capacity counts slot 0, so 31 leaves room for 30 data records; a full file is 1 + 30 + 2 records
// of 551 bytes, 18183 in all.
inline constexpr TableRow kAddExpStyle{
    .className = "TFAddExpStyle",
    .path = "Data\\AddExpStyle_TW.dat",
    .recordSize = 551,
    .capacity = 31,
    .decode = Decoding(&table_keys::kAddExpStyleAffine, table_keys::kAddExpStyleMasks, true),
    .texts = {"AddExpStyle_TW.dat檔不存在", "AddExpStyle_TW.dat size 錯誤", " <讀AddExpStyle_TW.dat檔錯誤>",
              nullptr},
};

// The item swap offers and their costs; the index keeps the first record of an id.
inline constexpr TableRow kSwapItem{
    .className = "TFSwapItem",
    .path = "Data\\SwapItem_TW.dat",
    .recordSize = 13,
    .capacity = 501,
    .index = IndexKind::SortedIdList,
    .idOffset = 2,
    .indexAfterError = true,
    .decode = Decoding(&table_keys::kSwapItemAffine, table_keys::kSwapItemMasks, true),
    .texts = {"SwapItem_TW.dat檔不存在", "SwapItem_TW.dat size 錯誤", " <讀SwapItem_TW.dat檔錯誤>", nullptr},
};

// The id sits at the start of the record here, but at offset 2 in kSwapItem, so the two idOffset
// values can't be exchanged.
inline constexpr TableRow kSwapRequire{
    .className = "TFSwapRequire",
    .path = "Data\\SwapRequire_TW.dat",
    .recordSize = 68,
    .capacity = 501,
    .index = IndexKind::SortedIdList,
    .idOffset = 0,
    .indexAfterError = true,
    .decode = Decoding(&table_keys::kSwapRequireAffine, table_keys::kSwapRequireMasks, true),
    .texts = {"SwapRequire_TW.dat檔不存在", "SwapRequire_TW.dat size 錯誤", " <讀SwapRequire_TW.dat檔錯誤>",
              nullptr},
};

}  // namespace table_rows
