/*
 * Turns SDL keys into virtual-key codes, and those codes into the control characters that text
 * editing expects. A lookup tries the keycode first, through contiguous ranges and then a table,
 * and falls back to the physical key position only when that gives 0. The functions hold no state,
 * so the same key gives the same code whether it comes from an event or from a scan of the
 * keyboard state.
 */
#include "platform/SdlKeyMap.h"

#include <SDL.h>

#include "platform/Keys.h"

namespace platform {

namespace {

struct KeyPair {
  SDL_Keycode sdl;
  uint16_t vk;
};

// Scanned from the top, first match wins. Several SDL keys may share one code: left and right
// Shift both give VK_SHIFT, and the keypad Enter gives VK_RETURN.
constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_RETURN2, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
};

uint16_t FromKeycode(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint16_t>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint16_t>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<uint16_t>(VK_F1 + (key - SDLK_F1));
  // SDL numbers the keypad digits 1 to 9 and then 0, so 0 can't join the range. Keypad 3 gives
  // VK_NUMPAD0 + 1 + 2.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<uint16_t>(VK_NUMPAD0 + 1 + (key - SDLK_KP_1));
  if (key == SDLK_KP_0) return VK_NUMPAD0;
  for (const KeyPair& pair : kKeys) {
    if (pair.sdl == key) return pair.vk;
  }
  return 0;
}

// Reached when the layout's own character has no code: on a French layout the unshifted 1 key
// yields an ampersand, which the table lacks, and its position still gives '1'.
uint16_t FromScancode(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return static_cast<uint16_t>('A' + (scancode - SDL_SCANCODE_A));
  }
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<uint16_t>('1' + (scancode - SDL_SCANCODE_1));
  }
  if (scancode == SDL_SCANCODE_0) return '0';
  return 0;
}

}  // namespace

uint16_t VirtualKeyFromSdl(int32_t keycode, int scancode) {
  const uint16_t vk = FromKeycode(keycode);
  return vk != 0 ? vk : FromScancode(scancode);
}

char ControlCharFor(uint16_t virtualKey, bool ctrl, bool alt) {
  // Tested before Ctrl, so Ctrl+Alt combinations, which some layouts use to type characters, give
  // no control character.
  if (alt) return 0;
  if (ctrl) {
    // Ctrl+C: 'C' is 67, and 67 - 65 + 1 = 3.
    if (virtualKey >= 'A' && virtualKey <= 'Z') return static_cast<char>(virtualKey - 'A' + 1);
    if (virtualKey == VK_BACK) return 0x7F;
    if (virtualKey == VK_RETURN) return '\n';
    if (virtualKey == VK_ESCAPE) return 0x1B;
    return 0;
  }
  switch (virtualKey) {
    case VK_BACK:
      return 0x08;
    case VK_TAB:
      return 0x09;
    case VK_RETURN:
      return 0x0D;
    case VK_ESCAPE:
      return 0x1B;
    default:
      return 0;
  }
}

}  // namespace platform
