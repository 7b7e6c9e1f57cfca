#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "widgets/CL_TalkMsgForm.h"

// The question put to the party leader when a player asks to join (13/1, answered by 13/3); the
// party window also asks its kick question here.
class TCY_AskTeamMenu : public TCL_TalkMsgForm {
 public:
  // 13/1 from the sub-code on: [1][requester id].
  void OnTeamJoinRequest(std::string_view Payload);
  void Accept();
  void Decline();
  void TimedOut();

  uint8_t Answer = 0;  // 1 accepted, 2 declined, 3 not answered in time

 private:
  void SendAnswer(uint8_t Value);
};

inline std::unique_ptr<TCY_AskTeamMenu> CY_AskTeamMenu;

// The rising notice of a party question left unanswered.
void NoticeUnansweredPartyQuestion();
// The local player's party has room for one more.
bool PartyHasRoom();
// The party question "組隊詢問" of the request settings is on.
bool AsksPartyQuestions();
