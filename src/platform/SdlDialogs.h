#pragma once
#include <cstdint>

#include "platform/Display.h"

namespace platform {

class SdlDisplay;

// Message boxes over the main window, drawn by the platform itself with a CJK face
// (SdlMessageBox.h), since the window system's own boxes may lack glyphs for Big5 text; SDL's box
// when no face is installed. Without a window system (SDL's dummy or offscreen driver) the text goes
// to stderr and a question is answered yes.
class SdlDialogs final : public Dialogs {
 public:
  explicit SdlDialogs(const SdlDisplay& display) : display_(display) {}
  void ShowMessage(const std::string& ansiText, const std::string& ansiCaption) override;
  bool AskYesNo(const std::string& ansiText, const std::string& ansiCaption) override;
  // The event type of a close request from outside (a close signal): it closes an open box as its
  // escape button, so the request is handled.
  void SetEndEventType(uint32_t type) { endType_ = type; }

 private:
  bool Headless() const;

  const SdlDisplay& display_;
  uint32_t endType_ = 0;
};

}  // namespace platform
