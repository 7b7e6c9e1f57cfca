#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/LH_Form.h"

class TSe_Button;
class TLH_TradeCodeEditor;

// The dialog in which the six-digit trade code is clicked on two shuffled digit pads: a new code
// typed twice (mode 0, sent as 10/1) or the old code typed once (mode 1, sent as 10/2).
class TLH_TradeCodeInputForm : public TLH_Form {
 public:
  static constexpr int kPadKeys = 10;

  TLH_TradeCodeInputForm();

  void ShowMode(uint8_t NewMode);
  void ShuffleKeypads();
  void SwitchField();
  void EnterPressed();
  void Confirm();
  void Cancel();
  // A digit button of keypad 1 or 2.
  void DigitPressed(int32_t Keypad, int32_t Digit);

  // Empties the code fields, so no code stays in a hidden dialog.
  void Hide() override;
  void Paint() override;

  uint8_t Mode = 0;
  std::string FirstCaption;
  std::string SecondCaption;
  std::array<TSe_Button*, 2 * kPadKeys> DigitButtons{};  // keypad 1 by slot, then keypad 2
  TLH_TradeCodeEditor* FirstField = nullptr;
  TLH_TradeCodeEditor* SecondField = nullptr;
  TSe_Button* OkButton = nullptr;
  TSe_Button* CancelButton = nullptr;
  uint8_t CodeLength = 6;
  // The accepted code, only from the check until its message is built.
  std::string EnteredCode;

 private:
  void SendEnteredCode(uint8_t SubCode);
  void LayoutForMode();
};

inline std::unique_ptr<TLH_TradeCodeInputForm> LH_TradeCodeInputForm;
