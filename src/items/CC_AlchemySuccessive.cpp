/*
 * Runs a refine tab through repeated attempts from a small panel with a count field. Start checks
 * cost and gems, reads the count and arms the run; from then on every Paint ends in LoopStep,
 * which starts one attempt if Ready is set and the count is not used up. LoopStep clears Ready as
 * it launches, so the next attempt waits until Ready is set again. Stop only blocks further
 * attempts, while Finish also returns the tab to Idle.
 */
#include "items/CC_AlchemySuccessive.h"

#include <charconv>

#include "items/ItemButton.h"
#include "items/ItemTalk.h"
#include "items/RefineTab.h"
#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "runtime/ClientGlobals.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/WidgetHooks.h"

namespace tk = item_talk;

namespace {

constexpr uint32_t kYellow = 0xFFFF;

// The whole text must be one positive number: an empty field, "12a", "0" or a value too large for
// int32_t all give 0.
int32_t FieldNumber(const TSe_Editor& Field) {
  const std::string& text = Field.GetText();
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value > 0 ? value : 0;
}

}  // namespace

TCC_AlchemySuccessive::TCC_AlchemySuccessive(TSe_GrBasic* Parent, TRefineTab& Tab) : TSe_panel(Parent), tab_(Tab) {
  Name = "TCC_AlchemySuccessive";
  SetupPicture("panel13-1", 0, 0, kWidth, kHeight, true, 0, 0, 120, 120);
  SetMargins(42, 36, 50, 27);
  CountField = new TSe_Editor(this);
  CountField->SetupPicture("Editor_S", 256, 38, 40, 24, true, 0, 0, 61, 24);
  CountField->SetInputFilter(1);
  CountField->SetAlignment(2);
  CountField->SetMaxLength(4);
  OkButton = ItemButton(this, "btn_ok_B", kWidth / 4 - 36, kHeight - 55, 72, 25);
  OkButton->OnLeftUp = [this] { Start(); };
  StopButton = ItemButton(this, "btn_Stop", kWidth / 2 - 36, kHeight - 55, 72, 25);
  StopButton->OnLeftUp = [this] { Stop(); };
  CancelButton = ItemButton(this, "btn_cancel", 3 * kWidth / 4 - 36, kHeight - 55, 72, 25);
  CancelButton->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

void TCC_AlchemySuccessive::Toggle() {
  if (Visible) return Hide();
  TSe_GrBasic* window = Parent;
  SetPosition(0, window ? window->Height : 0);
  // Moves the window up so that the panel below it ends 55 pixels above the screen's bottom: with
  // a 768 high screen, a 400 high window and a 150 high panel, Y becomes 163.
  if (window && window->Y + window->Height + Height > ScreenHeight - 55)
    window->Y = ScreenHeight - window->Height - Height - 55;
  CountField->SetText("1");
  Show();
}

void TCC_AlchemySuccessive::Start() {
  if (tab_.Busy()) return tk::Box("煉化進行中", 2000);
  tab_.Successive = true;
  if (!tab_.CheckCost()) {
    tab_.State = TRefineTab::Idle;
    return;
  }
  if (!tab_.CheckGems()) {
    tab_.State = TRefineTab::Idle;
    return tab_.ClearSlots();
  }
  Done = 0;
  Requested = FieldNumber(*CountField);
  // An unusable count means one attempt, and the field is rewritten to show the number that will
  // run.
  if (Requested == 0) Requested = 1;
  CountField->SetText(std::to_string(Requested));
  Ready = true;
  Stopped = false;
}

void TCC_AlchemySuccessive::Stop() {
  if (tab_.Successive) Stopped = true;
}

// Stops a run before hiding, so showing the panel again does not resume it.
void TCC_AlchemySuccessive::Hide() {
  Stop();
  TSe_panel::Hide();
}

void TCC_AlchemySuccessive::LoopStep() {
  // With Requested at 3, attempts start while Done is 0, 1 and 2.
  if (Stopped || !Ready || Requested <= 0 || Done >= Requested) return;
  Ready = false;
  ++Done;
  tab_.Successive = true;
  tab_.StartRefining();
}

void TCC_AlchemySuccessive::ServerAnswer(std::string_view Payload) {
  if (Payload.size() < 2) return;
  // Byte 0 is skipped; codes 1 and 2 end the run, and code 1 also writes a chat line.
  const uint8_t code = uint8_t(Payload[1]);
  if (code == 1) tk::ChatLine(tk::B5Text("伺服器官銀不足"));
  if (code == 1 || code == 2) Finish();
}

void TCC_AlchemySuccessive::Finish() {
  if (!tab_.Successive) return;
  Stopped = true;
  // This must come before State is reset, since State is what tells that a result has to be put
  // back.
  if (tab_.State == TRefineTab::ResultShown || tab_.State == TRefineTab::Flying) tab_.RestoreResultSlot();
  tab_.State = TRefineTab::Idle;
  tab_.Successive = false;
}

void TCC_AlchemySuccessive::Paint() {
  const rSurface16* target = UITargets.Main;
  const TPoint at = GetAbsolutePos();
  if (target && target->Pixels)
    BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, at.X + 4, at.Y + 8,
                     Width - 8, Height - 16, ColorToARGB(120, 0), false);
  TSe_panel::Paint();
  if (DrawFont && target) {
    DrawFont->SetTarget(target->Width, target->Height, target->Pixels);
    DrawFont->TextOut12(at.X + 35, at.Y + 45, tk::B5Text("煉化出下一階珠子結束，最多煉化"), kYellow, 0, 1, false);
    DrawFont->TextOut12(at.X + 298, at.Y + 45, tk::B5Text("次"), kYellow, 0, 1, false);
    DrawFont->TextOut12(at.X + 35, at.Y + 70, tk::B5Text("使用官銀煉化（失敗珠子不會消失，須花費10官銀/次）"),
                        kYellow, 0, 1, false);
  }
  LoopStep();
}
