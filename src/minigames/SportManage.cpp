/*
 * Routes the client's single running table game: a kind byte selects the game, and input, ticks
 * and drawing are passed on to that game's global object. StartGame creates the object and records
 * Kind; EndGame destroys it and sets Kind back to kNone. In between, each call derives the game
 * from Kind again. Kind can be set while the object is absent, since a chess table may be refused
 * at creation, so the forwarding methods test the pointer as well.
 */
#include "minigames/SportManage.h"

#include "map/EventManage.h"
#include "minigames/LottoManager.h"
#include "minigames/MachineManager.h"
#include "minigames/RE_BiDaXiao.h"
#include "minigames/RE_ZMChessForms.h"
#include "minigames/RE_ZMChessMain.h"
#include "minigames/SBDManager.h"
#include "minigames/SportDemo.h"
#include "minigames/TableGameKit.h"

TSportManage::~TSportManage() {
  EndGame();
}

// An unknown kind gives nullopt, while kind 0 gives TGame::None. StartGame ignores both, and
// Game() folds the first into the second.
std::optional<TSportManage::TGame> TSportManage::GameOf(uint8_t Kind) {
  if (IsChessKind(Kind)) return TGame::Chess;
  switch (Kind) {
    case kNone:
      return TGame::None;
    case kDice:
      return TGame::Dice;
    case kThreeDice:
      return TGame::ThreeDice;
    case kLotto:
      return TGame::Lotto;
    case kMachine:
      return TGame::Machine;
    case kDemo:
      return TGame::Demo;
  }
  return std::nullopt;
}

void TSportManage::StartGame(uint8_t NewKind) {
  const std::optional<TGame> game = GameOf(NewKind);
  // Returning here leaves Kind and a game already running untouched.
  if (!game || *game == TGame::None) return;
  // Kind changes only after creation, so code run by the new game's constructor still sees the
  // previous Kind.
  CreateGame(*game);
  Kind = NewKind;
}

void TSportManage::CreateGame(TGame NewGame) {
  switch (NewGame) {
    case TGame::Dice:
      RE_BiDaXiao = std::make_unique<TRE_BiDaXiao>();
      // Started after the global is assigned, so code reached from Start can find the game through
      // RE_BiDaXiao.
      RE_BiDaXiao->Start();
      return;
    case TGame::ThreeDice:
      SBDManager = std::make_unique<TSBDManager>();
      return;
    case TGame::Lotto:
      LottoManager = std::make_unique<TLottoManager>();
      return;
    case TGame::Machine:
      MachineManager = std::make_unique<TMachineManager>();
      return;
    case TGame::Demo:
      SportDemo = std::make_unique<TSportDemo>();
      return;
    case TGame::Chess:
      // With the server's switch off the room's slot stays empty.
      if (chess_table::SwitchOn()) RE_ZMChessMain = std::make_unique<TRE_ZMChessMain>();
      return;
    case TGame::None:
      return;
  }
}

// Destroys the object that Kind names; with no game running it does nothing, so a repeated call is
// harmless.
void TSportManage::EndGame() {
  switch (Game()) {
    case TGame::Dice:
      RE_BiDaXiao.reset();
      break;
    case TGame::ThreeDice:
      SBDManager.reset();
      break;
    case TGame::Lotto:
      LottoManager.reset();
      break;
    case TGame::Machine:
      MachineManager.reset();
      break;
    case TGame::Demo:
      SportDemo.reset();
      break;
    case TGame::Chess:
      RE_ZMChessMain.reset();
      // Chess clears Kind itself and returns early, so the table already counts as ended when the
      // room is cleared and the list is requested again.
      Kind = kNone;
      if (MS_ZMChessManage) {
        MS_ZMChessManage->ClearJoinedRoom();
        MS_ZMChessManage->RequestList();
      }
      return;
    case TGame::None:
      return;
  }
  Kind = kNone;
}

// Only asks to leave. The game object and Kind stay as they are until EndGame runs.
void TSportManage::RequestLeave() {
  table_game::Send(57, 1);
  // A table opened from an NPC's talk lets that event go on.
  if (EventManage) EventManage->EndRequest = true;
}

bool TSportManage::IsPlaying() const {
  switch (Game()) {
    case TGame::ThreeDice:
      return SBDManager != nullptr;
    case TGame::Lotto:
      return LottoManager != nullptr;
    case TGame::Demo:
      return SportDemo != nullptr;
    case TGame::Chess:
      // A chess table covers the map once its players are gathered.
      return RE_ZMChessMain && !(RE_ZMChessMain->Waiting && !RE_ZMChessMain->Continuing);
    case TGame::None:
    case TGame::Dice:
    case TGame::Machine:
      return false;
  }
  return false;
}

// Chess returns nullptr here because the mouse methods address its object directly before they
// come to this one.
TBaseSport* TSportManage::InputGame() const {
  switch (Game()) {
    case TGame::ThreeDice:
      return SBDManager.get();
    case TGame::Lotto:
      return LottoManager.get();
    case TGame::Demo:
      return SportDemo.get();
    case TGame::None:
    case TGame::Dice:
    case TGame::Chess:
    case TGame::Machine:
      return nullptr;
  }
  return nullptr;
}

// The lottery is left out of clicks, double clicks and releases; it gets presses and moves only. A
// chess kind without a table falls through to InputGame, which returns nullptr, so the click is
// dropped.
void TSportManage::Click() {
  if (IsChessKind(Kind) && RE_ZMChessMain) return RE_ZMChessMain->Click();
  if (Kind == kLotto) return;
  if (TBaseSport* game = InputGame()) game->Click();
}

// Chess has no branch here, so a double click on its table is dropped.
void TSportManage::DblClick() {
  if (Kind == kLotto) return;
  if (TBaseSport* game = InputGame()) game->DblClick();
}

void TSportManage::MouseDown(uint8_t Button, uint32_t Shift, int32_t X, int32_t Y) {
  if (IsChessKind(Kind) && RE_ZMChessMain) return RE_ZMChessMain->MouseDown(Button, Shift, X, Y);
  if (TBaseSport* game = InputGame()) game->MouseDown(Button, Shift, X, Y);
}

void TSportManage::MouseUp(uint8_t Button, uint32_t Shift, int32_t X, int32_t Y) {
  if (IsChessKind(Kind) && RE_ZMChessMain) return RE_ZMChessMain->MouseUp(Button, Shift, X, Y);
  if (Kind == kLotto) return;
  if (TBaseSport* game = InputGame()) game->MouseUp(Button, Shift, X, Y);
}

void TSportManage::MouseMove(uint32_t Shift, int32_t X, int32_t Y) {
  if (IsChessKind(Kind) && RE_ZMChessMain) return RE_ZMChessMain->MouseMove(Shift, X, Y);
  if (TBaseSport* game = InputGame()) game->MouseMove(Shift, X, Y);
}

// The lottery and the machine get no tick from here, though Draw serves both.
void TSportManage::Tick() {
  switch (Game()) {
    case TGame::Dice:
      if (RE_BiDaXiao) RE_BiDaXiao->Tick();
      break;
    case TGame::ThreeDice:
      if (SBDManager) SBDManager->Tick();
      break;
    case TGame::Demo:
      if (SportDemo) SportDemo->Tick();
      break;
    case TGame::Chess:
      if (RE_ZMChessMain) RE_ZMChessMain->Tick();
      break;
    case TGame::None:
    case TGame::Lotto:
    case TGame::Machine:
      break;
  }
}

void TSportManage::Draw(bool) {
  switch (Game()) {
    case TGame::Dice:
      if (RE_BiDaXiao) RE_BiDaXiao->Draw();
      break;
    case TGame::ThreeDice:
      if (SBDManager) SBDManager->Draw();
      break;
    case TGame::Lotto:
      if (LottoManager) LottoManager->Draw();
      break;
    case TGame::Machine:
      if (MachineManager) MachineManager->Draw();
      break;
    case TGame::Demo:
      if (SportDemo) SportDemo->Draw();
      break;
    case TGame::Chess:
      if (RE_ZMChessMain) RE_ZMChessMain->Draw();
      break;
    case TGame::None:
      break;
  }
}

void TSportManage::DrawOverlay() {
  if (Kind == kDemo && SportDemo) SportDemo->DrawOverlay();
}
