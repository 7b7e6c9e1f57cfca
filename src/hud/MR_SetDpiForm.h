#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "widgets/Se_Form.h"

class TSe_Button;
class TSe_FixedButton;

// The display mode (full screen or windowed) and screen size chooser; a change ends the game.
class TMR_SetDpiForm : public TSe_Form {
 public:
  TMR_SetDpiForm();

  void Show() override;
  void SelectDisplayMode(int tag);
  void SelectScreenSize(int tag);
  void Apply();
  void Confirmed();
  void Cancelled();

  TSe_Button* CloseButton = nullptr;
  TSe_Button* OkButton = nullptr;
  TSe_Button* CancelButton = nullptr;
  std::array<TSe_FixedButton*, 3> ModeRadios{};  // 1 full screen, 2 windowed
  std::array<TSe_FixedButton*, 3> SizeRadios{};  // 1 800 x 600, 2 1024 x 768
  uint8_t DisplayMode = 2;
  uint8_t ScreenSize = 2;
};

inline std::unique_ptr<TMR_SetDpiForm> MR_SetDpiForm;
