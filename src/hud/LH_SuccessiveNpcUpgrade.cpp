/*
 * Runs a series of upgrade requests for one general from a small panel. The OK button hands over
 * to the upgrade form's StartSeries; Begin locks the inputs and fixes the general's slot, and
 * Step, called at the end of each paint, sends at most one request. Step clears Ready with each
 * request and sends the next only once it is set again. Stop unlocks the inputs and ends the
 * series.
 */
#include "hud/LH_SuccessiveNpcUpgrade.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "hud/CL_FNpcUpGradeForm.h"
#include "net/FConnect.h"
#include "render/Blend16.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/WidgetHooks.h"

namespace {

TSe_Editor* NumberBox(TSe_GrBasic* parent, int32_t x, int32_t maxBytes) {
  auto* e = new TSe_Editor(parent);
  e->SetupPicture("Editor_S", x, 38, 40, 24, true, 0, 0, 61, 24);
  e->SetInputFilter(1);
  e->SetAlignment(2);
  e->SetMaxLength(maxBytes);
  return e;
}

// A hook that is not set counts as not busy.
bool Busy() {
  const TUpgradeFormHooks& h = UpgradeFormHooks;
  return (h.InFight && h.InFight()) || (h.EventBusy && h.EventBusy());
}

}  // namespace

TLH_SuccessiveNpcUpgrade::TLH_SuccessiveNpcUpgrade(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TLH_SuccessiveNpcUpgrade";
  SetupPicture("panel13-1", 0, 11, 446, 150, true, 0, 0, 120, 120);
  SetMargins(42, 36, 27, 50);
  StateRows = false;
  Visible = false;
  TargetBox = NumberBox(this, 87, 2);
  // Every change holds the target to 0..10.
  TargetBox->OnChange = [this] {
    if (NumberIn(TargetBox->GetText()) > TCL_FNpcUpGradeForm::kTopLevel) TargetBox->SetText("10");
  };
  TriesBox = NumberBox(this, 256, 4);
  // The three buttons are centred on the quarter lines: a width of 446 gives a quarter of 111, so
  // they start at 75, 186 and 297.
  const int32_t quarter = Width / 4, y = Height - 55;
  OkButton = new TSe_Button(this);
  OkButton->SetupPicture("btn_ok_B", quarter - 36, y, 72, 25, false);
  OkButton->OnLeftUp = [] {
    if (CL_FNpcUpGradeForm) CL_FNpcUpGradeForm->StartSeries();
  };
  CancelButton = new TSe_Button(this);
  CancelButton->SetupPicture("btn_cancel", 3 * quarter - 36, y, 72, 25, false);
  CancelButton->OnLeftUp = [this] { Hide(); };
  StopButton = new TSe_Button(this);
  StopButton->SetupPicture("btn_Stop", 2 * quarter - 36, y, 72, 25, false);
  StopButton->OnLeftUp = [this] { Stop(); };
}

int32_t TLH_SuccessiveNpcUpgrade::NumberIn(const std::string& Text) {
  int32_t n = 0;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), n);
  // The whole text must parse as one number: "12a" stops short of the end and gives 0, as do an
  // empty box and an overflow.
  return error == std::errc() && end == Text.data() + Text.size() ? n : 0;
}

bool TLH_SuccessiveNpcUpgrade::Begin(int32_t Order) {
  // Cleared before the checks, so a refused start also leaves the count at 0.
  RequestsSent = 0;
  const int32_t slot = Player ? Player->FindGeneralByOrder(Order) : 0;
  const TFollowNpc* g = slot >= 1 && slot <= 4 ? Player->General(slot) : nullptr;
  if (!g || g->Id == 0 || !CL_FNpcUpGradeForm || !CL_FNpcUpGradeForm->CanUpgrade()) return false;
  // An empty or zero box means one try, and the box is rewritten to show it.
  Tries = std::max(NumberIn(TriesBox->GetText()), 1);
  TriesBox->SetText(std::to_string(Tries));
  // Ready starts at 1 because the first request has no earlier result to wait for.
  Ready = 1;
  Stopped = 0;
  TargetBox->ReadOnly = TriesBox->ReadOnly = true;
  OkButton->Enabled = CancelButton->Enabled = false;
  RunningSlot = uint8_t(slot);
  return true;
}

void TLH_SuccessiveNpcUpgrade::Step() {
  if (Stopped) return;
  // With 3 tries, requests go out while RequestsSent is 0, 1 and 2. These conditions are tested
  // before Ready, so a fight or a reached target ends the series even while a result is
  // outstanding.
  const bool goOn = !Busy() && CurrentLevel != TargetLevel && Tries > 0 && RequestsSent < Tries;
  if (!goOn) return Stop();
  if (!Ready) return;  // the last request's result has not come yet
  Ready = 0;
  ++RequestsSent;
  if (!FConnect) return;
  // The slot must be in the connection's state before the call, which itself carries only the two
  // message numbers.
  FConnect->State.General.UpgradeSlot = RunningSlot;
  FConnect->SedMsg(15, 8);
}

void TLH_SuccessiveNpcUpgrade::Stop() {
  TargetBox->ReadOnly = TriesBox->ReadOnly = false;
  OkButton->Enabled = CancelButton->Enabled = true;
  RunningSlot = 0;
  Stopped = 1;
}

void TLH_SuccessiveNpcUpgrade::Hide() {
  // Stopping first also unlocks the boxes and buttons for the next opening.
  if (Running()) Stop();
  TSe_panel::Hide();
}

void TLH_SuccessiveNpcUpgrade::Paint() {
  const TPoint at = GetAbsolutePos();
  if (const rSurface16* target = UITargets.Main; target && target->Pixels)
    BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, at.X + 4, at.Y + 8,
                     Width - 8, Height - 16, ColorToARGB(120, 0), false);
  TSe_panel::Paint();
  if (DrawFont) {
    DrawFont->TextOut12(at.X + 35, at.Y + 45, B5("強化至+"), 0x00FFFF, 0, 1, false);
    DrawFont->TextOut12(at.X + 130, at.Y + 45, B5("結束，最多連續強化"), 0x00FFFF, 0, 1, false);
    DrawFont->TextOut12(at.X + 298, at.Y + 45, B5("次"), 0x00FFFF, 0, 1, false);
    DrawFont->TextOut12(at.X + 35, at.Y + 70, B5("使用官銀強化（失敗武將強度最多降1級，須花費10官銀/次）"),
                        0x00FFFF, 0, 1, false);
  }
  // Painting drives the series, so it moves on only while the panel is painted.
  Step();
}
