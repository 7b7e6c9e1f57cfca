#pragma once
#include <array>
#include <cstdint>

// The ladder's fixed tables: sub-lists per category, their entries, rows per page, layouts,
// captions and ranking rules, and the names shown for codes. Texts are UTF-8.
namespace ladder {

constexpr int kCategories = 5;
constexpr int kMaxSubLists = 11;

struct TSubList {
  const char* Name;
  uint8_t Entries;  // sent by the server, no count in the message
  uint8_t Rows;     // a page
  uint8_t Layout;   // 1..7
  std::array<const char*, 3> Captions;
  const char* Rule;
};

// The number of sub-lists of category 1..5 (0 outside).
int SubListCount(int Category);
// Null outside the table.
const TSubList* SubListOf(int Category, int SubList);

struct TLayout {
  std::array<int32_t, 3> Widths;
};
// Layouts 1..6 (7 is the army layout with fixed columns); null outside.
const TLayout* LayoutOf(int Kind);

// Names shown for codes; "" for codes without one.
const char* JobName(int32_t Code);
const char* AttributeName(int32_t Code);
const char* BirthplaceName(int32_t Code);

}  // namespace ladder
