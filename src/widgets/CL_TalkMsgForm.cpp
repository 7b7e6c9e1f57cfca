/*
 * Runs a question box with OK and Cancel, an optional figure of the asker and an optional
 * countdown. ShowQuestion and ShowTimed store the callbacks, fill the memo, call Layout and then
 * show the box. Layout measures the figure, so SetHuman belongs before them. Paint drives the
 * countdown, and a nonzero Duration is what marks a question as timed. Each way of closing here
 * ends in Hide, which drops the figure and the duration.
 */
#include "widgets/CL_TalkMsgForm.h"

#include <algorithm>

#include "platform/Clock.h"
#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "runtime/Big5Text.h"
#include "runtime/FrameChange.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "widgets/HumanLook.h"
#include "widgets/PortraitHooks.h"
#include "widgets/Se_Memo.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int32_t kMinFigureWidth = 70;
constexpr int32_t kMemoMaxLength = 400;

int32_t FigureWidth(const THumanLook& figure) {
  return TalkFigureHooks.BodyFrameWidth ? TalkFigureHooks.BodyFrameWidth(figure) : 0;
}

int32_t FigureHeight(const THumanLook& figure) {
  return TalkFigureHooks.BodyFrameHeight ? TalkFigureHooks.BodyFrameHeight(figure) : 0;
}

}  // namespace

TCL_TalkMsgForm::TCL_TalkMsgForm() {
  Name = "TCL_TalkMsgForm";
  SetupPicture("panel13-1", 0, 0, 186, 120, true, 0, 0, 120, 120);
  SetMargins(45, 34, 45, 25);
  CursorKind = 0;
  StateRows = false;
  PixelHit = false;

  OkButton = new TSe_FixedButton(this);
  OkButton->SetupPicture("btn_ok_B", 21, Height - 19, 72, 25, false);
  OkButton->OnLeftUp = [this] { OkClick(); };
  CancelButton = new TSe_FixedButton(this);
  CancelButton->SetupPicture("btn_cancel", 93, Height - 19, 72, 25, true, 0, 0, 72, 25);
  CancelButton->OnLeftUp = [this] { CancelClick(); };
  CancelButton->ReleaseSound = true;
  Memo = new TSe_Memo(this);
  Memo->SetBounds(21, 34, 180, 80);
  Memo->MaxLength = kMemoMaxLength;
  Memo->ReadOnly = true;

  Bar = TEnergyBar::CreateWithOwner(this);
  Bar.SetPictures("iconTimeBarB", "iconBarLifeMake");
  Bar.ShowText = true;
  Bar.FillOffsetX = 23;
  Bar.FillOffsetY = 4;
  Bar.OwnFormat = B5("%d 秒後關閉");
  ClearFigure();
}

TCL_TalkMsgForm::~TCL_TalkMsgForm() = default;

void TCL_TalkMsgForm::SetMemoText(const std::string& Text) {
  Memo->Clear(false);
  Memo->AddLine(Text);
}

void TCL_TalkMsgForm::ShowQuestion(const std::string& Text, TNotifyEvent NewOnOk, TNotifyEvent NewOnCancel) {
  OnOk = std::move(NewOnOk);
  OnCancel = std::move(NewOnCancel);
  SetMemoText(Text);
  Layout();
  Show();
}

void TCL_TalkMsgForm::ShowTimed(const std::string& Text, uint32_t DurationMs, TNotifyEvent NewOnOk,
                                TNotifyEvent NewOnCancel, TNotifyEvent NewOnTimeout) {
  OnOk = std::move(NewOnOk);
  OnCancel = std::move(NewOnCancel);
  OnTimeout = std::move(NewOnTimeout);
  SetMemoText(Text);
  // Duration has to be set before Layout, which makes room for the bar and centres it only when
  // Timed() holds. A duration of 0 gives a plain question without a countdown.
  Duration = DurationMs;
  Bar.Maximum = DurationMs / 1000;
  Bar.Value = 0;
  StartTick = platform::GetTickCount();
  Layout();
  Show();
}

void TCL_TalkMsgForm::SetHuman(const THumanLook& Human) {
  // One figure object is kept and given each new look until ClearFigure drops it.
  if (!figure_) figure_ = MakePortraitFigure(0);
  figure_->AssignLook(Human);
}

void TCL_TalkMsgForm::ClearFigure() {
  figure_.reset();
  Duration = 0;
}

// Sizes the box from its content, then places it centred across the surface with its top at 100. A
// memo 180 wide gives a width of 222, and a figure with a 50 px body adds the minimum of 70,
// making 292. Five lines of 12 px characters take 70, so the height is 70 + 45 + 53 = 168 and the
// buttons go to 124. A figure raises the part before the 53 to at least 120.
void TCL_TalkMsgForm::Layout() {
  int32_t width = std::max(144, Memo->Width) + 42;
  if (figure_) width += std::max(FigureWidth(*figure_), kMinFigureWidth);
  if (Timed()) width = std::max(width, Bar.RailWidth + MarginLeft + MarginRight);
  // The memo grows to its lines, and shows them all.
  const int32_t memoHeight = Memo->LineCount * (Memo->CharHeight + 2);
  Memo->SetBounds(Memo->X, Memo->Y, Memo->Width, memoHeight);
  int32_t height = memoHeight + 45;
  if (figure_) height = std::max(height, std::max(FigureHeight(*figure_) + 10, 120));
  height += 53;
  int32_t surfaceWidth = 0, surfaceHeight = 0;
  WindowSurfaceSize(Layer, surfaceWidth, surfaceHeight);
  SetSize(width, height);
  SetPosition((surfaceWidth - width) / 2, 100);
  OkButton->Y = height - 44;
  CancelButton->Y = height - 44;
  if (Timed()) Bar.X = (width - Bar.RailWidth) / 2;
}

void TCL_TalkMsgForm::UpdateCountdown() {
  // Unsigned subtraction keeps the elapsed time right when the 32-bit tick count wraps round to
  // zero.
  const uint32_t elapsed = platform::GetTickCount() - static_cast<uint32_t>(StartTick);
  // The added 1 makes the last second read 1 and not 0: 2.5 s into a 10 s question, 7.5 + 1 is cut
  // to 8. Working in double lets a late paint go below zero where unsigned arithmetic would wrap.
  Bar.Value = rtl::Trunc((static_cast<double>(Duration) - elapsed) / 1000 + 1);
  frame_change::Mark();  // the countdown bar
  if (elapsed < Duration) return;
  // Without a time-out handler, running out of time counts as Cancel. The handler runs before
  // Hide, so Figure() is still there for it to read.
  if (OnTimeout) {
    OnTimeout();
  } else {
    Fire(OnCancel);
  }
  Hide();
}

void TCL_TalkMsgForm::DrawFigure() {
  // Figures of other kinds are not drawn, though Layout still reserves their width.
  if (!figure_ || (figure_->Kind != 1 && figure_->Kind != 2)) return;
  const int32_t w = std::max(FigureWidth(*figure_), kMinFigureWidth);
  const TPoint at = GetAbsolutePos();
  // The figure is centred in a column that ends 21 px from the right edge: in a box 292 wide with
  // a column of 70, x is 236 from the left.
  const int32_t x = at.X + Width - w / 2 - 21;
  const int32_t y = at.Y + Height - 19;
  if (TalkFigureHooks.Draw) TalkFigureHooks.Draw(*figure_, x, y);
  if (!DrawFont) return;
  DrawFont->TextOut12(x - static_cast<int32_t>(figure_->Name.size()) * 4, y - FigureHeight(*figure_) - 10,
                      figure_->Name, 0x0000FFFF, 0, 2, false);
}

void TCL_TalkMsgForm::Paint() {
  TSe_panel::Paint();
  if (Timed()) {
    UpdateCountdown();
    // The time-out may have closed the box.
    if (Timed()) Bar.Draw();
  }
  DrawFigure();
}

void TCL_TalkMsgForm::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  // The dark veil lies 2 px inside the box and is blended before the form renders, so it ends up
  // behind the text and buttons. The size test keeps the inset rectangle from becoming empty or
  // negative.
  if (const rSurface16* target = UITargets.Main; target && Layer == 0 && Width > 4 && Height > 4) {
    const TPoint at = GetAbsolutePos();
    BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, at.X + 2, at.Y + 2,
                     Width - 4, Height - 4, ColorToARGB(120, 0), false);
  }
  TSe_Form::Render(Input);
}

void TCL_TalkMsgForm::OkClick() {
  Fire(OnOk);
  Hide();
}

void TCL_TalkMsgForm::CancelClick() {
  Fire(OnCancel);
  Hide();
}

void TCL_TalkMsgForm::Hide() {
  TSe_Form::Hide();
  // Clearing Duration here also makes the next question untimed unless ShowTimed sets it again.
  ClearFigure();
}
