#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class THuman;
struct TStageData;

// One member position of a party room (copied whole when positions move).
struct TRoomMember {
  int32_t PlayerId = 0;  // 0: empty
  uint16_t Level = 0;
  uint8_t Job = 0;  // 1 tank, 2 warrior, 3 mage, 4 healer
  uint16_t Value = 0;
  uint16_t GeneralLevel = 0;
  THuman* Figure = nullptr;
};

// The room the player is in.
struct TRoomData {
  uint32_t RoomId = 0;  // 0: not in a room
  std::string RoomName;
  int32_t LeaderId = 0;
  uint16_t ActId = 0, StageNo = 0;
  std::string Password;  // empty: open room; never logged
  double CreatedAt = 0;
};

// One room of a stage's room list.
struct TRoomListData {
  uint32_t RoomId = 0;
  int32_t LeaderId = 0;
  uint8_t MemberCount = 0;
  uint8_t LockState = 0;  // 0 open, 1 password, 2 advertised in a recruiting line
  double CreatedAt = 0;
};

// The inviter's look carried by an invitation (98/18).
class THumanLook;

struct TInviterLook {
  std::string FigureName;
  std::array<uint8_t, 6> Looks{};  // job, hair, then four further look bytes
  std::array<int32_t, 2> DyeCodes{};
  std::vector<std::string> Equipment;  // fourteen 40-byte wire items
  uint8_t Extra = 0;
  std::vector<std::string> Costumes;  // eight 40-byte wire items
};

// What the party rooms need of owners outside this folder; the shell wires them. Empty hooks do
// nothing (a message box hook that is empty shows nothing).
struct TPartyRoomHooks {
  std::function<void(const std::string& Text, int32_t Ms)> MessageBox;
  // The name of the friend the friends window last invited.
  std::function<std::string()> InvitedFriendName;
  // The friends window on its first tab, from which a friend is invited.
  std::function<void()> OpenFriends;
  // The equipment view of the player's own figure; another member's equipment (49/1).
  std::function<void()> ShowOwnEquipment;
  std::function<void(int32_t PlayerId)> AskMemberEquipment;
  // Adds a recruiting line (kind 9) to the system message window's log.
  std::function<void(const std::string& Text, int32_t ServerLine, uint16_t Act, uint16_t Stage,
                     int32_t PlayerId, int32_t Sender, const std::string& Name)>
      AddChatLine;
};
inline TPartyRoomHooks PartyRoomHooks;

// The client's side of a stage-challenge party room: the stage browsed, the room the player is in,
// its five members and who is ready, and the action to run when the window opens. Builds every
// family-98 request and handles every family-98 message.
class TPartyRoomManager {
 public:
  static constexpr size_t kSlots = 5;

  TPartyRoomManager();
  ~TPartyRoomManager();

  // Requests (family 98).
  void CreateRoom(uint8_t Choice);
  void SendJoinRoom(uint32_t RoomId, uint8_t LockState, const std::string& Password);
  void RequestOpenRoom(uint8_t FollowUp);
  void SendClose();
  void JoinPlayerRoom(int32_t PlayerId);
  void InvitePlayer(int32_t PlayerId);
  void PostRecruitLine();
  void LeaveRoom();
  void ToggleReady();
  void StartChallenge();
  void QuickJoin();
  void RequestRoomList(uint16_t Act, uint16_t Stage);
  void ClaimAward(uint16_t Stage, uint8_t Kind);
  void SendMemberOrder(const std::array<TRoomMember, kSlots>& Order);
  void KickMembers(const std::array<uint8_t, kSlots>& Marks);

  // Every family-98 message, from the sub-code byte on.
  void HandleMessage(std::string_view Payload);
  void RevMsg(std::string_view Payload) { HandleMessage(Payload); }

  void ShowError(uint8_t Code);
  void TryOpen();
  void RefreshRoomList();
  void JoinListedRoom(const TRoomListData& Entry);
  bool IsReady(int32_t PlayerId) const;
  void SetPendingStage(uint16_t Act, uint16_t Stage);
  void RunPendingAction();
  void Reset();
  void RefreshMember(int32_t PlayerId);
  // The result of the entry check: 1 free, 9 a ticket is spent, others refused (text shown).
  uint8_t CheckStageEntry(uint16_t StageNo);
  void AddRecruitLine(int32_t ServerLine, uint16_t Act, int32_t Sender, const std::string& Name,
                      int32_t PlayerId, uint16_t Stage);
  void MarkAdvertised(int32_t PlayerId);
  // Reads the inviter's look from the front of Rest and removes it; false (Rest unchanged) when
  // the record is cut.
  static bool ReadInviterLook(std::string_view& Rest, TInviterLook& Look);
  // The figure of an invitation's look: the job byte picks the body set, the four bytes after the
  // hair are the birthplace and the three look bytes, the byte between the two item lists the
  // costume flags.
  static void FillInviterFigure(const TInviterLook& Look, THumanLook& Figure);
  void LinkFigure(size_t Slot);

  // "(經驗)", "(素材)", "(BOSS戰)" or "()" (Big5).
  static std::string KindSuffix(uint8_t Kind);
  // The activity's name, "-", the stage's name and its kind suffix; empty when either is unknown.
  static std::string StageTitle(uint16_t Act, uint16_t Stage, const char* Between = "-");
  // The player's counter of a counted stage.
  static int32_t StageCounter(const TStageData& Stage);
  bool IsLeader() const;
  // The room list's order: full rooms last, more members first, open rooms first, older first.
  static void SortRoomList(std::vector<TRoomListData>& List);

  uint16_t CurActId = 0, CurStageNo = 0;
  TRoomData Room;
  std::array<TRoomMember, kSlots> Slots{};
  std::array<int32_t, kSlots> ReadyIds{};
  TRoomListData PasswordTarget;
  uint8_t PendingAction = 0;  // 0 none, 1 the activity and its room list, 2 the activity only
  uint16_t PendingActId = 0, PendingStageNo = 0;

 private:
  void Send(uint8_t Sub, std::string Payload = {});
  void ShowRoom();
  void StoreMember(size_t Slot, std::string_view Record);
  void ReadRoomList(std::string_view Payload);
  void ReadRoom(std::string_view Payload);

  std::array<std::unique_ptr<THuman>, kSlots> ownFigures_;
};

inline std::unique_ptr<TPartyRoomManager> PartyRoomManager;

// The message box for Ms milliseconds (a text in Big5).
void PartyRoomBox(const std::string& Text, int32_t Ms = 3000);
// Game text N with its first "%s" or "%d" filled.
std::string PartyRoomText(int32_t N, const std::string& Fill = {});
