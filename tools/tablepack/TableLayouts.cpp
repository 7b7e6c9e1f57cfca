/*
 * Describes the byte layout of nine tables and finds a layout by table name. A field list maps a
 * source's key to an offset, a storage kind and, for texts and arrays, a limit; a layout pairs
 * that list with the TableRow that holds the record size and path. MakeRecord in TablePack.cpp
 * looks up a record's keys in these lists, so a key without a row here is refused.
 */
#include "tablepack/TableLayouts.h"

#include <array>
#include <cctype>

#include "tables/FStage.h"
#include "tables/TableRows.h"

namespace tablepack {
namespace {

using K = FieldKind;

// Row order has no meaning, since fields are found by name. A Text of size 20 at offset 0 takes
// bytes 0 to 20, the first being its length, so "class" starts at 21. The two dye sets are
// interleaved: dye1 at 55, dye1Set2 at 59, dye2 at 63.
constexpr FieldLayout kItemFields[] = {
    {"name", 0, K::Text, 20},      {"class", 21, K::U8},
    {"subClass", 22, K::U8},       {"id", 23, K::U16},
    {"picture", 25, K::U16},       {"donateKind", 27, K::U8},
    {"donateValue", 28, K::U8},    {"figure1", 29, K::U16},
    {"figure2", 31, K::U16},       {"effect", 33, K::U16},
    {"bagSize", 52, K::U8},        {"equipSlot", 53, K::U8},
    {"useType", 54, K::U8},        {"dye1", 55, K::I32},
    {"dye2", 63, K::I32},          {"dye3", 71, K::I32},
    {"dye4", 79, K::I32},          {"dye5", 87, K::I32},
    {"dye1Set2", 59, K::I32},      {"dye2Set2", 67, K::I32},
    {"dye3Set2", 75, K::I32},      {"dye4Set2", 83, K::I32},
    {"dye5Set2", 91, K::I32},      {"valueFlag", 95, K::U8},
    {"level", 96, K::U16},         {"checkValue", 98, K::I32},
    {"restrictFlags", 109, K::U8}, {"glowKind", 115, K::U32},
    {"glowColour", 137, K::U16},   {"transferCharm", 120, K::U16},
    {"maxStack", 122, K::U8},      {"layerHiding", 125, K::U8},
    {"fightUseFlags", 126, K::U8}, {"useValue", 127, K::U32},
    {"grade", 131, K::U32},        {"setNumber", 139, K::U8},
    {"param", 162, K::U32},        {"description", 166, K::Text, 254},
};

constexpr FieldLayout kNpcFields[] = {
    {"name", 0, K::Text, 14}, {"kind", 15, K::U8},       {"id", 16, K::U16},        {"body", 18, K::U16},
    {"dye1", 22, K::I32},     {"dye2", 26, K::I32},      {"dye3", 30, K::I32},      {"dye4", 34, K::I32},
    {"dye5", 38, K::I32},     {"weaponKind", 43, K::U8}, {"weaponLook", 44, K::U8}, {"level", 45, K::U8},
    {"skill1", 78, K::U16},   {"skill2", 80, K::U16},    {"skill3", 82, K::U16},    {"innate1", 87, K::U16},
    {"innate2", 89, K::U16},  {"innate3", 91, K::U16},   {"innate4", 93, K::U16},   {"job", 115, K::U8},
};

constexpr FieldLayout kMemoirFields[] = {{"id", 0, K::U16}, {"text", 2, K::Text, 200}};

// 101 numbers of two bytes fill bytes 0 to 201. A shorter list leaves the tail zero, a longer one
// is refused.
constexpr FieldLayout kWeapBodyFields[] = {{"looks", 0, K::U16Array, 101}};

constexpr FieldLayout kSceneSetFields[] = {
    {"kind", 0, K::U8},        {"base", 3, K::U16},      {"name", 13, K::Text, 20}, {"id", 34, K::U16},
    {"music", 36, K::Text, 6}, {"useFlags", 43, K::U8},  {"rules", 44, K::U8},      {"weather", 45, K::U8},
    {"minLevel", 47, K::U16},  {"maxLevel", 49, K::U16},
};

// The link count is stored as the source gives it; the bytes between the two fields can be set
// only through "raw".
constexpr FieldLayout kSceneTableFields[] = {{"id", 0, K::U16}, {"linkCount", 23, K::U8}};

// Five scene and door pairs, three bytes apart: scene n lies at 20 + 3 * (n - 1), so scene5 is at
// 32 and its door at 34.
constexpr FieldLayout kMapSwFields[] = {
    {"id", 15, K::U16},   {"scene1", 20, K::U16}, {"door1", 22, K::U8}, {"scene2", 23, K::U16},
    {"door2", 25, K::U8}, {"scene3", 26, K::U16}, {"door3", 28, K::U8}, {"scene4", 29, K::U16},
    {"door4", 31, K::U8}, {"scene5", 32, K::U16}, {"door5", 34, K::U8},
};

constexpr FieldLayout kGatherFields[] = {
    {"tool1", 16, K::U16}, {"tool2", 31, K::U16}, {"tool3", 46, K::U16}, {"scene", 61, K::U16}};

constexpr FieldLayout kStageFields[] = {
    {"id", 0, K::U16}, {"feeTier", 2, K::U8}, {"name", 13, K::Text, 14}, {"unlockQuest", 28, K::U16}};

// The array size must equal the number of rows. With too few rows the rest would be
// value-initialised, and FindLayout would build a string_view from a null name.
const std::array<TableLayout, 9> kLayouts{{
    {"Item", &table_rows::kItem, kItemFields},
    {"Npc", &table_rows::kNpc, kNpcFields},
    {"Npc_Memoir", &table_rows::kNpcMemoir, kMemoirFields},
    {"WeapBody", &table_rows::kWeapBody, kWeapBodyFields},
    {"SceneSet", &table_rows::kSceneSet, kSceneSetFields},
    {"SceneTable", &table_rows::kSceneTable, kSceneTableFields},
    {"MapSw", &table_rows::kMapSw, kMapSwFields},
    {"Gather", &table_rows::kGather, kGatherFields},
    {"Stage", &table_rows::kStage, kStageFields},
}};

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

const TableLayout* FindLayout(std::string_view name) {
  for (const TableLayout& layout : kLayouts) {
    if (SameName(layout.name, name)) return &layout;
  }
  // Reached only when no name above matched, so a name present in both lists resolves to this
  // file's layout. The returned pointer refers to static data and needs no release.
  for (const TableLayout& layout : MoreLayouts()) {
    if (SameName(layout.name, name)) return &layout;
  }
  return nullptr;
}

// Covers only this file's tables; a caller that wants the others must also walk MoreLayouts.
std::span<const TableLayout> Layouts() {
  return kLayouts;
}

}  // namespace tablepack
