#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One item-choice group of "Data\Exchange_C.dat": up to ten offered items.
class TRD_SelectItemObj {
 public:
  static constexpr int kMaxPairs = 10;

  // Index 1..Count; false and zeros outside.
  bool GetPair(int64_t Index, uint16_t& ItemId, uint8_t& Count) const;

  uint16_t GroupId = 0;
  std::array<std::pair<uint16_t, uint8_t>, kMaxPairs> Pairs{};
  int32_t Count = 0;
};

// The item-choice groups of the choice boxes, in the order of their first record.
class TRD_SelectItem {
 public:
  static constexpr uint32_t kMaxRecords = 65535;

  // folder: the program folder. A missing file leaves the table empty.
  void LoadDataFile(const std::string& Folder);
  void LoadFromBytes(std::string_view File);
  // Null when none.
  const TRD_SelectItemObj* FindGroup(uint16_t GroupId) const;

  std::vector<TRD_SelectItemObj> Groups;
};

inline std::unique_ptr<TRD_SelectItem> RD_SelectItem;
