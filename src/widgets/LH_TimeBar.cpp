/*
 * Runs a progress bar for a timed action from its own painting. Start notes the kind, duration and
 * tick; Paint turns the elapsed time into a fill, and the first Paint that finds it full calls
 * EndAction and then Cancel. There is no timer, so nothing finishes while the bar goes unpainted.
 * Kind 0 means no action.
 */
#include "widgets/LH_TimeBar.h"

#include <algorithm>

#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "runtime/FrameChange.h"
#include "runtime/RunTime.h"

namespace {

constexpr int32_t kDropItemClass = 53;
constexpr int32_t kDropSubClass = 1;
constexpr int32_t kCarriedSlots = 25;

void Send(uint8_t family, uint8_t subCode) {
  if (TimeBarHooks.SendMessage) TimeBarHooks.SendMessage(family, subCode);
}

}  // namespace

TLH_TimeBar::TLH_TimeBar() {
  Name = "TLH_TimeBar";
  SetupPicture("iconTimeBarB", 0, 0, 223, 25, true, 0, 0, 223, 25);
  ShowCloseButton(false);
  SetMargins(30, 11, 30, 13);
  if (Se_CachePicDB) FillPicture = Se_CachePicDB->FindPicture("iconBarLifeMake");
}

void TLH_TimeBar::Start(uint8_t NewKind, uint16_t DurationMs) {
  Kind = NewKind;
  Duration = DurationMs;
  StartTick = platform::GetTickCount();
  Topmost = true;
  SetPosition(ScreenWidth / 2 - 89, ScreenHeight - 150);
  Show();
}

void TLH_TimeBar::Cancel() {
  Kind = 0;
  Duration = 0;
  StartTick = 0;
  Hide();
}

int32_t TLH_TimeBar::FillWidth() const {
  // A run of no duration is full at once.
  if (Duration == 0) return kFullWidth;
  // Unsigned subtraction gives the right elapsed time even when the tick counter wraps between
  // Start and now.
  const uint32_t elapsed = platform::GetTickCount() - StartTick;
  // The cap keeps a late paint at full width. With 1000 of 4000 ms gone the share is 0.25, and
  // 44.25 rounds to 44 pixels.
  const double share = std::min(1.0, static_cast<double>(elapsed) / Duration);
  return static_cast<int32_t>(rtl::Round(share * kFullWidth));
}

void TLH_TimeBar::Paint() {
  TLH_Form::Paint();
  if (Kind == 0) {
    Cancel();
    return;
  }
  const int32_t w = FillWidth();
  frame_change::Mark();  // the bar fills
  if (w > 0 && FillPicture >= 0 && Se_CachePicDB) {
    const TPoint at = GetAbsolutePos();
    Se_CachePicDB->DrawPartMasked(FillPicture, at.X + 23, at.Y + 4, TRect{0, 0, w, 17});
  }
  if (w < kFullWidth) return;
  // EndAction reads Kind, so it must run before Cancel sets it to 0. Cancel then keeps the next
  // paint from sending the message again.
  EndAction();
  Cancel();
}

void TLH_TimeBar::EndAction() {
  switch (Kind) {
    case 1:
      if (TimeBarHooks.ClearStagedItem) TimeBarHooks.ClearStagedItem();
      if (TimeBarHooks.HideQuantityDialog) TimeBarHooks.HideQuantityDialog();
      Send(23, 74);
      break;
    case 3:
      if (TimeBarHooks.EndTimedUse) TimeBarHooks.EndTimedUse();
      Send(23, 15);
      break;
    case 4: {
      const int32_t slot = TimeBarHooks.StagedSlot ? TimeBarHooks.StagedSlot() : 0;
      uint8_t itemClass = 0, subClass = 0;
      // Slot 0 also stands for a missing StagedSlot hook. An emptied slot ends the action without
      // a message.
      if (slot < 1 || slot > kCarriedSlots || !TimeBarHooks.CarriedItemClass ||
          !TimeBarHooks.CarriedItemClass(slot, itemClass, subClass))
        break;
      if (itemClass == kDropItemClass && subClass == kDropSubClass) Send(23, 3);
      break;
    }
    default:
      break;
  }
}
