/*
 * Packs a JSON source into a table in memory and can also write its bytes out unchanged.
 */
#include "SamplePack.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

namespace sample_pack {

tablepack::PackedTable Pack(const std::string& Source) {
  tablepack::PackedTable table;
  std::string error;
  if (!tablepack::PackJson(Source, table, error)) {
    std::cerr << "sample table: " << error << "\n";
    std::exit(1);
  }
  return table;
}

tablepack::PackedTable PackAndSave(const std::filesystem::path& Root, const std::string& Source) {
  const tablepack::PackedTable table = Pack(Source);
  // Changed on a copy, so the returned table keeps the packer's backslashes; '/' separates folders
  // on every platform.
  std::string relative = table.path;
  for (char& c : relative)
    if (c == '\\') c = '/';
  const std::filesystem::path target = Root / relative;
  // The stream below creates a file but no folders.
  std::filesystem::create_directories(target.parent_path());
  std::ofstream(target, std::ios::binary | std::ios::trunc)
      .write(table.bytes.data(), static_cast<std::streamsize>(table.bytes.size()));
  return table;
}

}  // namespace sample_pack
