/*
 * Decides what confirming a line switch does and builds the location caption. The tests run in
 * order and the first match wins, so a running spin is reported before the selection is looked at.
 */
#include "login/LineSwitchRules.h"

#include "runtime/Big5Text.h"

namespace lineswitch {

ConfirmOutcome DecideConfirm(const ConfirmInputs& in) {
  using K = ConfirmOutcome::Kind;
  if (in.SlotSpinRunning) return {K::Notice, B5("轉轉樂尚未結束"), 3000};
  // Without a selection there is no line to ask for (the list's tag would read 0).
  if (!in.HasSelection) return {};
  if (in.SelectedTag == in.CurrentServer) {
    ConfirmOutcome out{K::Notice, B5("為目前所在分流"), 5000};
    out.ResetChosenLine = true;
    return out;
  }
  if (in.SceneKind != 0 && in.SceneKind != 3 && in.SceneKind != 4)
    return {K::Notice, B5("目前場景無法切換分流"), 3000};
  ConfirmOutcome out{K::Ask, B5("確定要切換分流？")};
  if (in.TrashCanItems > 0) out.Text = B5("您的垃圾桶中還有物品，登出後會自動清除！") + out.Text;
  out.ChosenLine = static_cast<uint8_t>(in.SelectedTag % 100);
  return out;
}

std::string LocationText(const std::string& caption) {
  const std::string text = B5("目前位置：") + caption;
  // A byte search is enough, since "%" lies below the range of Big5 trail bytes.
  const size_t cut = text.find('%');
  return cut == std::string::npos ? text : text.substr(0, cut);
}

}  // namespace lineswitch
