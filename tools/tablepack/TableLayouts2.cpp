/*
 * Supplies the layouts of 29 further tables, which FindLayout searches after its own list. Offsets
 * count bytes from the start of the record without alignment, so numbers may lie at odd offsets,
 * and a Text field takes one length byte more than its size. Bytes that no row names stay zero
 * unless the source sets them through "raw". One field list can serve several tables, as the skill
 * tree list does.
 */
#include <array>

#include "tablepack/TableLayouts.h"
#include "tables/FBattleFieldData.h"
#include "tables/TableRows2.h"
#include "tables/TableRows3.h"

namespace tablepack {
namespace {

using K = FieldKind;

// The text's length byte is at 3 and its characters at 4 to 257. 254 is close to the most that a
// one-byte length can express, which is 255.
constexpr FieldLayout kTalkFields[] = {{"tag", 0, K::U8}, {"id", 1, K::U16}, {"text", 3, K::Text, 254}};

// The two long texts fix the offsets after them: the name takes bytes 0 to 254, so "kind" is at
// 255, and the description takes 275 to 529, so "timeLimit" is at 530.
constexpr FieldLayout kMarkFields[] = {
    {"name", 0, K::Text, 254},  {"kind", 255, K::U8},           {"id", 256, K::U16},
    {"lastStep", 258, K::U8},   {"level", 259, K::U16},         {"startScene", 261, K::U16},
    {"startX", 263, K::I32},    {"startY", 267, K::I32},        {"startNpc", 271, K::U16},
    {"dailyLimit", 273, K::U8}, {"startTag", 274, K::U8},       {"description", 275, K::Text, 254},
    {"timeLimit", 530, K::U16}, {"keepWhileTimed", 532, K::U8}, {"timerKind", 533, K::U8},
    {"teamFlags", 534, K::U8},
};

// Rows are not in offset order, so compare offsets, not neighbours, before adding a field. The
// doubles at 75 and 91 are unaligned; SetField copies them bytewise for that reason.
constexpr FieldLayout kSkillFields[] = {
    {"name", 0, K::Text, 20},  {"class", 21, K::U8},       {"id", 22, K::U16},
    {"weaponKind", 26, K::U8}, {"castKind", 28, K::U8},    {"targetKind", 66, K::U8},
    {"learnCost", 73, K::U16}, {"costFactor", 75, K::F64}, {"costAddend", 91, K::F64},
    {"maxLevel", 99, K::U8},   {"element", 27, K::U8},     {"coupleKind", 32, K::U8},
    {"requiredLevel", 71, K::U16}, {"affection", 100, K::U8}, {"description", 102, K::Text, 30},
    {"prerequisite1", 136, K::U16}, {"prerequisite1Level", 138, K::U8},
    {"prerequisite2", 139, K::U16}, {"prerequisite2Level", 141, K::U8},
};

// Two effect blocks of the same shape, 19 bytes apart: kind, percent, factor and constant at 55,
// 57, 58 and 66, then at 74, 76, 77 and 85. A change to one block's shape must be made in both.
constexpr FieldLayout kStatusSkillFields[] = {
    {"skillId", 0, K::U16},          {"statusKind", 2, K::U8},      {"effect1Kind", 55, K::U16},
    {"effect1Percent", 57, K::U8},   {"effect1Factor", 58, K::F64}, {"effect1Constant", 66, K::F64},
    {"effect2Kind", 74, K::U16},     {"effect2Percent", 76, K::U8}, {"effect2Factor", 77, K::F64},
    {"effect2Constant", 85, K::F64},
};

// Shared by SkillTree1 to SkillTree6, so a change here alters the records of six tables. The
// fields follow each other without a gap, from byte 0 to byte 16.
constexpr FieldLayout kSkillTreeFields[] = {
    {"line", 0, K::U8},       {"skillId", 1, K::U16},  {"teacherNpc", 3, K::U16}, {"teacherMap", 5, K::U16},
    {"teacherX", 7, K::I32},  {"teacherY", 11, K::I32}, {"column", 15, K::U8},     {"row", 16, K::U8}};

// Eight material and count pairs, three bytes apart: material n lies at 11 + 3 * (n - 1) and its
// count two bytes later, so material8 is at 32, count8 at 34, and "lifeSkillId" follows at 35.
// Bytes 8 to 10 have no name.
constexpr FieldLayout kLifeSkillFields[] = {
    {"noStudy", 0, K::U8},    {"price", 1, K::I32},       {"product", 5, K::U16}, {"productCount", 7, K::U8},
    {"material1", 11, K::U16}, {"count1", 13, K::U8},
    {"material2", 14, K::U16}, {"count2", 16, K::U8},
    {"material3", 17, K::U16}, {"count3", 19, K::U8},
    {"material4", 20, K::U16}, {"count4", 22, K::U8},
    {"material5", 23, K::U16}, {"count5", 25, K::U8},
    {"material6", 26, K::U16}, {"count6", 28, K::U8},
    {"material7", 29, K::U16}, {"count7", 31, K::U8},
    {"material8", 32, K::U16}, {"count8", 34, K::U8},
    {"lifeSkillId", 35, K::U16}, {"recipe", 37, K::U16}, {"level", 39, K::U8}};

// Used by both word tables. The limit counts bytes after conversion from UTF-8, so 30 bytes hold
// 15 characters of two bytes each.
constexpr FieldLayout kWordFields[] = {{"word", 0, K::Text, 30}};

// The title's length byte is at 5 and its text ends at 25, where the next text begins at 26 and
// runs to 226; "targetWord" follows directly at 227.
constexpr FieldLayout kPromptFields[] = {
    {"number", 0, K::U16},         {"kind", 2, K::U16},         {"title", 5, K::Text, 20},
    {"text", 26, K::Text, 200},    {"targetWord", 227, K::U16}, {"targetValue1", 229, K::U32},
    {"targetValue2", 233, K::U32},
};

// The pages are ZText, so their size includes the closing zero: at most 999 bytes of text each.
// page1 covers 31 to 1030 and page2 starts right after it at 1031.
constexpr FieldLayout kFestivalFields[] = {{"date", 0, K::F64},
                                           {"name", 10, K::Text, 20},
                                           {"page1", 31, K::ZText, 1000},
                                           {"page2", 1031, K::ZText, 1000}};

// Two repeating groups with different steps. The three piece groups are four bytes apart, at 1, 5
// and 9; the four charm effects are three bytes apart, at 16, 19, 22 and 25, each with its value
// one byte later.
constexpr FieldLayout kSuitFields[] = {
    {"pieces1", 1, K::U8},       {"effect1", 2, K::U8},       {"value1", 3, K::U16},
    {"pieces2", 5, K::U8},       {"effect2", 6, K::U8},       {"value2", 7, K::U16},
    {"pieces3", 9, K::U8},       {"effect3", 10, K::U8},      {"value3", 11, K::U16},
    {"charmItem", 13, K::U16},   {"charmPieces", 15, K::U8},  {"charmEffect1", 16, K::U8},
    {"charmValue1", 17, K::U16}, {"charmEffect2", 19, K::U8}, {"charmValue2", 20, K::U16},
    {"charmEffect3", 22, K::U8}, {"charmValue3", 23, K::U16}, {"charmEffect4", 25, K::U8},
    {"charmValue4", 26, K::U16},
};

// Only six bytes are named here; anything between byte 4 and byte 19 has to come from "raw".
constexpr FieldLayout kPopSuitFields[] = {{"value", 0, K::U32}, {"word", 20, K::U16}};

// The values are four bytes wide but five bytes apart, which leaves the single bytes 11 and 16
// between them without a name.
constexpr FieldLayout kCollectEffectFields[] = {
    {"id", 2, K::U16}, {"value1", 7, K::U32}, {"value2", 12, K::U32}, {"value3", 17, K::U32}};

// The flags and kind bytes come before the id here, so the id is at 2 and not at 0. The four parts
// are adjacent two-byte numbers from 5 to 12.
constexpr FieldLayout kCollectFields[] = {{"flags", 0, K::U8},  {"kind", 1, K::U8},   {"id", 2, K::U16},
                                          {"needed", 4, K::U8}, {"part1", 5, K::U16}, {"part2", 7, K::U16},
                                          {"part3", 9, K::U16}, {"part4", 11, K::U16}};

// An effect byte and its four-byte value form a block of five: effect1 at 24 with value1 at 25,
// effect2 at 29 with value2 at 30. The name's 17 bytes end at 18, just before "flags".
constexpr FieldLayout kTitleFields[] = {{"id", 0, K::U16},     {"name", 2, K::Text, 16}, {"flags", 19, K::U8},
                                        {"kind", 20, K::U8},    {"group", 21, K::U8},     {"limit", 22, K::U16},
                                        {"effect1", 24, K::U8}, {"value1", 25, K::U32},   {"effect2", 29, K::U8},
                                        {"value2", 30, K::U32}};

constexpr FieldLayout kEffortFields[] = {
    {"id", 0, K::U16},       {"name", 2, K::Text, 30},         {"category", 30, K::U8}, {"flags", 33, K::U8},
    {"kind", 35, K::U8},     {"subKind", 45, K::U8},           {"order", 57, K::U16},   {"display", 59, K::U8},
    {"points", 60, K::U8},   {"bar", 61, K::U8},               {"description", 62, K::Text, 200},
    {"code1", 263, K::U16},  {"target1", 266, K::U32},         {"title", 333, K::U16},
};

// A city: its name, minimap point, two places (place 1 the main scene), war scene and value.
constexpr FieldLayout kCityFields[] = {
    {"name", 0, K::Text, 14}, {"mapX", 15, K::U16},     {"mapY", 17, K::U16},   {"scene1", 19, K::U16},
    {"x1", 21, K::U16},       {"y1", 23, K::U16},       {"scene2", 25, K::U16}, {"x2", 27, K::U16},
    {"y2", 29, K::U16},       {"warScene", 31, K::U32}, {"value", 35, K::U16},
};

// The five steps are single bytes, so a value above 255 is refused, while the npc number may go up
// to 65535.
constexpr FieldLayout kNpcStrengthenFields[] = {{"npc", 0, K::U16},   {"step1", 2, K::U8}, {"step2", 3, K::U8},
                                                {"step3", 4, K::U8},  {"step4", 5, K::U8}, {"step5", 6, K::U8}};

// The count is not derived from the list: a source with three shapes must also give "shapeCount":
// 3, or the byte stays 0. The list takes up to 20 numbers, bytes 5 to 44.
constexpr FieldLayout kChangeBodyFields[] = {
    {"number", 0, K::U16}, {"shapeCount", 2, K::U8}, {"shapes", 5, K::U16Array, 20}};

// Six start and end pairs of doubles, 16 bytes apart: start n lies at 19 + 16 * (n - 1), so start6
// is at 99 and end6 at 107. The source gives these times as plain numbers, because SetField stores
// the double without converting a calendar date.
constexpr FieldLayout kHolidayFields[] = {
    {"holiday", 0, K::U32}, {"start1", 19, K::F64},  {"end1", 27, K::F64},  {"start2", 35, K::F64},
    {"end2", 43, K::F64},   {"start3", 51, K::F64},  {"end3", 59, K::F64},  {"start4", 67, K::F64},
    {"end4", 75, K::F64},   {"start5", 83, K::F64},  {"end5", 91, K::F64},  {"start6", 99, K::F64},
    {"end6", 107, K::F64}};

// The title ends at byte 32, and bytes 33 and 34 have no name. The items are seven two-byte
// numbers from 35 to 48; a list with fewer leaves the last ones zero.
constexpr FieldLayout kAddExpStyleFields[] = {{"start", 0, K::F64},       {"end", 8, K::F64},
                                              {"bonusTens", 16, K::U8},   {"flag", 17, K::U8},
                                              {"title", 18, K::Text, 14}, {"items", 35, K::U16Array, 7}};

// The description has room for 84 bytes after its length byte at 63, so it ends at 147. The two
// sides start 16 bytes apart, though only four bytes of each are named.
constexpr FieldLayout kBattleFieldFields[] = {
    {"id", 0, K::I32},     {"name", 4, K::Text, 18}, {"side1", 23, K::I32},
    {"side2", 39, K::I32}, {"kind", 55, K::I32},     {"description", 63, K::Text, 84},
};

// Packed without gaps into 13 bytes, which puts the four-byte numbers at 2 and 6 and the reward at
// 10.
constexpr FieldLayout kSwapItemFields[] = {{"flags", 0, K::U8},   {"category", 1, K::U8},  {"offer", 2, K::I32},
                                           {"require", 6, K::I32}, {"reward", 10, K::U16}, {"rewardCount", 12, K::U8}};

// Ten item and count pairs, six bytes apart: item n lies at 8 + 6 * (n - 1) and its count two
// bytes later, so item10 is at 62 and count10 at 64. Counts are four bytes wide, unlike the
// one-byte counts of the life skill list.
constexpr FieldLayout kSwapRequireFields[] = {
    {"id", 0, K::I32}, {"money", 4, K::I32}, {"item1", 8, K::U16}, {"count1", 10, K::I32},
    {"item2", 14, K::U16}, {"count2", 16, K::I32}, {"item3", 20, K::U16}, {"count3", 22, K::I32},
    {"item4", 26, K::U16}, {"count4", 28, K::I32}, {"item5", 32, K::U16}, {"count5", 34, K::I32},
    {"item6", 38, K::U16}, {"count6", 40, K::I32}, {"item7", 44, K::U16}, {"count7", 46, K::I32},
    {"item8", 50, K::U16}, {"count8", 52, K::I32}, {"item9", 56, K::U16}, {"count9", 58, K::I32},
    {"item10", 62, K::U16}, {"count10", 64, K::I32},
};

// The first column is the name that sources use, which may differ from the row constant, as with
// NameTso and kNameTaboo. The size 29 must follow the number of rows: a missing row would leave an
// entry with a null name for FindLayout to compare.
const std::array<TableLayout, 29> kMore{{
    {"Talk", &table_rows::kTalk, kTalkFields},
    {"Mark", &table_rows::kMark, kMarkFields},
    {"Skill", &table_rows::kSkill, kSkillFields},
    {"StatusSkill", &table_rows::kStatusSkill, kStatusSkillFields},
    {"SkillTree1", &table_rows::kSkillTree1, kSkillTreeFields},
    {"SkillTree2", &table_rows::kSkillTree2, kSkillTreeFields},
    {"SkillTree3", &table_rows::kSkillTree3, kSkillTreeFields},
    {"SkillTree4", &table_rows::kSkillTree4, kSkillTreeFields},
    {"SkillTree5", &table_rows::kSkillTree5, kSkillTreeFields},
    {"SkillTree6", &table_rows::kSkillTree6, kSkillTreeFields},
    {"LifeSkill", &table_rows::kLifeSkill, kLifeSkillFields},
    {"NameTso", &table_rows::kNameTaboo, kWordFields},
    {"Tso", &table_rows::kTaboo, kWordFields},
    {"Prompt", &table_rows::kPrompt, kPromptFields},
    {"Festival", &table_rows::kFestival, kFestivalFields},
    {"Suit", &table_rows::kSuit, kSuitFields},
    {"PopSuit", &table_rows::kPopSuit, kPopSuitFields},
    {"Collect", &table_rows::kCollect, kCollectFields},
    {"CollectEffect", &table_rows::kCollectEffect, kCollectEffectFields},
    {"Title", &table_rows::kTitle, kTitleFields},
    {"Effort", &table_rows::kEffort, kEffortFields},
    {"CityInfo", &table_rows::kCityInfo, kCityFields},
    {"NpcStrengthen", &table_rows::kNpcStrengthen, kNpcStrengthenFields},
    {"ChangeBody", &table_rows::kChangeBody, kChangeBodyFields},
    {"HolidayTime", &table_rows::kHolidayTime, kHolidayFields},
    {"AddExpStyle", &table_rows::kAddExpStyle, kAddExpStyleFields},
    {"BattleField", &table_rows::kBattleField, kBattleFieldFields},
    {"SwapItem", &table_rows::kSwapItem, kSwapItemFields},
    {"SwapRequire", &table_rows::kSwapRequire, kSwapRequireFields},
}};

}  // namespace

// The span points at static data, so layout pointers taken from it stay valid for the whole run.
std::span<const TableLayout> MoreLayouts() {
  return kMore;
}

}  // namespace tablepack
