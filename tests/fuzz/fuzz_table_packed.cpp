// Packed table files (item and NPC tables): a raw file, or random records packed properly so that
// decoding and the look-ups run over them. The tables are built once and reloaded for each input,
// as their record arrays are megabytes large.
// ctest runs: 1000
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/MemoLines.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "tables/TableRows.h"
#include "tables/TableWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  Memo1.Clear();
  const bool items = (data[0] & 1) != 0;
  const bool packHere = (data[0] & 2) != 0;
  const uint16_t id = static_cast<uint16_t>(data[1] | data[2] << 8);
  const TableRow& row = items ? table_rows::kItem : table_rows::kNpc;
  std::string file(reinterpret_cast<const char*>(data) + 3, size - 3);
  if (packHere) file = table_writer::PackBody(row, file, table_writer::MakeKeyArea(row.recordSize, data[1]));
  static TFItem itemTable;
  static TFNpc npcTable;
  if (items) {
    TFItem& table = itemTable;
    table.LoadFromBytes(file);
    (void)table.GetName(id);
    (void)table.MaxStack(id);
    (void)table.PackParam(id);
    (void)table.IsSummonItem(id);
    std::vector<uint32_t> list;
    (void)table.ListSummonItems(id, &list);
  } else {
    TFNpc& table = npcTable;
    table.LoadFromBytes(file);
    (void)table.InnateSkillSlot(id, data[1]);
    (void)table.SkillCount(id, true);
    (void)table.FindByName(file.substr(0, 4));
  }
  return 0;
}
