/*
 * Creates and frees the mini-game windows and routes their server messages to them. The Build
 * functions fill global owners and return plain pointers, while WirePuzzles registers the message
 * handlers and hooks the game manager's reset into the world reset. The handlers refer to the
 * global owners rather than to the windows, so wiring may come before building, and messages for
 * an absent window are ignored.
 */
#include "shell/PuzzleWiring.h"

#include <memory>
#include <string_view>

#include "minigames/LH_BadoMash.h"
#include "minigames/MS_Circuit.h"
#include "minigames/SM_Farmer.h"
#include "minigames/SM_GameManage.h"
#include "minigames/SM_MagicTrain.h"
#include "minigames/SM_Puzzle.h"
#include "net/FConnect.h"
#include "shell/FCtrl.h"
#include "shell/WindowRoutes.h"

// Like the Build functions below, it creates the window on the first call and returns the same one
// afterwards. The global keeps ownership, so the caller must not delete the pointer, which becomes
// invalid in FreePuzzleForms.
TSe_Component* BuildPuzzleRule(TForm1&) {
  if (!SM_Rule) SM_Rule = std::make_unique<TSM_Rule>();
  return SM_Rule.get();
}

TSe_Component* BuildSlidingPuzzle(TForm1&) {
  if (!SM_Puzzle) SM_Puzzle = std::make_unique<TSM_Puzzle>();
  return SM_Puzzle.get();
}

TSe_Component* BuildRotatePuzzle(TForm1&) {
  if (!SM_RotatePuzzle) SM_RotatePuzzle = std::make_unique<TSM_RotatePuzzle>();
  return SM_RotatePuzzle.get();
}

TSe_Component* BuildMagicTrain(TForm1&) {
  if (!SM_MagicTrain) SM_MagicTrain = std::make_unique<TSM_MagicTrain>();
  return SM_MagicTrain.get();
}

TSe_Component* BuildBadoMash(TForm1&) {
  if (!LH_BadoMash) LH_BadoMash = std::make_unique<TLH_BadoMash>();
  // Also makes this window reachable by its kind name. FreePuzzleForms removes the same name, so
  // the two strings must match.
  window_routes::RegisterKind("TLH_BadoMash", LH_BadoMash);
  return LH_BadoMash.get();
}

TSe_Component* BuildBadoMashRule(TForm1&) {
  if (!LH_BadoMashRule) LH_BadoMashRule = std::make_unique<TLH_BadoMashRule>();
  return LH_BadoMashRule.get();
}

TSe_Component* BuildFarmer(TForm1&) {
  if (!SM_Farmer) SM_Farmer = std::make_unique<TSM_Farmer>();
  return SM_Farmer.get();
}

TSe_Component* BuildCircuit(TForm1&) {
  if (!MS_Circuit) MS_Circuit = std::make_unique<TMS_Circuit>();
  return MS_Circuit.get();
}

void FreePuzzleForms() {
  MS_Circuit.reset();
  SM_Farmer.reset();
  // The name is taken out while the window still exists, so the registry does not offer a window
  // that is gone.
  WindowKinds().Unregister("TLH_BadoMash");
  LH_BadoMash.reset();
  LH_BadoMashRule.reset();
  SM_MagicTrain.reset();
  SM_RotatePuzzle.reset();
  SM_Puzzle.reset();
  SM_Rule.reset();
}

namespace {

// Registers Name for a handler of the window held in Global that takes the payload.
template <class W>
void Bind(TDispatcher& Routes, const char* Name, std::unique_ptr<W>& Global, void (W::*Handler)(std::string_view)) {
  // Captures the owner itself by reference, not the window's address. A window freed and built
  // again is therefore found without registering again, but Global must be an object that outlives
  // the route table.
  Routes.Register(Name, [&Global, Handler](const TRouteCall& call) {
    if (Global) (Global.get()->*Handler)(call.Text);
  });
}
// The same for handlers without a parameter. The compiler picks between the two by the type of the
// member pointer, so the calls in WireRoutes look alike.
template <class W>
void Bind(TDispatcher& Routes, const char* Name, std::unique_ptr<W>& Global, void (W::*Handler)()) {
  Routes.Register(Name, [&Global, Handler](const TRouteCall&) {
    if (Global) (Global.get()->*Handler)();
  });
}

// The two picture puzzles share their handlers; Prefix names the window.
template <class W>
void BindPicturePuzzle(TDispatcher& r, const std::string& Prefix, const char* StartName, std::unique_ptr<W>& g) {
  using B [[maybe_unused]] = TSM_PuzzleBase;  // used only inside the lambdas below
  // Joins prefix and operation, for example "TSM_Puzzle" and ".RevRound" to "TSM_Puzzle.RevRound".
  // It refers to Prefix and is used during this call alone; the registered lambdas keep just the
  // owner.
  const auto name = [&Prefix](const char* op) { return Prefix + op; };
  // The B:: qualification calls the base class's handler directly, even if the window's class has
  // a function of the same name.
  r.Register(name(".RevRound"), [&g](const TRouteCall& c) { if (g) g->B::RevRound(c.Text); });
  r.Register(name(".RevRoundEnd"), [&g](const TRouteCall& c) { if (g) g->B::RevRoundEnd(c.Text); });
  r.Register(name(".RevTop10"), [&g](const TRouteCall& c) { if (g) g->B::RevTop10(c.Text); });
  // Gives the message a handler that deliberately ignores its content.
  r.Register(name(".RevNothing"), [](const TRouteCall&) {});
  r.Register(name(".RevResult"), [&g](const TRouteCall& c) { if (g) g->B::RevResult(c.Text); });
  // Called without B::, like RevStart below, so the window's own class decides which function
  // runs.
  r.Register(name(".RevBoardReset"), [&g](const TRouteCall&) { if (g) g->RevBoardReset(); });
  r.Register(name(".RevBonusPicture"), [&g](const TRouteCall& c) { if (g) g->B::RevBonusPicture(c.Text); });
  // The start's own name is also the stage message's table name: the table name is unique.
  r.Register(StartName, [&g](const TRouteCall&) { if (g) g->RevStart(); });
  r.Register(name(".RevBonusPrize"), [&g](const TRouteCall& c) { if (g) g->B::RevBonusPrize(c.Text); });
}

void WireRoutes(TDispatcher& r) {
  // The game manager is not built by the functions above; until it exists elsewhere these two
  // messages are ignored.
  Bind(r, "TSM_GameManage.StartGame", SM_GameManage, &TSM_GameManage::StartGame);
  Bind(r, "TSM_GameManage.EndGame", SM_GameManage, &TSM_GameManage::EndGame);
  Bind(r, "TSM_MagicTrain.RevMove", SM_MagicTrain, &TSM_MagicTrain::RevMove);
  Bind(r, "TSM_MagicTrain.RevScore", SM_MagicTrain, &TSM_MagicTrain::RevScore);
  Bind(r, "TSM_MagicTrain.RevEventMode", SM_MagicTrain, &TSM_MagicTrain::RevEventMode);
  Bind(r, "TSM_MagicTrain.RevRound", SM_MagicTrain, &TSM_MagicTrain::RevRound);
  Bind(r, "TSM_MagicTrain.RevTop10", SM_MagicTrain, &TSM_MagicTrain::RevTop10);
  Bind(r, "TSM_MagicTrain.RevResult", SM_MagicTrain, &TSM_MagicTrain::RevResult);
  // The route name and the method differ here: RevGo starts the game through RevStart.
  Bind(r, "TSM_MagicTrain.RevGo", SM_MagicTrain, &TSM_MagicTrain::RevStart);
  BindPicturePuzzle(r, "TSM_Puzzle", "TSM_Puzzle.RevBonusStage", SM_Puzzle);
  BindPicturePuzzle(r, "TSM_RotatePuzzle", "TSM_RotatePuzzle.RevBonusStage", SM_RotatePuzzle);
  // The starts' own names are the level and stage messages' table names: the table names are unique.
  Bind(r, "TSM_Farmer.RevLevels", SM_Farmer, &TSM_Farmer::RevLevels);
  Bind(r, "TSM_Farmer.RevLevel", SM_Farmer, &TSM_Farmer::RevLevel);
  Bind(r, "TSM_Farmer.RevEnd", SM_Farmer, &TSM_Farmer::RevStart);
  Bind(r, "TSM_Farmer.RevPlace", SM_Farmer, &TSM_Farmer::RevPlace);
  // The end of a level has its own route; the RevEnd name two lines up leads to the start.
  Bind(r, "TSM_Farmer.RevLevelEnd", SM_Farmer, &TSM_Farmer::RevLevelEnd);
  Bind(r, "TSM_Farmer.RevTop10", SM_Farmer, &TSM_Farmer::RevTop10);
  Bind(r, "TSM_Farmer.RevResult", SM_Farmer, &TSM_Farmer::RevResult);
  Bind(r, "TMS_Circuit.RevStage", MS_Circuit, &TMS_Circuit::RevStage);
  // As with the picture puzzles, the RevBonusStage name leads to RevStart.
  Bind(r, "TMS_Circuit.RevBonusStage", MS_Circuit, &TMS_Circuit::RevStart);
  Bind(r, "TMS_Circuit.RevStageEnd", MS_Circuit, &TMS_Circuit::RevStageEnd);
  Bind(r, "TMS_Circuit.RevTop10", MS_Circuit, &TMS_Circuit::RevTop10);
  Bind(r, "TMS_Circuit.RevBoardReset", MS_Circuit, &TMS_Circuit::RevBoardReset);
  Bind(r, "TMS_Circuit.RevResult", MS_Circuit, &TMS_Circuit::RevResult);
  Bind(r, "TLH_BadoMash.RevRoundSetup", LH_BadoMash, &TLH_BadoMash::RevRoundSetup);
  Bind(r, "TLH_BadoMash.RevState", LH_BadoMash, &TLH_BadoMash::RevState);
  Bind(r, "TLH_BadoMash.RevRoundEnd", LH_BadoMash, &TLH_BadoMash::RevRoundEnd);
  Bind(r, "TLH_BadoMash.RevRoundStart", LH_BadoMash, &TLH_BadoMash::RevRoundStart);
  Bind(r, "TLH_BadoMash.RevTop10", LH_BadoMash, &TLH_BadoMash::RevTop10);
  Bind(r, "TLH_BadoMash.RevResult", LH_BadoMash, &TLH_BadoMash::RevResult);
  Bind(r, "TLH_BadoMash.RevPerfect", LH_BadoMash, &TLH_BadoMash::RevPerfect);
}

}  // namespace

// Routes are registered in any case, but the reset step needs FCtrl to exist at this moment; it is
// not added later.
void WirePuzzles(TFConnect& Connect) {
  WireRoutes(Connect.Routes());
  if (FCtrl) {
    // The reset hook is shared, so the earlier function is moved out and kept inside the new one.
    // Assigning without it would cut off whatever was hooked before.
    auto previous = std::move(FCtrl->Hooks.ResetWorldHelpers);
    FCtrl->Hooks.ResetWorldHelpers = [previous] {
      // The earlier hook may have been empty, hence the test. It runs first, then the game manager
      // is reset if there is one.
      if (previous) previous();
      if (SM_GameManage) SM_GameManage->Reset();
    };
  }
}
