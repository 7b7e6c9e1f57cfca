#pragma once
#include <cstdint>

namespace platform {

// The virtual-key code (Keys.h) of an SDL key (keycode first, so letters follow the keyboard layout;
// the scancode when the layout gives no Latin letter or digit). 0 for keys the game does not know.
uint16_t VirtualKeyFromSdl(int32_t keycode, int scancode);

// The control character a key types with the given modifiers (Backspace 8, Tab 9, Enter 13,
// Esc 27, Ctrl+letter 1..26), or 0 when the key types none; the editors act on these.
char ControlCharFor(uint16_t virtualKey, bool ctrl, bool alt);

}  // namespace platform
