#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "social/MS_ChatRRecords.h"
#include "widgets/Se_Form.h"

class TMS_ChatRChatBar;
class TMS_ChatRTalkMsg;
class TMS_SelectTextPlus;
class TSe_FixedButton;
class TSe_PopUpMenu;
class TSe_ScrollButton;

// The chat room the player is in: the room's talk log, its members with a menu each, the input
// bar, and a small strip above every window. Closing it leaves the room and asks first. Reads
// 82/3 to 82/8.
class TMS_ChatRForm : public TSe_Form {
 public:
  enum : uint8_t { kSmall = 1, kLarge = 2 };

  TMS_ChatRForm();

  void Paint() override;
  void Show() override;
  void Hide() override;
  void KeyDown(uint16_t& Key, uint32_t Shift) override;

  // 82/3 to 82/8, each given the payload from the sub-code byte on.
  void RevTalk(std::string_view Payload);
  void RevMembers(std::string_view Payload);
  void RevWhisper(std::string_view Payload);
  void RevMemberJoined(std::string_view Payload);
  void RevMemberLeft(std::string_view Payload);
  void RevEntered(std::string_view Payload);

  void AddMember(int32_t Id, const std::string& MemberName_);
  void RemoveMember(int32_t Id);
  int32_t FindMemberSlot(int32_t Id) const;  // slot 1..30, 0 when none
  int32_t FindFreeMemberSlot() const;
  int32_t FindMemberByName(const std::string& MemberName_) const;  // letter case ignored
  bool MemberName(int32_t Id, std::string& Out) const;
  void ClearMembers();
  void RefreshMembers();
  void AddLogLine(int32_t Id, const std::string& Speaker, int32_t Kind, const std::string& Text);
  void SetLayout(uint8_t Kind);
  void OpenCreatedRoom();
  void Restore();
  void ResetRoom();
  // Codes 5 and 7: the room closes without the question.
  void ForceLeave();
  // The reset to the login state: closed without the question, without 82/2 and without the list.
  void CloseQuietly();

  void MemberRightClick(int32_t Line);
  void LogRightClick(int32_t Row);
  void MemberDblClick(int32_t Line);
  void LogDblClick(int32_t Row);
  bool IsOwner() const;

  rChatR Room;
  bool InRoom = false;
  uint8_t Layout = kLarge;
  bool LeaveConfirmed = false;
  bool Quiet = false;
  int32_t ChosenId = 0;
  std::string ChosenName;
  int32_t KickTarget = 0;

  TSe_FixedButton* CloseButton = nullptr;
  TSe_FixedButton* LeaveButton = nullptr;
  TSe_FixedButton* ClearButton = nullptr;
  TSe_FixedButton* ChangePassButton = nullptr;
  TSe_FixedButton* ShrinkButton = nullptr;
  TSe_FixedButton* EnlargeButton = nullptr;
  TMS_ChatRTalkMsg* TalkLog = nullptr;
  TSe_ScrollButton* TalkBar = nullptr;
  TSe_FixedButton* TalkUp = nullptr;
  TSe_FixedButton* TalkDown = nullptr;
  TMS_SelectTextPlus* MemberList = nullptr;
  TSe_ScrollButton* MemberBar = nullptr;
  TSe_FixedButton* MemberUp = nullptr;
  TSe_FixedButton* MemberDown = nullptr;
  TMS_ChatRChatBar* ChatBar = nullptr;
  TSe_PopUpMenu* MemberMenu = nullptr;

 private:
  void ReadLine(std::string_view Payload, int32_t Kind, const char* What);
  void OpenMenu(bool WithKick);
  void Choose(int32_t Id, const std::string& Name_);
  void Forget();
  void AskKick();
  void Kick();
  void WriteMail();
  void AddFriend();
  void Block();
  void CloseRoom();
};

inline std::unique_ptr<TMS_ChatRForm> MS_ChatRForm;
