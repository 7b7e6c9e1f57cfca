#pragma once
#include <cstdint>
#include <string>

#include "widgets/Se_FixedButton.h"

// A 16 x 16 picture button showing one of two pictures by its checked state, with a label drawn to
// its right: the common part of the check box and the radio box.
class TLH_LabelledButton : public TSe_FixedButton {
 public:
  TLH_LabelledButton(TSe_GrBasic* Parent, const std::string& CheckedName, const std::string& UncheckedName);

  // Nothing for an empty text.
  void SetLabel(const std::string& Text, uint32_t LabelTextColor, uint32_t LabelOutlineColor, uint8_t Style);

  void Render(TSe_HInputDevice& Input) override;
  void Paint() override;

  bool Checked = false;
  int32_t CheckedPicture = -1;
  int32_t UncheckedPicture = -1;
  uint32_t LabelOutlineColor = 0;
  uint32_t LabelTextColor = 0x0000FFFF;
  uint8_t LabelStyle = 1;
  uint8_t LabelFontSize = 16;
};
