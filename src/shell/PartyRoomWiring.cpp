#include "shell/PartyRoomWiring.h"

#include <memory>

#include "characters/NoticeSeams.h"
#include "characters/WorldPlayerSeams.h"
#include "hud/CY_InviteTeamMenu.h"
#include "hud/Se_MainStatus.h"
#include "minigames/NBTalkMsgForm.h"
#include "minigames/PartyRoomDialogs.h"
#include "minigames/PartyRoomForm.h"
#include "minigames/PartyRoomManager.h"
#include "net/FConnect.h"
#include "shell/FCtrl.h"
#include "shell/SharedUtils.h"
#include "shell/WindowRoutes.h"
#include "social/SocialSeams.h"
#include "tables/StageDataManager.h"
#include "widgets/WindowKinds.h"
#include "widgets/Se_TalkMsgFormPlus.h"

using window_routes::Make;
using window_routes::On;

TSe_Component* BuildStageDataManager(TForm1&) {
  if (!StageDataManager) StageDataManager = std::make_unique<TStageDataManager>(ProgramFolder());
  return nullptr;
}

TSe_Component* BuildPartyRoomManager(TForm1&) {
  if (!PartyRoomManager) PartyRoomManager = std::make_unique<TPartyRoomManager>();
  return nullptr;
}

TSe_Component* BuildPartyRoomForm(TForm1&) {
  WindowKinds().Register("TPartyRoomForm", [] { return static_cast<TSe_GrBasic*>(PartyRoomForm.get()); });
  return Make(PartyRoomForm);
}

TSe_Component* BuildCreateRoomAskForm(TForm1&) {
  return Make(CreateRoomAskForm);
}

TSe_Component* BuildRoomAskForm(TForm1&) {
  return Make(RoomAskForm);
}

TSe_Component* BuildEnterRoomAskForm(TForm1&) {
  return Make(EnterRoomAskForm);
}

TSe_Component* BuildNBTalkMsgForm(TForm1&) {
  return Make(NBTalkMsgForm);
}

namespace {

bool Shown() {
  return PartyRoomForm && PartyRoomForm->Visible;
}

}  // namespace

void WirePartyRooms(TFConnect& Connect) {
  On(Connect.Routes(), "TPartyRoomManager.RevMsg", PartyRoomManager, &TPartyRoomManager::RevMsg);
  PartyRoomHooks.MessageBox = [](const std::string& text, int32_t ms) {
    if (DialogBox) DialogBox->ShowText(text, ms, false, false);
  };
  PartyRoomHooks.ServerLine = [] { return FCtrl ? int32_t{FCtrl->ServerNumber} : 0; };
  MainStatusHooks.OpenPartyRooms = [] {
    if (PartyRoomManager) PartyRoomManager->TryOpen();
  };
  PartyRoomPromptHooks.StageText = [](uint8_t act, uint16_t stage) {
    return TPartyRoomManager::StageTitle(act, stage);
  };
  PartyRoomPromptHooks.SetPendingStage = [](uint8_t act, uint16_t stage) {
    if (PartyRoomManager) PartyRoomManager->SetPendingStage(act, stage);
  };
  PartyRoomPromptHooks.PartyRoomShown = Shown;
  PartyRoomPromptHooks.RequestOpenRoom = [](uint8_t followUp) {
    if (PartyRoomManager) PartyRoomManager->RequestOpenRoom(followUp);
  };
  social_seams::NeighbourHooks.PartyRoomWindowShown = Shown;
  social_seams::NeighbourHooks.InviteToRoom = [](int32_t id) {
    if (PartyRoomManager) PartyRoomManager->InvitePlayer(id);
  };
  character_seams::NoticeHooks.ShowBattleTalk = [](uint16_t stage, uint16_t talk, bool own) {
    if (NBTalkMsgForm) NBTalkMsgForm->ShowTalk(stage, talk, own);
  };
  character_seams::NoticeHooks.HideBattleTalk = [] {
    if (NBTalkMsgForm) NBTalkMsgForm->Hide();
  };
  character_seams::WorldPlayerHooks.RefreshPartyMember = [](int32_t id) {
    if (PartyRoomManager) PartyRoomManager->RefreshMember(id);
  };
}

void FreePartyRoomForms() {
  WindowKinds().Unregister("TPartyRoomForm");
  NBTalkMsgForm.reset();
  EnterRoomAskForm.reset();
  RoomAskForm.reset();
  CreateRoomAskForm.reset();
  PartyRoomForm.reset();
  PartyRoomManager.reset();
  StageDataManager.reset();
}
