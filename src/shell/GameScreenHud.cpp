#include "shell/GameScreenHud.h"

#include <algorithm>

#include "hud/MR_BuffForm.h"
#include "hud/SM_MissionCountDownPanel.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_HotKeyForm.h"
#include "hud/Se_MainStatus.h"
#include "minigames/CL_PantologyHitParade.h"
#include "minigames/CL_PantologyHumState.h"
#include "minigames/LH_BadoMash.h"
#include "minigames/MS_Circuit.h"
#include "minigames/SM_Farmer.h"
#include "minigames/SM_MagicTrain.h"
#include "minigames/SM_Puzzle.h"
#include "minigames/SM_SuDoKu.h"
#include "minigames/SportManage.h"
#include "missions/GC_CountDownForm.h"
#include "missions/SM_MissionInSpectForm.h"
#include "runtime/ClientGlobals.h"
#include "shell/ResetToLogin.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"
#include "widgets/LH_MarQueeForm.h"
#include "widgets/Se_UIHandler.h"

namespace {

TRect AreaOf(const TGameScreenHud::TPart& Part) {
  return Part.Area ? Part.Area() : Part.Element->GetScreenRect();
}

bool Covered(const TRect& Area, const std::vector<TRect>& Screens) {
  TRect overlap;
  return std::any_of(Screens.begin(), Screens.end(),
                     [&](const TRect& s) { return IntersectRect(overlap, Area, s); });
}

template <class Window>
void AddScreen(std::vector<TRect>& Screens, const std::unique_ptr<Window>& W) {
  if (W && W->Visible) Screens.push_back(W->GetScreenRect());
}

template <class Window>
void AddPart(std::vector<TGameScreenHud::TPart>& Parts, const std::unique_ptr<Window>& W) {
  if (W) Parts.push_back({W.get(), {}, {}, {}, {}});
}

}  // namespace

bool TGameScreenHud::Holds(const TSe_GrBasic* Element) const {
  return std::find(hidden_.begin(), hidden_.end(), Element) != hidden_.end();
}

void TGameScreenHud::Update(const std::vector<TRect>& Screens, const std::vector<TPart>& Parts,
                            bool InterfaceShown) {
  for (const TPart& part : Parts) {
    if (!part.Element) continue;
    const bool held = Holds(part.Element);
    if (!Screens.empty() && Covered(AreaOf(part), Screens)) {
      // Shown again under the game (a message, Ctrl+N): hidden again before the frame is drawn.
      const bool onScreen = part.OnScreen ? part.OnScreen() : part.Element->RootAndSelfVisible();
      if (!onScreen) continue;
      part.Hide ? part.Hide() : part.Element->Hide();
      if (!held) hidden_.push_back(part.Element);
      continue;
    }
    if (!held) continue;
    hidden_.erase(std::find(hidden_.begin(), hidden_.end(), part.Element));
    if (!InterfaceShown) continue;
    part.BringBack ? part.BringBack() : part.Element->Show();
  }
}

std::vector<TRect> OpenGameScreens() {
  std::vector<TRect> screens;
  // A table game draws its own table over the map, wider than its windows (the draw machine's
  // window is only its exit button): it takes the whole screen.
  if (SportManage && SportManage->Kind != TSportManage::kNone)
    screens.push_back({0, 0, int32_t(ScreenWidth), int32_t(ScreenHeight)});
  AddScreen(screens, SM_Puzzle);
  AddScreen(screens, SM_RotatePuzzle);
  AddScreen(screens, SM_MagicTrain);
  AddScreen(screens, SM_Farmer);
  AddScreen(screens, MS_Circuit);
  AddScreen(screens, LH_BadoMash);
  AddScreen(screens, SM_SuDoKu);
  AddScreen(screens, CL_PantologyHumState);
  AddScreen(screens, CL_PantologyHitParade);
  return screens;
}

std::vector<TGameScreenHud::TPart> HudPartsOverGames() {
  std::vector<TGameScreenHud::TPart> parts;
  AddPart(parts, MainStatus);
  AddPart(parts, TalkMsgForm);
  AddPart(parts, SysMsgForm);
  AddPart(parts, MR_BuffForm);
  AddPart(parts, Se_HotKeyForm);
  AddPart(parts, GC_CountDownForm);
  AddPart(parts, SM_MissionInSpectForm);
  if (MarqueeStrip) {
    // The strip shows itself while texts wait, so it is held back rather than hidden; the texts
    // wait for the game to close.
    TLH_MarQueeForm* strip = MarqueeStrip.get();
    parts.push_back({strip,
                     {},
                     [strip] { return strip->Visible || strip->EntryCount() > 0; },
                     [strip] { strip->HeldBack = true; },
                     [strip] { strip->HeldBack = false; }});
  }
  if (SM_SysTemBar && SM_SysTemBar->Countdown) {
    // The panel draws only its bottom band while its list is closed; it comes back only while a
    // timed mission is left.
    TSM_MissionCountDownPanel* countdown = SM_SysTemBar->Countdown;
    parts.push_back({countdown,
                     [countdown] {
                       TRect r = countdown->GetScreenRect();
                       if (!countdown->ListPanel || !countdown->ListPanel->Visible) r.Top = r.Bottom - 60;
                       return r;
                     },
                     {},
                     {},
                     [countdown] { countdown->RefreshList(); }});
  }
  return parts;
}

void KeepHudOffGameScreens() {
  const std::vector<TRect> screens = OpenGameScreens();
  // Most frames show no game and owe nothing: the parts are not even gathered.
  if (screens.empty() && GameScreenHud.HoldsNothing()) return;
  GameScreenHud.Update(screens, HudPartsOverGames(), !Se_UIHandler || Se_UIHandler->UIShown);
}

void WireGameScreenHud() {
  HandleResetStep(TResetStep::EndTableGame, "TGameScreenHud", [] {
    GameScreenHud.Forget();
    if (MarqueeStrip) MarqueeStrip->HeldBack = false;
  });
}
