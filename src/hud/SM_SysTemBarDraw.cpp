// The system bar's per-frame work: the fight panel's slide, the animations and the gauge.
#include <cmath>
#include <cstdlib>

#include "fight/FightField.h"
#include "hud/SM_SysTemBar.h"
#include "render/CosTable.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_panel.h"
#include "widgets/WidgetHooks.h"

namespace {

// Without a clock hook the time stays 0, and the timed animations below hold their frame.
uint32_t Now() {
  return SysTemBarHooks.Clock ? SysTemBarHooks.Clock() : 0;
}

// The left and top edges belong to the area, the right and bottom ones do not: with x 10 and w 5,
// X 14 is inside and 15 is outside.
bool Inside(const TPoint& p, int32_t x, int32_t y, int32_t w, int32_t h) {
  return p.X >= x && p.X < x + w && p.Y >= y && p.Y < y + h;
}

}  // namespace

// The offset is the panel's width times the table's sine of an angle that grows with the frame.
// Frame 1 gives angle 0 and so offset 0; frame 7 gives 6 * 128 / 13, rounded to 59.
int32_t TSM_SysTemBar::SlideOffset(int32_t Frame, int32_t PanelWidth) {
  const int d = static_cast<int>(std::lround((Frame - 1) * 128.0 / 13.0));
  return std::abs(static_cast<int32_t>(std::trunc(PanelWidth * Sin256(d))));
}

// The offset counts leftwards from the bar's right end, so offset 0 puts the fight panel just past
// it. From frame 8 on nothing moves and the panels rest where frame 7 put them. The countdown
// panel keeps its X 400 pixels left of the fight panel's.
void TSM_SysTemBar::PlaceFightPanel(int32_t Frame) {
  if (Frame >= 8) return;
  const int32_t w = FightPanel->Picture >= 0 && Se_CachePicDB
                        ? Se_CachePicDB->PictureWidth(FightPanel->Picture)
                        : FightPanel->Width;
  const int32_t offset = SlideOffset(Frame, w);
  FightPanel->X = Width - offset;
  if (CountdownPanel) CountdownPanel->X = Width - 400 - offset;
}

// SlideFrame 0 means no slide is running; otherwise each paint places the panel and moves the
// counter one step, so the speed follows the frame rate. Opening counts up: 1 to 7 are placed, 8
// leaves the panel alone, and 9 is turned back to 0. Closing counts down: frame 1 places the panel
// at offset 0, then 0 ends the slide.
void TSM_SysTemBar::Paint() {
  TSe_FixedForm::Paint();
  const bool autoPlay = SysTemBarHooks.AutoPlayRunning && SysTemBarHooks.AutoPlayRunning();
  if (autoPlay && SysTemBarHooks.AutoPlayFightModes && SysTemBarHooks.AutoPlayFightModes() &&
      FightState() != 4) {
    // Auto-play in these modes pins the panel at offset 0, and the return keeps the counter from
    // moving.
    SlideFrame = 1;
    PlaceFightPanel(1);
    return;
  }
  if (SlideFrame == 0) return;
  PlaceFightPanel(SlideFrame);
  // With the panel closed under auto-play the counter goes to 1, not down to 0, so the next paint
  // places the panel at offset 0 again.
  if (FightPanelOpen)
    ++SlideFrame;
  else if (autoPlay)
    SlideFrame = 1;
  else
    --SlideFrame;
  if (SlideFrame > 8) SlideFrame = 0;
}

void TSM_SysTemBar::Render(TSe_HInputDevice& Input) {
  // While the interface is hidden the bar and the hot-key bar show just for the length of a fight,
  // so their visibility is set anew in each call.
  if (SysTemBarHooks.UIHidden && SysTemBarHooks.UIHidden()) {
    const bool fight = FightField != nullptr;
    Visible = fight;
    if (SysTemBarHooks.SetHotKeyBarVisible) SysTemBarHooks.SetHotKeyBarVisible(fight);
  }
  if (!Visible) return;
  TSe_FixedForm::Render(Input);
  LeaveWatchingButton->Visible =
      FightState() == 0 && SysTemBarHooks.WatchingCityWar && SysTemBarHooks.WatchingCityWar();
  // These run after the form's own Render so that they land on top of the bar.
  DrawMail();
  DrawAutoPlay(Input);
  DrawHighlights();
  DrawMartialGauge(Input);
  if (FightPanelOpen && ActingKind() == 4 && BreakIcon >= 0 && Se_CachePicDB) {
    const TPoint at = CommandButtons[4]->GetAbsolutePos();
    Se_CachePicDB->Draw(BreakIcon, at.X + 2, at.Y + 2);
  }
}

void TSM_SysTemBar::DrawHighlight(std::unique_ptr<THudHighlight>& Highlight, const TSe_GrBasic& Button) {
  // Without a target surface nothing is created; the highlight is made on first use and kept by
  // the caller's pointer for later frames.
  if (!UITargets.Main || !UITargets.Main->Pixels) return;
  if (!Highlight) Highlight = std::make_unique<THudHighlight>();
  const TPoint at = Button.GetAbsolutePos();
  Highlight->Draw(at.X + Button.Width / 2, at.Y + Button.Height / 2, *UITargets.Main);
}

// A flagged button whose window shows loses its flag, except the army's, whose window only hides
// the highlight; in a fight the flagged command buttons glow and, with the panel open, show hints.
void TSM_SysTemBar::DrawHighlights() {
  for (size_t i = 1; i <= 10; ++i) {
    if (!Attention[i]) continue;
    const bool shown = SysTemBarHooks.WindowShown && SysTemBarHooks.WindowShown(int32_t(i));
    if (shown && i != 5) Attention[i] = 0;
    if (!shown) DrawHighlight(highlights_[i], *SystemButtons[i]);
  }
  // Index 0 of both flag arrays is skipped, since buttons are numbered from 1.
  if (FightState() != 1) return;
  for (size_t k = 1; k <= 7; ++k) {
    if (!CommandAttention[k]) continue;
    const TSe_FixedButton& b = *CommandButtons[k];
    DrawHighlight(commandHighlights_[k], b);
    if (!FightPanelOpen || !SysTemBarHooks.ShowHintLines) continue;
    const TPoint at = b.GetAbsolutePos();
    SysTemBarHooks.ShowHintLines(b.GetHintText(), at.X, at.Y - 30);
  }
}

void TSM_SysTemBar::DrawMail() {
  // The rectangle is emptied first, so an early return leaves no area behind from an earlier
  // frame.
  MailRect = {};
  const int32_t unread = SysTemBarHooks.UnreadMail ? SysTemBarHooks.UnreadMail() : 0;
  if (unread <= 0 || MailPicture < 0 || !Se_CachePicDB) return;
  const int32_t w = Se_CachePicDB->PictureWidth(MailPicture);
  // The picture holds six frames stacked top to bottom, hence the division by 6 and the source row
  // MailFrame * h.
  const int32_t h = Se_CachePicDB->PictureHeight(MailPicture) / 6;
  const TPoint at = SystemButtons[4]->GetAbsolutePos();
  const int32_t top = at.Y - h;
  MailRect = {at.X - 3, top, at.X - 3 + w, at.Y};
  Se_CachePicDB->DrawPart(MailPicture, at.X - 3, top, TRect{0, MailFrame * h, w, (MailFrame + 1) * h});
  const std::string count = std::to_string(unread);
  if (DrawFont)
    DrawFont->TextOut16(at.X + 16 + (24 - 8 * int32_t(count.size())) / 2, top + 4, count, 0xFFFF, 0, 2,
                        false);
  const uint32_t now = Now();
  if (now > MailTick + MailInterval) {
    MailTick = now;
    MailFrame = MailFrame >= 5 ? 0 : MailFrame + 1;
  }
}

void TSM_SysTemBar::DrawAutoPlay(const TSe_HInputDevice& Input) {
  TSe_FixedButton& b = *SystemButtons[9];
  const TPoint at = b.GetAbsolutePos();
  const bool running = SysTemBarHooks.AutoPlayRunning && SysTemBarHooks.AutoPlayRunning();
  // The normal picture is put back on each call, so the button shows again once auto-play stops or
  // the mouse rests on it.
  b.Picture = AutoPlayButtonPicture;
  if (!running || Inside(Input.GetMousePos(), at.X, at.Y, b.Width, b.Height) || AutoPlayPicture < 0 ||
      !Se_CachePicDB) {
    // Under the mouse the animation keeps its frame and resumes there; when auto-play stops it
    // starts over from 0.
    AutoPlayFrame = running ? AutoPlayFrame : 0;
    return;
  }
  // The animation takes the button's place.
  b.Picture = -1;
  Se_CachePicDB->DrawPart(AutoPlayPicture, at.X + 1, at.Y,
                          TRect{0, 41 * AutoPlayFrame, 38, 41 * AutoPlayFrame + 41});
  const uint32_t now = Now();
  // The unsigned difference stays right when the tick count wraps around.
  if (now - AutoPlayTick >= 150) {
    AutoPlayTick = now;
    AutoPlayFrame = AutoPlayFrame >= 7 ? 0 : uint8_t(AutoPlayFrame + 1);
  }
}

void TSM_SysTemBar::DrawMartialGauge(const TSe_HInputDevice& Input) {
  int32_t points = 0, capacity = 0;
  // A capacity of 0 or less ends here, which also guards the division below.
  if (!SysTemBarHooks.MartialPoints || !SysTemBarHooks.MartialPoints(points, capacity) || capacity <= 0)
    return;
  const int32_t W = ScreenWidth, H = ScreenHeight;
  const bool full = points >= capacity;
  if (!Se_CachePicDB) return;
  if (!full) {
    // The 64-bit product cannot overflow, and negative points count as 0. With 50 of 200 points
    // the bar is 50 * 358 / 200 = 89 pixels wide.
    const int32_t w = int32_t(int64_t(std::max(points, 0)) * 358 / capacity);
    if (GaugePicture >= 0 && w > 0) Se_CachePicDB->DrawPart(GaugePicture, W - 364, H - 13, TRect{0, 0, w, 8});
  } else {
    if (FullGaugePicture >= 0)
      Se_CachePicDB->DrawPart(FullGaugePicture, W - 365, H - 14,
                              TRect{0, FullGaugeFrame * 10, 361, FullGaugeFrame * 10 + 10});
    const uint32_t now = Now();
    if (now - FullGaugeTick >= 150) {
      FullGaugeTick = now;
      FullGaugeFrame = uint8_t((FullGaugeFrame + 1) % FullGaugeFrames);
    }
  }
  // The hint and the figures appear only while the mouse is over the gauge.
  if (!Inside(Input.GetMousePos(), W - 364, H - 13, 364, 14)) return;
  const int32_t centre = X + Width / 2;
  const std::string hint =
      full ? B5("武點已滿將無法繼續累積，請找各類特技導師\r消耗武點學習技能或至商城購買儲存武點道具")
           : B5("武點");
  if (SysTemBarHooks.ShowHintLines)
    SysTemBarHooks.ShowHintLines(hint, full ? centre - 137 : centre + 8, Y + Height / 4);
  if (DrawFont)
    DrawFont->TextOut16(W - 238, H - 18, rtl::Format("%5d / %5d", points, capacity), 9563124, 1978176, 2,
                        false);
}
