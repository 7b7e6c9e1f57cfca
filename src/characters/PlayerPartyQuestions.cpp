// Party questions: before a party enters an event together the server asks every member in the
// talk box and collects the answers (21/1 for the party's question, 21/2 for a map NPC's).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/MapNpcFigures.h"
#include "characters/PartySeams.h"
#include "characters/PortraitFigure.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPayload.h"
#include "characters/WorldPlayer.h"
#include "map/EventManage.h"
#include "net/EventReplySeams.h"
#include "runtime/Big5Text.h"
#include "tables/FTalk.h"
#include "widgets/LH_TalkMsgFormPlus.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace cs = character_seams;

namespace {

constexpr int32_t kSpeakerPick = -2;

std::string TalkText(uint16_t Id) {
  return FTalk && FTalk->RecordIndex(Id) != 0 ? FTalk->GetText(Id) : std::string();
}

// The talk-text markers filled with the name of player Id: the local player's own, else its
// world-player entry's (which keeps no sex).
std::string ExpandForPlayer(const std::string& Text, int32_t Id) {
  std::string name;
  uint8_t sex = 0;
  if (Player && Id == Player->Id) {
    name = Player->Name;
    sex = event_seams::Player.Sex ? event_seams::Player.Sex() : 0;
  } else if (const TWorldPlayer* w = WHumManage ? WHumManage->WorldPlayerById(Id) : nullptr) {
    name = w->Name;
  }
  return TEventManage::ExpandText(Text, name, sex);
}

TSpeaker SpeakerOf(const THuman& Figure) {
  TSpeaker s;
  s.Id = Figure.Id;
  s.Kind = Figure.Kind == kKindPlayer ? uint8_t{2} : uint8_t{3};
  s.Name = Figure.Name;
  s.NpcPicture = Figure.NpcNo;
  std::tie(s.FrameWidth, s.FrameHeight) = BodyFrameSize(Figure.BodySet, Figure.BodyId, kSpeakerRow);
  return s;
}

// The server's second count can be anything: the time is worked out wide and kept in range.
int32_t Milliseconds(int32_t Seconds) {
  return static_cast<int32_t>(std::clamp<int64_t>(
      int64_t{Seconds} * 1000, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void ShowWaiting(const char* Utf8, int32_t Seconds) {
  if (NoticeBox) NoticeBox->ShowText(B5(Utf8), Milliseconds(Seconds), false, false);
}

void HideTalkBox() {
  if (TeamAskBox && TeamAskBox->Visible) TeamAskBox->Hide();
}

void KeepEventRunning() {
  if (EventManage) EventManage->EndRequest = false;
}

}  // namespace

void TPlayer::RevPartyQuestion(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t talk = p.U16(2);
  const int32_t seconds = p.I32(4);
  if (p.Short("20/48")) return;
  TeamAnswer = 0;
  if (TeamLeaderId == Id) {
    if (talk == 0) return;
    ShowWaiting("等待隊員回應...", seconds);
    KeepEventRunning();
    return;
  }
  // A member asks in the leader's name; a leader who is not on the map asks nothing.
  const int32_t slot = HumManage ? HumManage->FindHumanSlot(TeamLeaderId) : 0;
  if (TeamLeaderId == 0 || slot <= 0 || slot > THumManage::kPlayers || !HumManage->Players[size_t(slot)])
    return;
  if (!TeamAskBox) return;
  const TSpeaker speaker = SpeakerOf(*HumManage->Players[size_t(slot)]);
  TeamAskBox->SetSpeaker(&speaker, false, true);
  const std::string text = TalkText(talk);
  TeamAskBox->ShowConfirmEx(
      EventManage ? EventManage->ExpandResultText(text) : text, Milliseconds(seconds),
      [this] { AnswerPartyYes(); }, [this] { AnswerPartyNo(); }, [this] { AnswerPartyNo(); }, false, false);
}

void TPlayer::RevPartyQuestionEnd() {
  if (TeamLeaderId == Id) {
    if (NoticeBox) NoticeBox->Hide();
    return;
  }
  HideTalkBox();
}

void TPlayer::RevPartyNpcQuestion(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t talk = p.U16(2);
  const uint16_t npc = p.U16(4);
  const int32_t seconds = p.I32(6);
  if (p.Short("20/52")) return;
  TeamAnswer = 0;
  if (talk == 0 || npc == 0) return;
  ShowWaiting("等待其他人回應...", seconds);
  if (TeamAskBox) {
    // A number that names no map NPC asks without a speaker look.
    const TMapNpc* named = MapNpcFigures ? MapNpcFigures->At(npc) : nullptr;
    if (named) {
      TMapNpc look(kSpeakerPick);
      look.LoadNpcLook(named->NpcNo);
      const TSpeaker speaker = SpeakerOf(look);
      TeamAskBox->SetSpeaker(&speaker, false, true);
    } else {
      TeamAskBox->SetSpeaker(nullptr, false, true);
    }
    TeamAskBox->ShowConfirmEx(
        ExpandForPlayer(TalkText(talk), TeamLeaderId), Milliseconds(seconds), [this] { AnswerNpcYes(); },
        [this] { AnswerNpcNo(); }, [this] { AnswerNpcNo(); }, false, false);
  }
  if (TeamLeaderId == Id) KeepEventRunning();
}

void TPlayer::RevPartyNpcQuestionEnd() {
  if (NoticeBox) NoticeBox->Hide();
  HideTalkBox();
}

namespace {

void SendAnswer(TPlayer& Self, uint8_t Sub, uint8_t Answer) {
  Self.TeamAnswer = Answer;
  cs::Call(cs::PartyHooks.StageAnswer, Answer);
  cs::Call(cs::WorldHooks.SendMessage, uint8_t{21}, Sub);
  Self.TeamAnswer = 0;
}

}  // namespace

void TPlayer::AnswerPartyYes() {
  SendAnswer(*this, 1, 1);
}
void TPlayer::AnswerPartyNo() {
  SendAnswer(*this, 1, 2);
}
void TPlayer::AnswerNpcYes() {
  SendAnswer(*this, 2, 1);
}
void TPlayer::AnswerNpcNo() {
  SendAnswer(*this, 2, 2);
}
