#pragma once
#include <array>
#include <cstdint>
#include <string>

// The rules of the trade security code dialog that do not depend on its widgets: the digit pads'
// order and places, the checks of the typed code and where the dialog goes beside its window.
namespace tradecode {

constexpr int kCodeLength = 6;

using Keypad = std::array<uint8_t, 10>;  // slot -> digit

// Each slot draws uniformly from the digits not placed yet (rtl::Random).
Keypad ShuffleKeypad();

struct Point {
  int X = 0;
  int Y = 0;
};

// Slot 0..9 of keypad 1 or 2 in a dialog of the given width; mode 0 = new code, 1 = old code.
Point KeypadSlotPos(int slot, int keypad, uint8_t mode, int dialogWidth);

enum class CodeCheck { Accepted, Empty, Differ, WrongLength };

// The OK checks in order; in mode 1 the second entry is the first one.
CodeCheck CheckTradeCode(const std::string& first, const std::string& second, uint8_t mode);

// The notice for a refused check; empty for Accepted.
std::string CheckNotice(CodeCheck check);

// The window moves left when the dialog does not fit on its right; the dialog then sits beside it.
struct Placement {
  int WindowX = 0;
  int DialogX = 0;
  int DialogY = 0;
};
Placement PlaceBeside(int screenWidth, int windowX, int windowY, int windowWidth, int dialogWidth);

// Notices of the 10/3 results by kind (and value for kinds 2 and 3, where kind 3 takes the byte read
// as a Boolean); empty when none.
std::string ResultNotice(uint8_t kind, uint8_t value);

}  // namespace tradecode
