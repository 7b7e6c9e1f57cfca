#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "tablepack/TablePack.h"

namespace tablepack {

// Sources of the files with layouts of their own (see TablePack.h). handled is false when the
// source names none of them.
bool PackOwnLayout(const nlohmann::json& source, PackedTable& out, std::string& error, bool& handled);

}  // namespace tablepack
