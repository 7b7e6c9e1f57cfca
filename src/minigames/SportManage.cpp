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

void TSportManage::StartGame(uint8_t NewKind) {
  if (CreateGame(NewKind)) Kind = NewKind;
}

bool TSportManage::CreateGame(uint8_t NewKind) {
  switch (static_cast<TKind>(NewKind)) {
    case kDice:
      RE_BiDaXiao = std::make_unique<TRE_BiDaXiao>();
      RE_BiDaXiao->Start();
      return true;
    case kThreeDice:
      SBDManager = std::make_unique<TSBDManager>();
      return true;
    case kLotto:
      LottoManager = std::make_unique<TLottoManager>();
      return true;
    case kMachine:
      MachineManager = std::make_unique<TMachineManager>();
      return true;
    case kDemo:
      SportDemo = std::make_unique<TSportDemo>();
      return true;
    case kChess3:
    case kChess7:
    case kChess8:
    case kChess9:
    case kChess10:
    case kChess11:
      // With the server's switch off the room's slot stays empty.
      if (chess_table::SwitchOn()) RE_ZMChessMain = std::make_unique<TRE_ZMChessMain>();
      return true;
    case kNone:
      return false;
  }
  return false;  // 5 and 12..254
}

void TSportManage::EndGame() {
  switch (static_cast<TKind>(Kind)) {
    case kDice:
      RE_BiDaXiao.reset();
      break;
    case kThreeDice:
      SBDManager.reset();
      break;
    case kLotto:
      LottoManager.reset();
      break;
    case kMachine:
      MachineManager.reset();
      break;
    case kDemo:
      SportDemo.reset();
      break;
    case kChess3:
    case kChess7:
    case kChess8:
    case kChess9:
    case kChess10:
    case kChess11:
      RE_ZMChessMain.reset();
      Kind = kNone;
      if (MS_ZMChessManage) {
        MS_ZMChessManage->ClearJoinedRoom();
        MS_ZMChessManage->RequestList();
      }
      return;
    case kNone:
      return;
  }
  Kind = kNone;
}

void TSportManage::RequestLeave() {
  table_game::Send(57, 1);
  // A table opened from an NPC's talk lets that event go on.
  if (EventManage) EventManage->EndRequest = true;
}

bool TSportManage::IsPlaying() const {
  switch (static_cast<TKind>(Kind)) {
    case kThreeDice:
      return SBDManager != nullptr;
    case kLotto:
      return LottoManager != nullptr;
    case kDemo:
      return SportDemo != nullptr;
    case kChess3:
    case kChess7:
    case kChess8:
    case kChess9:
    case kChess10:
    case kChess11:
      // A chess table covers the map once its players are gathered.
      return RE_ZMChessMain && !(RE_ZMChessMain->Waiting && !RE_ZMChessMain->Continuing);
    case kNone:
    case kDice:
    case kMachine:
      return false;
  }
  return false;
}

TBaseSport* TSportManage::InputGame() const {
  switch (static_cast<TKind>(Kind)) {
    case kThreeDice:
      return SBDManager.get();
    case kLotto:
      return LottoManager.get();
    case kDemo:
      return SportDemo.get();
    case kNone:
    case kDice:
    case kMachine:
    case kChess3:
    case kChess7:
    case kChess8:
    case kChess9:
    case kChess10:
    case kChess11:
      return nullptr;
  }
  return nullptr;
}

void TSportManage::Click() {
  if (IsChessKind(Kind) && RE_ZMChessMain) return RE_ZMChessMain->Click();
  if (Kind == kLotto) return;
  if (TBaseSport* game = InputGame()) game->Click();
}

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

void TSportManage::Tick() {
  switch (static_cast<TKind>(Kind)) {
    case kDice:
      if (RE_BiDaXiao) RE_BiDaXiao->Tick();
      break;
    case kThreeDice:
      if (SBDManager) SBDManager->Tick();
      break;
    case kDemo:
      if (SportDemo) SportDemo->Tick();
      break;
    case kChess3:
    case kChess7:
    case kChess8:
    case kChess9:
    case kChess10:
    case kChess11:
      if (RE_ZMChessMain) RE_ZMChessMain->Tick();
      break;
    case kNone:
    case kLotto:
    case kMachine:
      break;
  }
}

void TSportManage::Draw(bool) {
  switch (static_cast<TKind>(Kind)) {
    case kDice:
      if (RE_BiDaXiao) RE_BiDaXiao->Draw();
      break;
    case kThreeDice:
      if (SBDManager) SBDManager->Draw();
      break;
    case kLotto:
      if (LottoManager) LottoManager->Draw();
      break;
    case kMachine:
      if (MachineManager) MachineManager->Draw();
      break;
    case kDemo:
      if (SportDemo) SportDemo->Draw();
      break;
    case kChess3:
    case kChess7:
    case kChess8:
    case kChess9:
    case kChess10:
    case kChess11:
      if (RE_ZMChessMain) RE_ZMChessMain->Draw();
      break;
    case kNone:
      break;
  }
}

void TSportManage::DrawOverlay() {
  if (Kind == kDemo && SportDemo) SportDemo->DrawOverlay();
}
