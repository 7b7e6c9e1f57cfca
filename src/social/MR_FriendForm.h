#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/Se_FixedForm.h"

class TBK_BiImgList;
class TLH_MailSelectList;
class TSe_Editor;
class TSe_FixedButton;
class TSe_ScrollButton;
class TSe_panel;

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
// messages; and its window: the relations tab (friends, blacklist, others) and the mail tab (inbox
// and sent box of the mail store).
class TMR_FriendForm : public TSe_FixedForm {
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
  // 14/4 for the friend to delete.
  void SendDelete();
  void AskInvitation(int32_t InviterId, const std::string& InviterName);
  void Reset();
  void RefreshList();

  // ---- The window ----
  void Show() override;
  void ToggleVisible() override;
  void Paint() override;
  void SelectTab(uint8_t Tab);
  void SelectRelationTab(uint8_t Index);
  void SelectMailBox(uint8_t Index);
  void RefreshMailList();
  void AddByName();
  void DeleteSelectedFriend();
  void UnblockSelected();
  void WhisperToSelected(int32_t Line);
  void MarkLine(int32_t Line);
  void MailToSelected();
  void InviteSelectedToRoom();
  void OpenMailLine(int32_t Line);
  void DeleteSelectedMail();
  // The selected line of the relations list, -1 when none.
  int32_t SelectedLine() const;
  // The name of the friend on the selected line, empty when none.
  std::string SelectedFriendName() const;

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

  uint8_t MainTab = 0;  // 0 relations, 1 mail
  uint8_t SubTab = 0;   // relations: 0 friends, 1 blacklist, 2 others; mail: 0 inbox, 1 sent box
  std::vector<std::string> LineNames;
  uint8_t BlacklistShown = 0;
  std::array<TSe_FixedButton*, 2> TabButtons{};
  std::array<TSe_FixedButton*, 3> RelationTabs{};
  TBK_BiImgList* List = nullptr;
  TSe_ScrollButton* ListBar = nullptr;
  TSe_Editor* NameEditor = nullptr;
  TSe_FixedButton* BlockAdd = nullptr;
  TSe_FixedButton* BlockDelete = nullptr;
  TSe_FixedButton* FriendAdd = nullptr;
  TSe_FixedButton* FriendDelete = nullptr;
  TSe_FixedButton* MailTo = nullptr;
  TSe_FixedButton* RoomInvite = nullptr;
  TSe_panel* MailPanel = nullptr;
  std::array<TSe_FixedButton*, 2> MailBoxes{};
  TSe_FixedButton* WriteMail = nullptr;
  TSe_FixedButton* DeleteMail = nullptr;
  TLH_MailSelectList* MailList = nullptr;
  TSe_ScrollButton* MailBar = nullptr;

 private:
  void BuildControls();
  void HideRelationControls();
  void AddFriendLines();
  void AddBlacklistLines();
  void AddOtherLines();
  void SendAnswer(uint8_t Answer);
  void FillFromWorld(rMR_FriendNumber& Record) const;
  // The partner of the local player's master link (0 when there is none).
  static int32_t MasterLinkId();
};

inline std::unique_ptr<TMR_FriendForm> MR_FriendForm;

// Scrambles or unscrambles a text with a one-byte key (the same call both ways).
std::string XorText(std::string_view Text, uint8_t Key);
