#pragma once
#include <array>
#include <cstdint>
#include <string>

// State the army, city-war and war-room requests read: the army manager's staged values and the
// values of the army and war-field windows.
struct TArmyStage {
  // The army manager's staged request.
  int32_t TargetId = 0;
  uint8_t Action = 0;  // 1, 2 or 3 by the request kinds that share a message
  uint8_t Second = 0;  // the second and third values of 39/16
  uint8_t Third = 0;
  uint32_t Partner = 0;       // alliance partner value (43/1, 43/2)
  std::string EmblemRequest;  // 39/19
  uint8_t FacilityValue = 0;  // 39/60
  // Army windows.
  uint8_t Payment = 0;  // 39/1
  std::string Name;
  int32_t MailRecipient = 0;
  std::string MailText;  // 39/4, 39/5
  std::string Rules;     // 39/9
  int32_t MemberId = 0;  // 39/10
  uint8_t MemberValue = 0;
  std::string Donation;               // 39/15
  std::array<uint8_t, 288> Emblem{};  // 39/18: the emblem editor's pixel block
  int32_t SupportedArmyId = 0;        // 39/56
  std::string FirstText;              // 39/57
  std::string Indexes;                // 39/58
  std::string MemoText;               // 39/59
  uint8_t SelectorEntry = 0;          // 39/62: the chosen entry plus 1
  int32_t SalaryPoints = 0;           // 39/63
  std::string SecondText;             // 39/65, 39/66
  std::string BattleAnswer;           // 39/67
  int32_t HostileArmy = 0;            // 39/69
  int32_t HostileSecondId = 0;        // 39/70
  uint8_t HostileAnswer = 0;
  std::array<int32_t, 6> Resources{};     // 39/69, 39/70
  std::array<int32_t, 5> BuyResources{};  // 39/74
  uint8_t CityPick = 0;                   // 41/1, 41/3, 41/6: the clicked figure's pick index
  // War-field rooms.
  int32_t RoomValue = 0;   // the war-field form's room value
  std::string RoomText;    // typed in the room-creation window
  int32_t RoomNumber = 0;  // of the room list
  int32_t ChosenRoom = 0;  // 92/4: from the room table
  uint8_t Side = 0;
  uint8_t Place = 0;
  int32_t WarFieldValue = 0;  // 92/7
};
