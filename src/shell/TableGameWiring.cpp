/*
 * Connects the table games to the network, the player's input and the parts of the client that
 * must know whether a game runs. SportManage is the shared state: start and end messages go to it,
 * mouse events are forwarded to it, and its Kind decides the answer given to most neighbours.
 * Messages for a particular game go to that game's own global object and are dropped while it does
 * not exist. WireTableGames installs the connections, the Build functions create the windows on
 * request, and FreeTableGameForms ends the running game before removing them.
 */
#include "shell/TableGameWiring.h"

#include <memory>
#include <string>
#include <string_view>

#include "army/ArmySeams.h"
#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "fight/FightSeams.h"
#include "hud/CY_MoneyMenu.h"
#include "hud/SM_ActWarning.h"
#include "map/MapSeams.h"
#include "minigames/LottoForms.h"
#include "minigames/LottoManager.h"
#include "minigames/MachineManager.h"
#include "minigames/RE_BiDaXiao.h"
#include "minigames/RE_BiDaXiaoForms.h"
#include "minigames/SBDManager.h"
#include "minigames/ShiBaDoForms.h"
#include "minigames/SportManage.h"
#include "minigames/TableGameKit.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "runtime/MemoLines.h"
#include "shell/ChessWiring.h"
#include "shell/LottoFourWiring.h"
#include "shell/MainInputHooks.h"
#include "shell/ResetToLogin.h"
#include "shell/WindowRoutes.h"
#include "trade/TradeSeams.h"

namespace {

// Creates the window on the first call and returns the same one later. The global remains the
// owner, so callers must not delete the pointer.
template <class T>
TSe_Component* Build(std::unique_ptr<T>& Global) {
  if (!Global) Global = std::make_unique<T>();
  return Global.get();
}

// A missing manager counts as no game. This tests Kind, while SceneHidden and SportIsPlaying below
// ask IsPlaying, so the two questions can have different answers.
bool TableGameRuns() {
  return SportManage && SportManage->Kind != TSportManage::kNone;
}

// A game message whose game is not running is dropped with one memo line.
template <class Game>
void BindGame(TDispatcher& Routes, const char* Name, std::unique_ptr<Game>& Slot,
              void (Game::*Handler)(std::string_view)) {
  // Slot is captured by reference, so the handler sees the game that exists when the message
  // arrives, even if it was created after wiring. The owner passed in must therefore outlive the
  // route. Name is kept as a bare pointer, which is why it has to be a string literal or equally
  // long-lived text.
  Routes.Register(Name, [&Slot, Handler, Name](const TRouteCall& call) {
    if (Slot) return (Slot.get()->*Handler)(call.Text);
    Memo1.Add(std::string(Name) + ": no game running, dropped");
  });
}

void WireRoutes(TDispatcher& routes) {
  routes.Register("TSportManage.StartGame", [](const TRouteCall& call) {
    // Only the low 8 bits of the first value select the game.
    if (SportManage) SportManage->StartGame(static_cast<uint8_t>(call.Values[0]));
  });
  routes.Register("TSportManage.EndGame", [](const TRouteCall&) {
    if (SportManage) SportManage->EndGame();
  });
  routes.Register("inline 57/3", [](const TRouteCall& call) {
    // Reasons other than 1 and 2 show nothing.
    const uint8_t reason = TPayloadCodec::ByteAt(call.Text, 1);
    if (reason == 1) table_game::Say("目前禁止此功能", 1200);
    if (reason == 2) table_game::Say("該玩家目前禁止此功能", 1200);
  });
  BindGame(routes, "TRE_BiDaXiao.HandleResult", RE_BiDaXiao, &TRE_BiDaXiao::HandleResult);
  BindGame(routes, "TSBDManager.SetTurn", SBDManager, &TSBDManager::SetTurn);
  BindGame(routes, "TSBDManager.HandleThrow", SBDManager, &TSBDManager::HandleThrow);
  BindGame(routes, "TSBDManager.HandleResult", SBDManager, &TSBDManager::HandleResult);
  BindGame(routes, "TLottoManager.RevDrawStep", LottoManager, &TLottoManager::RevDrawStep);
  BindGame(routes, "TLottoManager.RevPot", LottoManager, &TLottoManager::RevPot);
  BindGame(routes, "TLottoManager.RevBetResult", LottoManager, &TLottoManager::RevBetResult);
  BindGame(routes, "TMachineManager.RevStep", MachineManager, &TMachineManager::RevStep);
  BindGame(routes, "TMachineManager.RevValue", MachineManager, &TMachineManager::RevValue);
  BindGame(routes, "TMachineManager.RevNumbers", MachineManager, &TMachineManager::RevNumbers);
  // Prizes are claimed away from the lottery screen: the notice shows whatever runs.
  routes.Register("inline 61/5", [](const TRouteCall& call) {
    // ShowNotice is called on the class, so it needs no LottoManager object.
    TLottoManager::ShowNotice(TPayloadCodec::ByteAt(call.Text, 1));
  });
}

// Forwards the main window's mouse events to the running table game's manager and narrows the two
// walking permissions. Without a manager the events are ignored.
void WireInput() {
  auto& in = MainInputHooks;
  in.SportMouseDown = [](int button, uint32_t shift, int x, int y) {
    if (SportManage) SportManage->MouseDown(static_cast<uint8_t>(button), shift, x, y);
  };
  in.SportMouseUp = [](int button, uint32_t shift, int x, int y) {
    if (SportManage) SportManage->MouseUp(static_cast<uint8_t>(button), shift, x, y);
  };
  in.SportMouseMove = [](uint32_t shift, int x, int y) {
    if (SportManage) SportManage->MouseMove(shift, x, y);
  };
  in.SportClick = [] {
    if (SportManage) SportManage->Click();
  };
  in.SportDblClick = [] {
    if (SportManage) SportManage->DblClick();
  };
  // No walking by click or keys while a table game runs; otherwise the earlier rule holds.
  for (auto* hook : {&in.MayWalkByMouse, &in.MayWalkByKeys}) {
    // The earlier rule is copied before the hook is replaced; calling through the hook itself
    // would make the new rule call itself without end. An earlier hook that is empty yields false,
    // so walking would stay forbidden. The basic walking rules therefore have to be installed
    // before WireTableGames runs.
    std::function<bool()> before = *hook;
    *hook = [before] { return !TableGameRuns() && before && before(); };
  }
}

void WireNeighbours() {
  const auto playing = [] { return SportManage && SportManage->IsPlaying(); };
  map_seams::MiniGames.SportIsPlaying = playing;
  // The scene is hidden for two independent reasons: a game being played, or the player's
  // HeadMarkOn being set. The second holds even without a game.
  character_seams::SceneHooks.SceneHidden = [playing] {
    return playing() || (Player && Player->HeadMarkOn != 0);
  };
  // These five neighbours share one function, so trade, fight, army, money menu and warnings agree
  // on whether a game runs.
  MoneyMenuHooks.InTableGame = TableGameRuns;
  ActWarningHooks.TableGameActive = TableGameRuns;
  trade_seams::TradeHooks.TableGameActive = TableGameRuns;
  fight_seams::Requests.TableGameRunning = TableGameRuns;
  army_seams::ShellHooks.SportRunning = TableGameRuns;
  // The reset ends the game but keeps SportManage and the windows, so a game can be started again
  // after the next login.
  HandleResetStep(TResetStep::EndTableGame, "TSportManage", [] {
    if (SportManage) SportManage->EndGame();
  });
}

}  // namespace

TSe_Component* BuildDiceTable(TForm1&) {
  // The kind is registered at build time, and FreeTableGameForms removes it under the same name.
  window_routes::RegisterKind("TRE_BackGround", RE_BackGround);
  return Build(RE_BackGround);
}
TSe_Component* BuildDiceHelp(TForm1&) {
  return Build(RE_BiDaXiaoHelp);
}
TSe_Component* BuildDiceBet(TForm1&) {
  return Build(RE_Bet);
}
TSe_Component* BuildThreeDiceHelp(TForm1&) {
  return Build(MR_ShiBaDouHelp);
}
TSe_Component* BuildThreeDiceStake(TForm1&) {
  return Build(StakesMoeny);
}
TSe_Component* BuildThreeDiceTable(TForm1&) {
  window_routes::RegisterKind("TShiBaDoMain", ShiBaDoMain);
  return Build(ShiBaDoMain);
}
TSe_Component* BuildLottoHelp(TForm1&) {
  return Build(MR_LottoHelp);
}
TSe_Component* BuildLottoMain(TForm1&) {
  return Build(LottoMain);
}
TSe_Component* BuildLottoMachine(TForm1&) {
  return Build(LottoMachineMain);
}

// EndGame comes first, while the windows a running game may use still exist. The kind names are
// unregistered before their windows are destroyed, so a lookup by kind cannot return a dying
// window. The manager itself is not freed here.
void FreeTableGameForms() {
  if (SportManage) SportManage->EndGame();
  FreeChessForms();
  FreeLottoFour();
  WindowKinds().Unregister("TShiBaDoMain");
  WindowKinds().Unregister("TRE_BackGround");
  LottoMachineMain.reset();
  LottoMain.reset();
  MR_LottoHelp.reset();
  ShiBaDoMain.reset();
  StakesMoeny.reset();
  MR_ShiBaDouHelp.reset();
  RE_Bet.reset();
  RE_BiDaXiaoHelp.reset();
  RE_BackGround.reset();
}

// Call this once per start: each further call would wrap the walking rules in another layer. The
// chess and four-number lottery wiring follows the shared routes, input and neighbour hooks.
void WireTableGames(TFConnect& connect) {
  WireRoutes(connect.Routes());
  WireInput();
  WireNeighbours();
  WireChessTable(connect);
  WireLottoFour(connect);
}
