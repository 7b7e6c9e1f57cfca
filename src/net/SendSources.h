#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

// The creation record the character creation window fills before asking for 1/2 and 1/3.
struct TNewRoleRecord {
  uint8_t Gender = 0;  // 1 male, 2 female
  uint8_t Face = 0;
  uint8_t Hair = 0;
  uint8_t Look = 0;
  int32_t DyeHigh = 0;  // dye digits 1 to 9 as one decimal number
  int32_t DyeLow = 0;   // dye digits 10 to 18
  uint8_t Element = 0;
  std::array<uint8_t, 6> Stats{};  // strength, constitution, agility, intelligence, energy, spirit
  uint8_t Birthplace = 0;
  uint8_t Zodiac = 0;
  uint8_t BirthMonth = 0;
  uint8_t BirthDay = 0;
  std::string Password;
  std::string SecondCode;
  std::string Name;
};

// The legal-name data of 71/1.
struct TLegalNameData {
  std::string Name;
  uint16_t BirthYear = 0;
  uint8_t BirthMonth = 0;
  uint8_t BirthDay = 0;
  std::string IdNumber;
};

// Where the outgoing builder reads the state the senders prepared. Each owner fills the entries of
// the state it owns; an empty entry reads as empty text, 0 or false, so a message whose sender is not
// built yet still comes out in its layout.
struct TSendSources {
  // Login and line switch (1/x).
  std::function<std::string()> AccountText;        // the login window's account box
  std::function<uint32_t()> ClientVersion;         // a*10000 + b*1000 + c*100 + d
  std::function<std::string()> ScrambledPassword;  // each byte already XORed with the password key
  std::function<int32_t()> ItemCheckValue;
  std::function<TNewRoleRecord()> NewRole;
  std::function<uint8_t()> ChosenLine;
  std::function<bool()> LineSwitchPending;
  std::function<std::string()> TransferTicket;  // the 8 bytes 1/11 delivered
  std::function<std::string()> NewName;
  // Account security (10/x).
  std::function<std::string()> EnteredCode;
  std::function<std::string()> SecondCode;
  // Quiz and game master (16/x).
  std::function<std::array<uint8_t, 2>()> NumberQuizDigits;
  std::function<int32_t()> GmTargetId;
  std::function<std::string()> GmText;
  std::function<uint8_t()> PlayerStoredByte;
  // Options (33/x): switch number 1 to 7.
  std::function<uint8_t(int)> OptionSwitch;
  // Passwords and store value (35/x).
  std::function<std::array<std::string, 4>()> PasswordChange;
  std::function<std::array<std::string, 2>()> DeleteRole;
  std::function<std::string()> CardNumber;
  std::function<std::string()> CardPassword;
  std::function<bool()> CardFromTopUpWindow;  // the top-up window pads both texts with four blanks
  std::function<uint8_t()> CardTreasure;
  std::function<std::string()> GiftCode;
  // World entry, legal name, consignment, challenges, IP lock.
  std::function<std::string()> ServerAddress;
  std::function<TLegalNameData()> LegalName;
  std::function<std::string()> ConsignRecipient;
  std::function<std::string()> ConsignSlots;    // one byte per chosen item
  std::function<std::string()> ConsignEntries;  // one byte per chosen entry
  std::function<uint16_t()> AntiBotCode;
  std::function<uint16_t()> AntiBotExCode;
  std::function<std::array<int32_t, 5>()> LockAddresses;
};
