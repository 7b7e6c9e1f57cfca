#pragma once
// The seeds of every fuzz target, as make_fuzz_corpus writes them.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace corpus {

// (target folder, file name, bytes)
using AddSeed = std::function<void(const std::string&, const std::string&, const std::string&)>;

// The sample folder's writers that need no font rasteriser, into Root.
void WriteSampleFolder(const std::filesystem::path& Root);
// A file the sample folder's writers made, found by name without regard to case.
std::string SampleFile(const std::string& Name);
std::string Bytes(const std::vector<uint8_t>& bytes);

void AddSeeds(const AddSeed& add);

}  // namespace corpus
