#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tables/FItem.h"
#include "tables/TableRows.h"
#include "tables/TableWriter.h"

namespace items_test {

// Item 1 a potion stacking to 50, 2 a sword (position 6), 3 a helmet (position 1), 4 a bag: the
// table the fuzz target and the benchmark fill a player with.
inline std::unique_ptr<TFItem> SmallItemTable() {
  struct Row {
    uint16_t Id;
    uint8_t Class, Position, Stack;
  };
  const Row rows[] = {{1, 38, 0, 50}, {2, 1, 6, 1}, {3, 2, 1, 1}, {4, 67, 0, 1}};
  std::vector<std::string> records;
  for (const Row& r : rows) {
    std::string record(table_rows::kItem.recordSize, '\0');
    record[table_rows::kItem.idOffset] = char(r.Id);
    record[21] = char(r.Class);
    record[53] = char(r.Position);
    record[122] = char(r.Stack);
    records.push_back(record);
  }
  std::string file, error;
  auto table = std::make_unique<TFItem>();
  if (table_writer::WriteTable(table_rows::kItem, records,
                               table_writer::MakeKeyArea(table_rows::kItem.recordSize, 7), file, error))
    table->LoadFromBytes(file);
  return table;
}

// A 40-byte wire item of that id and count.
inline std::string WireItem(uint16_t Id, uint8_t Count) {
  std::string w(40, '\0');
  w[0] = char(Id);
  w[1] = char(Id >> 8);
  w[2] = char(Count);
  return w;
}

}  // namespace items_test
