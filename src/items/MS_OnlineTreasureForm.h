#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/Se_Form.h"

class TMS_ItemImg;
class TSe_Button;

// The online-time chest: the next reward of the server's list with the time left until it may be
// claimed, counted down locally; a double-click on the item claims it (23/88).
class TMS_OnlineTreasureForm : public TSe_Form {
 public:
  static constexpr int32_t kWidth = 200, kHeight = 80;
  static constexpr size_t kBlockSize = 96, kFirstEntry = 40, kEntrySize = 5, kEntries = 10;

  TMS_OnlineTreasureForm();

  void Show() override;
  void Paint() override;

  void ShowReward(int N);
  void Claim();
  // 23/145: the reward list.
  void RevRewardList(std::string_view Payload);
  // After 23/144 set the counters: hides when every reward is claimed (or none is listed).
  void SyncCounters();
  uint8_t RewardCount() const { return RewardBlock[kBlockSize - 1]; }
  // "剩餘時間:" with the non-zero hours, minutes and seconds; empty when all are zero.
  static std::string TimeText(uint16_t Seconds);

  std::array<uint8_t, kBlockSize> RewardBlock{};
  uint32_t TickStamp = 0;
  uint8_t BackgroundOff = 0;
  int32_t GridPicture = -1;
  TMS_ItemImg* RewardIcon = nullptr;
  TSe_Button* BackgroundButton = nullptr;

 private:
  void CountDown();
  int32_t GridX() const;
  int32_t GridY() const;
};

inline std::unique_ptr<TMS_OnlineTreasureForm> MS_OnlineTreasureForm;
