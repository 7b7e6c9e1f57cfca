/*
 * Shows the time left until an end time sent by the server, in the bottom right corner. RevEndTime
 * stores the end as a day count and shows the panel; each Paint then subtracts the server's
 * current time and splits the rest into hours, minutes and seconds. Show sets KeepShown, which
 * blocks Hide until a caller clears it.
 */
#include "minigames/ZW_TimeCountDownForm.h"

#include <algorithm>
#include <cmath>

#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "minigames/MiniGameKit.h"
#include "missions/ActivityHooks.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "text/DrawFont.h"
#include "text/PictureNumbers.h"

TZW_TimeCountDownForm::TZW_TimeCountDownForm() {
  Name = "TZW_TimeCountDownForm";
  SetupPicture("", ScreenWidth - kWidth, ScreenHeight - kHeight, kWidth, kHeight, false);
  EscClosable = false;
  Visible = false;
}

bool TZW_TimeCountDownForm::HitTest(int32_t, int32_t) {
  // Only drawn over the map: the HUD and the map under it keep their clicks.
  return false;
}

void TZW_TimeCountDownForm::Show() {
  KeepShown = 1;
  TSe_panel::Show();
}

void TZW_TimeCountDownForm::Hide() {
  // Ordinary hide calls have no effect here; to close the panel, set KeepShown to 0 first.
  if (KeepShown) return;
  TSe_panel::Hide();
}

void TZW_TimeCountDownForm::RevEndTime(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const double end = p.Date(2);
  // Checked before EndTime is touched, so a truncated message leaves the running countdown as it
  // was.
  if (p.Short("92/11")) return;
  if (end == 0) return Memo1.Add("92/11: the end time is no date");
  EndTime = end;
  Show();
}

double TZW_TimeCountDownForm::Remaining(double Now) const {
  return EndTime > Now ? EndTime - Now : 0.0;
}

TZW_TimeCountDownForm::TParts TZW_TimeCountDownForm::Split(double Days) {
  // Written as a negation so that NaN also gives zeros.
  if (!(Days > 0)) return {};
  Days = std::min(Days, 1e7);  // a date from the server far off still fits the seconds count
  // Whole seconds, so 1:29:59.6 reads 1:29:59 and never 1:29:60.
  const int64_t seconds = int64_t(std::floor(Days * 86400.0 + 1e-6));
  TParts t;
  // Whole days fall away: 1.5 days are 129600 seconds or 36 hours, shown as 12.
  t.Hours = int32_t(seconds / 3600 % 24);
  t.Minutes = int32_t(seconds / 60 % 60);
  t.Seconds = int32_t(seconds % 60);
  return t;
}

void TZW_TimeCountDownForm::Paint() {
  if (!Visible) return;
  const bool fighting = Player && Player->InFight;
  // Placed anew on each paint, 40 pixels higher during a fight; the position read below depends on
  // it.
  SetPosition(ScreenWidth - kWidth, ScreenHeight - (fighting ? 280 : kHeight));
  const TPoint at = GetAbsolutePos();
  minigame_kit::Draw("Main_MissionCountDown", at.X + 186, at.Y + 131);
  if (DrawFont) {
    const char* const labels[] = {"時", "分", "秒"};
    for (int i = 0; i < 3; ++i)
      DrawFont->TextOut24(at.X + 223 + 56 * i, at.Y + 142, B5(labels[i]), 0xFFFFFF, 1978176, 2);
  }
  const double now = ActivityHooks.ServerNow ? ActivityHooks.ServerNow() : 0.0;
  const TParts t = Split(Remaining(now));
  DrawPictureNumberPadded(at.X + 213, at.Y + 147, t.Hours, 17, 7, 0);
  DrawPictureNumberPadded(at.X + 260, at.Y + 147, t.Minutes, 17, 7, 2);
  DrawPictureNumberPadded(at.X + 316, at.Y + 147, t.Seconds, 17, 7, 2);
}
