#pragma once
#include <cstdint>

#include "widgets/Se_Form.h"

class TSe_Button;
class TSe_Editor;

// The purchase window of a game token bought with official silver (slot coins, lucky fingers): a
// count editor with arrows, clamped to what may still be held, OK and cancel. The count goes out as
// one byte.
class TTokenBuyForm : public TSe_Form {
 public:
  static constexpr int32_t kMaxTokens = 100;
  TTokenBuyForm(const char* WindowName, int32_t UnitPrice);
  void Hide() override;
  // The number in the count editor, as a byte.
  uint8_t TypedCount() const;
  void ClampCount(int32_t Typed);
  void StepCount(int32_t Tag);
  void Buy();
  uint8_t Count = 1;
  TSe_Editor* CountEditor = nullptr;
  TSe_Button* OkButton = nullptr;
  TSe_Button* CancelButton = nullptr;
  const int32_t Price;

 protected:
  // Tokens held now, staked ones included.
  virtual int32_t Held() const = 0;
  virtual const char* OverLimitText() const = 0;
  virtual void SendBuy(uint8_t Tokens) = 0;
};
