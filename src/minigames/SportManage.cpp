#include "minigames/SportManage.h"

#include "minigames/LottoManager.h"
#include "minigames/MachineManager.h"
#include "minigames/RE_BiDaXiao.h"
#include "minigames/SBDManager.h"
#include "minigames/SportDemo.h"
#include "minigames/TableGameKit.h"

TSportManage::~TSportManage() {
  EndGame();
}

void TSportManage::StartGame(uint8_t NewKind) {
  switch (NewKind) {
    case kDice:
      RE_BiDaXiao = std::make_unique<TRE_BiDaXiao>();
      RE_BiDaXiao->Start();
      break;
    case kThreeDice:
      SBDManager = std::make_unique<TSBDManager>();
      break;
    case kLotto:
      LottoManager = std::make_unique<TLottoManager>();
      break;
    case kMachine:
      MachineManager = std::make_unique<TMachineManager>();
      break;
    case kDemo:
      SportDemo = std::make_unique<TSportDemo>();
      break;
    default:
      // The chess rooms keep an empty slot until their game exists; other values are no games.
      if (!IsChessKind(NewKind)) return;
  }
  Kind = NewKind;
}

void TSportManage::EndGame() {
  switch (Kind) {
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
    default:
      break;
  }
  Kind = kNone;
}

void TSportManage::RequestLeave() {
  table_game::Send(57, 1);
  if (SportHooks.EventStepDone) SportHooks.EventStepDone();
}

bool TSportManage::IsPlaying() const {
  switch (Kind) {
    case kThreeDice:
      return SBDManager != nullptr;
    case kLotto:
      return LottoManager != nullptr;
    case kDemo:
      return SportDemo != nullptr;
    default:
      return false;
  }
}

TBaseSport* TSportManage::InputGame() const {
  switch (Kind) {
    case kThreeDice:
      return SBDManager.get();
    case kLotto:
      return LottoManager.get();
    case kDemo:
      return SportDemo.get();
    default:
      return nullptr;
  }
}

void TSportManage::Click() {
  if (Kind == kLotto) return;
  if (TBaseSport* game = InputGame()) game->Click();
}

void TSportManage::DblClick() {
  if (Kind == kLotto) return;
  if (TBaseSport* game = InputGame()) game->DblClick();
}

void TSportManage::MouseDown(uint8_t Button, uint32_t Shift, int32_t X, int32_t Y) {
  if (TBaseSport* game = InputGame()) game->MouseDown(Button, Shift, X, Y);
}

void TSportManage::MouseUp(uint8_t Button, uint32_t Shift, int32_t X, int32_t Y) {
  if (Kind == kLotto) return;
  if (TBaseSport* game = InputGame()) game->MouseUp(Button, Shift, X, Y);
}

void TSportManage::MouseMove(uint32_t Shift, int32_t X, int32_t Y) {
  if (TBaseSport* game = InputGame()) game->MouseMove(Shift, X, Y);
}

void TSportManage::Tick() {
  switch (Kind) {
    case kDice:
      if (RE_BiDaXiao) RE_BiDaXiao->Tick();
      break;
    case kThreeDice:
      if (SBDManager) SBDManager->Tick();
      break;
    case kDemo:
      if (SportDemo) SportDemo->Tick();
      break;
    default:
      break;
  }
}

void TSportManage::Draw(bool) {
  switch (Kind) {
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
    default:
      break;
  }
}

void TSportManage::DrawOverlay() {
  if (Kind == kDemo && SportDemo) SportDemo->DrawOverlay();
}
