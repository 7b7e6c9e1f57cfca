/*
 * Asks the three stop questions through one shared Confirm, which differs only in text and in the
 * hook run on agreement.
 */
#include "shell/CY_BeeMenu.h"

#include "runtime/Big5Text.h"
#include "shell/MainInputHooks.h"

void TCY_BeeMenu::Confirm(const char* Utf8, const std::function<void()>& Stop) {
  // Stop is captured by copy, because the answer comes after Confirm has returned.
  ShowConfirm(
      B5(Utf8), false, [Stop] { CallHook(Stop); }, [this] { CloseBox(); }, false);
}

void TCY_BeeMenu::AskStopWander() {
  Confirm("是否停止自動行走", MainInputHooks.StopWander);
}

void TCY_BeeMenu::AskStopFeathers() {
  Confirm("確定停止製造羽毛?", MainInputHooks.StopFeathers);
}

void TCY_BeeMenu::AskStopProduction() {
  Confirm("確定停止生產?", MainInputHooks.StopProduction);
}

void TCY_BeeMenu::CloseBox() {
  Close();
}
