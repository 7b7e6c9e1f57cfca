/*
 * Runs a message box through opening, showing and closing. ShowText resets the animation, wraps
 * the text and shows the box; PreRender then grows it with OpenStep while Open is set and shrinks
 * it with CloseStep once it is not, ending in Close. Render clears Open when the time or a pending
 * click runs out, so closing starts with the following PreRender. The Target fields hold the
 * finished rectangle, while X, Y, Width and Height hold the one of the current frame. The lines
 * stay hidden until the box has its full size.
 */
#include "widgets/Se_ShortMsgPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "render/Blend16.h"
#include "runtime/ClientGlobals.h"
#include "runtime/FrameChange.h"
#include "text/DrawFont.h"
#include "widgets/MsgBoxHooks.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_UIHandler.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr uint32_t kYellow = 0x0000FFFF;
constexpr uint32_t kClosePendingMs = 300;
const char kIndent[] = "    ";

// A hook that is not set counts as a no.
bool Ask(const std::function<bool()>& hook) {
  return hook && hook();
}

// The stamp is in days, and 86400000 turns the difference into milliseconds. The added half
// absorbs rounding in the day fraction: 299.6 elapsed already counts as 300.
bool ElapsedSince(double stamp, uint32_t ms) {
  const double elapsed = (platform::Now() - stamp) * 86400000.0;
  return elapsed + 0.5 >= ms;
}

}  // namespace

bool MsgBoxInCutScene() {
  return Ask(MsgBoxHooks.InCutScene);
}

TSe_ShortMsgPanel::TSe_ShortMsgPanel(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "ShortMsgPanel";
  // A box without a parent starts visible but not Open, so unless a text is shown first, its first
  // PreRender ends in Close and hides it.
  Visible = Parent == nullptr;
  Topmost = true;
  StayVisible = true;
  StateRows = false;
}

TSe_UIHandler* TSe_ShortMsgPanel::Registry() const {
  return Handler ? Handler : Se_UIHandler.get();
}

// Sets just the target; the visible size follows when OpenStep or PreRender copies it.
void TSe_ShortMsgPanel::SetSize(int32_t NewWidth, int32_t NewHeight) {
  TargetWidth = NewWidth;
  TargetHeight = NewHeight;
}

void TSe_ShortMsgPanel::SetupPicture(const std::string& PictureName, int32_t Left, int32_t Top,
                                     int32_t NewWidth, int32_t NewHeight, bool NewUseSourceRect,
                                     int32_t NewSrcX, int32_t NewSrcY, int32_t NewSrcWidth,
                                     int32_t NewSrcHeight) {
  TSe_panel::SetupPicture(PictureName, Left, Top, NewWidth, NewHeight, NewUseSourceRect, NewSrcX, NewSrcY,
                          NewSrcWidth, NewSrcHeight);
  TargetLeft = Left;
  TargetTop = Top;
  TargetWidth = NewWidth;
  TargetHeight = NewHeight;
}

void TSe_ShortMsgPanel::SetContentVisible(bool Value) {
  ContentVisible = Value;
}

// Breaks after the last blank that fits, which stays on the line: "hello big world" with Max 8
// gives 6, "hello " with its blank. Without a usable blank the text is cut at the limit. The
// result is at least 1 for a text that is not empty, which SetText relies on to reach its end.
int32_t TSe_ShortMsgPanel::FitBreak(const std::string& Text, int32_t Max) {
  const auto length = static_cast<int32_t>(Text.size());
  if (Max >= length) return length;
  if (Max <= 0) return 1;
  int32_t walked = 0;
  bool lastWide = false;
  // Walks whole characters, since a byte alone does not tell whether it is the first or second
  // half of a wide one.
  while (walked < Max) {
    lastWide = static_cast<uint8_t>(Text[walked]) >= 128;
    walked += lastWide ? 2 : 1;
  }
  // A wide character that ends exactly at Max may stay. One that starts on the last byte
  // overshoots, so the cut moves back by one: with Max 5 and three wide characters the walk
  // reaches 6 and the result is 4.
  if (lastWide) return walked == Max ? Max : std::max(Max - 1, 1);
  const auto at = static_cast<uint8_t>(Text[Max - 1]);
  const auto after = static_cast<uint8_t>(Text[Max]);
  // A wide character right after the limit allows a break there, so no blank is looked for.
  if (at >= 128 || after >= 128) return Max;
  const size_t blank = Text.rfind(' ', static_cast<size_t>(Max - 1));
  if (blank == std::string::npos) return Max;
  // A blank within the leading blanks (an indent) would leave a line of nothing but blanks and
  // never shorten the text.
  if (Text.find_first_not_of(' ') > blank) return Max;
  return static_cast<int32_t>(blank) + 1;
}

void TSe_ShortMsgPanel::SetText(const std::string& Text, bool IndentWrapped) {
  if (Text.empty()) return;
  Lines.Clear();
  std::string rest = Text;
  while (!rest.empty()) {
    const size_t cr = rest.find('\r');
    const auto p = cr == std::string::npos ? 0 : static_cast<int32_t>(cr) + 1;  // 1-based
    // With WrapWidth 40 a '\r' at index 39 or earlier ends the line there. One further on is left
    // for a later round, and this line is cut by width.
    if (p > 0 && p <= WrapWidth) {
      Lines.AddDefault(rest.substr(0, cr));
      rest.erase(0, cr + 1);
      continue;
    }
    const int32_t n = FitBreak(rest, WrapWidth);
    Lines.AddDefault(rest.substr(0, static_cast<size_t>(n)));
    rest.erase(0, static_cast<size_t>(n));
    // The indent follows a break by width, not one by '\r', and it takes up room in the next line.
    if (IndentWrapped && !rest.empty()) rest.insert(0, kIndent);
  }
  // This call is virtual: a derived box measures the new lines together with its own controls.
  LayoutMessage();
}

void TSe_ShortMsgPanel::MeasureLines() {
  LongestLine = 0;
  for (const std::string& line : Lines.Lines)
    LongestLine = std::max(LongestLine, static_cast<int32_t>(line.size()));
}

// The width counts 8 pixels per byte: a longest line of 30 bytes with margins of 5 gives 240 + 10
// + 20 = 270.
void TSe_ShortMsgPanel::LayoutMessage() {
  MeasureLines();
  TargetWidth = LongestLine * 8 + MarginLeft + MarginRight + 20;
  TargetHeight = Lines.Count() * LineHeight + MarginTop + MarginBottom + 20;
  PlaceBox(false);
}

void TSe_ShortMsgPanel::PlaceBox(bool HidesUI) {
  // Dividing by one less than the step count lets the last step before the end reach the full text
  // width: 30 bytes and 4 steps give 240 / 3 = 80, so steps 0 to 3 add 0, 80, 160 and 240.
  WidthStepPx = WidthSteps - 1 > 0 ? LongestLine * 8 / (WidthSteps - 1) : LongestLine * 8;
  const int32_t textHeight = Lines.Count() * LineHeight;
  HeightStepPx = HeightSteps - 1 > 0 ? textHeight / (HeightSteps - 1) : textHeight;
  TargetLeft = (ScreenWidth - TargetWidth) / 2;
  // The threshold depends on the box height: at height 140 on a 768-line screen a top of 230 or
  // more becomes 384, and on a 600-line screen a top of 314 or more becomes 300. A smaller top is
  // kept.
  if (ScreenHeight == 768 && (600 - TargetHeight) / 2 <= TargetTop) TargetTop = 384;
  if (ScreenHeight == 600 && (768 - TargetHeight) / 2 <= TargetTop) TargetTop = 300;
  // A box taller than the room below its top moves up so that it stays on the screen.
  if (TargetTop + TargetHeight > ScreenHeight) TargetTop = std::max(0, ScreenHeight - TargetHeight);
  // In a cut-scene just the targets are set here, and PreRender copies them to the box. With
  // HidesUI the box becomes a strip over the full width at the bottom of the screen.
  if (MsgBoxInCutScene()) {
    if (HidesUI) {
      TargetWidth = ScreenWidth;
      TargetLeft = 0;
      TargetTop = ScreenHeight - TargetHeight;
    }
    return;
  }
  X = TargetLeft;
  Y = TargetTop;
  Width = TargetWidth;
  Height = TargetHeight;
}

void TSe_ShortMsgPanel::ShowText(const std::string& Text, int32_t DurationMs, bool Modal,
                                 bool IndentWrapped) {
  // A box that is already up keeps its steps, so a new text in a fully open box does not make it
  // grow from nothing again.
  if (!Visible) {
    WidthStep = 0;
    HeightStep = 0;
  }
  ClosePending = false;
  AnimStart = ShownAt = LastStepTime = FrameTime;
  SetContentVisible(false);
  Open = true;
  SetText(Text, IndentWrapped);
  // A duration of 0 or less means that the box stays until something else closes it.
  Timed = DurationMs > 0;
  Duration = DurationMs;
  ModalShown = Modal;
  // The focus has to be remembered before Show or ShowModal, because Show may make the box itself
  // the focused object.
  if (Se_HInputDevice) {
    TSe_GrBasic* focus = Se_HInputDevice->FFocusedObject;
    const bool groundItem = MsgBoxHooks.IsGroundItem && MsgBoxHooks.IsGroundItem(focus);
    // The box itself (shown again while up) is not a focus to give back.
    if (!groundItem && !(focus && focus->IsWithin(this))) Se_HInputDevice->KeepFocus(this, focus);
  }
  if (Modal) {
    ShowModal();
  } else {
    Show();
  }
}

void TSe_ShortMsgPanel::ShowTextCallback(const std::string& Text, int32_t DurationMs, TNotifyEvent OnClick,
                                         bool Modal, bool IndentWrapped) {
  ShowText(Text, DurationMs, Modal, IndentWrapped);
  OnClickCallback = std::move(OnClick);
}

void TSe_ShortMsgPanel::Show() {
  TSe_Component::Show();  // also brings the box to the front
  if (!Se_HInputDevice) return;
  TSe_GrBasic* focus = Se_HInputDevice->FFocusedObject;
  // A chat editor keeps the focus, so a box popping up does not interrupt typing.
  if (!(MsgBoxHooks.IsChatEditor && MsgBoxHooks.IsChatEditor(focus))) Se_HInputDevice->FFocusedObject = this;
}

void TSe_ShortMsgPanel::Hide() {
  TSe_GrBasic::Hide();
  if (Se_UIHandler) Se_UIHandler->ActivateWindow(this, false);
  if (!Se_HInputDevice) return;
  // Give the focus back only while the box still holds it: an editor the player has gone on to
  // (a notice that closes by itself) keeps its focus.
  TSe_GrBasic* kept = Se_HInputDevice->TakeFocus(this);
  TSe_GrBasic* focus = Se_HInputDevice->FFocusedObject;
  if (!focus || focus->IsWithin(this)) Se_HInputDevice->FFocusedObject = kept;
}

void TSe_ShortMsgPanel::ShowModal() {
  Show();
  if (TSe_UIHandler* registry = Registry()) registry->SetModalPanel(true, this);
}

void TSe_ShortMsgPanel::HideModal() {
  // Modality is given up before hiding, because a derived Hide may show a new modal box, and
  // releasing afterwards would take that box's modality away.
  if (TSe_UIHandler* registry = Registry()) registry->SetModalPanel(false, nullptr);
  Hide();
}

// The last step of closing. Lines and Open are cleared ahead of hiding, since a derived Hide may
// put a new text into this same box.
void TSe_ShortMsgPanel::Close() {
  Lines.Clear();
  Open = false;
  // Dropped before hiding: a box shown while hiding keeps its own.
  OnClickCallback = nullptr;
  if (ModalShown) {
    HideModal();
  } else {
    Hide();
  }
}

void TSe_ShortMsgPanel::OpenStep() {
  // The number of step times since the animation began. With StepTime 1 and 4 steps, a frame 16 ms
  // later gives 16, clamped to 4, so the width fills in one frame and the height in the next.
  const auto k = static_cast<int32_t>((FrameTime - AnimStart) / StepTime);
  const int32_t flatHeight = MarginTop + MarginBottom + 20;
  // The size comes from the steps reached in the previous frame; they advance further down, so the
  // starting size is seen too.
  if (WidthStep < WidthSteps) {
    Width = WidthStep * WidthStepPx + MarginLeft + MarginRight + 20;
    X = (TargetWidth - Width) / 2 + TargetLeft;
    Height = flatHeight;
    Y = (TargetHeight - Height) / 2 + TargetTop;
  } else {
    Width = TargetWidth;
    X = TargetLeft;
    if (HeightStep < HeightSteps) {
      Height = HeightStep * HeightStepPx + flatHeight;
      Y = (TargetHeight - Height) / 2 + TargetTop;
    } else {
      Height = TargetHeight;
      Y = TargetTop;
    }
  }
  if (WidthStep >= WidthSteps && HeightStep >= HeightSteps) {
    if (!ContentVisible) SetContentVisible(true);
    return;
  }
  // The height grows only once the full width has been drawn.
  const bool fullWidth = WidthStep >= WidthSteps;
  if (!fullWidth) WidthStep = std::clamp(k, 0, WidthSteps);
  if (fullWidth) HeightStep = std::clamp(k, 0, HeightSteps);
  // ShownAt moves along while the box is opening, so a timed box counts its duration from the last
  // opening step and not from the call.
  LastStepTime = ShownAt = FrameTime;
}

void TSe_ShortMsgPanel::CloseStep() {
  if (ContentVisible) SetContentVisible(false);
  // Both steps at 0 means the smallest size was set in an earlier call, so now the box can go.
  if (WidthStep == 0 && HeightStep == 0) {
    Close();
    return;
  }
  // A full height marks the start of closing, and the clock restarts from here.
  if (HeightStep == HeightSteps) AnimStart = FrameTime;
  // Adding one StepTime makes the first closing frame take a step. With 0 the height would stay
  // full and AnimStart would restart forever.
  const auto k = static_cast<int32_t>((FrameTime - AnimStart + StepTime) / StepTime);
  HeightStep = HeightStep > 0 ? std::max(HeightSteps - k, 0) : 0;
  // The width uses the same k and begins to shrink once the height is gone.
  if (HeightStep == 0) WidthStep = std::max(WidthSteps - k, 0);
  LastStepTime = FrameTime;
  const int32_t flat = MarginTop + MarginBottom + 20;
  Height = HeightStep * HeightStepPx + flat;
  Y = (TargetHeight - Height) / 2 + TargetTop;
  if (HeightStep == 0) {
    Width = WidthStep * WidthStepPx + MarginLeft + MarginRight + 20;
    X = (TargetWidth - Width) / 2 + TargetLeft;
  }
}

void TSe_ShortMsgPanel::BlendBackdrop() {
  const rSurface16* target = UITargets.Main;
  if (!target || !target->Pixels) return;
  const TPoint at = GetAbsolutePos();
  // Swaps the lowest and the third byte, because the blend takes the colour in the opposite order:
  // 0x0000FFFF becomes 0xFFFF00.
  const uint32_t rgb =
      ((BackdropColor & 0xFF) << 16) | (BackdropColor & 0xFF00) | ((BackdropColor >> 16) & 0xFF);
  BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, at.X + 2, at.Y + 2,
                   Width - 4, Height - 4, (uint32_t{BackdropAlpha} << 24) | rgb, false);
}

void TSe_ShortMsgPanel::PreRender() {
  if (!Visible) return;
  // Cut-scenes skip the animation. The steps are set to full so that the box is still complete if
  // the scene ends while it is up.
  if (MsgBoxInCutScene()) {
    if (Open) {
      if (!ContentVisible) SetContentVisible(true);
      WidthStep = WidthSteps;
      HeightStep = HeightSteps;
      X = TargetLeft;
      Y = TargetTop;
      Width = TargetWidth;
      Height = TargetHeight;
    } else {
      SetContentVisible(false);
      Close();
    }
    return;
  }
  try {
    if (Open) {
      OpenStep();
    } else {
      CloseStep();
    }
  } catch (...) {
    // A failed step is tried again next frame.
  }
  // The backdrop is blended here while the content is hidden and in Render while it is shown, so
  // one frame does not darken twice. Visible is tested again because CloseStep may have hidden the
  // box.
  if (Visible && !ContentVisible) BlendBackdrop();
  // Opening and closing step every frame.
  if (!Open || !ContentVisible || WidthStep < WidthSteps || HeightStep < HeightSteps) frame_change::Mark();
}

void TSe_ShortMsgPanel::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  if (ClosePending && ElapsedSince(ClosePendingTime, kClosePendingMs)) {
    Open = false;
    ClosePending = false;
  }
  if (Timed && FrameTime >= ShownAt + Duration) Open = false;
  if (ClosePending) frame_change::Mark();
  // Asks for a frame at the moment the time runs out, rounded up so that it does not come too
  // early to see the end.
  if (Timed && Open) frame_change::MarkAt(static_cast<uint32_t>(std::ceil(ShownAt + Duration)));
  const TSe_UIHandler* registry = Registry();
  // A modal box takes the pointer and the focus wherever the mouse is; otherwise it stops the
  // pointer just inside its own rectangle.
  if (registry && registry->ModalPanel == this) {
    Input.FStopObject = this;
    Input.FFocusedObject = this;
  } else {
    const TPoint at = GetAbsolutePos();
    if (Input.MouseX >= at.X && Input.MouseY >= at.Y && Input.MouseX < at.X + Width &&
        Input.MouseY < at.Y + Height)
      Input.FStopObject = this;
  }
  const int32_t minTop = Ask(MsgBoxHooks.LocalPlayerInFight) ? 40 : 10;
  // The target moves together with Y, or the next PreRender would put the box back above the
  // limit.
  if (TargetTop < minTop) Y = TargetTop = minTop;
  if (ContentVisible) BlendBackdrop();
  TSe_panel::Render(Input);
}

void TSe_ShortMsgPanel::DrawLines() {
  if (!ContentVisible || !DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const bool centred = MsgBoxInCutScene();
  for (int i = 0; i < Lines.Count(); ++i) {
    const std::string& line = Lines[i];
    // In a cut-scene lines are centred at 8 pixels per byte: 20 bytes in a box 800 wide start at
    // (800 - 160) / 2 = 320.
    const int32_t x =
        centred ? at.X + (Width - static_cast<int32_t>(line.size()) * 8) / 2 : at.X + MarginLeft + 10;
    DrawFont->TextOut16(x, at.Y + MarginTop + 13 + i * LineHeight, line, kYellow, 0, 1, false);
  }
}

void TSe_ShortMsgPanel::Paint() {
  TSe_panel::Paint();
  DrawLines();
}
