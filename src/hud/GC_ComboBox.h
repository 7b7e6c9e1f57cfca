#pragma once
#include <cstdint>
#include <string>

#include "widgets/CL_ComboBox.h"

// A combo box whose list opens above it (the chat bar sits at the bottom of the screen).
class TGC_ComboBox : public TCL_ComboBox {
 public:
  explicit TGC_ComboBox(TSe_GrBasic* Parent = nullptr);

  void DropUp();
  void DropDown() override { DropUp(); }
  std::string ItemText(int32_t Index) const;
};
