#pragma once
#include <functional>
#include <memory>

#include "widgets/Se_TalkMsgFormPlus.h"

// The message box of the main window's three stop confirmations. It is a box of its own, so a
// stop question never takes the place of a question the shared message box is asking.
class TCY_BeeMenu : public TSe_TalkMsgFormPlus {
 public:
  void AskStopWander();
  void AskStopFeathers();
  void AskStopProduction();
  void CloseBox();

 private:
  void Confirm(const char* Utf8, const std::function<void()>& Stop);
};

inline std::unique_ptr<TCY_BeeMenu> CY_BeeMenu;
