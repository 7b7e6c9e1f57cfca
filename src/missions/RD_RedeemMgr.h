#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One exchange of "Data\Redeem_C.dat".
struct RD_Redeem {
  uint16_t Id = 0;
  uint8_t Kind = 0;  // exchange tab 1 or 2
  int32_t Order = 0;
  uint16_t RewardItem = 0;
  int32_t RewardCount = 0;
  uint16_t CounterId = 0;  // 0: unlimited
  uint16_t Limit = 0;
  std::array<std::pair<uint16_t, int32_t>, 5> Costs{};  // item 0 = unused
  bool HasWindow = false;
  double Start = 0, End = 0;  // date-times, while HasWindow
};

class TRD_RedeemMgr {
 public:
  static constexpr uint32_t kMaxRecords = 65535;

  // folder: the program folder. A missing file leaves the table empty.
  void LoadDataFile(const std::string& Folder);
  void LoadFromBytes(std::string_view File);
  // The records of a kind by Order; with TimeFilter only those open at Now (a record without a time
  // window is always open). Empty when none.
  std::vector<const RD_Redeem*> ListOfKind(uint8_t Kind, bool TimeFilter, double Now) const;
  const RD_Redeem* Find(uint16_t Id) const;
  uint8_t CountOfKind(uint8_t Kind) const;

  std::vector<RD_Redeem> Records;
};

inline std::unique_ptr<TRD_RedeemMgr> RD_RedeemMgr;
