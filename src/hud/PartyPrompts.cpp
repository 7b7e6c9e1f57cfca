/*
 * Handles three questions put to the player: a request to join the party, an invitation to a party
 * and an invitation to a party room. Each handler checks the payload's length, keeps the ids that
 * the answer needs and shows a box for 30 seconds, whose callbacks send the reply through
 * FConnect. When party questions are switched off, a refusal goes out without a box. The first two
 * answer with 1 for yes, 2 for no and 3 for no reaction; the room uses two separate messages.
 */
#include <string>

#include "characters/CY_TeamManage.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "fight/CL_Cheat.h"
#include "hud/CY_AskTeamMenu.h"
#include "hud/CY_InviteTeamMenu.h"
#include "hud/SM_ConfirmForm.h"
#include "map/Map.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/HumanLook.h"
#include "widgets/Se_DragItem.h"

namespace {

constexpr uint32_t kQuestionMs = 30000;
constexpr int kPartyLimit = 4;

// The known figure of a player id; null when the client does not know it.
const THuman* KnownPlayer(int32_t id) {
  if (!HumManage) return nullptr;
  const int32_t slot = HumManage->FindHumanSlot(id);
  // Slots of 0 or less count as not found, and the upper test keeps the index inside Players. The
  // entry itself may still be null.
  if (slot <= 0 || slot >= int32_t(HumManage->Players.size())) return nullptr;
  return HumManage->Players[size_t(slot)].get();
}

void ShowFigureOf(TCL_TalkMsgForm& box, const THuman& figure) {
  THumanLook look(0);
  ReadLook(figure, look);
  box.SetHuman(look);
}

void DropDraggedItem() {
  if (Se_DragItem) Se_DragItem->Reset();
}

void PlaceAtLocalPlayer(TCL_TalkMsgForm& box) {
  if (!Player || !Map) return;
  // Map position less the view's origin gives the place on screen: MapX 1200 with ViewX 1000 gives
  // 200.
  box.SetPosition(Player->MapX - Map->ViewX, Player->MapY - Map->ViewY);
}

}  // namespace

void NoticeUnansweredPartyQuestion() {
  if (MsgFlash) MsgFlash->AddMessage(B5("你太久沒有回應組隊訊息,己關閉"), 16, 0xFFFFFF, 0);
}

bool PartyHasRoom() {
  // With 3 members there is room, with 4 there is none; without a player the answer is also no.
  return Player && Player->TeamMemberCount < kPartyLimit;
}

bool AsksPartyQuestions() {
  // Without the settings form the questions are asked, not refused.
  return !SM_ConfirmForm || SM_ConfirmForm->Asks(TSM_ConfirmForm::kTeam);
}

void TCY_AskTeamMenu::OnTeamJoinRequest(std::string_view Payload) {
  // The sub-code byte and a four-byte id make 5 bytes.
  if (Payload.size() < 5) return Memo1.Add("13/1 too short: " + std::to_string(Payload.size()) + " bytes");
  const int32_t requester = TPayloadCodec::I32At(Payload, 1);
  // Stored before any answer can go out, because SendAnswer reads the id back from here.
  if (CY_TeamManage) CY_TeamManage->RequesterId = requester;
  // This automatic yes comes before the figure lookup, so it also works for a requester the client
  // does not know. Accept still checks for room.
  if (CL_Cheat && CL_Cheat->Running && CL_Cheat->Settings.Fight(1)) return Accept();
  PlaceAtLocalPlayer(*this);
  const THuman* figure = KnownPlayer(requester);
  // The box needs the figure's name and look, so an unknown requester gets neither a box nor an
  // answer.
  if (!figure) return;
  DropDraggedItem();
  if (!AsksPartyQuestions()) return Decline();
  ShowFigureOf(*this, *figure);
  ShowTimed(
      figure->Name + B5(":請讓我加入你的隊伍吧!!"), kQuestionMs, [this] { Accept(); }, [this] { Decline(); },
      [this] { TimedOut(); });
}

void TCY_AskTeamMenu::Accept() {
  // With a full party nothing is sent, not even a refusal.
  if (!PartyHasRoom()) return;
  SendAnswer(1);
}

void TCY_AskTeamMenu::Decline() {
  SendAnswer(2);
}

void TCY_AskTeamMenu::TimedOut() {
  NoticeUnansweredPartyQuestion();
  SendAnswer(3);
}

void TCY_AskTeamMenu::SendAnswer(uint8_t Value) {
  Answer = Value;
  if (!FConnect) return;
  // Both state fields are filled before SedMsg, which is given only the message numbers. Answer
  // above is kept even without a connection.
  FConnect->State.Team.JoinAnswer = Value;
  FConnect->State.Team.AskingId = CY_TeamManage ? CY_TeamManage->RequesterId : 0;
  FConnect->SedMsg(13, 3);
}

void TCY_InviteTeamMenu::OnTeamInvitation(std::string_view Payload) {
  if (Payload.size() < 5) return Memo1.Add("13/9 too short: " + std::to_string(Payload.size()) + " bytes");
  const int32_t inviter = TPayloadCodec::I32At(Payload, 1);
  const THuman* figure = KnownPlayer(inviter);
  if (!figure) return;
  // Set before the refusal below, which sends this id back. An unknown inviter leaves the previous
  // id in place.
  InviterId = inviter;
  DropDraggedItem();
  if (!AsksPartyQuestions()) return AnswerInvitation(2);
  ShowFigureOf(*this, *figure);
  ShowTimed(
      B5("我有這個榮幸,請你加入我的隊伍嗎?"), kQuestionMs,
      [this] {
        // As with join requests, a yes to a full party sends nothing.
        if (PartyHasRoom()) AnswerInvitation(1);
      },
      [this] { AnswerInvitation(2); },
      [this] {
        NoticeUnansweredPartyQuestion();
        AnswerInvitation(3);
      });
}

void TCY_InviteTeamMenu::AnswerInvitation(uint8_t Value) {
  Answer = Value;
  if (!FConnect) return;
  FConnect->State.Team.InviteAnswer = Value;
  FConnect->State.Team.InvitingId = InviterId;
  FConnect->SedMsg(13, 8);
}

void TCY_InviteTeamMenu::ShowPartyRoomInvitation(std::string_view Payload, const THumanLook* Inviter) {
  // The name ends where the payload holds it; a shorter invitation changes nothing.
  if (Payload.size() < 14) return Memo1.Add("98/18 too short: " + std::to_string(Payload.size()) + " bytes");
  const uint16_t nameLength = TPayloadCodec::U16At(Payload, 12);
  // The name starts at byte 14, so a length of 6 needs at least 20 bytes.
  if (Payload.size() < 14u + nameLength)
    return Memo1.Add("98/18 name runs past the message: " + std::to_string(nameLength) + " bytes");
  RoomId = TPayloadCodec::I32At(Payload, 1);
  StageGroup = TPayloadCodec::ByteAt(Payload, 5);
  StageNumber = TPayloadCodec::U16At(Payload, 6);
  const std::string name(Payload.substr(14, nameLength));
  // The room id is already stored, so this refusal names the right room.
  if (!AsksPartyQuestions()) return AnswerRoom(false);
  const TPartyRoomPromptHooks& h = PartyRoomPromptHooks;
  const std::string stage = h.StageText ? h.StageText(StageGroup, StageNumber) : std::string();
  // A stage that cannot be named is noted in the memo, and the question is still asked without the
  // stage part.
  if (stage.empty())
    Memo1.Add("98/18 stage " + std::to_string(StageGroup) + "-" + std::to_string(StageNumber) + " not in the tables");
  const std::string text = name + B5("邀請你加入") + (stage.empty() ? std::string() : stage + B5("的隊伍，")) +
                           B5("是否同意");
  // This box also serves party invitations, so without a look the figure of an earlier question
  // has to be cleared.
  if (Inviter)
    SetHuman(*Inviter);
  else
    ClearFigure();
  // Running out of time gives the same answer as refusing, without the notice the other two
  // questions show.
  ShowTimed(
      text, kQuestionMs, [this] { AnswerRoom(true); }, [this] { AnswerRoom(false); }, [this] { AnswerRoom(false); });
}

void TCY_InviteTeamMenu::AnswerRoom(bool Accepted) {
  const TPartyRoomPromptHooks& h = PartyRoomPromptHooks;
  if (Accepted) {
    // The pending stage is set before the room is requested, and the request is left out when the
    // room is already shown.
    if (h.SetPendingStage) h.SetPendingStage(StageGroup, StageNumber);
    if (!(h.PartyRoomShown && h.PartyRoomShown()) && h.RequestOpenRoom) h.RequestOpenRoom(1);
  }
  if (!FConnect) return;
  // The room id travels in ExtraArgs and must be written before the send; message 19 accepts and
  // 20 refuses.
  FConnect->ExtraArgs = TPayloadCodec::WriteI32(RoomId);
  FConnect->SedMsg(98, Accepted ? 19 : 20);
}
