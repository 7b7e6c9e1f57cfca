#pragma once
#include <string>
#include <string_view>

// Writes game table files from readable sources, with the client's own scheme constants.
//
// JSON source:
//   {"table": "Item", "keySeed": 1, "slotZero": {...}, "records": [{"id": 1001, "name": "長劍", ...}, ...]}
// Record fields are named by the table's layout (TableLayouts.cpp); texts are UTF-8 and stored as
// Big5; "raw": [{"offset": 24, "hex": "0a0b"}] sets bytes the layout does not name. "slotZero" is
// the first record of the common forms (the weapon-look table's row 0); "keySeed" picks the key
// records (default 1).
// A plain record file instead names its path and record size and gives raw records:
//   {"plain": "Data\StageInfo_C.dat", "recordSize": 12, "records": [{"raw": [{"offset": 0, "hex": "01"}]}]}
// Files with layouts of their own (OwnLayouts.cpp): {"table": "MarkStep" | "MissionGraph" |
// "TextData" | "SuitCollect" | "SuitCollectEffect", ...}, the stage challenge's {"table": "StageActInfo" |
// "StageInfo" | "NpcLimitGroup", ...} (StageLayouts.h), and skill scripts {"script": "S1.skl", ...},
// which tools/mappack's pack writer puts into "Data\Skill.MMG".
// CSV source: the first line names the fields, each further line is one record; the table is
// named by the caller (tools/tablepack takes the file's name, "Item.csv"). Arrays are numbers
// separated by blanks.
namespace tablepack {

struct PackedTable {
  std::string path;  // below the program folder, Windows style ("Data\Item_TW.dat")
  std::string bytes;
};

bool PackJson(std::string_view json, PackedTable& out, std::string& error);
bool PackCsv(std::string_view tableName, std::string_view csv, PackedTable& out, std::string& error);

}  // namespace tablepack
