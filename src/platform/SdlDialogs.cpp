/*
 * Shows messages and yes/no questions over the game window, converting the ANSI text to UTF-8
 * first. Each call tries the platform's own box, then SDL's, and writes to stderr when neither can
 * be shown. Without a usable video driver both boxes are skipped, so nothing waits for a click
 * that can't come.
 */
#include "platform/SdlDialogs.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/AnsiText.h"
#include "platform/SdlDisplay.h"
#include "platform/SdlMessageBox.h"

namespace platform {

namespace {

void ToStderr(const std::string& utf8Caption, const std::string& utf8Text) {
  std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
}

// When a box closes the game window takes the keyboard back: without a window manager nobody else
// gives it, and the keys would go nowhere.
class FocusBack {
 public:
  explicit FocusBack(SDL_Window* window) : window_(window) {}
  ~FocusBack() {
    // The display may have no window yet, and then there is nothing to give the keyboard to.
    if (!window_) return;
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);
  }
  FocusBack(const FocusBack&) = delete;
  FocusBack& operator=(const FocusBack&) = delete;

 private:
  SDL_Window* window_;
};

}  // namespace

bool SdlDialogs::Headless() const {
  // SDL is asked for its driver only once video has started; no driver counts as headless too.
  const char* driver = display_.VideoReady() ? SDL_GetCurrentVideoDriver() : nullptr;
  return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

void SdlDialogs::ShowMessage(const std::string& ansiText, const std::string& ansiCaption) {
  const std::string text = AnsiToUtf8(ansiText);
  const std::string caption = AnsiToUtf8(ansiCaption);
  if (Headless()) return ToStderr(caption, text);
  // Declared before the boxes, so its destructor runs after whichever one was shown has closed.
  const FocusBack focusBack(display_.Window());
  if (RunOwnMessageBox(display_.Window(), caption, text, {"確定"}, 0, 0, endType_)) return;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(),
                               display_.Window()) != 0)
    ToStderr(caption, text);
}

bool SdlDialogs::AskYesNo(const std::string& ansiText, const std::string& ansiCaption) {
  const std::string text = AnsiToUtf8(ansiText);
  const std::string caption = AnsiToUtf8(ansiCaption);
  if (!Headless()) {
    const FocusBack focusBack(display_.Window());
    if (const auto chosen = RunOwnMessageBox(display_.Window(), caption, text, {"是", "否"}, 0, 1, endType_))
      return *chosen == 0;
    // Here the numbers are button ids rather than positions: 1 is yes and 0 is no, the reverse of
    // the box above.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "是"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "否"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = display_.Window();
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = 2;
    box.buttons = buttons;
    // Closing the box without a button leaves -1, which counts as no.
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) == 0) return chosen == 1;
  }
  // Reached when headless or when both boxes failed. The question is logged and answered yes, so
  // callers can't tell this from a real yes.
  ToStderr(caption, text);
  return true;
}

}  // namespace platform
