/*
 * Builds the files whose layouts do not fit the common table writer: mission steps, mission
 * graphs, texts, costume pairs and skill scripts. Each writer assembles its output in file order
 * in a string, using AppendLittle for the multi-byte numbers. The two mission writers also pass
 * their records through the table codec with a key area of two records, which they store in the
 * file. Those two and the skill script writer can refuse their input; out is meaningful only when
 * they return true.
 */
#include "tables/TableWriter2.h"

#include <zlib.h>

#include <algorithm>

#include "tables/FMarkStep.h"
#include "tables/FMissionGraph.h"
#include "tables/TableCodec.h"
#include "tables/TableKeys2.h"
#include "tables/TableRows2.h"
#include "tables/TableWriter.h"

namespace table_writer {
namespace {

// Writes the low bytes of v, lowest first, and drops the rest: 0x1234 with bytes = 2 gives 34 12.
void AppendLittle(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
}

// Returns false so that a caller can set the reason and leave in one statement.
bool Fail(std::string& error, const std::string& why) {
  error = why;
  return false;
}

}  // namespace

bool WriteMarkStep(const std::vector<std::string>& entries, const std::string& keyArea, std::string& out,
                   std::string& error, uint16_t countWord) {
  const TableRow& row = table_rows::kMarkStep;
  // No capacity check: files past the capacity are written on purpose, to test the loader's bound.
  if (entries.size() > 0xFFFF) return Fail(error, "more entries than the count word holds");
  if (keyArea.size() != 2 * row.recordSize) return Fail(error, "key area of the wrong size");
  std::string body;
  for (size_t i = 0; i < entries.size(); ++i) {
    std::string e = entries[i];
    if (e.size() != row.recordSize)
      return Fail(error, "entry " + std::to_string(i + 1) + " of the wrong size");
    auto* p = reinterpret_cast<uint8_t*>(e.data());
    // Byte 0 is the number of steps and bounds the loop below, so it is checked before any step is
    // addressed.
    if (p[0] > TFMarkStep::kMaxSteps)
      return Fail(error, "entry " + std::to_string(i + 1) + " has over 40 steps");
    for (uint32_t s = 0; s < p[0]; ++s) {
      uint8_t* step = p + 3 + s * TFMarkStep::kStepSize;
      // Both texts are a length byte followed by the characters: at most 24 from offset 2, and at
      // most 100 from offset 60. The lengths must be checked before ScrambleText is told to work
      // on that many bytes.
      if (step[1] > 24 || step[59] > 100)
        return Fail(error, "entry " + std::to_string(i + 1) + " has a step text longer than its field");
      table_codec::ScrambleText(step + 2, step[1], false);
      table_codec::ScrambleText(step + 60, step[59], false);
      step[47] ^= table_keys::kMarkStepByte47;
      step[58] ^= table_keys::kMarkStepByte58;
    }
    // Comes after the step loop, which needs the plain step count and text lengths; encoding the
    // whole entry first could change them.
    table_codec::EncodeRecord(row.decode, p, row.recordSize, i + 1,
                              reinterpret_cast<const uint8_t*>(keyArea.data()));
    body += e;
  }
  // The body runs to 22 MB: the default level packs it several times faster than the best.
  uLongf size = compressBound(static_cast<uLong>(body.size()));
  out.assign(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(body.data()),
            static_cast<uLong>(body.size()), Z_DEFAULT_COMPRESSION);
  out.resize(size);
  std::string tail = keyArea;
  for (int round = 0; round < row.packRounds; ++round) {
    // Body and key tail are separate buffers with the same rounds, so neither one's scrambling
    // depends on the other's length.
    table_codec::ScrambleBuffer(reinterpret_cast<uint8_t*>(out.data()), out.size(), row.pack);
    table_codec::ScrambleBuffer(reinterpret_cast<uint8_t*>(tail.data()), tail.size(), row.pack);
  }
  out += tail;
  // Any countWord but 0xFFFF is written as the stated count even if it differs from the number of
  // entries.
  const uint16_t count = countWord == 0xFFFF ? static_cast<uint16_t>(entries.size()) : countWord;
  AppendLittle(out, count ^ table_keys::kMarkStepCountMask, 2);
  return true;
}

bool WriteMissionGraph(const std::string& head, const std::vector<std::string>& nodes,
                       const std::string& keyArea, uint32_t value1, uint32_t value2, uint16_t value3,
                       std::string& out, std::string& error) {
  const TableRow& row = table_rows::kMissionGraphNode;
  if (head.size() > TFMissionGraph::kHeadSize) return Fail(error, "head longer than 21 bytes");
  // Node 0 takes one of the kNodes places, so callers can supply one node fewer than that.
  if (nodes.size() + 1 > TFMissionGraph::kNodes) return Fail(error, "more than 1400 nodes");
  if (keyArea.size() != 2 * row.recordSize) return Fail(error, "key area of the wrong size");
  std::string block = head;
  // One resize does two jobs: it pads a short head to its full size and adds an all-zero node 0,
  // so node 1 starts at a fixed offset.
  block.resize(TFMissionGraph::kHeadSize + TFMissionGraph::kNodeSize, '\0');  // head and node 0
  for (size_t i = 0; i < nodes.size(); ++i) {
    std::string node = nodes[i];
    if (node.size() != row.recordSize)
      return Fail(error, "node " + std::to_string(i + 1) + " is not 51 bytes");
    table_codec::EncodeRecord(row.decode, reinterpret_cast<uint8_t*>(node.data()), row.recordSize, i + 1,
                              reinterpret_cast<const uint8_t*>(keyArea.data()));
    block += node;
  }
  // Fills the unused nodes with zeros, so the keys and the values after them keep the same offsets
  // whatever the number of nodes.
  block.resize(TFMissionGraph::kBlockSize, '\0');
  out = block + keyArea;
  AppendLittle(out, value1, 4);
  AppendLittle(out, value2, 4);
  AppendLittle(out, static_cast<uint32_t>(nodes.size()), 4);
  AppendLittle(out, value3, 2);
  return true;
}

std::string WriteTextData(const std::vector<std::pair<uint32_t, std::string>>& texts) {
  std::string out;
  AppendLittle(out, static_cast<uint32_t>(texts.size()), 4);
  for (const auto& [id, text] : texts) {
    // The length is stored in 16 bits, so a longer text is cut to 65535 bytes to keep the stated
    // length and the bytes that follow in step.
    const size_t length = std::min<size_t>(text.size(), 0xFFFF);
    AppendLittle(out, id, 4);
    AppendLittle(out, static_cast<uint32_t>(length), 2);
    out.append(text, 0, length);
  }
  return out;
}

// A pair takes four bytes after the 4-byte count, so three pairs make a 16-byte file.
std::string WriteSuitCollect(const std::vector<std::pair<uint16_t, uint16_t>>& pairs) {
  std::string out;
  AppendLittle(out, static_cast<uint32_t>(pairs.size()), 4);
  for (const auto& [slot, item] : pairs) {
    AppendLittle(out, slot, 2);
    AppendLittle(out, item, 2);
  }
  return out;
}

bool WriteSkillScript(const TSkillScriptSource& source, std::string& out, std::string& error) {
  if (source.headerLength > 24 || source.headerLength % 2 != 0 || source.headerLength < 2)
    return Fail(error, "header length not an even number 2..24");
  if (source.steps.size() > 20) return Fail(error, "more than 20 steps");
  if (source.tails.empty() || source.tails.size() > 256) return Fail(error, "not 1..256 tail entries");
  // The size of each header field the file states (0 past the header's end).
  std::array<uint16_t, 11> sizes{};
  // Field i lies at header offset 2 + 2 * i. A header length of 12 therefore keeps fields 0 to 4,
  // and the blocks sized by later fields are written with size 0, so they must be empty.
  for (size_t i = 0; i < sizes.size(); ++i) sizes[i] = 2 + 2 * i < source.headerLength ? source.sizes[i] : 0;
  std::string header;
  AppendLittle(header, source.headerLength, 2);
  for (uint16_t s : source.sizes) AppendLittle(header, s, 2);
  out = header.substr(0, source.headerLength);

  bool ok = true;
  // A lambda cannot return from the enclosing function, so a block that is too long clears ok and
  // writes nothing. Later calls never set ok back to true, and the function returns it at the end.
  auto put = [&](std::string bytes, size_t field, const char* what) {
    const size_t size = sizes[field];
    if (bytes.size() > size) {
      ok = Fail(error, std::string(what) + " longer than its size in the header");
      return;
    }
    bytes.resize(size, '\0');
    out += bytes;
  };
  std::string general = source.general;
  // Grown to at least 6 bytes so that the two counts at offsets 4 and 5 can be set. The tail count
  // is stored less one, which lets 256 entries fit a byte as 255.
  general.resize(std::max<size_t>(general.size(), 6), '\0');
  general[4] = static_cast<char>(source.steps.size());
  general[5] = static_cast<char>(source.tails.size() - 1);
  // Without room for both counts, only the case of no steps and a single tail entry is accepted,
  // the one in which both count bytes would be 0.
  if (sizes[0] < 6 && (!source.steps.empty() || source.tails.size() != 1))
    return Fail(error, "a general block under 6 bytes holds no step or tail count");
  // Cut back to the header's size first, because the padding to 6 bytes could otherwise make put
  // refuse the block.
  put(general.substr(0, std::min<size_t>(general.size(), sizes[0])), 0, "general block");
  for (const TSkillScriptStep& step : source.steps) {
    if (step.subEntries.empty() || step.subEntries.size() > 256)
      return Fail(error, "a step needs 1..256 sub-entries");
    // The order of these writes is the step's layout. With the default sizes, byte5 lands at
    // offset 5, byte46 at 46 and the sub-entry count at 87; five sub-entries of 54 bytes then end
    // at 358, where byte358 goes.
    put(step.blockA, 1, "step block A");
    out += static_cast<char>(step.byte5);
    put(step.block1, 2, "first 40-byte block");
    out += static_cast<char>(step.byte46);
    put(step.block2, 2, "second 40-byte block");
    out += static_cast<char>(step.subEntries.size() - 1);
    for (const std::string& e : step.subEntries) put(e, 3, "sub-entry");
    out += static_cast<char>(step.byte358);
    put(step.blockB, 6, "step block B");
    put(step.blockC, 7, "step block C");
    put(step.blockD, 8, "step block D");
    put(step.blockE, 10, "step block E");
  }
  for (const std::string& t : source.tails) put(t, 4, "tail entry");
  for (size_t g = 0; g < 3; ++g) {
    // Unlike the sub-entry and tail counts, this one is stored as it is, since a group may be
    // empty; 255 is therefore the limit.
    if (source.groups[g].size() > 255) return Fail(error, "more than 255 group entries");
    std::string small = source.small[g];
    if (sizes[9] < 5) {
      if (!source.groups[g].empty()) return Fail(error, "a small block under 5 bytes holds no group count");
    } else {
      small.resize(std::max<size_t>(small.size(), 5), '\0');
      small[4] = static_cast<char>(source.groups[g].size());  // the slot's last byte
    }
    put(small, 9, "small block");
  }
  // A separate loop, because the three small blocks with their counts precede the entries of the
  // first group.
  for (size_t g = 0; g < 3; ++g) {
    for (const std::string& e : source.groups[g]) put(e, 3, "group entry");
  }
  return ok;
}

}  // namespace table_writer
