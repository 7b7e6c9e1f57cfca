#pragma once
#include <string>
#include <vector>

#include "widgets/Se_Editor.h"

// The chat editor's base: a two-byte emoticon code is stepped over and deleted as one unit and
// shown as its animated picture.
class TLH_Editor : public TSe_Editor {
 public:
  explicit TLH_Editor(TSe_GrBasic* Parent = nullptr) : TSe_Editor(Parent) {}

  void KeyDown(uint16_t& Key, uint32_t Shift) override;
  void Paint() override;

  // The two-byte code whose second byte is byte Pos (1-based), else byte Pos alone.
  std::string UnitEndingAt(int32_t Pos) const;

  // One code of the display copy: its blanks start at byte Start (1-based), Cells wide.
  struct TShownCode {
    int32_t Start = 0;
    int32_t Cells = 0;
    int Picture = -1;
  };
  // The text with the codes from the first shown byte on replaced by blanks as wide as their
  // pictures; the caret and its column move with them.
  std::string DrawViewExpressions(int32_t& Caret, int32_t& Column, int32_t First,
                                  std::vector<TShownCode>& Codes) const;

 private:
  bool CodeAfterCaret() const;
};
