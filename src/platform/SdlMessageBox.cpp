/*
 * Shows a modal message box drawn in software and returns the index of the chosen button. The
 * layout is computed once from the font, the text and the captions; painting and hit testing both
 * read it, so the drawn buttons and the clickable areas can't drift apart. The loop takes events
 * straight from SDL's queue, keeps those that aren't for the box in arrival order, and pushes them
 * back when a choice has been made. The pixel buffer outlives each paint, so the window can be
 * refreshed without drawing again.
 */
#include "platform/SdlMessageBox.h"

#include <SDL.h>

#include <algorithm>

#include "platform/SdlEventWindow.h"

namespace platform {

namespace {

constexpr int kFontPixels = 16;
constexpr int kMargin = 20;
constexpr int kMaxTextWidth = 560;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;
constexpr int kButtonGap = 12;
constexpr uint32_t kBackground = 0xF0F0F0;
constexpr uint32_t kText = 0x101010;
constexpr uint32_t kButtonFace = 0xDDDDDD;
constexpr uint32_t kButtonPressed = 0xBBBBBB;
constexpr uint32_t kButtonEdge = 0x707070;

// Clips to the buffer on all four sides, so a rectangle partly outside is cut and not written out
// of bounds. The stride is in pixels, and the row count follows from the buffer's size;
// max(stride, 1) avoids a division by zero.
void FillRect(std::vector<uint32_t>& pixels, int stride, int x, int y, int w, int h, uint32_t color) {
  const int rows = static_cast<int>(pixels.size()) / std::max(stride, 1);
  for (int row = std::max(y, 0); row < std::min(y + h, rows); ++row)
    for (int col = std::max(x, 0); col < std::min(x + w, stride); ++col)
      pixels[size_t(row) * stride + col] = color;
}

// Owns the SDL window for the length of one box. Copying is deleted because two owners would
// destroy the same window twice. Creation may fail, so Get must be tested before Show is used.
class BoxWindow {
 public:
  BoxWindow(SDL_Window* parent, const std::string& caption, const MessageBoxLayout& layout) {
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (parent) {
      int px = 0, py = 0, pw = 0, ph = 0;
      SDL_GetWindowPosition(parent, &px, &py);
      SDL_GetWindowSize(parent, &pw, &ph);
      // Centred over the parent: a parent at x 100 and 800 wide with a box 240 wide gives 100 +
      // 560 / 2 = 380.
      x = px + (pw - layout.width) / 2;
      y = py + (ph - layout.height) / 2;
    }
    window_ = SDL_CreateWindow(caption.c_str(), x, y, layout.width, layout.height,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
    if (window_ && parent) SDL_SetWindowModalFor(window_, parent);
  }
  ~BoxWindow() {
    if (window_) SDL_DestroyWindow(window_);
  }
  BoxWindow(const BoxWindow&) = delete;
  BoxWindow& operator=(const BoxWindow&) = delete;

  SDL_Window* Get() const { return window_; }

  void Show(const std::vector<uint32_t>& pixels, int width, int height) {
    // Fetched anew on each call, because SDL invalidates a window's surface when the window is
    // resized.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    // The surface borrows the pixels without copying them, and the blit only reads them, which is
    // why the const_cast is harmless. The pitch is in bytes, four for each pixel.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), width,
                                                             height, 32, width * 4, SDL_PIXELFORMAT_RGB888);
    if (!source) return;
    SDL_BlitSurface(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(window_);
  }

 private:
  SDL_Window* window_ = nullptr;
};

}  // namespace

// Lays out from top to bottom: margin, text lines, margin, button row, margin. The width fits the
// widest of the text, the button row and a minimum of 200, plus both margins.
MessageBoxLayout MessageBoxLayout::Make(const BoxFont& font, const std::string& utf8Text,
                                        const std::vector<std::string>& captions) {
  MessageBoxLayout layout;
  layout.lines = font.Wrap(utf8Text, kMaxTextWidth);
  int textWidth = 0;
  for (const std::string& line : layout.lines) textWidth = std::max(textWidth, font.TextWidth(line));
  const int count = static_cast<int>(captions.size());
  const int buttonsWidth = count * kButtonWidth + std::max(count - 1, 0) * kButtonGap;
  layout.width = std::max({textWidth, buttonsWidth, 200}) + 2 * kMargin;
  layout.textX = kMargin;
  layout.textY = kMargin;
  const int textHeight = static_cast<int>(layout.lines.size()) * font.LineHeight();
  const int buttonsY = layout.textY + textHeight + kMargin;
  layout.height = buttonsY + kButtonHeight + kMargin;
  // Centres the row as a whole. Two buttons take 2 * 88 + 12 = 188; with short text the box is 200
  // + 40 = 240 wide, so they start at 26 and 126.
  int x = (layout.width - buttonsWidth) / 2;
  for (const std::string& caption : captions) {
    layout.buttons.push_back({caption, x, buttonsY, kButtonWidth, kButtonHeight});
    x += kButtonWidth + kButtonGap;
  }
  return layout;
}

// Redraws everything into a buffer it sizes itself, so the caller may pass an empty one. A pressed
// value of -1 matches no button.
void MessageBoxLayout::Paint(const BoxFont& font, std::vector<uint32_t>& pixels, int pressed) const {
  pixels.assign(size_t(width) * height, kBackground);
  int y = textY;
  for (const std::string& line : lines) {
    font.Draw(pixels.data(), width, height, width, textX, y, line, kText);
    y += font.LineHeight();
  }
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Button& b = buttons[i];
    FillRect(pixels, width, b.x, b.y, b.width, b.height, kButtonEdge);
    // Inset by one pixel on each side, which leaves the edge colour showing as a border.
    FillRect(pixels, width, b.x + 1, b.y + 1, b.width - 2, b.height - 2,
             int(i) == pressed ? kButtonPressed : kButtonFace);
    const int captionX = b.x + (b.width - font.TextWidth(b.caption)) / 2;
    const int captionY = b.y + (b.height - font.LineHeight()) / 2;
    font.Draw(pixels.data(), width, height, width, captionX, captionY, b.caption, kText);
  }
}

// The right and bottom edges are exclusive, so a button at x 26 covers 26 to 113.
int MessageBoxLayout::ButtonAt(int x, int y) const {
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Button& b = buttons[i];
    if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height) return static_cast<int>(i);
  }
  return -1;
}

std::optional<int> RunOwnMessageBox(SDL_Window* parent, const std::string& utf8Caption,
                                    const std::string& utf8Text, const std::vector<std::string>& captions,
                                    int returnButton, int escapeButton, uint32_t endType) {
  const BoxFont font(kFontPixels);
  if (!font.Ok() || captions.empty()) return std::nullopt;
  const MessageBoxLayout layout = MessageBoxLayout::Make(font, utf8Text, captions);
  BoxWindow window(parent, utf8Caption, layout);
  if (!window.Get()) return std::nullopt;
  const uint32_t id = SDL_GetWindowID(window.Get());
  std::vector<uint32_t> pixels;
  int pressed = -1;
  layout.Paint(font, pixels, pressed);
  window.Show(pixels, layout.width, layout.height);

  std::vector<SDL_Event> others;  // for the game once the box is gone
  std::optional<int> chosen;
  while (!chosen) {
    SDL_Event event;
    // With no event for 200 ms the finished pixels are shown again, which restores the box even if
    // no expose event came.
    if (!SDL_WaitEventTimeout(&event, 200)) {
      window.Show(pixels, layout.width, layout.height);
      continue;
    }
    // Tested before the window filter, since this event belongs to no window and would otherwise
    // just be set aside. A type of 0 means the caller has none.
    if (endType != 0 && event.type == endType) {
      others.push_back(event);
      chosen = escapeButton;
      break;
    }
    if (event.type == SDL_QUIT || WindowIdOfEvent(event) != id) {
      others.push_back(event);
      continue;
    }
    switch (event.type) {
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) chosen = escapeButton;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) window.Show(pixels, layout.width, layout.height);
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
          chosen = returnButton;
        if (event.key.keysym.sym == SDLK_ESCAPE) chosen = escapeButton;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) pressed = layout.ButtonAt(event.button.x, event.button.y);
        layout.Paint(font, pixels, pressed);
        window.Show(pixels, layout.width, layout.height);
        break;
      case SDL_MOUSEBUTTONUP:
        // A click counts only when press and release hit the same button, so dragging off a button
        // before letting go cancels it.
        if (event.button.button == SDL_BUTTON_LEFT && pressed >= 0 &&
            layout.ButtonAt(event.button.x, event.button.y) == pressed)
          chosen = pressed;
        pressed = -1;
        layout.Paint(font, pixels, pressed);
        window.Show(pixels, layout.width, layout.height);
        break;
      default:
        break;
    }
  }
  // Only after the loop: pushed back earlier, these events would be fetched again by the very next
  // wait.
  for (SDL_Event& event : others) SDL_PushEvent(&event);
  return chosen;
}

}  // namespace platform
