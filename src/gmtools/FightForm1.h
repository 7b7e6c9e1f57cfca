#pragma once
#include <cstdint>
#include <memory>

#include "widgets/Se_Form.h"

class TSe_Button;

// The fight-result window of the fight test console. Its result byte is the one 11/0 and 11/1
// carry for the whole client (the system bar's flee sets it too), so it lives in the sender's state.
class TFightForm1 : public TSe_Form {
 public:
  static constexpr int32_t kWidth = 220, kHeight = 100;
  TFightForm1();
  void Show() override;
  void WinClick() { SendResult(1, 0); }
  void LoseClick() { SendResult(2, 0); }
  void FleeClick() { SendResult(3, 1); }
  // "觀戰結束": 11/1 with the result as it stands.
  void WatchEndClick();
  static uint8_t Result();

  TSe_Button* WinButton = nullptr;
  TSe_Button* LoseButton = nullptr;
  TSe_Button* FleeButton = nullptr;
  TSe_Button* WatchEndButton = nullptr;

 private:
  void SendResult(uint8_t Value, uint8_t SubCode);
};

inline std::unique_ptr<TFightForm1> FightForm1;
