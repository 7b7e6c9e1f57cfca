// Writes the fuzz targets' seed corpora: small valid files and payloads made by the project's own
// writers (the sample folder's tables, maps, texts and cursors, the picture and archive writers, the
// test server's messages), each framed the way its target reads its input.
// Usage: make_fuzz_corpus <corpus folder>   (the repository's is tests/fuzz/corpus)
// Every target folder it writes is emptied first, so a rerun leaves exactly the current seeds.
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "CorpusSeeds.h"

namespace fs = std::filesystem;

namespace corpus {

namespace {

fs::path sampleRoot;

}  // namespace

std::string SampleFile(const std::string& name) {
  // The writers name files in mixed case and folders of their own: find the one file of that name.
  for (const auto& entry : fs::recursive_directory_iterator(sampleRoot)) {
    const std::string found = entry.path().filename().string();
    if (entry.is_regular_file() && found.size() == name.size() &&
        std::equal(found.begin(), found.end(), name.begin(),
                   [](char a, char b) { return tolower(a) == tolower(b); })) {
      std::ifstream in(entry.path(), std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  std::cerr << "make_fuzz_corpus: the sample folder has no " << name << "\n";
  std::exit(1);
}

std::string Bytes(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace corpus

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_fuzz_corpus <corpus folder>\n";
    return 2;
  }
  std::string pattern = (fs::temp_directory_path() / "kv9corpusXXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  corpus::sampleRoot = pattern;
  corpus::WriteSampleFolder(corpus::sampleRoot);

  std::map<std::string, std::vector<std::pair<std::string, std::string>>> seeds;
  corpus::AddSeeds([&](const std::string& target, const std::string& name, const std::string& bytes) {
    seeds[target].emplace_back(name, bytes);
  });
  const fs::path out = argv[1];
  size_t files = 0, bytes = 0;
  for (const auto& [target, list] : seeds) {
    const fs::path folder = out / target;
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, content] : list) {
      std::ofstream(folder / name, std::ios::binary).write(content.data(), std::streamsize(content.size()));
      ++files;
      bytes += content.size();
    }
  }
  std::error_code ignored;
  fs::remove_all(corpus::sampleRoot, ignored);
  std::printf("make_fuzz_corpus: %zu targets, %zu files, %zu bytes\n", seeds.size(), files, bytes);
  return 0;
}
