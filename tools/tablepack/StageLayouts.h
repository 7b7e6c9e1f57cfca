#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "tablepack/TablePack.h"

namespace tablepack {

// The stage challenge's files, texts in UTF-8 as the files keep them:
//   {"table": "StageActInfo", "records": [{"id": 1, "tab": 1, "name": "..", "picture1": 11, "picture2": 12,
//     "start": [2026, 1, 1, 0, 0], "end": [2099, 12, 31, 23, 59]}]}
//   {"table": "StageInfo", "records": [{"act": 1, "stage": 101, "kind": 1, "name": "..", "repeatLimit": 3,
//     "counter": 2, "refreshDays": 1, "minLevel": 100, "jobLimit": 0, "prerequisite": 0, "ticket": 0,
//     "ticketCount": 0, "rounds": 20, "groups": [1, 0, 0], "firstAward": 1, "firstClear": 0,
//     "firstClaimed": 0, "repeatAward": 0, "repeatA": 0, "repeatB": 0}]}
//   {"table": "NpcLimitGroup", "records": [{"id": 1, "name": "..", "members": [1, 2]}]}
// handled is false when the source names none of them.
bool PackStageLayout(const nlohmann::json& source, PackedTable& out, std::string& error, bool& handled);

}  // namespace tablepack
