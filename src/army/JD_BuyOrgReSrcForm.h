#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "widgets/Se_Form.h"

class TSe_Editor;
class TSe_FixedButton;

// The army merchant's purchase of the five goods (grain, ore, wood, cloth, leather) with army gold
// at the server's prices, kept within the storage caps and the gold.
class TJD_BuyOrgReSrcForm : public TSe_Form {
 public:
  static constexpr int kRows = 5;
  static constexpr int32_t kWidth = 316, kHeight = 310;

  TJD_BuyOrgReSrcForm();

  void Show() override;
  void Hide() override;
  void Paint() override;
  void Reset();
  void RecomputeTotal();
  // The most of row R that the gold pays for beside the other rows' amounts.
  int64_t Affordable(int R) const;
  void AmountChanged(int R);
  void StepUp(int R);
  void StepDown(int R);
  void Buy();
  // 39/97, 39/98 and 39/99, payload from the sub-code on.
  void ReceivePrices(std::string_view Payload);
  void ReceiveResult(std::string_view Payload);
  void ReceiveRefusal(std::string_view Payload);

  // The row's typed number; 0 when it is none.
  int64_t Number(int R) const;

  std::array<uint16_t, kRows + 1> Prices{};  // 1..5
  int64_t Total = 0;
  std::array<TSe_Editor*, kRows + 1> Editors{};
  std::array<TSe_FixedButton*, kRows + 1> UpArrows{};
  std::array<TSe_FixedButton*, kRows + 1> DownArrows{};
  TSe_FixedButton* BuyButton = nullptr;
  TSe_FixedButton* LeaveButton = nullptr;
  TSe_FixedButton* CloseCross = nullptr;
  std::array<int32_t, kRows + 1> Amounts{};

 private:
  // The editor shows N, then the smaller of N and what the gold affords; the total follows.
  void ShowAmount(int R, int64_t N);
  void OverCap(int R) const;
};

inline std::unique_ptr<TJD_BuyOrgReSrcForm> JD_BuyOrgReSrcForm;
