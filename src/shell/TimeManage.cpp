#include "shell/TimeManage.h"

#include "net/FConnect.h"
#include "platform/Clock.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "shell/FCtrl.h"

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
  // The clock keeps its last setting: a count of days from it must stay in range.
  const double time = TFConnect::ReadDouble(payload);
  if (!rtl::IsDateTime(time)) {
    Memo1.Add("Server time dropped: not a date");
    return;
  }
  BaseTick = platform::GetTickCount();
  BaseTime = time;
  State = Synchronised;
}
