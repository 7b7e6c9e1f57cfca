/*
 * Queues announcements and scrolls them through a strip one at a time. Render shows the form when
 * texts wait, Paint calls Step, and Step turns the front text into Buffer, moves it and blends it
 * onto UITargets.Main. EntryOffset, the text's left edge in the strip, counts down first; after
 * that SourceOffset grows and cuts the text off from the left.
 */
#include "widgets/LH_MarQueeForm.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "render/Blend16.h"
#include "runtime/FrameChange.h"
#include "text/DrawFont.h"
#include "widgets/PeripheryHooks.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr uint16_t kTopEdgeScene = 54101;
constexpr int32_t kUsualY = 55;
constexpr uint32_t kBandAlpha = 120;
constexpr TColor kBaseColor = 0x00FFF551;

}  // namespace

TLH_MarQueeForm::TLH_MarQueeForm() {
  Name = "TLH_MarQueeForm";
  SetupPicture("", 265, kUsualY, 520, 20, false);
  PixelHit = true;
  Topmost = true;
  EscClosable = false;
}

TLH_MarQueeForm::~TLH_MarQueeForm() = default;

void TLH_MarQueeForm::AddText(const std::string& Text, TColor Color) {
  Entries.push_back(rMarQueeData{Text, Color});
}

void TLH_MarQueeForm::InsertText(int32_t Index, const std::string& Text, TColor Color) {
  const int32_t count = EntryCount();
  if (Index < 0 || Index > count) return;
  if (Index == count) {
    AddText(Text, Color);
    return;
  }
  // Behind the run of waiting texts of the same colour that starts at Index.
  size_t at = static_cast<size_t>(Index);
  while (at < Entries.size() && Entries[at].Color == Color) ++at;
  // With waiting colours A, A, B, a new A inserted at 0 lands at 2, and a new B goes to 0.
  Entries.insert(Entries.begin() + static_cast<std::ptrdiff_t>(at), rMarQueeData{Text, Color});
}

void TLH_MarQueeForm::Clear() {
  Entries.clear();
  // The text being scrolled is no longer in Entries, so it has to be dropped separately.
  FreeBuffer();
}

void TLH_MarQueeForm::DeleteAt(int32_t Index) {
  if (Index < 0 || Index >= EntryCount()) return;
  Entries.erase(Entries.begin() + Index);
}

void TLH_MarQueeForm::SetSpeed(int32_t Interval, int32_t NewStep) {
  if (StepPixels < 0) return;
  StepInterval = Interval;
  StepPixels = NewStep;
}

void TLH_MarQueeForm::StartText(const std::string& Text, TColor Color) {
  FreeBuffer();
  if (DrawFont) Buffer = std::make_unique<RenderedText>(DrawFont->RenderToBuffer(16, Text, Color, 2, false));
  LastStepTick = platform::GetTickCount();
  SourceOffset = 0;
  EntryOffset = Width;
  // An interval of 0 lets each Step call move the text. A speed set earlier does not carry over to
  // a new text.
  SetSpeed(0, 2);
}

void TLH_MarQueeForm::FreeBuffer() {
  Buffer.reset();
}

void TLH_MarQueeForm::SetSize(int32_t NewWidth, int32_t NewHeight) {
  // Read before the base class resizes the form. An offset of 260 in a width of 520 becomes 150 in
  // a width of 300.
  const int32_t oldWidth = Width;
  TSe_Form::SetSize(NewWidth, NewHeight);
  // From a width of 0 there is no relative place to keep.
  if (oldWidth != 0)
    EntryOffset =
        static_cast<int32_t>(std::nearbyint(static_cast<double>(NewWidth) * EntryOffset / oldWidth));
}

void TLH_MarQueeForm::Paint() {
  TSe_Form::Paint();
  const uint16_t scene = PeripheryHooks.SceneNumber ? PeripheryHooks.SceneNumber() : 0;
  // Y is rewritten on each Paint, so a Y set elsewhere does not last.
  Y = scene == kTopEdgeScene ? 0 : kUsualY;
  Step();
}

void TLH_MarQueeForm::Step() {
  if (!Buffer && Entries.empty()) {
    Hide();
    return;
  }
  const auto startNext = [this] {
    // Copied, because pop_front destroys the element.
    const rMarQueeData next = Entries.front();
    Entries.pop_front();
    StartText(next.Text, next.Color);
  };
  if (!Buffer) startNext();
  const uint32_t now = platform::GetTickCount();
  // The unsigned difference stays right when the tick count wraps: 5 - 0xFFFFFFFB is 10.
  if (now - LastStepTick >= static_cast<uint32_t>(StepInterval)) {
    LastStepTick = now;
    if (EntryOffset > 0) {
      EntryOffset -= StepPixels;
    } else {
      SourceOffset += StepPixels;
      if (Buffer && Buffer->Surface.Width < SourceOffset) {
        FreeBuffer();
        // With Buffer gone and nothing waiting, the next Step hides the form.
        if (Entries.empty()) return;
        startNext();
      }
    }
  }
  frame_change::Mark();  // the strip scrolls
  const rSurface16* target = UITargets.Main;
  if (!Buffer || !target || !target->Pixels) return;
  const rSurface16& text = Buffer->Surface;
  const TPoint at = GetAbsolutePos();
  // Only the columns that fit right of EntryOffset are taken: 520 wide at offset 500 shows the
  // first 20.
  TRect source{SourceOffset, 0, SourceOffset + Width - EntryOffset, text.Height};
  source.Right = std::min(source.Right, text.Width);
  BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, at.X - 1, at.Y - 1,
                   Width + 1, Height, ColorToARGB(kBandAlpha, 0), false);
  if (source.Right > source.Left)
    BlendRectKeyed16(target->Width, target->Height, target->Pixels, text.Pixels, target->Pitch, text.Pitch,
                     at.X + EntryOffset, at.Y, source, 255);
}

void TLH_MarQueeForm::Render(TSe_HInputDevice& Input) {
  if (HeldBack) return;
  if (!Entries.empty() && !Visible) Show();
  TSe_Form::Render(Input);
}

TAnnouncementPlace AnnouncementPlace(int32_t Kind) {
  switch (Kind) {
    case 1:
    case 5:
      return {true, kBaseColor};
    case 2:
      return {true, 0x0000FFFF};
    case 3:
      return {false, 65280};
    case 4:
      return {false, 11243007};
    default:
      return {false, kBaseColor};
  }
}

void QueueAnnouncement(TLH_MarQueeForm& Strip, int32_t Kind, const std::string& Text) {
  // Kinds 1 and 5 share a colour and so queue in one run; a kind 2 text goes ahead of such a run
  // at the head.
  const TAnnouncementPlace place = AnnouncementPlace(Kind);
  if (place.InsertAtHead)
    Strip.InsertText(0, Text, place.Color);
  else
    Strip.AddText(Text, place.Color);
}
