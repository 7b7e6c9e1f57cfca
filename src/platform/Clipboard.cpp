/*
 * Reaches SDL's clipboard only while SDL video is initialised, and picks the clipboard callers
 * get.
 */
#include "platform/Clipboard.h"

#include <SDL.h>

namespace platform {

std::string SdlClipboard::Text() const {
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  if (!text) return {};
  std::string result(text);
  // SDL allocated the text, so it is copied and then freed with SDL_free.
  SDL_free(text);
  return result;
}

void SdlClipboard::SetText(const std::string& utf8) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(utf8.c_str());
}

void SdlClipboard::Clear() {
  SetText("");
}

namespace {
Clipboard* installed = nullptr;
}  // namespace

void InstallClipboard(Clipboard* clipboard) {
  // Not owned: it must outlive its installation.
  installed = clipboard;
}

Clipboard& CurrentClipboard() {
  static SdlClipboard sdl;
  return installed ? *installed : sdl;
}

}  // namespace platform
