/*
 * Builds the chess windows, routes the table messages and answers the neighbours that ask about a
 * running game. Two objects matter most: RE_ZMChessMain is the running table, which is not created
 * here and may be absent, and MS_ZMChessManage is the table list with its Leaving flag. SetLeaving
 * raises that flag on quitting or leaving the world, and the own-record hook lowers it again.
 * WireChessTable may run before the windows are built, since its callbacks test the pointers.
 */
#include "shell/ChessWiring.h"

#include <memory>
#include <string>
#include <string_view>

#include "characters/CharacterSeams.h"
#include "hud/SM_GameListForm.h"
#include "items/BankSeams.h"
#include "items/EquipFormSeams.h"
#include "minigames/RE_ZMChessBoard.h"
#include "minigames/RE_ZMChessForms.h"
#include "minigames/RE_ZMChessMain.h"
#include "minigames/SportManage.h"
#include "net/FConnect.h"
#include "runtime/MemoLines.h"
#include "shell/CloseHooks.h"
#include "shell/ResetToLogin.h"
#include "shell/WindowRoutes.h"

namespace {

// Creates the window on the first call only and returns it as the base type that the window table
// expects.
template <class T>
TSe_Component* Build(std::unique_ptr<T>& Global) {
  if (!Global) Global = std::make_unique<T>();
  return Global.get();
}

void SetLeaving() {
  if (MS_ZMChessManage) MS_ZMChessManage->Leaving = 1;
}

// A chess message with no table running is dropped with one memo line.
void BindChess(TDispatcher& Routes, const char* Name, void (TRE_ZMChessMain::*Handler)(std::string_view)) {
  // The route keeps the Name pointer for the memo line, so Name must be a string that lives as
  // long as the route, such as a literal.
  Routes.Register(Name, [Handler, Name](const TRouteCall& call) {
    if (RE_ZMChessMain) return (RE_ZMChessMain.get()->*Handler)(call.Text);
    Memo1.Add(std::string(Name) + ": no chess table running, dropped");
  });
}

}  // namespace

TSe_Component* BuildChessBoard(TForm1&) {
  // Registers the board under its kind name; FreeChessForms takes the name out again before it
  // destroys the board.
  window_routes::RegisterKind("TRE_ZMChessBackGrd", RE_ZMChessBackGrd);
  return Build(RE_ZMChessBackGrd);
}
TSe_Component* BuildChessResult(TForm1&) {
  return Build(RE_ZMChessResult);
}
TSe_Component* BuildChessWait(TForm1&) {
  return Build(RE_ZMChessWait);
}
TSe_Component* BuildChessList(TForm1&) {
  return Build(MS_ZMChessManage);
}

// The running table is destroyed before the list and the windows.
void FreeChessForms() {
  WindowKinds().Unregister("TRE_ZMChessBackGrd");
  RE_ZMChessMain.reset();
  MS_ZMChessManage.reset();
  RE_ZMChessWait.reset();
  RE_ZMChessResult.reset();
  RE_ZMChessBackGrd.reset();
}

void WireChessTable(TFConnect& connect) {
  TDispatcher& routes = connect.Routes();
  BindChess(routes, "TRE_ZMChessMain.HandleOwn", &TRE_ZMChessMain::HandleOwn);
  BindChess(routes, "TRE_ZMChessMain.HandleOthers", &TRE_ZMChessMain::HandleOthers);
  BindChess(routes, "TRE_ZMChessMain.HandlePhase", &TRE_ZMChessMain::HandlePhase);
  // Static, so a sign-up message is handled even when no table is running, unlike the three above.
  routes.Register("TRE_ZMChessMain.HandleSignUp",
                  [](const TRouteCall& call) { TRE_ZMChessMain::HandleSignUp(call.Text); });
  // 57/1's step after the switchboard made the game: other kinds leave it alone.
  routes.Register("TRE_ZMChessMain.RevSeat", [](const TRouteCall& call) {
    if (RE_ZMChessMain) RE_ZMChessMain->SetRoom(call.Text);
  });
  routes.Register("TMS_ZMChessManage.HandleListMessage", [](const TRouteCall& call) {
    if (MS_ZMChessManage) MS_ZMChessManage->HandleListMessage(call.Text);
  });
  // Without the list object the answer is no.
  GameListHooks.ChessCanOpen = [] { return MS_ZMChessManage && MS_ZMChessManage->CanJoin(); };
  GameListHooks.RequestChessTables = [] {
    if (MS_ZMChessManage) MS_ZMChessManage->RequestList();
  };
  CloseHooks.SetChessQuit = SetLeaving;
  // Leaving the world: no chess list request goes out until the next own record.
  HandleResetStep(TResetStep::BoardGames, "TMS_ZMChessManage", SetLeaving);
  character_seams::RecordHooks.ClearChessFlag = [] {
    if (MS_ZMChessManage) MS_ZMChessManage->Leaving = 0;
  };
  // The kind of the current mini-game decides; with no SportManage there is no game and the answer
  // is false.
  bank_seams::Hooks.InSelfDrawChess = [] {
    return SportManage && TSportManage::IsChessKind(SportManage->Kind);
  };
  // The equipment window's carry-on services refuse during the same game.
  equip_form_seams::StateHooks.BoardGameActive = bank_seams::Hooks.InSelfDrawChess;
}
