/*
 * Keeps a ranking table in two copies, the shown one and the pending one, and moves rows across
 * one at a time behind a flash. SetRanking fills the pending copy and sets RevealRow to 1;
 * StepReveal, run from Paint, then starts the flashes and copies each row when its flash ends. A
 * live light therefore marks a row still waiting for its copy. Nothing advances while the window
 * is not painted.
 */
#include "minigames/CL_PantologyHitParade.h"

#include "characters/Light.h"
#include "minigames/MiniGameKit.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "text/DrawFont.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/WidgetHooks.h"

namespace {

using C = TPayloadCodec;
using minigame_kit::Now;

constexpr uint32_t kText = 9563124, kOutline = 1978176;
constexpr const char* kTitles[TCL_PantologyHitParade::kRows] = {
    "十全十美", "九品狀元", "才高八斗", "七步成詩", "眼觀六路",
    "學富五車", "名揚四海", "三千珠璣", "二郎獻技", "一枝獨秀"};

void StartFlash(std::unique_ptr<TLight>& Light, const char* Picture, int32_t X, int32_t Y) {
  if (!Light) Light = std::make_unique<TLight>();
  Light->Start(Picture, 60, 1, 3, 3, 1, X, Y, 255, true, 0, 0, 0, 0.36, 1, 1.0);
}

}  // namespace

TCL_PantologyHitParade::TCL_PantologyHitParade() {
  Name = "TCL_PantologyHitParade";
  SetupPicture("TOP10", ScreenWidth / 2 - 390, 4, 170, 356, true, 0, 0, 170, 356);
  EscClosable = false;
  CanMinimise = false;
  Draggable = false;
  ResetTable();
  Visible = false;
}

TCL_PantologyHitParade::~TCL_PantologyHitParade() = default;

const std::string& TCL_PantologyHitParade::Title(int32_t Rank) {
  static const std::string none;
  // The result is a reference, so a rank out of range gets a static empty string that outlives the
  // call.
  return Rank >= 1 && Rank <= kRows ? B5(kTitles[Rank - 1]) : none;
}

void TCL_PantologyHitParade::ResetTable() {
  for (int32_t r = 1; r <= kRows; ++r) {
    Names[size_t(r)] = NewNames[size_t(r)] = Title(r);
    Scores[size_t(r)] = NewScores[size_t(r)] = 0;
    NameLights[size_t(r)].reset();
    ScoreLights[size_t(r)].reset();
  }
  // Row 0 stops a reveal under way. The lights must go too, or StepReveal would still finish their
  // rows.
  RevealRow = 0;
}

void TCL_PantologyHitParade::SetRanking(std::string_view Payload) {
  NewNames.fill({});
  NewScores.fill(0);
  // Skips the sub-code byte. An empty payload is tested first because substr(1) on an empty view
  // throws.
  std::string rest(Payload.substr(Payload.empty() ? 0 : 1));
  const int count = C::PopU8(rest);
  // Entries past the tenth are ignored. With fewer than ten, the remaining rows keep an empty name
  // and a score of 0.
  for (int r = 1; r <= count && r <= kRows; ++r) {
    C::PopLenStr(rest, 1, NewNames[size_t(r)]);
    NewScores[size_t(r)] = C::PopU16(rest);
  }
  RevealRow = 1;
}

void TCL_PantologyHitParade::StepReveal() {
  const uint32_t now = Now();
  // Starts at most one row per call, so slow painting delays rows but skips none. Row 10 starts at
  // least 1350 ms after row 1. The unsigned difference stays right when the tick counter wraps.
  if (RevealRow >= 1 && RevealRow <= kRows && now - LastRevealTime >= kRowStepMs) {
    if (WidgetHooks.PlayEffect) WidgetHooks.PlayEffect("sound\\WA0202.OGG");
    LastRevealTime = RevealTime[RevealRow] = now;
    const int32_t y = Y + 75 + 27 * RevealRow;
    StartFlash(NameLights[RevealRow], "LHitParade", X + 74, y);
    StartFlash(ScoreLights[RevealRow], "LHitParade_1", X + 144, y);
    ++RevealRow;
  }
  for (size_t r = 1; r <= kRows; ++r) {
    // A row begun in this same call has a difference of 0 and waits here. Rows without a light
    // pass through untouched.
    if (now - RevealTime[r] < kFlashMs) continue;
    if (NameLights[r]) {
      Names[r] = NewNames[r].empty() ? Title(int32_t(r)) : NewNames[r];
      NameLights[r].reset();
    }
    if (ScoreLights[r]) {
      Scores[r] = NewScores[r];
      ScoreLights[r].reset();
    }
  }
}

// Row 1 covers Y + 76 to Y + 98. Rows are 23 high at a spacing of 27, so the 4 pixels between two
// rows give 0.
int32_t TCL_PantologyHitParade::RowAt(int32_t PointX, int32_t PointY) const {
  for (int32_t r = 1; r <= kRows; ++r) {
    const int32_t top = Y + 49 + 27 * r;
    if (PointX >= X + 28 && PointX < X + 28 + 93 && PointY >= top && PointY < top + 23) return r;
  }
  return 0;
}

void TCL_PantologyHitParade::Paint() {
  TSe_Form::Paint();
  SetPosition(ScreenWidth / 2 - 390, 4);
  StepReveal();
  for (size_t r = 1; r <= kRows; ++r) {
    const int32_t y = Y + 56 + 27 * int32_t(r);
    if (NameLights[r])
      NameLights[r]->Draw();
    else if (DrawFont)
      DrawFont->TextOut12(X + 28, y, Names[r], kText, kOutline, 1, false);
    if (ScoreLights[r])
      ScoreLights[r]->Draw();
    else if (DrawFont)
      DrawFont->TextOut12(X + 125, y, std::to_string(Scores[r]), kText, kOutline, 1, false);
  }
}

void TCL_PantologyHitParade::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  TSe_Form::Render(Input);
  const TPoint mouse = Input.GetMousePos();
  const int32_t r = RowAt(mouse.X, mouse.Y);
  if (r != 0 && WidgetHooks.ShowRowHint)
    WidgetHooks.ShowRowHint(B5("點選右鍵可觀看獎品福袋內容"), X + 35, Y + 49 + 27 * r);
}

void TCL_PantologyHitParade::RightMouseDown(uint32_t Shift, int32_t PointX, int32_t PointY) {
  TSe_Form::RightMouseDown(Shift, PointX, PointY);
  const int32_t r = RowAt(PointX, PointY);
  // Rank 1 opens item 21186 and rank 10 item 21177.
  if (r != 0 && ItemHooks.ShowLuckyBag) ItemHooks.ShowLuckyBag(PrizeBag(r));
}
