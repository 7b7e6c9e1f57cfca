#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/Se_Form.h"

// One friend of the friend table.
struct rMR_FriendNumber {
  int32_t Id = 0;  // 0 = empty slot
  std::string Name;
  uint16_t Level = 0;
  uint8_t Look = 0;
  uint8_t Class = 0;
  uint8_t BodySet = 0;
  uint8_t Look2 = 0;
  int32_t Dye1 = 0;
  int32_t Dye2 = 0;
  int32_t Points = 0;
  uint8_t State = 0;
  uint16_t Channel = 0;  // the server line; 0 offline
};

struct rMR_BlacklistNumber {
  int32_t Id = 0;
  std::string Name;
};

struct rMR_SwornSibling {
  int32_t Id = 0;
  std::string Name;
  uint32_t Value = 0;
  uint16_t Channel = 0;
};

// The relationship model: up to 100 friends, a blacklist of up to 200 players kept in a small
// scrambled file per character and server, and up to 4 sworn siblings, with the family-14
// messages. Its window (the lists and tabs) is built on top of it.
class TMR_FriendForm : public TSe_Form {
 public:
  static constexpr int kFriends = 100;
  static constexpr int kBlacklist = 200;
  static constexpr int kSworn = 4;

  TMR_FriendForm();

  bool IsBlacklisted(int32_t Id) const;
  bool IsBlacklistedName(const std::string& Name) const;
  std::string FriendNameById(int32_t Id) const;
  int32_t FindFriend(int32_t Id) const;
  int32_t FindFreeFriendSlot() const;
  static const std::string& FriendshipLevel(int32_t Points);

  void AddFriendRecord(const rMR_FriendNumber& Record);
  void RemoveFriend(int32_t Id);
  void SetFriendState(int32_t Id, uint8_t Value);
  void SetFriendChannel(int32_t Id, uint16_t Channel);
  void RenameFriend(int32_t Id, const std::string& Name);
  void SetFriendLevel(int32_t Id, uint16_t Level);
  void AddToBlacklist(int32_t Id, std::string Name);
  void ConfirmUnblock();
  void AddClickedPlayer();
  void SendInvite();
  void AskInvitation(int32_t InviterId, const std::string& InviterName);
  void Reset();
  void RefreshList();

  // The blacklist file of the own id below the player folder's "Server<n>".
  void SaveBlacklist();
  void LoadBlacklist();
  void DropBlacklist();
  // The file's lines, scrambled, and back; the loader keeps at most 200 entries with an id.
  std::string BlacklistFileText() const;
  void ReadBlacklistText(std::string_view Text);
  static std::string BlacklistFileName(int32_t OwnId);

  // Family 14, each given the payload from the sub-code byte on.
  void RevInvitation(std::string_view Payload);
  void RevFriendRemoved(std::string_view Payload);
  void RevFriendList(std::string_view Payload);
  void RevFriendState(std::string_view Payload);
  void RevSwornList(std::string_view Payload);
  void RevSwornLeft(std::string_view Payload);
  void RevRelativeChannel(std::string_view Payload);
  void RevFriendPoints(std::string_view Payload);

  std::array<rMR_FriendNumber, kFriends + 1> Friends{};
  uint16_t FriendTop = 0;
  uint16_t FriendCount = 0;
  std::array<rMR_BlacklistNumber, kBlacklist + 1> Blacklist{};
  uint16_t BlacklistCount = 0;
  std::array<rMR_SwornSibling, kSworn + 1> Sworn{};
  int32_t InviteTarget = 0;
  uint8_t AnswerCode = 0;
  int32_t FriendToDelete = 0;
  int32_t UnblockPending = 0;

 private:
  void SendAnswer(uint8_t Answer);
  void FillFromWorld(rMR_FriendNumber& Record) const;
};

inline std::unique_ptr<TMR_FriendForm> MR_FriendForm;

// Scrambles or unscrambles a text with a one-byte key (the same call both ways).
std::string XorText(std::string_view Text, uint8_t Key);
