#include "shell/CY_BeeMenu.h"

#include <functional>

#include "runtime/Big5Text.h"
#include "shell/MainInputHooks.h"

namespace {

void Confirm(const char* utf8, const std::function<void()>& stop) {
  if (!MainInputHooks.ShowConfirm) return;
  MainInputHooks.ShowConfirm(
      B5(utf8), [stop] { CallHook(stop); }, [] { TCY_BeeMenu::CloseBox(); });
}

}  // namespace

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
  CallHook(MainInputHooks.CloseConfirm);
}
