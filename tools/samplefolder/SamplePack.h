#pragma once
// Sample tables from JSON sources, through the table packer.
#include <filesystem>
#include <string>

#include "tablepack/TablePack.h"

namespace sample_pack {

// The packed table of Source; a source the packer refuses stops the program.
tablepack::PackedTable Pack(const std::string& Source);

// Packs Source and writes the file below Root at the path the packer names; a source the packer
// refuses is a fault of the sample folder and stops the program.
tablepack::PackedTable PackAndSave(const std::filesystem::path& Root, const std::string& Source);

}  // namespace sample_pack
