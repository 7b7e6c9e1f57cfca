#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// value raised to low, then lowered to high (high wins when low > high).
int ClampInt(int value, int low, int high);

// Characters removed from the server name when the player's folder is formed; entry 0 is empty.
extern const char* const FileNameForbiddenChars[10];

// The player's folder below the program folder, as a backslash path: "User\<server>\<character>".
// Both names come from the server: the forbidden characters and ".." are removed from each (Big5
// aware, so a second byte that looks like '\' stays part of its character), so the folder always
// stays below "User\".
std::string BuildPlayerFolder(const std::string& serverName, const std::string& characterName);

// The scrambling masks of the tracked missions in PlayerSetInfo.ini: mission n is stored XORed
// with OddMask for odd n and EvenMask for even n. Changing them makes existing files read as empty.
struct TMissionMasks {
  uint16_t OddMask = 0x5A3C;
  uint16_t EvenMask = 0xC3A5;
};

// The PlayerSetInfo.ini values that belong to windows. The windows take them when they apply their
// settings and give them back through TConfigManage::GatherWindowSettings before a save.
struct TPlayerWindowSettings {
  bool ChannelListen[10] = {};  // 1..9, 7 unused
  uint8_t ChannelColor[10] = {};
  int InfoDisplayA = 1;
  int InfoDisplayB = 1;
  int MusicVolume = 5;
  int SoundVolume = 5;
  bool AutoConnect = false;
  bool ShowBodyLight = true;
  int Emotion[10] = {};  // -1 none
  int MsgWidth = 300;
  int MsgHeight = 150;
  int MsgLeft = 0;
  int MsgTop = 0;
  int FormMode = 0;
  int SysMsgHeight = 150;
  bool AddWarMsg = true;
  int HotPosX = 0;  // screen position of the hot-key bar
  int HotPosY = 75;
  bool HotKind = false;
  bool HotMini = false;
  bool CreditTrade = true;
  bool Slot = true;
  bool TradeMenu = true;
  uint16_t TrackedMissions[6] = {};  // 1..5, 0 empty
  int TrackedMissionCount = 0;
};

// The settings files: config.ini in the program folder (machine-wide choices) and
// PlayerSetInfo.ini in the player's folder (one character's preferences).
class TConfigManage {
 public:
  static constexpr int QuickSellCount = 39;

  // Works in the program folder of the moment (ProgramFolder()); config.ini is read at once.
  TConfigManage();
  ~TConfigManage();  // saves config.ini, and PlayerSetInfo.ini when in the world

  void LoadConfig();
  bool SaveConfig();
  std::string GetSavedId(int n) const;  // n = 1..10; "" otherwise
  void GetSavedID(int n, std::string& text) const { text = GetSavedId(n); }
  void RememberId(const std::string& account);
  void RememberID(const std::string& account) { RememberId(account); }

  void LoadPlayerSettings();
  bool SavePlayerSettings();

  // config.ini
  uint8_t Chinese_type = 0;
  uint8_t FullScreen = 0;
  uint16_t ScreenWidth = 0;
  uint16_t ScreenHeight = 0;
  uint8_t GpsVer = 0;
  int ReadAgree = 0;
  int Ser_DBIdx = 0;
  int Ser_DBTopLineOnlist = 0;
  int Ser_SerIdx = 0;
  int Ser_SerTopLineOnlist = 0;
  std::string SaveID[11];  // 1..10, most recent first, upper case

  // PlayerSetInfo.ini values kept here
  bool ConfirmTeam = true;
  bool ConfirmFriend = true;
  bool ConfirmArmy = true;
  bool ConfirmTrade = true;
  int MinimapScale = 4;
  uint8_t HelpOnce[3] = {};  // topic 1 trash can, topic 2 alchemy; topic 0 is never kept
  uint8_t QuickSell[QuickSellCount] = {};

  // PlayerSetInfo.ini values of the windows, and how the windows hand theirs back before a save.
  // The chat window's mode 3 is never kept: a chat window in mode 3 switches to mode 0 before it
  // reports, so what is saved is its mode-0 geometry. A mode 3 reported anyway is saved as mode 0.
  TPlayerWindowSettings WindowSettings;
  std::function<void(TPlayerWindowSettings&)> GatherWindowSettings;

  TMissionMasks MissionMasks;

 private:
  std::string ConfigPath() const;
  std::string PlayerSettingsPath(bool forWrite) const;

  std::string programFolder_;
  // A settings file that exists but could not be read is never saved over: what it holds, the
  // sections this client does not know included, stays for a later run that can read it.
  bool configUnreadable_ = false;
  std::string unreadablePlayerSettings_;  // the path, while it could not be read
};

extern std::unique_ptr<TConfigManage> ConfigManage;
