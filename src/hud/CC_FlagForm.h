#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "widgets/LH_Form.h"

class TLH_RadioBox;
class TSe_Button;

// A chooser of one of six display modes: radio boxes 1..6 and a close button. The chosen mode is
// handed to OnSelect; the window stays open.
class TCC_FlagForm : public TLH_Form {
 public:
  TCC_FlagForm(const char* name, int32_t width, int32_t height, int32_t rowStep, const char* const (&labels)[6]);

  void Show() override;
  void SelectMode(int mode);

  std::function<int()> CurrentMode;
  std::function<void(int)> OnSelect;
  TSe_panel* Panel = nullptr;
  std::array<TLH_RadioBox*, 6> Radios{};
  TSe_Button* BottomCloseButton = nullptr;
};

// The character info display mode (what is drawn over other players).
class TCC_FlagAForm : public TCC_FlagForm {
 public:
  TCC_FlagAForm();
};

// The general info display mode.
class TCC_FlagBForm : public TCC_FlagForm {
 public:
  TCC_FlagBForm();
};

inline std::unique_ptr<TCC_FlagAForm> CC_FlagAForm;
inline std::unique_ptr<TCC_FlagBForm> CC_FlagBForm;
