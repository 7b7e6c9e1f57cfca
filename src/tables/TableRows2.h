/*
 * Describes a second group of tables as constant rows that a loader can work from, tying each to
 * its constants in TableKeys2.h through Decoding. The rows mainly differ in which steps they ask
 * for: some have keys and masks, some add texts or swaps, and the plainest pass neither key nor
 * masks. Members left out keep the defaults of TableRow, so a missing form or index is a choice
 * and not a gap. An idOffset must match the offset of the id in the key lists, since both describe
 * one record layout.
 */
#pragma once
#include "tables/TableKeys2.h"
#include "tables/TableScheme.h"

// Loader-table rows of the talk, mission, skill, filter, text, achievement, title, set and
// collection tables (the tables with a file of their own layout keep their paths in their classes).
namespace table_rows {

// The only row here with a key tail of 0, and also the only one passing a null affine key together
// with false as the third argument of Decoding. The id at 1 has a mask, so the sorted list needs
// decoded records. The slots take 258 * 55001 = 14,190,258 bytes, which is why a change of record
// size weighs most on large capacities.
inline constexpr TableRow kTalk{
    .className = "TFTalk",
    .path = "Data\\Talk_TW.Dat",
    .recordSize = 258,
    .capacity = 55001,
    .form = TableForm::Packed,
    .pack = PackForm::A,
    .packRounds = 12,
    .keyTail = 0,
    .index = IndexKind::SortedIdList,
    .idOffset = 1,
    .indexAfterError = true,
    .decode = Decoding(nullptr, table_keys::kTalkMasks, false, table_keys::kTalkTexts),
    .texts = {"Talk_TW.Dat檔不存在", "Talk_TW.dat檔 Size錯誤", " <讀Talk_TW.Dat檔錯誤>",
              "Talk_TW.dat 解碼錯誤"},
};

// The id sits at 256, behind the first text with its length byte (0 to 254) and one further byte,
// and is the first masked field. Both texts need their own unscrambling, so this row passes a text
// list as well as masks.
inline constexpr TableRow kMark{
    .className = "TFMark",
    .path = "Data\\Mark_TW.dat",
    .recordSize = 537,
    .capacity = 3001,
    .index = IndexKind::IdIndex,
    .idOffset = 256,
    .indexFrom = 0,
    .indexAfterError = true,
    .decode = Decoding(&table_keys::kMarkAffine, table_keys::kMarkMasks, true, table_keys::kMarkTexts),
    .texts = {"Mark_TW.dat檔不存在", "Mark_TW.dat size 錯誤", " <讀Mark_TW.dat檔錯誤>",
              "Mark_TW.dat 解碼錯誤"},
};

// The id at 22 carries the first mask of kSkillMasks. Building the index from records that are
// still scrambled would file them under wrong numbers.
inline constexpr TableRow kSkill{
    .className = "TFSkill",
    .path = "Data\\Skill_TW.dat",
    .recordSize = 159,
    .capacity = 3001,
    .form = TableForm::SizeFirst,
    .index = IndexKind::IdIndex,
    .idOffset = 22,
    .indexFrom = 0,
    .indexAfterError = true,
    .decode = Decoding(&table_keys::kSkillAffine, table_keys::kSkillMasks, true),
    .texts = {"Skill_TW.dat檔不存在", "Skill_TW.dat size 錯誤", " <讀Skill_TW.dat檔錯誤>",
              "Skill_TW.dat 解碼錯誤"},
};

// Same form and index settings as the skill table, but the id opens the record at offset 0, where
// it carries the first mask.
inline constexpr TableRow kStatusSkill{
    .className = "TFStatusSkill",
    .path = "Data\\StatusSkill_TW.dat",
    .recordSize = 93,
    .capacity = 2001,
    .form = TableForm::SizeFirst,
    .index = IndexKind::IdIndex,
    .idOffset = 0,
    .indexFrom = 0,
    .indexAfterError = true,
    .decode = Decoding(&table_keys::kStatusSkillAffine, table_keys::kStatusSkillMasks, true),
    .texts = {"StatusSkill_TW.dat檔不存在", "StatusSkill_TW.dat size 錯誤", " <讀StatusSkill_TW.dat檔錯誤>",
              "StatusSkill_TW.dat 解碼錯誤"},
};

// The six skill trees differ in their name only.
#define KV9_SKILL_TREE_ROW(N)                                                               \
  inline constexpr TableRow kSkillTree##N{                                                  \
      .className = "TFSkillTree",                                                           \
      .path = "Data\\SkillTree" #N "_TW.dat",                                               \
      .recordSize = 17,                                                                     \
      .capacity = 3001,                                                                     \
      .decode = Decoding(&table_keys::kSkillTreeAffine, table_keys::kSkillTreeMasks, true), \
      .texts = {"SkillTree" #N "_TW.dat檔不存在", "SkillTree" #N "_TW.dat size 錯誤",       \
                " <讀SkillTree" #N "_TW.dat檔錯誤>", nullptr},                              \
  };
// Each line defines one row: the argument is pasted into the name and turned into text for the
// path and messages, so 1 gives kSkillTree1 and SkillTree1_TW.dat. The trees share one key and
// mask list, and a change to either means writing all six files again. The fourth text is a null
// pointer, so code that shows it has to expect that. A line comment inside the macro would swallow
// the joined lines after it.
KV9_SKILL_TREE_ROW(1)
KV9_SKILL_TREE_ROW(2)
KV9_SKILL_TREE_ROW(3)
KV9_SKILL_TREE_ROW(4)
KV9_SKILL_TREE_ROW(5)
KV9_SKILL_TREE_ROW(6)
#undef KV9_SKILL_TREE_ROW

inline constexpr TableRow kLifeSkill{
    .className = "TFLifeSkill",
    .path = "Data\\LifeSkill_TW.dat",
    .recordSize = 40,
    .capacity = 2401,
    .decode = Decoding(&table_keys::kLifeSkillAffine, table_keys::kLifeSkillMasks, true),
    .texts = {"LifeSkill_TW.dat檔不存在", "LifeSkill_TW.dat size 錯誤", " <讀LifeSkill_TW.dat檔錯誤>",
              "LifeSkill_TW.dat 解碼錯誤"},
};

// The capacity counts slot 0, so the slots run from 0 to 1500. With no masks or texts listed, the
// fields need no step of their own after the common decoding.
inline constexpr TableRow kNameTaboo{
    .className = "TFNameTaboo",
    .path = "Data\\NameTso_TW.dat",
    .recordSize = 31,
    .capacity = 1501,
    .decode = Decoding(nullptr, {}, true),
    .texts = {"NameTso_TW.dat檔不存在", "NameTso_TW.dat size 錯誤", " <讀NameTso_TW.dat檔錯誤>",
              "NameTso_TW.dat 解碼錯誤"},
};

// Same record size and decoding as the name list above; only the file, the messages and the
// capacity differ, so the two files are not interchangeable in length.
inline constexpr TableRow kTaboo{
    .className = "TFTaboo",
    .path = "Data\\Tso_TW.dat",
    .recordSize = 31,
    .capacity = 2501,
    .decode = Decoding(nullptr, {}, true),
    .texts = {"Tso_TW.dat檔不存在", "Tso_TW.dat size 錯誤", " <讀Tso_TW.dat檔錯誤>", "Tso_TW.dat 解碼錯誤"},
};

// No index is asked for, so a record is reached by its slot number unless the table's class builds
// something itself.
inline constexpr TableRow kPrompt{
    .className = "TFPrompt",
    .path = "Data\\Prompt_TW.Dat",
    .recordSize = 237,
    .capacity = 301,
    .decode = Decoding(nullptr, {}, true),
    .texts = {"Prompt_TW.Dat檔不存在", "Prompt_TW.Dat size 錯誤", " <讀Prompt_TW.Dat檔錯誤>",
              "Prompt_TW.dat 解碼錯誤"},
};

// Few but long records: 367 slots of 2031 bytes make 745,377 bytes.
inline constexpr TableRow kFestival{
    .className = "TFestival",
    .path = "Data\\Festival_TW.dat",
    .recordSize = 2031,
    .capacity = 367,
    .decode = Decoding(nullptr, {}, true),
    .texts = {"Festival_TW.dat檔不存在", "Festival_TW.datsize 錯誤", " <讀Festival_TW.dat檔錯誤>",
              "Festival_TW.dat解碼錯誤"},
};

// The masks of kSuitMasks end at byte 9, so the rest of the 49-byte record is changed by the other
// steps alone.
inline constexpr TableRow kSuit{
    .className = "TFSuit",
    .path = "Data\\Suit_TW.dat",
    .recordSize = 49,
    .capacity = 301,
    .decode = Decoding(&table_keys::kSuitAffine, table_keys::kSuitMasks, true),
    .texts = {"Suit_TW.dat檔不存在", "Suit_TW.dat size 錯誤", " <讀Suit_TW.dat檔錯誤>",
              "Suit_TW.dat 解碼錯誤"},
};

// The last mask covers bytes 20 and 21; the bytes from 22 to the end of the 43-byte record have
// none.
inline constexpr TableRow kPopSuit{
    .className = "TFPopSuit",
    .path = "Data\\PopSuit_TW.dat",
    .recordSize = 43,
    .capacity = 201,
    .decode = Decoding(&table_keys::kPopSuitAffine, table_keys::kPopSuitMasks, true),
    .texts = {"PopSuit_TW.dat檔不存在", "PopSuit_TW.dat size 錯誤", "<讀PopSuit_TW.dat檔錯誤>",
              "PopSuit_TW.dat 解碼錯誤"},
};

// The id at 2 shares its mask with the second word of each pair in kCollectMasks. As in the skill
// trees, the fourth text is a null pointer.
inline constexpr TableRow kCollect{
    .className = "TFCollect",
    .path = "Data\\Collect_TW.dat",
    .recordSize = 21,
    .capacity = 801,
    .index = IndexKind::IdIndex,
    .idOffset = 2,
    .indexFrom = 0,
    .indexAfterError = true,
    .decode = Decoding(&table_keys::kCollectAffine, table_keys::kCollectMasks, true),
    .texts = {"Collect_TW.dat檔不存在", "Collect_TW.dat size 錯誤", " <讀Collect_TW.dat檔錯誤>", nullptr},
};

// Has the record size and id offset of the collection table but asks for a sorted id list instead
// of an id index, and therefore gives no indexFrom.
inline constexpr TableRow kCollectEffect{
    .className = "TFCollectEffect",
    .path = "Data\\CollectEffect_TW.dat",
    .recordSize = 21,
    .capacity = 201,
    .index = IndexKind::SortedIdList,
    .idOffset = 2,
    .indexAfterError = true,
    .decode = Decoding(&table_keys::kCollectEffectAffine, table_keys::kCollectEffectMasks, true),
    .texts = {"CollectEffect_TW.dat檔不存在", "CollectEffect_TW.dat size 錯誤",
              " <讀CollectEffect_TW.dat檔錯誤>", "CollectEffect_TW.dat 編碼錯誤"},
};

// The empty braces stand for the text list, which comes before the swaps in the arguments of
// Decoding. The id at 0 is both swapped and masked, so it has to go through both steps before it
// can be sorted.
inline constexpr TableRow kTitle{
    .className = "TFTitleData",
    .path = "Data\\Title_TW.dat",
    .recordSize = 34,
    .capacity = 501,
    .index = IndexKind::SortedIdList,
    .idOffset = 0,
    .indexAfterError = true,
    .decode = Decoding(&table_keys::kTitleAffine, table_keys::kTitleMasks, true, {}, table_keys::kTitleSwaps),
    .texts = {"Title_TW.dat檔不存在", "Title_TW.dat size 錯誤", " <讀Title_TW.dat檔錯誤>",
              "Title_TW.dat 解碼錯誤"},
};

// The seven category lists are the table's own; the loader only asks for them to be built.
inline constexpr TableRow kEffort{
    .className = "TFEffortData",
    .path = "Data\\Effort_TW.dat",
    .recordSize = 351,
    .capacity = 801,
    .indexAfterError = true,
    .decode =
        Decoding(&table_keys::kEffortAffine, table_keys::kEffortMasks, true, {}, table_keys::kEffortSwaps),
    .texts = {"Effort_TW.dat檔不存在", "Effort_TW.dat size 錯誤", " <讀Effort_TW.dat檔錯誤>",
              "Effort_TW.dat 解碼錯誤"},
};

// The mission-step pack's inner entries: what its decoding runs over before the steps.
inline constexpr TableRow kMarkStep{
    .className = "TFMarkStep",
    .path = "Data\\MarkStep_TW.dat",
    .recordSize = 7603,
    .capacity = 3001,
    .form = TableForm::Packed,
    .pack = PackForm::A,
    .packRounds = 4,
    .keyTail = 15206,
    .index = IndexKind::IdIndex,
    .idOffset = 1,
    .indexFrom = 0,
    .indexAfterError = true,
    .decode = Decoding(&table_keys::kMarkStepAffine, table_keys::kMarkStepMasks, true),
    .texts = {"MarkStep_TW.dat檔不存在", "MarkStep資料檔格式錯誤", " <讀MarkStep_TW.dat檔錯誤>",
              "MarkStep_TW.dat 解碼錯誤"},
};

// One mission-graph node; the sheet file is laid out by TFMissionGraph.
inline constexpr TableRow kMissionGraphNode{
    .className = "TFMissionGraph",
    .path = "",
    .recordSize = 51,
    .capacity = 1401,
    .decode = Decoding(&table_keys::kMissionGraphAffine, table_keys::kMissionGraphMasks, true),
    .texts = {},
};

// The five cities of the city war: record 0 unused, the cities, the two key records.
inline constexpr TableRow kCityInfo{
    .className = "TFCityInfo",
    .path = "Data\\CityInfo_TW.dat",
    .recordSize = 535,
    .capacity = 6,
    .decode = Decoding(&table_keys::kCityAffine, table_keys::kCityMasks, true, {}, table_keys::kCitySwaps),
    .texts = {"CityInfo_TW.dat檔不存在", "CityInfo_TW.dat size 錯誤", " <讀CityInfo_TW.dat檔錯誤>",
              "CityInfo_TW.dat 解碼錯誤"},
};

}  // namespace table_rows
