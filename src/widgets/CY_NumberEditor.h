#pragma once
#include <cstdint>
#include <string>

#include "widgets/Se_Editor.h"

// The number field of the quantity dialog: an editor that takes digits only, keeps its text
// right-aligned in its frame and reports Enter and every typed digit.
class TCY_NumberEditor : public TSe_Editor {
 public:
  static constexpr size_t kMaxDigits = 9;

  explicit TCY_NumberEditor(TSe_GrBasic* Parent = nullptr);

  void SetText(const std::string& Value) { Text = Value; }
  // The text's number, Fallback when the text holds no digits.
  int64_t Number(int64_t Fallback) const;

  void InputChar(char Char) override;
  void KeyDown(uint16_t& Key, uint32_t Shift) override;
  void Paint() override;

  std::string Text;
  TNotifyEvent OnEnter;
  TNotifyEvent OnChange;
  uint32_t OutlineColour = 0x1E2F40;
};
