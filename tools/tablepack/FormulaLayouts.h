#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "tablepack/TablePack.h"

namespace tablepack {

// The formula file, the plain files of the mall and role counters, and lucky-bag pages:
//   {"table": "Formula", "keySeed": 1, "coefficients": [{"offset": 456, "value": 12.5}, ...],
//    "levels": [{"level": 2, "exp": 100}, ...]}
//   {"table": "StoreValue" | "MallLimit" | "RoleCount" | "BattleSoul" | "BattleSoulEXP",
//    "records": [{field: number, ..., "hex": "bytes from offset 0"}]}
//   {"table": "BlissBagPage", "page": 1, "perPage": 10, "total": 2,
//    "records": [{"bagId": 40001, "needSlots": 2, "hex": "bytes from offset 0"}]}
// A lucky-bag page is the payload of message 23/122 (family byte first), written to
// "Server\BlissBagPage<page>.bin" for the test server to send.
bool PackFormulaLayout(const nlohmann::json& source, PackedTable& out, std::string& error, bool& handled);

}  // namespace tablepack
