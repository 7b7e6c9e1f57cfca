#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/CL_TalkMsgForm.h"

// What the party-room invitation needs of the stage tables and the party-room manager, which are
// not part of this window; the shell wires them. Empty hooks: no stage names, nothing kept.
struct TPartyRoomPromptHooks {
  // The stage's "group-stage(kind)" text; empty when the tables lack either record.
  std::function<std::string(uint8_t Group, uint16_t Stage)> StageText;
  std::function<void(uint8_t Group, uint16_t Stage)> SetPendingStage;
  std::function<bool()> PartyRoomShown;
  std::function<void(uint8_t FollowUp)> RequestOpenRoom;
};
inline TPartyRoomPromptHooks PartyRoomPromptHooks;

// The question of an invitation into a party (13/9, answered by 13/8) or into a party room of a
// stage challenge (98/18, answered by 98/19 or 98/20).
class TCY_InviteTeamMenu : public TCL_TalkMsgForm {
 public:
  // 13/9 from the sub-code on: [9][inviter id].
  void OnTeamInvitation(std::string_view Payload);
  // 98/18 from the sub-code on: [18][room u32][group][stage u16][i32][name length u16][name][look];
  // the box shows the inviter's figure when the look was read.
  void ShowPartyRoomInvitation(std::string_view Payload, const THumanLook* Inviter = nullptr);

  int32_t InviterId = 0;
  int32_t RoomId = 0;
  uint8_t StageGroup = 0;
  uint16_t StageNumber = 0;
  uint8_t Answer = 0;  // 1 accepted, 2 declined, 3 not answered in time

 private:
  void AnswerInvitation(uint8_t Value);
  void AnswerRoom(bool Accepted);
};

inline std::unique_ptr<TCY_InviteTeamMenu> CY_InviteTeamMenu;
