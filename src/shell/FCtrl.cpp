#include "shell/FCtrl.h"

#include "platform/Clock.h"

std::unique_ptr<TFCtrl> FCtrl;

TFCtrl::TFCtrl() {
  const uint32_t now = platform::GetTickCount();
  KeepAliveTime = now;
  LastSendTick = now;
  WalkTick = now;
  ClearReconnect();
}

void TFCtrl::ClearReconnect() {
  ReconnectPending = 0;
  ReconnectStart = 0;
}

void TFCtrl::SetInWorld(bool flag) { InWorld = flag ? 1 : 0; }
