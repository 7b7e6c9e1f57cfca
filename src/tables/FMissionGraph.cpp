/*
 * Loads mission-graph sheets of a fixed layout and creates or finds them by their numbers.
 * LoadFromBytes resets the sheet, copies head and nodes into one block, reads the values behind
 * the keys and then decodes the nodes in place. Title and Node read that same block, so pointers
 * into it show new contents after a reload.
 */
#include "tables/FMissionGraph.h"

#include <algorithm>
#include <cstring>

#include "tables/TableCodec.h"
#include "tables/TableFile.h"
#include "tables/TableRows2.h"

TFMissionGraph::TFMissionGraph(std::string sheetName) : name_(std::move(sheetName)), block_(kBlockSize, 0) {}

void TFMissionGraph::LoadDataFile(const std::string& programFolder) {
  const TTableFile file = ReadTableFile(programFolder, "Data\\" + name_ + "_TW.dat");
  if (file.status != TTableFile::Status::Read) {
    LoadFromBytes(std::nullopt);
    return;
  }
  LoadFromBytes(file.bytes);
}

void TFMissionGraph::LoadFromBytes(std::optional<std::string_view> file) {
  // No file leaves an earlier load untouched, whereas a short one clears it.
  if (!file) return;
  std::fill(block_.begin(), block_.end(), 0);
  NodeCount = ConnectorCapacity = LabelCapacity = 0;
  Rows = 0;
  if (file->size() < kFileSize) return;  // a short sheet stays empty
  const auto* p = reinterpret_cast<const uint8_t*>(file->data());
  std::memcpy(block_.data(), p, kBlockSize);
  const uint8_t* keys = p + kBlockSize;
  auto u32 = [](const uint8_t* q) {
    // The cast keeps a top byte of 128 or more from being shifted into the sign bit of an int.
    return q[0] | q[1] << 8 | q[2] << 16 | static_cast<uint32_t>(q[3]) << 24;
  };
  // The tail starts at 71472 + 102 = 71574, and its 14 bytes end at 71588.
  const uint8_t* tail = keys + 2 * kNodeSize;
  ConnectorCapacity = u32(tail);
  LabelCapacity = u32(tail + 4);
  const uint32_t stated = u32(tail + 8);
  Rows = static_cast<uint16_t>(tail[12] | tail[13] << 8);
  // Nodes 1..count must lie in the block.
  NodeCount = std::min(stated, kNodes - 1);
  // A sheet without nodes still keeps its title and tail values.
  if (NodeCount == 0) return;
  if (!table_codec::DecodeRecords(table_rows::kMissionGraphNode.decode, block_.data() + kHeadSize, kNodeSize,
                                  1, NodeCount, keys)) {
    NodeCount = 0;
    // Clears the title as well, since it shares the block with the half-decoded nodes.
    std::fill(block_.begin(), block_.end(), 0);
  }
}

std::string TFMissionGraph::Title() const {
  // The limit of 20 keeps a large length byte from reading into node 0.
  return std::string(reinterpret_cast<const char*>(block_.data() + 1),
                     std::min<uint8_t>(block_[0], kHeadSize - 1));
}

TFMissionGraph* MissionGraphSheet(std::string_view numbers) {
  for (size_t i = 0; i < kMissionGraphSheets.size(); ++i) {
    // The position in the number list is the position in the sheet array, so both must keep the
    // same order.
    if (numbers == kMissionGraphSheets[i]) return FMissionGraphSheets[i].get();
  }
  return nullptr;
}

std::unique_ptr<TFMissionGraph> MakeMissionGraphSheet(std::string_view numbers) {
#define KV9_SHEET(A, B) \
  if (numbers == #A "_" #B) return std::make_unique<TFMissionGraphSheet##A##_##B>();
  KV9_SHEET(1, 1)
  KV9_SHEET(1, 2)
  KV9_SHEET(2, 1)
  KV9_SHEET(2, 2) KV9_SHEET(2, 3) KV9_SHEET(2, 4) KV9_SHEET(2, 5) KV9_SHEET(2, 6) KV9_SHEET(2, 7)
      KV9_SHEET(2, 8) KV9_SHEET(2, 9) KV9_SHEET(2, 10) KV9_SHEET(2, 11) KV9_SHEET(3, 1) KV9_SHEET(4, 1)
          KV9_SHEET(4, 2) KV9_SHEET(4, 3) KV9_SHEET(4, 4) KV9_SHEET(4, 5) KV9_SHEET(4, 6) KV9_SHEET(4, 7)
              KV9_SHEET(4, 8) KV9_SHEET(4, 9) KV9_SHEET(4, 10) KV9_SHEET(4, 11) KV9_SHEET(5, 1)
                  KV9_SHEET(6, 1)
#undef KV9_SHEET
                      return nullptr;
}
