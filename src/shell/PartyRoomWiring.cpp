/*
 * Builds the stage challenge's tables, manager, window and dialogs, and joins them to the friends,
 * equipment, chat and status windows through hooks. The manager stands in the middle: server text
 * reaches it by its route, and the hooks pass it requests to open, invite, join or refresh. The
 * hooks find the manager and windows through global pointers at call time, so they do nothing, or
 * give a plain fallback, before the build and after FreePartyRoomForms.
 */
#include "shell/PartyRoomWiring.h"

#include <memory>

#include "characters/NoticeSeams.h"
#include "characters/Player.h"
#include "characters/WorldPlayerSeams.h"
#include "hud/CY_InviteTeamMenu.h"
#include "hud/Se_MainStatus.h"
#include "minigames/NBTalkMsgForm.h"
#include "minigames/PartyRoomDialogs.h"
#include "minigames/PartyRoomForm.h"
#include "minigames/PartyRoomManager.h"
#include "net/FConnect.h"
#include "shell/SharedUtils.h"
#include "shell/WindowRoutes.h"
#include "social/LH_PlayersEqForm.h"
#include "social/MR_FriendForm.h"
#include "social/SocialSeams.h"
#include "social/SysMsgForm.h"
#include "tables/StageDataManager.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WindowKinds.h"

using window_routes::Make;
using window_routes::On;

TSe_Component* BuildStageDataManager(TForm1&) {
  if (!StageDataManager) StageDataManager = std::make_unique<TStageDataManager>(ProgramFolder());
  // A data object has no component to hand back, hence the null; it lives on in the global
  // pointer.
  return nullptr;
}

TSe_Component* BuildPartyRoomManager(TForm1&) {
  if (!PartyRoomManager) PartyRoomManager = std::make_unique<TPartyRoomManager>();
  return nullptr;
}

TSe_Component* BuildPartyRoomForm(TForm1&) {
  // The function reads PartyRoomForm when it is called, so it can be registered before Make runs.
  // FreePartyRoomForms has to unregister the same name.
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

// The friends window and the equipment view around the room's member slots.
void WireRoomNeighbours() {
  PartyRoomHooks.OpenFriends = [] {
    if (!MR_FriendForm) return;
    // This toggles rather than opens, so a call while the window is shown hides it. Tab 0 is
    // selected either way.
    MR_FriendForm->ToggleVisible();
    MR_FriendForm->SelectTab(0);
  };
  PartyRoomHooks.InvitedFriendName = [] { return MR_FriendForm ? MR_FriendForm->SelectedFriendName() : ""; };
  PartyRoomHooks.ShowOwnEquipment = [] {
    if (LH_PlayersEqForm && Player) LH_PlayersEqForm->ShowFullPlayer(*Player);
  };
  PartyRoomHooks.AskMemberEquipment = [](int32_t id) {
    if (MainStatusHooks.SendViewEquipment) MainStatusHooks.SendViewEquipment(id);
  };
}

// A recruiting line of 2/16 goes to the system log; following it from the chat's name menu asks
// to open the room window and join the recruiter's room. The line's room values are the server
// line, the activity, the stage and the recruiter.
void WireRecruitingLines() {
  namespace ss = social_seams;
  // The hook and AddRecruitLine order their ids differently: recruiter before sender here, sender
  // first there. Both are int32_t here, so a mix-up would still compile.
  ss::NeighbourHooks.PartyRoomCall = [](int32_t line, int32_t act, int32_t recruiter, int32_t sender,
                                        const std::string& name, uint32_t stage) {
    if (PartyRoomManager)
      PartyRoomManager->AddRecruitLine(line, uint16_t(act), sender, name, recruiter, uint16_t(stage));
  };
  PartyRoomHooks.AddChatLine = [](const std::string& text, int32_t line, uint16_t act, uint16_t stage,
                                  int32_t recruiter, int32_t sender, const std::string& name) {
    if (SysMsgForm) SysMsgForm->AddChatLine(sender, text, 9, name, 0, true, {line, act, stage, recruiter});
  };
  // A ticket spent on entry (9) lets the player in as a free entry does (1).
  ss::NeighbourHooks.PartyRoomLevelOk = [](int32_t, int32_t stage) {
    if (!PartyRoomManager) return false;
    // Only the stage decides; the hook's first argument is unused. With no manager the level
    // counts as not met.
    const uint8_t entry = PartyRoomManager->CheckStageEntry(uint16_t(stage));
    return entry == 1 || entry == 9;
  };
  ss::NeighbourHooks.JoinPartyRoom = [](int32_t act, int32_t stage, int32_t recruiter) {
    if (!PartyRoomManager) return;
    // Set before either request below, so the manager already holds the stage when it is asked to
    // open or join.
    PartyRoomManager->SetPendingStage(uint16_t(act), uint16_t(stage));
    // An open window joins at once; a hidden one is asked open first.
    if (!PartyRoomForm || !PartyRoomForm->Visible) PartyRoomManager->RequestOpenRoom(1);
    // Called in both cases, without waiting here for an answer to the open request.
    PartyRoomManager->JoinPlayerRoom(recruiter);
  };
}

}  // namespace

void WirePartyRooms(TFConnect& Connect) {
  On(Connect.Routes(), "TPartyRoomManager.RevMsg", PartyRoomManager, &TPartyRoomManager::RevMsg);
  PartyRoomHooks.MessageBox = [](const std::string& text, int32_t ms) {
    if (DialogBox) DialogBox->ShowText(text, ms, false, false);
  };
  MainStatusHooks.OpenPartyRooms = [] {
    if (PartyRoomManager) PartyRoomManager->TryOpen();
  };
  PartyRoomPromptHooks.StageText = [](uint8_t act, uint16_t stage) {
    // StageTitle is called on the class, so titles need no manager, unlike the two manager hooks
    // beside it.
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
  WireRoomNeighbours();
  WireRecruitingLines();
}

// Undoes the builds in reverse order. The window kind goes first, so no lookup by that name can
// reach a freed window, and the manager goes before the tables.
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
