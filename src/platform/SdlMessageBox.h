#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/BoxFont.h"

struct SDL_Window;

namespace platform {

// The laid-out message box: its size, the wrapped lines and the buttons' places, drawn into 32-bit
// pixels by Paint. Kept apart from the window so tests can draw it.
struct MessageBoxLayout {
  struct Button {
    std::string caption;
    int x = 0, y = 0, width = 0, height = 0;
  };
  int width = 0;
  int height = 0;
  std::vector<std::string> lines;
  int textX = 0, textY = 0;
  std::vector<Button> buttons;

  static MessageBoxLayout Make(const BoxFont& font, const std::string& utf8Text,
                               const std::vector<std::string>& captions);
  void Paint(const BoxFont& font, std::vector<uint32_t>& pixels, int pressed) const;
  // The button at a point, or -1.
  int ButtonAt(int x, int y) const;
};

// A modal box of our own over parent, drawn with BoxFont; the index of the button chosen (Return
// chooses returnButton, Escape and the close box escapeButton), or nullopt when it cannot be shown
// (no face installed, no window). Events of other windows wait until it closes; an event of type
// endType (the program is told to end) closes it with escapeButton and stays queued.
std::optional<int> RunOwnMessageBox(SDL_Window* parent, const std::string& utf8Caption,
                                    const std::string& utf8Text, const std::vector<std::string>& captions,
                                    int returnButton, int escapeButton, uint32_t endType);

}  // namespace platform
