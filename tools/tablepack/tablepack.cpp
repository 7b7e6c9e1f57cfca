// tablepack: writes one game table file from a JSON or CSV source (see TablePack.h).
// Usage: tablepack <source.json | Table.csv> <program folder>
// The file lands where the client reads it, below the program folder ("Data/Item_TW.dat").
#include "tablepack/TablePack.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tablepack <source.json | Table.csv> <program folder>\n";
    return 2;
  }
  const fs::path source = argv[1];
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << source << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  tablepack::PackedTable table;
  std::string error;
  const bool csv = source.extension() == ".csv" || source.extension() == ".CSV";
  const bool packed = csv ? tablepack::PackCsv(source.stem().string(), text.str(), table, error)
                          : tablepack::PackJson(text.str(), table, error);
  if (!packed) {
    std::cerr << source.string() << ": " << error << "\n";
    return 1;
  }
  std::string relative = table.path;
  for (char& c : relative)
    if (c == '\\') c = '/';
  const fs::path target = fs::path(argv[2]) / relative;
  fs::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(table.bytes.data(), static_cast<std::streamsize>(table.bytes.size()));
  if (!out) {
    std::cerr << "cannot write " << target << "\n";
    return 1;
  }
  std::cout << target.string() << ": " << table.bytes.size() << " bytes\n";
  return 0;
}
