// Writes a map pack from readable map sources, and optionally the JPEG picture archive of their
// layers. Usage:
//   mappack <pack.MMG> [--pictures <archive.Jmg>] <map number>=<source.json> ...
// The source format is described in README.md next to this file.
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

#include "MapPackWriter.h"
#include "platform/AnsiText.h"
#include "platform/Paths.h"

namespace {

// Binary mode keeps the bytes unchanged, which matters because JPEG files pass through here as
// well as JSON.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The view borrows the vector's bytes instead of copying them. A false result becomes an
// exception, so that main reports it like the other errors.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (!platform::WriteFileAtomically(
          path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
    throw std::runtime_error("cannot write " + path);
}

// Keeps the trailing slash because ParseMapJson simply joins folder and file name: "maps/a.json"
// gives "maps/", while "a.json" gives an empty prefix.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: mappack <pack.MMG> [--pictures <archive.Jmg>] <map number>=<source.json> ...\n";
    return 2;
  }
  try {
    const std::string packPath = argv[1];
    std::string picturePath;
    std::vector<mappack::Entry> maps;
    // Keyed by number, so the archive's entries come out in ascending order without duplicates.
    std::map<uint16_t, std::string> pictures;  // picture number -> JPEG file
    for (int i = 2; i < argc; ++i) {
      const std::string arg = argv[i];
      // As the last argument, --pictures has no value to take; it falls through and is rejected
      // below for lacking an equals sign.
      if (arg == "--pictures" && i + 1 < argc) {
        picturePath = argv[++i];
        continue;
      }
      const size_t eq = arg.find('=');
      if (eq == std::string::npos) throw std::runtime_error("expected <map number>=<source.json>: " + arg);
      const std::string source = arg.substr(eq + 1);
      std::vector<std::pair<uint16_t, std::string>> layerFiles;
      mappack::MapSource map = mappack::ParseMapJson(ReadFile(source), FolderOf(source), layerFiles);
      // Must come before EncodeMap, so that the 20-byte limit counts converted bytes rather than
      // UTF-8 ones.
      map.Name = platform::Utf8ToAnsi(map.Name);
      // emplace keeps the first file given for a number; later maps naming the same number do not
      // replace it.
      for (const auto& [number, file] : layerFiles) pictures.emplace(number, file);
      // The text before the equals sign is used as it stands: "12=a.json" yields the entry
      // "12.Map".
      maps.push_back({arg.substr(0, eq) + ".Map", mappack::EncodeMap(map)});
    }
    // Reached only after each source has been parsed and encoded, so a bad source stops the run
    // before the pack is written.
    WriteFile(packPath, mappack::EncodePack(maps));
    std::cout << packPath << ": " << maps.size() << " maps\n";
    // Without --pictures the JPEG files named in the sources are not opened.
    if (!picturePath.empty()) {
      std::vector<mappack::Entry> entries;
      for (const auto& [number, file] : pictures) {
        const std::string bytes = ReadFile(file);
        entries.push_back({std::to_string(number) + ".jpg", {bytes.begin(), bytes.end()}});
      }
      WriteFile(picturePath, mappack::EncodePictureArchive(entries));
      std::cout << picturePath << ": " << entries.size() << " pictures\n";
    }
  } catch (const std::exception& e) {
    std::cerr << "mappack: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
