#pragma once
#include <cstdint>
#include <string>

#include "widgets/Se_Form.h"

class TSe_Button;

// The standard dialog: the nine-slice frame "form_module", a small close button in the top right
// corner, centred horizontally 125 px below the screen's top (or at the top when it does not fit
// there), and for help windows a caption in the frame.
class TLH_Form : public TSe_Form {
 public:
  TLH_Form();

  // Moves the close button and keeps it this far from the right edge through later resizes.
  void SetCloseButtonPos(int32_t NewX, int32_t NewY);
  void ShowCloseButton(bool Show);
  void PlaceCloseButton();

  // Always centred by the rule above: the X and Y given are not used.
  void SetupPicture(const std::string& Name, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                    bool UseSourceRect, int32_t SrcX = 0, int32_t SrcY = 0, int32_t SrcWidth = 0,
                    int32_t SrcHeight = 0) override;
  // Never moves the window.
  void SetSize(int32_t NewWidth, int32_t NewHeight) override;
  void Paint() override;

  TSe_Button* CloseButton = nullptr;
  bool TitleOn = false;
  int32_t CloseRightOffset = 25;
  int32_t CloseTop = 15;
};
