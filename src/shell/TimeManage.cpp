#include "shell/TimeManage.h"

#include <cmath>

#include "net/FConnect.h"
#include "platform/Clock.h"
#include "shell/FCtrl.h"
#include "runtime/MemoLines.h"

std::unique_ptr<TTimeManage> TimeManage;

namespace {
double MsToDays(uint32_t ms) {
  return ms / 1000.0 / 60.0 / 60.0 / 24.0;
}
}  // namespace

TTimeManage::TTimeManage() : BaseTick(platform::GetTickCount()), BaseTime(platform::Now()) {}

double TTimeManage::ServerNow() {
  // Unsigned difference: right across one wrap of the tick counter.
  const uint32_t elapsed = platform::GetTickCount() - BaseTick;
  if (State == Asked) return BaseTime + MsToDays(elapsed);
  if (elapsed > ResyncAfterMs) State = NotSynchronised;
  if (State == NotSynchronised) AskServerTime();
  return BaseTime + MsToDays(platform::GetTickCount() - BaseTick);
}

void TTimeManage::AskServerTime() {
  if (!FCtrl || !FCtrl->InWorld || FCtrl->LinkLost) return;
  if (FConnect) FConnect->SedMsg(17, 0);
  State = Asked;
}

void TTimeManage::SetServerTime(const std::string& payload) {
  if (payload.size() < 8) {
    Memo1.Add("Server time dropped: " + std::to_string(payload.size()) + " bytes");
    return;
  }
  const double time = TFConnect::ReadDouble(payload);
  if (!std::isfinite(time)) {
    Memo1.Add("Server time dropped: not a number");
    return;
  }
  BaseTick = platform::GetTickCount();
  BaseTime = time;
  State = Synchronised;
}
