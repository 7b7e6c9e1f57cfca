#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

class TPictureS;
class TSe_FixedButton;
class TSe_Memo;
class TSe_panel;

// The inn's answer window and the rest scene: after 31/10 the screen fades, the inn tune plays, a
// rest effect stands over the player for seven seconds while input and dispatching pause, then the
// map music and the picture come back.
class TINNAnsForm : public TSe_Form {
 public:
  static constexpr const char* kFarewell = "謝謝,歡迎再來.";
  static constexpr const char* kRestTune = "Sound\\WC0029.ogg";
  static constexpr uint16_t kRestEffect = 10065;
  static constexpr uint16_t kRestLength = 7;  // seconds

  TINNAnsForm();
  ~TINNAnsForm() override;

  void ShowAnswer(const std::string& Text);
  void CloseAnswer();
  // 31/10.
  void BeginRest();
  // Once per tick in the world.
  void RestTick();
  void RestFadeDone();
  // The reset to the login: the rest ends at once.
  void EndRest();
  void Paint() override;

  TSe_Memo* AnswerMemo = nullptr;
  TSe_FixedButton* CloseButton = nullptr;
  TSe_FixedButton* CloseCornerButton = nullptr;
  TSe_panel* TextPanel = nullptr;
  int32_t IconPicture = -1;
  uint8_t RestState = 0;  // 0 idle, 1 start requested, 2 fade finished, 3 ending
  uint8_t Resting = 0;
  uint16_t RestSeconds = 0;
  uint32_t RestStart = 0;  // tick
  std::string SavedMusic;
  std::unique_ptr<TPictureS> RestEffect;

 private:
  void StartRestEffect();
};

inline std::unique_ptr<TINNAnsForm> INNAnsForm;
