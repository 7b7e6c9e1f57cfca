// The status panel's per-frame drawing: slide, bars, location lines, general section and hints.
#include <algorithm>

#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "hud/FightHumStatus.h"
#include "hud/Se_MainStatus.h"
#include "missions/PassDocUI.h"
#include "missions/PassHooks.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/Calculator.h"
#include "text/DrawFont.h"
#include "text/PictureNumbers.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"

namespace {

// The box is half-open: a button at X 100 with width 20 answers for 100 to 119, so neighbours that
// touch don't both count as hovered.
bool Hovered(const TSe_FixedButton& b, const TSe_HInputDevice& Input) {
  const TPoint at = b.GetAbsolutePos();
  const TPoint mouse = Input.GetMousePos();
  return mouse.X >= at.X && mouse.X < at.X + b.Width && mouse.Y >= at.Y && mouse.Y < at.Y + b.Height;
}

// A negative index stands for a picture that was not found and draws nothing, so callers pass
// their lookup results unchecked.
void DrawKeyed(int32_t picture, int32_t x, int32_t y) {
  if (picture >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(picture, x, y);
}

// Total experience less the total at which the current level starts: 1250 with a level start of
// 1000 gives 250. A record behind its level gives a negative number.
int64_t ExpWithinLevel(const THuman& h) {
  return Calculator ? h.Experience - Calculator->TotalLevelExp(h.Level) : 0;
}

// The experience between this level and the next is kept under the next level's number, hence
// Level + 1.
int64_t LevelSpan(const THuman& h) {
  return Calculator ? int64_t{Calculator->LevelExp(h.Level + 1)} : 0;
}

// Position and values are set again at each call, because the bars have to follow X while the
// panel slides.
void PlaceBar(TEnergyBar& bar, int32_t x, int32_t y, int64_t value, int64_t maximum) {
  bar.X = x;
  bar.Y = y;
  bar.Value = value;
  bar.Maximum = maximum;
  bar.Draw();
}

}  // namespace

void TSe_MainStatus::Paint() {
  const TStatusPanelValues v = Values();
  Buttons[1]->SetHintText(rtl::Format(B5("金錢[CTRL+G]: %d金"), v.Money));
  // Without a fight field the panel snaps home and the slide ends at once, whatever frame it had
  // reached.
  if (!FightFieldExists()) {
    X = 0;
    SlideFrame = 0;
  }
  if (SlideFrame != 0) {
    ApplySlideFrame(SlideFrame);
    // The slide counts up during a fight and holds at 15; with InFight off it counts back down,
    // and reaching 0 ends it. Frame 14 becomes 15 and stays, frame 1 becomes 0.
    if (SlideFrame > 0 && SlideFrame < 15) SlideFrame += InFight ? 1 : -1;
  }
  const int32_t emblem = EmblemIndex();
  // The emblem is drawn before the base class paints, so whatever that draws lies above it.
  if (emblem >= 0) DrawKeyed(ElementPictures[size_t(emblem)], X + 11, 10);
  TSe_FixedForm::Paint();
}

// The fight strips come before the Visible test, so they appear even while the panel itself is
// hidden. After that the order is back to front: panel picture, buttons, highlights, frame, bars,
// texts, then hints.
void TSe_MainStatus::Render(TSe_HInputDevice& Input) {
  RenderStrips();
  if (!Visible) return;
  TFollowNpc* general = ActiveGeneral();
  // The bar closes itself once its general is gone, so the code below doesn't work with a section
  // that has no owner.
  if (GeneralBarShown && !general) ToggleGeneralBar();
  if (GeneralBarShown && general && Player && Player->InFight == 0) {
    // Values 0 to 4 index ElementPictures; a larger one draws no emblem and would otherwise read
    // past the intended entries.
    const uint8_t e = general->Attr24;
    if (e <= 4) DrawKeyed(ElementPictures[e], X + 29, 146);
  }
  // The panel slides off the screen on purpose: the window clamping of fixed forms is skipped.
  TSe_Component::Render(Input);
  DrawKeyed(Picture, X, Y);
  for (TSe_FixedButton* b : Buttons)
    if (b->Visible) b->Paint();
  GeneralBarButton->Paint();
  SatelliteButton->Paint();
  // X must be settled here, since the frame, bars and hint areas below are all placed from it.
  if (!FightFieldExists()) X = 0;
  DrawHighlights();
  DrawKeyed(PlayerFramePicture, X + 117, 54);
  const TStatusPanelValues v = Values();
  // Level 0 means there is no character data yet: bars, location, hints, play time and the two
  // button animations are left out for this frame.
  if (v.Level == 0) return;
  DrawPlayerBars(v);
  if (LayoutFlag != 1) UpdateLocationText(v);
  SceneLine->Paint();
  CoordinatesLine->Paint();
  DrawGeneralSection();
  // The areas are rebuilt from the current X and Y before HintAreaAt reads them; the other way
  // round, the hit test would lag behind a sliding panel.
  UpdateHintAreas();
  const TPoint mouse = Input.GetMousePos();
  const int32_t area = MainStatusHooks.MouseOnSideWindow && MainStatusHooks.MouseOnSideWindow()
                           ? 0
                           : HintAreaAt(mouse.X, mouse.Y);
  if (area != 0 && MainStatusHooks.ShowHint) {
    const TRect& r = HintAreas[size_t(area)];
    // Area 7 gets its hint below it instead of at its right edge: with the panel at 0,0 its corner
    // is 134,8 and the hint goes to 129,51.
    if (area == 7)
      MainStatusHooks.ShowHint(HintAreaText(area), r.Left - 5, r.Top + 43);
    else
      MainStatusHooks.ShowHint(HintAreaText(area), r.Right, r.Top);
  }
  ShowStripHints(Input);
  DrawPlayTime();
  DrawAutoPlayButton(Input);
  DrawPassButton(Input);
}

void TSe_MainStatus::RenderStrips() {
  TFightHumStatus& own = *Strips[0];
  TFightHumStatus& general = *Strips[1];
  TFightHumStatus& inspected = *Strips[2];
  // The pointers lead into the fight field's slots, so they are cleared on each call and looked up
  // anew. The early return below then leaves no pointer to a finished fight.
  own.Fighter = general.Fighter = inspected.Fighter = nullptr;
  if (!FightField || !Player || !InFight) return;
  const uint8_t state = Player->InFight;
  if (state != 0 && state != 4) {
    const bool shown = !(MainStatusHooks.UIHidden && MainStatusHooks.UIHidden());
    // With the interface hidden, the strips are placed as if the panel had slid out by its whole
    // width.
    const int32_t base = shown ? X : -Width;
    own.X = general.X = ScreenWidth + base + 150;
    own.Fighter = FightField->Fighter(0).Present ? &FightField->Fighter(0) : nullptr;
    // Slot 0 was taken for the player's own strip, so the search for the general starts at 1. The
    // first present fighter owned by the player wins, and the own strip then moves 157 left to
    // make room.
    for (int s = 1; s < TFightField::kSlots; ++s) {
      const TFightHum& f = FightField->Fighter(s);
      if (!f.Present || f.OwnerId != Player->Id) continue;
      general.Fighter = &f;
      own.X -= 157;
      break;
    }
    own.Draw();
    general.Draw();
  }
  // InspectedSlot is checked against both ends before it is used as an index; outside the range
  // the strip has no fighter.
  if (InspectedSlot >= 0 && InspectedSlot < TFightField::kSlots && FightField->Fighter(InspectedSlot).Present)
    inspected.Fighter = &FightField->Fighter(InspectedSlot);
  inspected.Draw();
}

void TSe_MainStatus::ShowStripHints(const TSe_HInputDevice& Input) {
  const TPoint mouse = Input.GetMousePos();
  for (const auto& strip : Strips) strip->ShowStatusHint(mouse.X, mouse.Y);
}

void TSe_MainStatus::DrawHighlights() {
  // During a slide nothing is drawn and the animation clock below stands still too.
  if (SlideFrame != 0) return;
  for (size_t i = 0; i < HighlightFlags.size(); ++i) {
    const int32_t pic = HighlightPictures[i];
    if (!HighlightFlags[i] || pic < 0 || !Se_CachePicDB) continue;
    // The picture holds ten frames stacked vertically: a height of 260 gives 26 per frame, and
    // frame 3 is cut from rows 78 to 104.
    const int32_t frameHeight = Se_CachePicDB->PictureHeight(pic) / 10;
    const TPoint at = Buttons[i]->GetAbsolutePos();
    const int32_t dx = i == 4 ? -2 : 0, dy = i == 4 ? -3 : 0;
    const int32_t w = Se_CachePicDB->PictureWidth(pic);
    Se_CachePicDB->DrawPart(pic, at.X + dx, at.Y + dy,
                            TRect{0, HighlightFrame * frameHeight, w, (HighlightFrame + 1) * frameHeight});
  }
  const double now = MainStatusHooks.Clock ? MainStatusHooks.Clock() : 0;
  // All highlights share one frame number. It moves by one step per call at most, however long the
  // pause was, and wraps from 9 to 0.
  if (now > HighlightClock + HighlightInterval) {
    HighlightClock = now;
    HighlightFrame = HighlightFrame >= 9 ? 0 : HighlightFrame + 1;
  }
}

void TSe_MainStatus::DrawPlayerBars(const TStatusPanelValues& v) {
  PlaceBar(PlayerHP, X + 155, 54, v.HP, v.MaxHP);
  PlaceBar(PlayerSP, X + 148, 71, v.SP, v.MaxSP);
  int64_t maximum = 0, within = 0;
  if (Player) {
    // Both figures stay 0 without a player. The share is also capped at the span, so 620 within a
    // level of 500 fills the bar exactly.
    maximum = LevelSpan(*Player);
    // Below the level's start (a record out of step with the table) reads 0, not a negative share.
    within = std::clamp<int64_t>(ExpWithinLevel(*Player), 0, maximum);
  }
  PlaceBar(PlayerExp, X + 141, 88, within, maximum);
  DrawPictureNumber(X + 16, 16, v.Level, 14, 10, false, false);
}

// Texts are set again just when the scene name or the coordinates change, not on each frame. The
// name held by HumManage comes first; the hook is asked by scene number when that is empty.
void TSe_MainStatus::UpdateLocationText(const TStatusPanelValues& v) {
  std::string scene = HumManage ? HumManage->SceneName : std::string();
  if (scene.empty() && MainStatusHooks.SceneName) scene = MainStatusHooks.SceneName(v.Scene);
  if (scene != LastSceneName) {
    // LastSceneName keeps the plain name, while the line may carry the instance number: "Town" in
    // instance 3 reads "Town-3".
    SceneLine->SetText(SceneInstance != 0 ? scene + "-" + std::to_string(SceneInstance) : scene);
    LastSceneName = scene;
  }
  if (v.MapX != LastX || v.MapY != LastY) {
    CoordinatesLine->SetText(rtl::Format("X:%4d Y:%4d", v.MapX, v.MapY));
    LastX = v.MapX;
    LastY = v.MapY;
  }
}

void TSe_MainStatus::DrawGeneralSection() {
  TFollowNpc* g = ActiveGeneral();
  if (!g || !GeneralBarShown) return;
  DrawKeyed(GeneralFramePicture, X + 23, Y + 136);
  PlaceBar(GeneralHP, X + 97, 156, g->HP, g->MaxHP);
  PlaceBar(GeneralSP, X + 97, 169, g->SP, g->MaxSP);
  PlaceBar(GeneralExp, X + 97, 182, ExpWithinLevel(*g), LevelSpan(*g));
  // Render has already painted this button, but the general's frame has been drawn since, so it is
  // painted again on top.
  GeneralBarButton->Paint();
  DrawPictureNumber(X + 39, 147, g->Level, 13, 11, false, false);
}

// Turns panel offsets into screen rectangles. With X at -50 and Y at 0, area 1 spans 72 to 202
// across and 58 to 72 down. Entry 0 is not set because 0 means "no area".
void TSe_MainStatus::UpdateHintAreas() {
  const auto at = [this](int32_t dx, int32_t dy, int32_t w, int32_t h) {
    return TRect{X + dx, Y + dy, X + dx + w, Y + dy + h};
  };
  HintAreas[1] = at(122, 58, 130, 14);
  HintAreas[2] = at(115, 75, 130, 14);
  HintAreas[3] = at(108, 92, 130, 14);
  HintAreas[4] = at(97, 155, 52, 8);
  HintAreas[5] = at(97, 169, 52, 8);
  HintAreas[6] = at(97, 182, 52, 8);
  HintAreas[7] = at(134, 8, 130, 40);
}

int32_t TSe_MainStatus::HintAreaAt(int32_t PointX, int32_t PointY) const {
  for (int32_t a = 1; a <= 7; ++a) {
    // Areas 4 to 6 belong to the general's bars and don't answer while that section is closed.
    if (a >= 4 && a <= 6 && !GeneralBarShown) continue;
    const TRect& r = HintAreas[size_t(a)];
    if (PointX >= r.Left && PointX < r.Right && PointY >= r.Top && PointY < r.Bottom) return a;
  }
  return 0;
}

// The player's areas give a bare name, the general's add the current and maximum figures. A
// general who has left yields an empty text.
std::string TSe_MainStatus::HintAreaText(int32_t Area) const {
  const TFollowNpc* g = ActiveGeneral();
  const auto pair = [](int64_t a, int64_t b) { return rtl::Format("(%d/%d)", a, b); };
  switch (Area) {
    case 1:
      return B5("生命力");
    case 2:
      return B5("特技力");
    case 3:
      return B5("經驗值");
    case 4:
      return g ? B5("生命力") + pair(g->HP, g->MaxHP) : std::string();
    case 5:
      return g ? B5("特技力") + pair(g->SP, g->MaxSP) : std::string();
    case 6:
      return g ? B5("經驗值") + pair(ExpWithinLevel(*g), LevelSpan(*g)) : std::string();
    case 7:
      return ServerLineText;
    default:
      return {};
  }
}

void TSe_MainStatus::DrawPlayTime() const {
  if (!HumManage || !HumManage->OnlineTime.Received || !DrawFont) return;
  const THumManage::TOnlineTime& t = HumManage->OnlineTime;
  // Adds the whole minutes passed since the figure arrived: 120 received and 150000 ticks later
  // shows 122.
  const auto online = int64_t(t.Minutes) + (character_seams::Ticks() - t.Tick) / 60000;
  // Despite its name, Second is printed as the offline figure in minutes, without conversion.
  DrawFont->TextOut16(80, ScreenHeight - 52,
                      rtl::Format(B5("累計在線時間 %d 分 累計下線時間 %d 分"), online, t.Second), 0xFFFFFF, 0,
                      2, false);
}

void TSe_MainStatus::DrawPassButton(const TSe_HInputDevice& Input) {
  TSe_FixedButton& b = *Buttons[14];
  const TPoint at = b.GetAbsolutePos();
  const bool over = Hovered(b, Input);
  const bool switchOn = PassHooks.SwitchOn && PassHooks.SwitchOn(pass_switch::kPass);
  const bool holds = PassId != 0 || PassPeriod != 0;
  // Any reason not to animate also resets the frame, so the next run starts from the first
  // picture. Hovering counts as one and leaves the plain button visible.
  if (!switchOn || !holds || over || PassPicture < 0 || !Se_CachePicDB) {
    PassFrame = 0;
    return;
  }
  Se_CachePicDB->DrawPart(PassPicture, at.X, at.Y, TRect{0, 26 * PassFrame, 26, 26 * PassFrame + 26});
  const uint32_t now = MainStatusHooks.Clock ? MainStatusHooks.Clock() : 0;
  // One step per 100 clock units at most, through frames 0 to 9.
  if (now - PassTick >= 100) {
    PassTick = now;
    PassFrame = PassFrame >= 9 ? 0 : PassFrame + 1;
  }
}

void TSe_MainStatus::DrawAutoPlayButton(const TSe_HInputDevice& Input) {
  TSe_FixedButton& b = *Buttons[8];
  const bool running = MainStatusHooks.AutoPlayRunning && MainStatusHooks.AutoPlayRunning();
  // The hint is set ahead of the early return, so it follows the running state even when no
  // animation is drawn.
  b.SetHintText(B5(running ? "關閉rur" : "啟動rur"));
  const TPoint at = b.GetAbsolutePos();
  const bool over = Hovered(b, Input);
  if (!running || over || AutoPlayPicture < 0 || !Se_CachePicDB) {
    AutoPlayFrame = 0;
    return;
  }
  // Frames are 24 by 36 and start 12 above the button; frame 7, the last, is cut from rows 252 to
  // 288.
  Se_CachePicDB->DrawPart(AutoPlayPicture, at.X, at.Y - 12,
                          TRect{0, 36 * AutoPlayFrame, 24, 36 * AutoPlayFrame + 36});
  const uint32_t now = MainStatusHooks.Clock ? MainStatusHooks.Clock() : 0;
  if (now - AutoPlayTick >= 100) {
    AutoPlayTick = now;
    AutoPlayFrame = AutoPlayFrame >= 7 ? 0 : AutoPlayFrame + 1;
  }
}
