/*
 * Describes tables as constant rows: where the file is, how large its records are, how it is
 * unpacked, decoded and indexed, and which texts report trouble. Nothing runs here; Decoding ties
 * a row to its constants in TableKeys.h. The designated initialisers must follow the declaration
 * order of TableRow, and members left out keep its defaults. Where idOffset names a masked field,
 * the ids can be read only once the records are decoded.
 */
#pragma once
#include "tables/TableKeys.h"
#include "tables/TableScheme.h"

// The loader table: file, record size, capacity, form, index and messages of every scrambled table.
namespace table_rows {

// The key tail is two records long, 2 * 421 = 842, and must change with the record size. The id at
// 23 is also the first masked field.
inline constexpr TableRow kItem{
    .className = "TFItem",
    .path = "Data\\Item_TW.dat",
    .recordSize = 421,
    .capacity = 15001,
    .form = TableForm::Packed,
    .pack = PackForm::A,
    .packRounds = 6,
    .keyTail = 842,
    .index = IndexKind::IdIndex,
    .idOffset = 23,
    .indexFrom = 1,
    .indexAfterError = false,
    .decode = Decoding(&table_keys::kItemAffine, table_keys::kItemMasks, true, table_keys::kItemTexts),
    .texts = {"Item_TW.dat檔不存在", "Item_TW.dat檔 Size錯誤", " <讀Item_TW.dat檔錯誤>",
              "Item_TW.dat 解碼錯誤"},
};

// The key tail is again two records, 2 * 140 = 280. The mask list is empty, so the id at 16 has no
// mask of its own.
inline constexpr TableRow kNpc{
    .className = "TFNpc",
    .path = "Data\\Npc_TW.dat",
    .recordSize = 140,
    .capacity = 10001,
    .form = TableForm::Packed,
    .pack = PackForm::B,
    .packRounds = 5,
    .keyTail = 280,
    .index = IndexKind::IdIndex,
    .idOffset = 16,
    .indexFrom = 0,
    .indexAfterError = false,
    .decode = Decoding(&table_keys::kNpcAffine, {}, true),
    .texts = {"Npc_TW.dat檔不存在", "Npc資料檔格式錯誤", " <讀Npc_TW.dat檔錯誤>", "Npc_TW.dat 解碼錯誤"},
};

// The only row in this header that passes false as the third argument of Decoding.
inline constexpr TableRow kMapSw{
    .className = "TFMapSw",
    .path = "Data\\MapSw_TW.dat",
    .recordSize = 35,
    .capacity = 51,
    .form = TableForm::SizeFirst,
    .index = IndexKind::IdIndex,
    .idOffset = 15,
    .indexFrom = 0,
    .indexAfterError = true,
    .decode = Decoding(&table_keys::kMapSwAffine, table_keys::kMapSwMasks, false),
    .texts = {"MapSw_TW.dat檔不存在", "MapSw_TW.dat Size 錯誤", " <讀MapSw_TW.dat檔錯誤>",
              "MapSw_TW.dat 解碼錯誤"},
};

// Names neither a form nor an index, so both come from the defaults of TableRow.
inline constexpr TableRow kSceneSet{
    .className = "TFSceneSet",
    .path = "Data\\SceneSet_TW.dat",
    .recordSize = 51,
    .capacity = 4001,
    .decode = Decoding(&table_keys::kSceneSetAffine, table_keys::kSceneSetMasks, true),
    .texts = {"SceneSet_TW.dat檔不存在", "SceneSet_TW.dat size 錯誤", " <讀SceneSet_TW.dat檔錯誤>",
              "SceneSet_TW.dat 解碼錯誤"},
};

// With no affine key and no masks, the flag is the only decoding choice this row makes.
inline constexpr TableRow kSceneTable{
    .className = "TFSceneTable",
    .path = "Data\\SceneTable_TW.Dat",
    .recordSize = 1539,
    .capacity = 5001,
    .index = IndexKind::IdIndex,
    .idOffset = 0,
    .indexFrom = 1,
    .indexAfterError = false,
    .decode = Decoding(nullptr, {}, true),
    .texts = {"SceneTable_TW.Dat檔不存在", "SceneTable_TW.Dat size 錯誤", " <讀SceneTable_TW.Dat檔錯誤>",
              "SceneTable_TW.dat 解碼錯誤"},
};

// Decoded like the scene table, but with a form of its own and an index that starts at 0 instead
// of 1.
inline constexpr TableRow kNpcMemoir{
    .className = "TFNpc_Memoir",
    .path = "Data\\Npc_Memoir_TW.dat",
    .recordSize = 203,
    .capacity = 1601,
    .form = TableForm::NoSlotZero,
    .index = IndexKind::IdIndex,
    .idOffset = 0,
    .indexFrom = 0,
    .indexAfterError = false,
    .decode = Decoding(nullptr, {}, true),
    .texts = {"Npc_Memoir_TW.dat檔不存在", "Npc_Memoir_TW.dat size 錯誤", " <讀Npc_Memoir_TW.dat檔錯誤>",
              "Npc_Memoir_TW.dat 解碼錯誤"},
};

// The value of decodeAlways, 40, is also the number of the last slot, as the capacity counts slot
// 0.
inline constexpr TableRow kWeapBody{
    .className = "TFWeapBody",
    .path = "Data\\WeapBody_TW.Dat",
    .recordSize = 202,
    .capacity = 41,
    .decodeAlways = 40,
    .decode = Decoding(nullptr, {}, true),
    .texts = {"WeapBody_TW.dat檔不存在", "WeapBody_TW.dat size 錯誤", " <讀WeapBody_TW.dat檔錯誤>",
              "WeapBody_TW.dat 解碼錯誤"},
};

// The mask at 63 covers the last two bytes of the 65-byte record.
inline constexpr TableRow kGather{
    .className = "TFGather",
    .path = "Data\\Gather_TW.dat",
    .recordSize = 65,
    .capacity = 301,
    .form = TableForm::SizeFirst,
    .decode = Decoding(&table_keys::kGatherAffine, table_keys::kGatherMasks, true),
    .texts = {"Gather_TW.dat檔不存在", "Gather_TW.dat size Error", " <讀Gather_TW.dat檔錯誤>",
              "Gather_TW.dat 解碼錯誤"},
};

}  // namespace table_rows
