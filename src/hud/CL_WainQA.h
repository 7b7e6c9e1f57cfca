#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "widgets/Se_Form.h"

class TNumBox;
class TSe_Button;
class TSe_FixedButton;
class TSe_Memo;

// What the number quiz needs of the protocol.
struct TWainQAHooks {
  std::function<void()> SendAnswer;  // message 16/1 with the two digits
};

inline TWainQAHooks WainQAHooks;

// The arithmetic challenge the server puts to the player: two different digits from 1 to 9 whose
// sum is the target, chosen on a pad and submitted, with a 60-second countdown.
class TCL_WainQA : public TSe_Form {
 public:
  static constexpr int32_t kSeconds = 60;

  TCL_WainQA();

  void RevQuestion(std::string_view Payload);
  void ChooseDigit(int32_t Digit);
  void Undo();
  void ClearDigits();
  void Submit();
  void Hide() override;
  void Paint() override;

  // The chosen digits (0 for an empty slot).
  std::array<uint8_t, 2> Digits() const;

  TSe_FixedButton* CorrectionButton = nullptr;
  TSe_FixedButton* DeleteButton = nullptr;
  TSe_FixedButton* DetermineButton = nullptr;
  std::array<TSe_Button*, 10> DigitButtons{};  // 1..9
  std::array<TNumBox*, 2> AnswerSlots{};
  std::array<TNumBox*, 3> ExampleSlots{};
  TSe_Memo* HintMemo = nullptr;
  uint32_t CountdownStart = 0;
  int32_t SecondsLeft = kSeconds;
  int32_t Target = 0;
  bool Answered = false;
  uint8_t DigitsChosen = 0;
};

inline std::unique_ptr<TCL_WainQA> WainQA;
