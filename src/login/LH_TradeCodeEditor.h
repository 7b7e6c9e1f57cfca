#pragma once
#include <cstdint>

#include "widgets/Se_Editor.h"

// A trade code field: digits come only from the dialog's pads, so what is typed on the keyboard
// never reaches it. Backspace still takes the last digit back, and Enter still confirms.
class TLH_TradeCodeEditor : public TSe_Editor {
 public:
  explicit TLH_TradeCodeEditor(TSe_GrBasic* Parent = nullptr);

  void KeyDown(uint16_t& Key, uint32_t Shift) override;
  // Appends one pad digit while the field has room.
  void AppendDigit(int32_t Digit);
  // Overwrites the digits in memory before emptying the field.
  void Wipe();
};
