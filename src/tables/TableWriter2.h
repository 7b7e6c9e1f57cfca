#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Writers of the files with layouts of their own (mission steps, mission-graph sheets, game texts,
// the costume collection files and skill scripts): the loaders' inverses, for tools/tablepack, the
// sample program folder, tests, fuzzers and benchmarks.
namespace table_writer {

// Mission-step entries as plain 7603-byte entries (steps inside with plain texts), keyArea two
// entries long; countWord 0xFFFF states the number of entries. False with the reason when an entry has the
// wrong size or a text too long.
bool WriteMarkStep(const std::vector<std::string>& entries, const std::string& keyArea, std::string& out,
                   std::string& error, uint16_t countWord = 0xFFFF);

// A mission-graph sheet: the 21-byte head, plain nodes 1..n (51 bytes each) and the values after
// the key nodes; keyArea is two nodes long.
bool WriteMissionGraph(const std::string& head, const std::vector<std::string>& nodes,
                       const std::string& keyArea, uint32_t value1, uint32_t value2, uint16_t value3,
                       std::string& out, std::string& error);

// "TextData_C.dat" from (id, UTF-8 text) entries.
std::string WriteTextData(const std::vector<std::pair<uint32_t, std::string>>& texts);

// "SuitCollect_C.dat" from (slot, item id) pairs.
std::string WriteSuitCollect(const std::vector<std::pair<uint16_t, uint16_t>>& pairs);

// A skill script described block by block; each block's bytes are written at the header's size
// for its kind (shorter blocks are padded with zeros, longer ones refused).
struct TSkillScriptStep {
  std::string blockA, block1, block2, blockB, blockC, blockD, blockE;
  uint8_t byte5 = 0, byte46 = 0, byte358 = 0;
  std::vector<std::string> subEntries;  // 1..255; the count byte is their number − 1
};
struct TSkillScriptSource {
  // Sizes at header offsets 2..22 (general, A, 40-byte blocks, sub-entry, tail, unused, B, C, D,
  // small block, E); headerLength 24 writes them all.
  std::array<uint16_t, 11> sizes{7, 5, 40, 54, 11, 0, 2, 5, 2, 5, 4};
  uint16_t headerLength = 24;
  std::string general;  // bytes 4 and 5 are set from the steps and tail entries
  std::vector<TSkillScriptStep> steps;
  std::vector<std::string> tails;    // 1..256
  std::array<std::string, 3> small;  // the last byte is set from the group's entries
  std::array<std::vector<std::string>, 3> groups;
};
bool WriteSkillScript(const TSkillScriptSource& source, std::string& out, std::string& error);

}  // namespace table_writer
