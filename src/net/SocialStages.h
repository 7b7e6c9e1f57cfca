#pragma once
#include <cstdint>
#include <string>

// State the chat, friends, mail, marriage and chat-room requests read.
struct TSocialStage {
  // The chat input bar: the line to send and the whisper target.
  std::string Line;
  int32_t WhisperId = 0;  // 0 when only the name is known
  std::string WhisperName;
  // The relationship window and friendship items.
  int32_t FriendId = 0;
  uint8_t Relationship = 0;
  int32_t SecondPlayerId = 0;  // 14/4
  uint8_t FriendItemSlot = 0;
  // Mail (18/1, 18/3); the mail kind is the reading window's value.
  std::string MailRecipient;
  std::string MailTitle;
  std::string MailBody;
  uint8_t MailKind = 0;
  // The leave-word board.
  std::string LeaveWord;
  uint16_t LeaveWordEntry = 0;  // the chosen entry's position plus 1
  // Marriage and weddings.
  double WeddingSlot = 0;  // date-time in days since 30 December 1899
  uint8_t WeddingVenue = 0;
  uint8_t EnterVenue = 0;
  uint32_t GiftMoney = 0;
  std::string InvitationFirst;
  std::string InvitationText;  // heading, 0A 0D, body, as the window joined them
  uint8_t InvitationCount = 0;
  std::string InvitationRecipients;
  int32_t CashGift = 0;
  // Assistance and sworn titles.
  int32_t NeedyId = 0;
  int32_t AssistAmount = 0;
  std::string SwornTitle;
  // Chat rooms: the passwords are never logged.
  uint16_t RoomNumber = 0;
  std::string RoomPassword;
  std::string RoomName;
  uint8_t RoomCategory = 0;  // the chosen category plus 1
  uint8_t RoomMode = 0;
  std::string RoomLine;
  int32_t RoomMemberId = 0;
  std::string RoomPassword2;
};
