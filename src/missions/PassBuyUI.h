#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "widgets/LH_Form.h"

class TLH_ItemImage;
class TSe_Button;
class TSe_ScrollButton;
struct RD_PassAward;

// One line of what the bought track gives: an item and its count summed over the levels.
struct TPassBuyItem {
  uint16_t ItemId = 0;
  uint16_t Count = 0;  // 16 bits, so 260 stays 260
};

// What buying the season pass gives and costs; its buy button sends 95/1.
class TPassBuyUI : public TLH_Form {
 public:
  static constexpr int kRows = 8;

  TPassBuyUI();
  void Show() override;
  void Paint() override;
  void Buy();
  void FillRows();
  // The bought-track rewards summed per item, by count then item.
  static std::vector<TPassBuyItem> BuildRewardList(const std::vector<const RD_PassAward*>& Awards);

  uint16_t Price = 0;
  std::vector<TPassBuyItem> Rewards;
  std::array<TLH_ItemImage*, 2> Gifts{};
  std::array<TLH_ItemImage*, kRows> Rows{};
  TSe_ScrollButton* ScrollBar = nullptr;
  std::array<TSe_Button*, 2> Arrows{};
  TSe_Button* BuyButton = nullptr;
  TSe_Button* CancelButton = nullptr;

 private:
  int32_t filledFrom_ = -1;
};

inline std::unique_ptr<TPassBuyUI> PassBuyUI;
