#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class TBasePlayer;

// The party manager: the join and invite requests on a clicked player with their checks, and the
// party messages of family 13 (with 19/4 and 22/1, which it hosts). Every figure the client knows
// keeps its own copy of its party; the handlers write all copies of one party together. Payloads
// start with the sub-code.
class TCY_TeamManage {
 public:
  void JoinClickedTeam();
  void InviteClickedPlayer();
  // The party state of the figure in a slot (0 the local player): none, generals shown again.
  void ClearTeam(int32_t Slot);
  // The scene change: the local player's party state and block go, its generals stay as they are.
  void ResetLocalParty();
  // The leader's own dissolve, once its 13/4 is out: every member and the local player at once.
  void DissolveOwnParty();

  void MemberLeft(std::string_view Payload);  // 13/4
  void MemberLeft(int32_t LeaverId, bool Kicked);
  void MemberJoined(std::string_view Payload);            // 13/5
  void ApplyTeamList(std::string_view Payload);           // 13/6
  void InviteAnswered(std::string_view Payload);          // 13/10
  void SetMarkers(std::string_view Payload);              // 13/11
  void ClearMarker(std::string_view Payload);             // 13/12
  void ShowJoinRefusal(std::string_view Payload);         // 13/13
  void LeaderChanged(std::string_view Payload);           // 13/14
  void FightingGeneralChanged(std::string_view Payload);  // 19/4
  void MapNpcStateChanged(std::string_view Payload);      // 22/1
  void ShowPartnerBusy(std::string_view Payload);         // 13/2
  // 13/3: the answer to the local player's join request; false for a short message.
  bool JoinAnswered(std::string_view Payload);
  void MarkMember(std::string_view Payload);    // 13/7
  void UnmarkMember(std::string_view Payload);  // 13/8

  // The local player is a member led by someone else.
  static bool MemberNotLeader();

  int32_t TargetId = 0;     // the player to join (13/1) or invite (13/7)
  int32_t RequesterId = 0;  // the player whose join request 13/3 answers
  int32_t LastTargetSlot = 0;

 private:
  // The figure in a slot: 0 the local player, 1..1800 another player; null when none.
  static TBasePlayer* FigureInSlot(int32_t Slot);
  // The slot of a member entry: 0 the local player, -1 for an entry without a known figure.
  static int32_t EntrySlot(const std::pair<int32_t, int32_t>& Entry);
  // The local player or a known other player, and its slot; null when unknown.
  static TBasePlayer* FindPlayer(int32_t Id, int32_t& Slot);
  // The checks both requests share on the clicked player; false after showing the refusal.
  bool StallAndFightChecks(const TBasePlayer& Clicked);
  bool RankChecks(const TBasePlayer& Clicked);
  // The reached player as the request's target, when the local player can walk to it.
  void TakeTarget(const TBasePlayer& Reached, int32_t Slot);
  // Every member of the leader's table gets its block (role 2).
  void SpreadToMembers(const TBasePlayer& Leader);
  // The party state of every member of the leader's table, then of the leader.
  void ClearParty(const TBasePlayer& Leader, int32_t LeaderSlot);
};

// The 49-byte party block: leader id, marked member, the member table and its count.
void CopyPartyBlock(const TBasePlayer& From, TBasePlayer& To);

inline std::unique_ptr<TCY_TeamManage> CY_TeamManage;
