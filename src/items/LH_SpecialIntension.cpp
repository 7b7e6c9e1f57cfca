/*
 * Runs a series of paid strengthening attempts for the window that owns the panel. The OK button
 * calls the owner's StartSpecial, Begin resets the counters and locks the controls, and Step,
 * called from Paint, sends one attempt at a time through the owner. Answer records the new
 * strength and lets the next Step go on. Stopped is the single state that says whether a run is
 * active, and Begin and Stop switch it together with the controls.
 */
#include "items/LH_SpecialIntension.h"

#include <algorithm>
#include <charconv>

#include "items/ItemButton.h"
#include "items/ItemTalk.h"
#include "items/LH_EQUpgrade.h"
#include "platform/Clock.h"
#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "widgets/LH_CheckBox.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/WidgetHooks.h"

namespace tk = item_talk;

namespace {

constexpr uint32_t kYellow = 0xFFFF;
constexpr int32_t kButtonsY = 120;
// Option numbers start at 1, so entry 0 is a null filler and must not be passed to Label.
constexpr const char* kLabels[3] = {nullptr, "使用神匠強化(含防爆，須花費 %d 官銀/次)",
                                    "使用神匠強化(含防爆、成功率+10%，須花費 %d 官銀/次)"};

std::string Label(int Option) {
  return tk::FormatNumber(kLabels[Option], TLH_SpecialIntension::kPrices[Option]);
}

TSe_Editor* NumberField(TSe_GrBasic* Parent, int32_t X, int32_t MaxLength) {
  auto* field = new TSe_Editor(Parent);
  field->SetupPicture("Editor_S", X, 38, 40, 24, true, 0, 0, 61, 24);
  field->SetInputFilter(1);
  field->SetAlignment(2);
  field->SetMaxLength(MaxLength);
  return field;
}

TLH_EQUpgrade* Owner(TSe_GrBasic* Parent) {
  // Gives null when the parent is another kind of widget; the callers then skip the request.
  return dynamic_cast<TLH_EQUpgrade*>(Parent);
}

}  // namespace

TLH_SpecialIntension::TLH_SpecialIntension(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TLH_SpecialIntension";
  // The panel is sized from the label of option 2, at 8 pixels per byte, and the button positions
  // below follow from that width.
  const int32_t width = int32_t(8 * Label(2).size() + 40);
  SetupPicture("panel13-1", 0, 0, width, kButtonsY + 52, true, 0, 0, 120, 120);
  SetMargins(42, 36, 27, 50);
  TargetField = NumberField(this, 87, 2);
  TargetField->OnChange = [this] { ClampTarget(); };
  CountField = NumberField(this, 256, 4);
  for (int n = 1; n <= 2; ++n) {
    auto* box = new TLH_CheckBox(this);
    box->SetPosition(30, 50 + 20 * n);
    box->SetFontSize(12);
    box->SetLabel(Label(n), kYellow, 0, 1);
    box->Tag = n;
    box->OnLeftUpTag = [this](int32_t chosen) { OptionClicked(chosen); };
    Options[size_t(n)] = box;
  }
  // Matches the initial Option of 1; OptionClicked keeps the two in step afterwards.
  Options[1]->Checked = true;
  OkButton = ItemButton(this, "btn_ok_B", width / 3 - 48, kButtonsY, 72, 25);
  OkButton->OnLeftUp = [this] {
    if (auto* owner = Owner(this->Parent)) owner->StartSpecial();
  };
  StopButton = ItemButton(this, "btn_Stop", width / 2 - 36, kButtonsY, 72, 25);
  StopButton->OnLeftUp = [this] { StopClicked(); };
  CancelButton = ItemButton(this, "btn_cancel", 2 * width / 3 - 24, kButtonsY, 72, 25);
  CancelButton->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

void TLH_SpecialIntension::Show() {
  TSe_panel::Show();
  MaxAttempts = 0;
  Sent = 0;
  ExtraFlag = false;
}

void TLH_SpecialIntension::Hide() {
  // Closing the panel ends the run on this side only; the stop request is sent from StopClicked.
  if (Running()) Stop();
  TSe_panel::Hide();
}

int32_t TLH_SpecialIntension::FieldNumber(const TSe_Editor& Field) {
  const std::string& text = Field.GetText();
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a non-negative number that fits: an empty field, "12a", "-3" and an
  // overflowing number all give 0.
  return error == std::errc() && end == text.data() + text.size() && value >= 0 ? value : 0;
}

void TLH_SpecialIntension::ClampTarget() {
  const int32_t value = std::clamp(FieldNumber(*TargetField), 0, 10);
  const std::string text = std::to_string(value);
  // The text is replaced only when it differs, so a change event raised by the replacement finds
  // equal text and ends there. "15" becomes "10", "07" becomes "7" and an empty field becomes "0".
  if (TargetField->GetText() != text) TargetField->SetText(text);
}

void TLH_SpecialIntension::OptionClicked(int Chosen) {
  if (Chosen < 1 || Chosen > 2) return;
  Option = uint8_t(Chosen);
  // Makes the two boxes exclusive; clicking the chosen one again leaves it checked.
  for (int n = 1; n <= 2; ++n) Options[size_t(n)]->Checked = n == Chosen;
}

void TLH_SpecialIntension::SetControls(bool On) {
  for (int n = 1; n <= 2; ++n) Options[size_t(n)]->Enabled = On;
  TargetField->ReadOnly = CountField->ReadOnly = !On;
  // StopButton is left out, so that it can still be used while a run locks the rest.
  OkButton->Enabled = CancelButton->Enabled = On;
}

void TLH_SpecialIntension::Begin() {
  Total1 = Total2 = 0;
  Sent = 0;
  MaxAttempts = FieldNumber(*CountField);
  // An empty or zero count means one attempt, and the field is rewritten to show it.
  if (MaxAttempts == 0) MaxAttempts = 1;
  CountField->SetText(std::to_string(MaxAttempts));
  // Marks the previous answer as received, otherwise the first Step would wait for one that was
  // never requested. Begin does not set Target or Current, which Step compares, so both must hold
  // this run's values before the next Paint.
  GotAnswer = true;
  Stopped = false;
  SetControls(false);
}

void TLH_SpecialIntension::Stop() {
  SetControls(true);
  Stopped = true;
}

void TLH_SpecialIntension::StopClicked() {
  if (!Running()) return;
  Stop();
  if (auto* owner = Owner(Parent)) owner->SendStop();
}

void TLH_SpecialIntension::Step() {
  if (!Running()) return;
  // The end conditions come before the waiting test, so a run whose strength already equals the
  // target ends without sending anything.
  if (Current == Target || MaxAttempts == 0 || Sent >= MaxAttempts) return Stop();
  const uint32_t now = platform::GetTickCount();
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to 0x00000100
  // it is 512, which passes the 500 ms gap.
  if (!GotAnswer || now - LastRequest < kGapMs) return;
  LastRequest = now;
  GotAnswer = false;
  ++Sent;
  if (auto* owner = Owner(Parent)) owner->SendSpecial();
}

void TLH_SpecialIntension::Answer(uint8_t Result, uint8_t NewStrength, uint16_t Amount1, uint16_t Amount2) {
  if (Result == 4) {
    tk::ChatLine(tk::B5Text("伺服器官銀不足"), 10);
    Stop();
  }
  GotAnswer = true;
  Current = NewStrength;
  // Amounts are added whether or not the run has stopped, so an answer arriving after the stop
  // button still counts in the totals.
  Total1 += Amount1;
  Total2 += Amount2;
  if (Sent >= MaxAttempts || Current == Target || Stopped) Stop();
}

void TLH_SpecialIntension::Paint() {
  const rSurface16* target = UITargets.Main;
  const TPoint at = GetAbsolutePos();
  if (target && target->Pixels)
    BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, at.X + 4, at.Y + 8,
                     Width - 8, Height - 16, ColorToARGB(120, 0), false);
  TSe_panel::Paint();
  if (DrawFont && target) {
    DrawFont->SetTarget(target->Width, target->Height, target->Pixels);
    DrawFont->TextOut12(at.X + 35, at.Y + 45, tk::B5Text("強化至+"), kYellow, 0, 1, false);
    DrawFont->TextOut12(at.X + 130, at.Y + 45, tk::B5Text("結束，最多連續強化"), kYellow, 0, 1, false);
    DrawFont->TextOut12(at.X + 298, at.Y + 45, tk::B5Text("次"), kYellow, 0, 1, false);
  }
  // Painting is what drives the run: while the panel is not painted, no further attempt is sent.
  Step();
}
