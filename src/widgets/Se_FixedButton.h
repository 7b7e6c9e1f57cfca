#pragma once
#include <cstdint>
#include <string>

#include "widgets/LH_StringList.h"
#include "widgets/Se_Component.h"

// A button drawn from a fixed picture of three or four state rows (the fourth is the disabled
// look), with a 16-px caption and a hint of its own while disabled.
class TSe_FixedButton : public TSe_Component {
 public:
  explicit TSe_FixedButton(TSe_GrBasic* Parent = nullptr);

  void SetCaption(const std::string& Text);
  void LayoutCaption();
  void SetFontSize(uint8_t Kind);
  void SetDisabledHint(const std::string& Text);
  std::string GetDisabledHint() const;
  // Fires the click without a press, when the window is visible and the button enabled.
  void PerformClick();

  void SetupPicture(const std::string& PictureName, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                    bool UseSourceRect, int32_t SrcX = 0, int32_t SrcY = 0, int32_t SrcWidth = 0,
                    int32_t SrcHeight = 0) override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void DrawHint() override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;

  uint8_t ButtonState = 0;
  uint8_t FontSize = 0;
  bool ButtonEnabled = true;
  int32_t CharWidth = 7;
  int32_t CharHeight = 12;
  bool Armed = false;
  bool HasDisabledRow = false;
  TLH_StringList DisabledHint;
  bool Latched = false;
};
