#pragma once
#include "platform/Display.h"

namespace platform {

class SdlDisplay;

// Message boxes over the main window. Without a window system (SDL's dummy or offscreen driver) the
// text goes to stderr and a question is answered yes.
class SdlDialogs final : public Dialogs {
 public:
  explicit SdlDialogs(const SdlDisplay& display) : display_(display) {}
  void ShowMessage(const std::string& ansiText, const std::string& ansiCaption) override;
  bool AskYesNo(const std::string& ansiText, const std::string& ansiCaption) override;

 private:
  bool Headless() const;

  const SdlDisplay& display_;
};

}  // namespace platform
