#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One mission-graph sheet: a fixed 71,588-byte file holding a 21-byte head (the sheet's title) and
// nodes 0..1400 of 51 bytes, two key nodes, three 32-bit values (the connector and label capacities
// and the node count) and the 16-bit number of grid rows. A missing or broken sheet is simply
// empty: nothing is ever shown.
class TFMissionGraph {
 public:
  static constexpr uint32_t kHeadSize = 21;
  static constexpr uint32_t kNodeSize = 51;
  static constexpr uint32_t kNodes = 1401;
  static constexpr uint32_t kBlockSize = kHeadSize + kNodeSize * kNodes;         // 71472
  static constexpr uint32_t kFileSize = kBlockSize + 2 * kNodeSize + 3 * 4 + 2;  // 71588

  explicit TFMissionGraph(std::string sheetName);
  virtual ~TFMissionGraph() = default;

  void LoadDataFile(const std::string& programFolder);
  // The same over a file's contents; nullopt stands for a missing file.
  void LoadFromBytes(std::optional<std::string_view> file);

  const std::string& SheetName() const { return name_; }
  const uint8_t* Block() const { return block_.data(); }
  const uint8_t* Node(uint32_t i) const {
    return block_.data() + kHeadSize + static_cast<size_t>(i) * kNodeSize;
  }
  // The head: a length byte and up to 20 bytes of Big5 text.
  std::string Title() const;
  uint32_t NodeCount = 0;
  uint32_t ConnectorCapacity = 0;
  uint32_t LabelCapacity = 0;
  uint16_t Rows = 0;

 private:
  std::string name_;
  std::vector<uint8_t> block_;
};

// The sheet classes only name their sheet.
#define KV9_MISSION_GRAPH_SHEET(A, B)                                            \
  class TFMissionGraphSheet##A##_##B : public TFMissionGraph {                   \
   public:                                                                       \
    TFMissionGraphSheet##A##_##B() : TFMissionGraph("MissionGraph" #A "_" #B) {} \
  };
KV9_MISSION_GRAPH_SHEET(1, 1)
KV9_MISSION_GRAPH_SHEET(1, 2)
KV9_MISSION_GRAPH_SHEET(2, 1)
KV9_MISSION_GRAPH_SHEET(2, 2)
KV9_MISSION_GRAPH_SHEET(2, 3)
KV9_MISSION_GRAPH_SHEET(2, 4)
KV9_MISSION_GRAPH_SHEET(2, 5)
KV9_MISSION_GRAPH_SHEET(2, 6)
KV9_MISSION_GRAPH_SHEET(2, 7)
KV9_MISSION_GRAPH_SHEET(2, 8)
KV9_MISSION_GRAPH_SHEET(2, 9)
KV9_MISSION_GRAPH_SHEET(2, 10)
KV9_MISSION_GRAPH_SHEET(2, 11)
KV9_MISSION_GRAPH_SHEET(3, 1)
KV9_MISSION_GRAPH_SHEET(4, 1)
KV9_MISSION_GRAPH_SHEET(4, 2)
KV9_MISSION_GRAPH_SHEET(4, 3)
KV9_MISSION_GRAPH_SHEET(4, 4)
KV9_MISSION_GRAPH_SHEET(4, 5)
KV9_MISSION_GRAPH_SHEET(4, 6)
KV9_MISSION_GRAPH_SHEET(4, 7)
KV9_MISSION_GRAPH_SHEET(4, 8)
KV9_MISSION_GRAPH_SHEET(4, 9)
KV9_MISSION_GRAPH_SHEET(4, 10)
KV9_MISSION_GRAPH_SHEET(4, 11)
KV9_MISSION_GRAPH_SHEET(5, 1)
KV9_MISSION_GRAPH_SHEET(6, 1)
#undef KV9_MISSION_GRAPH_SHEET

// The 27 sheets, in their loading order. Sheet names are "MissionGraph<a>_<b>".
inline constexpr std::array<const char*, 27> kMissionGraphSheets{
    "1_1", "2_1", "2_2", "2_3", "2_4", "2_5", "2_6", "2_7",  "3_1", "4_1",  "4_2", "4_3",  "4_4", "4_5",
    "4_6", "4_7", "2_8", "4_8", "5_1", "6_1", "2_9", "2_10", "1_2", "2_11", "4_9", "4_10", "4_11"};

inline std::array<std::unique_ptr<TFMissionGraph>, 27> FMissionGraphSheets;
// Creates the sheet of those numbers ("2_3"); nullptr for numbers that name no sheet.
std::unique_ptr<TFMissionGraph> MakeMissionGraphSheet(std::string_view numbers);
// A loaded sheet by its numbers ("2_3"); nullptr when there is none.
TFMissionGraph* MissionGraphSheet(std::string_view numbers);
