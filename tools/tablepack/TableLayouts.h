#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "tables/TableScheme.h"

namespace tablepack {

// F64: a double; ZText: text of at most size bytes ending with a zero byte.
enum class FieldKind : uint8_t { U8, U16, U32, I32, Text, U16Array, F64, ZText };

// A named field of a table's record, as the sources name it.
struct FieldLayout {
  const char* name;
  uint16_t offset;
  FieldKind kind;
  uint16_t size = 0;  // text: most bytes; array: element count
};

struct TableLayout {
  const char* name;  // as sources name the table
  const TableRow* row;
  std::span<const FieldLayout> fields;
};

// The tables the packer can write; nullptr for an unknown name (compared without regard to case).
const TableLayout* FindLayout(std::string_view name);
std::span<const TableLayout> Layouts();
// The skill, text, filter, mission, achievement and collection tables (TableLayouts2.cpp).
std::span<const TableLayout> MoreLayouts();

}  // namespace tablepack
