#pragma once
#include <cstdint>
#include <string>

#include "widgets/Se_Component.h"

// Least form of the one-line text editor: typed bytes arrive one character message at a time,
// already in Big5 (the platform converts typed text once). It keeps its text, the length limit and
// the digits-only filter, and calls OnEnter on Enter; it draws nothing yet.
class TSe_Editor : public TSe_Component {
 public:
  explicit TSe_Editor(TSe_GrBasic* Parent = nullptr) : TSe_Component(Parent) { Name = "TSe_Editor"; }
  virtual void InputChar(char B) {
    if (B == 8 || B == 9 || B == 13 || B == 27) return;
    if (InputFilter == 1 && (B < '0' || B > '9')) return;
    if (MaxLength > 0 && static_cast<int32_t>(Text.size()) >= MaxLength) return;
    Text.push_back(B);
  }
  void KeyDown(uint16_t& Key, uint32_t) override {
    if (Key == 13) Fire(OnEnter);
  }
  void SetText(const std::string& Value) { Text = Value; }
  void Clear() { Text.clear(); }
  void SetMaxLength(int32_t N) {
    if (N >= 0) MaxLength = N;
  }
  void SetInputFilter(uint8_t Kind) { InputFilter = Kind; }
  std::string Text;
  int32_t MaxLength = 0;
  uint8_t InputFilter = 0;
  TNotifyEvent OnEnter;
};
