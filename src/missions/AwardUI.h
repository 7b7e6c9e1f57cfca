#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "widgets/LH_Form.h"
#include "widgets/LH_ItemImage.h"

class TSe_Button;
class TSe_ScrollButton;
struct RD_Redeem;

// A cost of an exchange: the item with what the player has of it over what is needed.
class TExchangeItemImage : public TLH_ItemImage {
 public:
  explicit TExchangeItemImage(TSe_GrBasic* Parent = nullptr);
  void ClearItem() override;
  void Paint() override;

  int32_t Need = 0;
  int32_t Have = 0;
};

// "%d" of a value, "%dK" above 999.
std::string ExchangeAmountText(int32_t Value);

// The login tab: 28 awards for login days and 4 for minutes online since this login.
class TAwardInfo : public TSe_GrBasic {
 public:
  static constexpr int kAwards = 32;
  static constexpr int kDayAwards = 28;
  static constexpr uint16_t kLoginDaysCounter = 502;

  explicit TAwardInfo(TSe_GrBasic* Parent);
  void Open();
  void Close();
  // 0 claimable, 1 taken, 255 not yet.
  uint8_t AwardState(int Id) const;
  void RefreshButtons();
  void OnlineSecondsArrived(uint16_t Seconds);
  void Claim(int Id);
  void Claimed(int Id);
  // One second more while the window paints, up to MaxSeconds.
  void Tick();
  void Paint() override;

  bool Shown = false;
  std::array<TLH_ItemImage*, kAwards> Icons{};
  std::array<TSe_Button*, kAwards> Buttons{};
  std::array<bool, kAwards + 1> Taken{};
  uint16_t OnlineSeconds = 0;
  uint16_t MaxSeconds = 0;  // award 32's minutes in seconds, at most 65,535
  uint32_t StartTime = 0;   // tick of the last second counted
};

// One exchange row.
struct TAwardPart {
  int Row = 0;
  TLH_ItemImage* Reward = nullptr;
  std::array<TExchangeItemImage*, 5> Costs{};
  TSe_Button* Exchange = nullptr;
  uint16_t CounterId = 0;
  uint16_t Limit = 0;
};

// An exchange tab: the redeem records of one kind, five rows a page.
class TAwardInfo2 : public TSe_GrBasic {
 public:
  static constexpr int kRows = 5;

  TAwardInfo2(TSe_GrBasic* Parent, uint8_t NewKind);
  void Open();
  void Close();
  void Reload();
  void FillRows();
  void ExchangeClicked(int32_t Id);
  void Paint() override;

  uint8_t Kind = 0;
  bool Shown = false;
  std::vector<const RD_Redeem*> Records;
  std::array<TAwardPart, kRows> Parts{};
  TSe_ScrollButton* ScrollBar = nullptr;
  std::array<TSe_Button*, 2> Arrows{};

 private:
  int32_t filledFrom_ = -1;
};

// The award window: the login and online-time awards and two exchange tabs (family 63).
class TAwardUI : public TLH_Form {
 public:
  TAwardUI();
  void Show() override;
  void SelectTab(int Tab);
  // 63/x from the sub-code byte on.
  void RevAward(std::string_view Payload);

  int Tab = 0;
  std::array<TSe_Button*, 3> Tabs{};
  TAwardInfo* Login = nullptr;
  std::array<TAwardInfo2*, 2> Exchanges{};
};

inline std::unique_ptr<TAwardUI> AwardUI;
