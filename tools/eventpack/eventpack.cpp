// Writes the event archive from readable block sources. Usage:
//   eventpack <Eve.Emg> <source.json> ...
// The source format is described in README.md next to this file.
#include "eventpack/EventPack.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "map/EventKeys.h"
#include "platform/Paths.h"

namespace {

std::string ReadFile(const std::string& path) {
  // Binary mode keeps the bytes as stored, and an unreadable path throws, which main reports with
  // exit code 1.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Exit code 2 means wrong usage, 1 a failed run and 0 a written archive.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: eventpack <Eve.Emg> <source.json> ...\n";
    return 2;
  }
  try {
    std::vector<eventpack::Entry> entries;
    for (int i = 2; i < argc; ++i) {
      TEventBlock block;
      eventpack::Entry e;
      e.SceneNo = eventpack::ParseBlockJson(ReadFile(argv[i]), block);
      e.Block = eventpack::EncodeBlock(block);
      // The order of the arguments becomes the order of the directory and of the blocks.
      entries.push_back(std::move(e));
    }
    // Reached only after each source has been parsed and encoded, so a bad source throws before
    // the archive at argv[1] is touched.
    const std::vector<uint8_t> archive = eventpack::EncodeArchive(event_keys::kHeaderA, entries);
    if (!platform::WriteFileAtomically(argv[1],
                                       {reinterpret_cast<const char*>(archive.data()), archive.size()}))
      throw std::runtime_error(std::string("cannot write ") + argv[1]);
    std::cout << argv[1] << ": " << entries.size() << " blocks\n";
  } catch (const std::exception& e) {
    std::cerr << "eventpack: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
