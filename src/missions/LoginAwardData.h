#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One login or online-time award of "Data\LoginAward_C.dat".
struct rLoginAward {
  uint16_t Id = 0;  // position 1..32 in the award window
  int32_t Minutes = 0;
  uint16_t ItemId = 0;
  uint8_t Count = 0;
  uint16_t TakenFlag = 0;
};

class TLoginAwardData {
 public:
  static constexpr uint32_t kMaxRecords = 65535;

  // folder: the program folder. A missing file leaves the table empty.
  void LoadDataFile(const std::string& Folder);
  void LoadFromBytes(std::string_view File);
  // The entry at position Id when its Id matches, else the first with that Id; empty when Id lies
  // beyond the table or none matches.
  rLoginAward Find(int64_t Id) const;

  std::vector<rLoginAward> Entries;
};

inline std::unique_ptr<TLoginAwardData> LoginAwardData;
