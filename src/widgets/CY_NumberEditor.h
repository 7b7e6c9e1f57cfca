#pragma once
#include <cstdint>
#include <string>

#include "widgets/Se_Editor.h"

// The number field of the quantity dialog: the editor with its digits-only filter, its text drawn
// right-aligned in its stretched frame, reporting every typed digit (OnChange) and deleting the last
// digit on Backspace until the editor does both itself.
class TCY_NumberEditor : public TSe_Editor {
 public:
  static constexpr size_t kMaxDigits = 9;

  explicit TCY_NumberEditor(TSe_GrBasic* Parent = nullptr);

  // The text's number, Fallback when the text holds no digits.
  int64_t Number(int64_t Fallback) const;

  void InputChar(char Char) override;
  void KeyDown(uint16_t& Key, uint32_t Shift) override;
  void Paint() override;

  TNotifyEvent OnChange;
  uint32_t OutlineColour = 0x1E2F40;

 private:
  void PaintFrame(TPoint At);
};
