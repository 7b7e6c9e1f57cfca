#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "fight/CheatSettings.h"
#include "widgets/Se_Form.h"

class TSe_Button;
class TCL_CheatSafe;
class TCL_CheatFight;
class TCL_CheatFix;
class TCL_CheatVIP;
class TCL_CheatStatistics;
class THuman;

// What auto-play asks of the shell, the connection and the item windows. Empty hooks: no folder
// (nothing is saved), nothing sent, nothing used.
struct TCheatHooks {
  std::function<std::string()> ProgramFolder;
  std::function<std::string()> PlayerFolder;  // "User\<group>\<player>"
  std::function<void()> DeleteSettingsFile;   // "Cheat.Dat" in the player folder
  // 65/1 with the running flag and the server block; 65/4.
  std::function<void(bool Running, const std::array<uint8_t, 19>& Block)> SendSettings;
  std::function<void()> SendStopped;
  std::function<double()> ServerNow;
  std::function<bool()> FirstOptionOn;
  std::function<void()> SwitchOffFirstOption;  // the options window's switch 0
  std::function<void()> ClearButtonAttention;  // the system bar's auto-play button
  // The player walks toward a screen point (the mouse is set there, the walk starts, the mouse
  // goes back).
  std::function<void(int32_t X, int32_t Y)> WalkTowardScreen;
  std::function<int32_t()> ViewOriginX;
  std::function<int32_t()> ViewOriginY;
  std::function<bool()> EventEngineIdle;
  // Item use: a carried slot used on the player; equipping a carried slot on an owner (0 the
  // player, else the general's team byte); the repair of a worn piece (23/49).
  std::function<void(uint8_t Slot)> UseItem;
  std::function<void(uint8_t Slot, uint8_t Owner)> EquipFromBag;
  std::function<void(uint8_t Slot, uint8_t Position, uint8_t OwnerCode, uint8_t GeneralSlot)> Repair;
  // From the player's own record: the active experience booster (0 none) and the HP or SP
  // essence reserve.
  std::function<uint16_t()> ActiveBoosterId;
  std::function<int32_t(bool Sp)> Reserve;
};
inline TCheatHooks CheatHooks;

// The auto-play tool "rur": its window with five pages, its settings and their file "Cheat.Dat",
// the running flag and the talk with the server (family 65).
class TCL_Cheat : public TSe_Form {
 public:
  static constexpr int32_t kWidth = 349, kHeight = 543;
  static constexpr uint16_t kQuest = 10268;
  static constexpr size_t kLogLimit = 150;

  TCL_Cheat();
  ~TCL_Cheat() override;

  void Show() override;
  void SelectTab(int32_t Index);
  void ToggleRunning();
  void LoadDefaults();
  void LoadSettings();
  void SaveSettings();
  void DeleteSettingsFile();
  void Reset();
  void RefreshPages();
  void EnableVipRefill(bool OnlyWithPassCard);
  // 65/1 with the current flag and block; 65/4.
  void SendSettings();
  void AutoAct();
  void AfterFight();
  void MapTick();
  bool UseTownScroll();
  void LogLine(const std::string& Text);
  // Kind 1 item used, 2 repair, 3 weapon changed, 4 reserve used.
  void LogEvent(uint8_t Kind, const std::string& Name, const std::string& Text, int32_t Count);

  // Family 65.
  void OnServerStop(std::string_view Payload);
  void OnUseReport(std::string_view Payload);
  void OnTimeLeft(std::string_view Payload);
  // The client's own stop (reason 5 or 8).
  void StopWithReason(uint8_t Reason);
  // Whole hours of auto-play time left, from the last 65/4 and the ticks since.
  int64_t HoursLeft() const;

  // The log time pattern.
  static std::string FormatLogTime(double DateTime);
  // Scenes where auto-play can be neither started nor stopped.
  static bool RefusedScene(uint16_t Scene);
  // Fight kinds auto-play plays in.
  static bool PlayableFightKind(uint8_t Kind);

  TCheatSettings Settings;
  std::array<TSe_Button*, 5> Tabs{};
  TCL_CheatSafe* SafePage = nullptr;
  TCL_CheatFight* FightPage = nullptr;
  TCL_CheatFix* FixPage = nullptr;
  TCL_CheatStatistics* StatisticsPage = nullptr;
  TCL_CheatVIP* VipPage = nullptr;
  TSe_Button* StartButton = nullptr;
  TSe_Button* DefaultButton = nullptr;
  TSe_Button* CloseButton = nullptr;
  TSe_Button* SmallCloseButton = nullptr;
  uint8_t Running = 0;
  uint32_t RemainMinutes = 0;
  uint32_t RemainSince = 0;
  int32_t SelectedTab = 0;

 private:
  std::string SettingsPath(bool ForWrite) const;
  void Say(const char* Utf8, int Ms) const;
  void ShowStartPicture();
};

inline std::unique_ptr<TCL_Cheat> CL_Cheat;
