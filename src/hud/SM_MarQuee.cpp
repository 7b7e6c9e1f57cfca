/*
 * Renders a line of text once into a pixel buffer, then blends a moving slice of it into the main
 * 16-bit surface. SetText has to come first, because Paint returns at once without a buffer. Paint
 * itself calls Advance, so painting drives the scroll. LeadIn is the gap still left before the
 * text, and it runs down before ScrollOffset starts to cut pixels off the left end.
 */
#include "hud/SM_MarQuee.h"

#include <algorithm>

#include "platform/Clock.h"
#include "render/Blend16.h"
#include "runtime/ClientGlobals.h"
#include "text/DrawFont.h"
#include "widgets/WidgetHooks.h"

TSM_MarQuee::TSM_MarQuee(TSe_GrBasic* Parent) : TSe_Component(Parent) {
  Name = "TSM_MarQuee";
}

TSM_MarQuee::~TSM_MarQuee() = default;

void TSM_MarQuee::SetText(const std::string& Text, const TRect& Rect, uint32_t Color) {
  Area = Rect;
  SetPosition(Rect.Left, Rect.Top);
  SetSize(Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
  text_.reset();
  TextWidth = TDrawFont::TextWidth(Text, 16);
  TextHeight = 16;
  if (DrawFont) {
    text_ = std::make_unique<RenderedText>(DrawFont->RenderToBuffer(16, Text, Color, 2, false));
    TextHeight = text_->Surface.Height;
  }
  LastStep = platform::GetTickCount();
  ScrollOffset = 0;
  LeadIn = TextWidth > Width ? Width : 0;
  SetSpeed(0, 2);
}

void TSM_MarQuee::SetSpeed(int32_t NewInterval, int32_t Step) {
  if (StepPixels < 0) return;
  Interval = NewInterval;
  StepPixels = Step;
}

void TSM_MarQuee::Advance() {
  if (TextWidth <= Width) return;
  const uint32_t now = platform::GetTickCount();
  // The unsigned difference stays right when the tick counter wraps; with an interval of 0 every
  // call moves the text.
  if (int64_t(now - LastStep) < Interval) return;
  LastStep = now;
  if (LeadIn > 0) {
    LeadIn -= StepPixels;
    return;
  }
  ScrollOffset += StepPixels;
  if (ScrollOffset > TextWidth) {
    ScrollOffset = 0;
    LeadIn = Width;
  }
}

void TSM_MarQuee::Paint() {
  if (!text_) return;
  Advance();
  const rSurface16* target = UITargets.Main;
  if (!target || !target->Pixels) return;
  const int32_t lead = std::max(LeadIn, 0);
  // The slice is cut to the room right of the gap and to the text that remains, so nothing is
  // drawn outside the rectangle's width.
  const int32_t width = std::min(Width - lead, TextWidth - ScrollOffset);
  if (width <= 0) return;
  const TRect source{ScrollOffset, 0, ScrollOffset + width, TextHeight};
  const TPoint at = GetAbsolutePos();
  BlendRectKeyed16(target->Width, target->Height, target->Pixels, text_->Surface.Pixels, target->Pitch,
                   text_->Surface.Pitch, at.X + lead, at.Y, source, 255);
}
