/*
 * Connects the war windows and the ladder to server messages and to the hooks other modules call.
 * WireWarWindows installs the routes and hooks; the Build functions create the windows in global
 * pointers, and FreeWarWindows empties them. Callbacks look at those pointers when they run, so
 * wiring and building may come in either order, and a call for an absent window does nothing or
 * gives an empty answer.
 */
#include "shell/WarWindowsWiring.h"

#include <memory>

#include "army/ArmySeams.h"
#include "army/CL_CityWarScore.h"
#include "army/CY_Organ.h"
#include "army/CityManage.h"
#include "army/Ensign.h"
#include "army/JD_GPSCityScoreForm.h"
#include "army/Ladder/SM_LadderForm.h"
#include "army/MR_NeetBattleForm.h"
#include "army/MS_HostileBreakForm.h"
#include "army/MS_OrganBattleForm.h"
#include "army/WarWindowSeams.h"
#include "characters/PurseSeams.h"
#include "hud/Se_MainStatus.h"
#include "map/se_MapFrame.h"
#include "missions/MissionHooks.h"
#include "missions/SM_MissionInSpectForm.h"
#include "net/Dispatcher.h"
#include "net/FConnect.h"
#include "shell/FuncsManage.h"
#include "shell/ResetToLogin.h"
#include "tables/CityInfo.h"
#include "widgets/Se_FixedButton.h"

namespace {

namespace as = army_seams;

// Captures the owning pointer by reference and tests it on each message, so the handler follows a
// window that is built, freed or built again later. The owner must therefore outlive the
// dispatcher's entry, which the global pointers passed here are meant for.
template <class T, class Method>
void On(TDispatcher& r, const char* name, std::unique_ptr<T>& owner, Method method) {
  r.Register(name, [&owner, method](const TRouteCall& call) {
    if (owner) (owner.get()->*method)(call.Text);
  });
}

void RegisterMessages(TDispatcher& r) {
  On(r, "TMS_OrganBattleForm.RevList", MS_OrganBattleForm, &TMS_OrganBattleForm::RevList);
  On(r, "TCL_CityWarScore.ReceiveScores", CL_CityWarScore, &TCL_CityWarScore::ReceiveScores);
  On(r, "TCL_CityWarScore.ReceiveOwnScore", CL_CityWarScore, &TCL_CityWarScore::ReceiveOwnScore);
  On(r, "TJD_GPSCityScoreForm.ReceiveScores", JD_GPSCityScoreForm, &TJD_GPSCityScoreForm::ReceiveScores);
  On(r, "TSM_LadderForm.RevLadder", SM_LadderForm, &TSM_LadderForm::RevLadder);
  On(r, "TSM_LadderForm.RevPlayerDetail", SM_LadderForm, &TSM_LadderForm::RevPlayerDetail);
  On(r, "TSM_LadderForm.RevGeneralDetail", SM_LadderForm, &TSM_LadderForm::RevGeneralDetail);
  r.Register("inline 39/86", [](const TRouteCall& call) {
    if (!MS_HostileBreakForm) return;
    MS_HostileBreakForm->RevOffer(call.Text);
    // Mode is read after RevOffer has taken the text, since the message itself can change it. In
    // any other mode the offer is taken in without opening the window.
    if (MS_HostileBreakForm->Mode == TMS_HostileBreakForm::kReceive) MS_HostileBreakForm->Show();
  });
}

// The minimap's territory view: the cities of the city table with their owners, the owners'
// emblems and the two overview windows.
void WireTerritory() {
  MapFrameHooks.City = [](int c) {
    TMapFrameCity city;
    // City numbers start at 1; 0, negatives and numbers past the table give a default city instead
    // of an out-of-range read.
    if (c < 1 || c > TFCityInfo::kCities) return city;
    city.Name = CityScenes[size_t(c)].CityName;
    city.MapX = CityScenes[size_t(c)].MapX;
    city.MapY = CityScenes[size_t(c)].MapY;
    // Name and position come from the fixed city table, so they are filled in even while there is
    // no city manager; only the owner's data needs it.
    if (CityManage) {
      const rCityState& s = CityManage->Cities[size_t(c)];
      city.OwnerName = s.OwnerName;
      // The colour is taken only along with an owner name; a city without an owner keeps the
      // default colour.
      if (!s.OwnerName.empty()) city.Colour = uint32_t(s.CampColour);
    }
    return city;
  };
  MapFrameHooks.DrawCityEmblem = [](int c, rSurface16& target, int32_t x, int32_t y) {
    if (!CityManage || !CY_OrganManage || c < 1 || c > TCityManage::kCities || !target.Pixels) return;
    // A negative index means the owner has no emblem to look up. EnsignAt may also give null, and
    // in both cases nothing is drawn.
    const int32_t index = CityManage->Cities[size_t(c)].OwnerEnsignIndex;
    // The draw call takes y before x, the reverse of this hook's own parameters, so keep the order
    // when changing either.
    if (const rEnsign* e = index >= 0 ? CY_OrganManage->EnsignAt(index) : nullptr)
      DrawEnsignToBuffer(target.Width, target.Height, e->Pixels, y, x, target.Pitch, target.Pixels);
  };
  MapFrameHooks.ToggleCityScore = [] {
    if (JD_GPSCityScoreForm) JD_GPSCityScoreForm->ToggleVisible();
  };
  MapFrameHooks.ToggleCityGarrison = [] {
    if (JD_GPSCityGarForm) JD_GPSCityGarForm->ToggleVisible();
  };
}

void WireSeams() {
  WireTerritory();
  as::WindowHooks.TakeWarNews = [](uint8_t kind, const std::string& line) {
    if (MS_OrganBattleForm) MS_OrganBattleForm->TakeWarNews(kind, line);
  };
  as::WindowHooks.SetBattleNotice = [](const std::string& line) {
    if (MS_OrganBattleForm) MS_OrganBattleForm->SetTopNotice(line, true);
  };
  as::WindowHooks.ToggleOrganBattle = [] {
    if (MS_OrganBattleForm) MS_OrganBattleForm->ToggleVisible();
  };
  as::WindowHooks.ShowDeclarationAnswer = [] {
    if (MR_NeetBattleForm) MR_NeetBattleForm->Show();
  };
  as::WindowHooks.ShowHostileBreak = [](const std::string& name, uint32_t army) {
    if (!MS_HostileBreakForm) return;
    // Name and army are set before Show, so the window opens on the new target and not on that of
    // an earlier call.
    MS_HostileBreakForm->ArmyName = name;
    MS_HostileBreakForm->TargetArmyId = army;
    MS_HostileBreakForm->Show();
  };
  as::WindowHooks.ResetCityWarScore = [] {
    if (CL_CityWarScore) CL_CityWarScore->Close(true);
  };
  MissionHooks.CityWarScoreShown = [] { return CL_CityWarScore && CL_CityWarScore->Visible; };
  // The tracker opens only if it has a mission to track; otherwise the call passes without effect.
  war_window_seams::WarHooks.ShowMissionTracker = [] {
    if (SM_MissionInSpectForm && SM_MissionInSpectForm->HasTrackableMission()) SM_MissionInSpectForm->Show();
  };
  MainStatusHooks.ToggleLadder = [] {
    if (SM_LadderForm) SM_LadderForm->ToggleVisible();
  };
  // Ladder lists 37 and 38 of the statistics are the equipment category's two sub-lists.
  purse_seams::AchievementHooks.LadderPosition = [](int32_t list, const std::string& name) {
    // List 37 becomes sub-list 1 and list 38 sub-list 2 of category 3, through list - 36. Any
    // other list, an empty name or a missing ladder window answers 0.
    if (!SM_LadderForm || (list != 37 && list != 38) || name.empty()) return int32_t{0};
    return SM_LadderForm->PositionOf(3, list - 36, name);
  };
  HandleResetStep(TResetStep::ArmyBattleWindow, "TMS_OrganBattleForm", [] {
    if (MS_OrganBattleForm) MS_OrganBattleForm->Reset();
  });
}

// Creates the window only when the global is empty, so a second build returns the existing one
// with its state. The global stays the owner; the returned pointer must not be deleted.
template <class T>
TSe_Component* Make(std::unique_ptr<T>& global) {
  if (!global) global = std::make_unique<T>();
  return global.get();
}

}  // namespace

void WireWarWindows(TFConnect& Connect) {
  RegisterMessages(Connect.Routes());
  WireSeams();
}

TSe_Component* BuildOrganBattleForm(TForm1&) {
  return Make(MS_OrganBattleForm);
}
TSe_Component* BuildNeetBattleForm(TForm1&) {
  return Make(MR_NeetBattleForm);
}
TSe_Component* BuildHostileBreakForm(TForm1&) {
  return Make(MS_HostileBreakForm);
}
TSe_Component* BuildCityWarScore(TForm1&) {
  return Make(CL_CityWarScore);
}
TSe_Component* BuildGPSCityScoreForm(TForm1&) {
  return Make(JD_GPSCityScoreForm);
}
TSe_Component* BuildGPSCityGarForm(TForm1&) {
  return Make(JD_GPSCityGarForm);
}
TSe_Component* BuildLadderForm(TForm1&) {
  return Make(SM_LadderForm);
}

// Resets in the reverse order of the Build functions above. The routes and hooks stay installed
// and find null pointers from here on.
void FreeWarWindows() {
  SM_LadderForm.reset();
  JD_GPSCityGarForm.reset();
  JD_GPSCityScoreForm.reset();
  CL_CityWarScore.reset();
  MS_HostileBreakForm.reset();
  MR_NeetBattleForm.reset();
  MS_OrganBattleForm.reset();
}
