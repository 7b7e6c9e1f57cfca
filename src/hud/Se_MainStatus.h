#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/EnergyBar.h"
#include "widgets/Se_FixedForm.h"

class TSe_Editor;
class TSe_FixedButton;
class TSe_PopUpMenu;
class TFightHumStatus;
class TLH_HumHead;
class TFollowNpc;
class TBasePlayer;

// What the status panel opens or asks of windows and services built elsewhere. Each window hook
// is named after the window it reaches; an empty one does nothing.
struct TMainStatusHooks {
  std::function<uint8_t()> GmKind;  // the local player's game-master kind, 0 for a player
  std::function<void(const std::string& Text, int32_t Ms)> ShowMessage;
  std::function<void(uint8_t Family, uint8_t SubCode)> Send;
  std::function<void(int32_t PlayerId)> SendViewEquipment;  // 49/1
  std::function<void(int32_t PlayerId)> SendViewEffort;     // 89/5 after the id is stored
  std::function<bool()> UIHidden;
  std::function<void()> ToggleUIHidden;
  std::function<void(bool Show)> RestoreButton;  // the interface restore button
  std::function<uint32_t()> Clock;               // milliseconds
  std::function<std::string(uint16_t Scene)> SceneName;
  std::function<void(const std::string& Text, int32_t X, int32_t Y)> ShowHint;
  std::function<bool()> MouseOnSideWindow;
  std::function<void(bool Centre)> ToggleSatelliteMap;  // true: place it at the screen centre first
  std::function<void()> HideSatelliteMap;
  // The windows behind the main buttons.
  std::function<void()> ToggleActivityList;
  std::function<void()> ToggleMoneyHub;
  std::function<void()> ToggleBackPack;
  std::function<void()> ToggleGeneralExp;
  std::function<void()> ShowForum;
  std::function<void()> ToggleLadder;
  std::function<bool()> AutoPlayRunning;
  std::function<void()> ToggleAutoPlay;
  std::function<void()> OpenChatRoom;
  std::function<void()> ToggleTitles;
  std::function<void()> ShowLineSwitch;
  std::function<void()> ToggleAward;
  std::function<void()> OpenPass;
  std::function<void()> OpenPartyRooms;
  // The character status window on its player (0) or general (1) page.
  std::function<void(uint8_t Page)> ToggleStatusWindow;
  std::function<void(TLH_HumHead& Head)> LoadGeneralPortrait;  // the active general's look
  // The figure menus' requests on the clicked figure.
  std::function<void(uint8_t CursorMode)> SetupMouse;
  std::function<void(int32_t PlayerId)> WhisperTo;
  std::function<void()> PkClickedPlayer;
  std::function<void()> JoinClickedFight;
  std::function<void()> WatchClickedFight;
  std::function<void()> FriendClickedPlayer;
  std::function<void()> TradeClickedPlayer;
  std::function<void()> JoinClickedTeam;
  std::function<void()> InviteClickedPlayer;
  std::function<void()> FightSoulTradeClickedPlayer;
  std::function<void()> AskNewLeader;
  std::function<void()> AskLeaveTeam;
  std::function<void()> ArmyInviteClickedPlayer;
  std::function<uint8_t()> ArmyPosition;
  std::function<void()> PkClickedNpc;
  std::function<void(int32_t& X, int32_t& Y)> MousePos;
};
inline TMainStatusHooks MainStatusHooks;

// The local player's values the panel shows, read each frame.
struct TStatusPanelValues {
  int32_t Id = 0;
  uint16_t MapNo = 0;
  uint16_t Scene = 0;
  int32_t MapX = 0, MapY = 0;
  int32_t Money = 0;
  int32_t HP = 0, SP = 0, MaxHP = 0, MaxSP = 0;
  uint16_t Level = 0;
  int64_t Experience = 0;
  uint8_t FightState = 0;  // 0 none, 4 watching
  bool CityWarMark = false;
  bool QuestRurDone = false;  // quest 10268
};

// The status panel in the top-left corner: portraits, level, element, value bars, location lines,
// 16 main buttons, the figure menus, and the slide out of the screen for a fight while the fight
// strips slide in.
class TSe_MainStatus : public TSe_FixedForm {
 public:
  static constexpr int32_t kWidth = 331, kHeight = 127;
  static constexpr int kButtons = 16;
  static constexpr uint16_t kNoFeatureMap = 10701;

  TSe_MainStatus();
  ~TSe_MainStatus() override;

  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void Hide() override;

  // Legacy name the 5/3 row calls: one byte of the player's record selects the emblem.
  void SetStatusPicture(uint8_t Value) { SetElement(Value); }
  void SetElement(uint8_t Value) { Element = Value; }
  void SetFightLayout(uint8_t Value);
  void Relayout();
  void SlideForFight(uint8_t Entering);
  void ResetPanel();
  void ToggleGeneralBar();
  void ToggleSatelliteMap();
  void CloseSatelliteMap();
  void MainButtonClick(int32_t Tag);
  // The feature switches: titles (byte 25), auto-play (byte 2), auction (byte 29).
  void ApplyTitleSwitch(bool On);
  void ApplyAutoPlaySwitch(bool On);
  void ApplyAuctionSwitch(bool On);
  void ShowPlayerMenu(const TBasePlayer& Target);
  void ShowNpcMenu();
  std::vector<std::string> MenuCaptions() const;
  // The slide position of a frame 1..15.
  static int32_t SlideX(int32_t Frame);
  void ApplySlideFrame(int32_t Frame);
  // The element emblem drawn for the stored index: -1 for none.
  int32_t EmblemIndex() const;
  // The hint area 1..7 under a screen point, 0 for none.
  int32_t HintAreaAt(int32_t X, int32_t Y) const;
  std::string HintAreaText(int32_t Area) const;

  TSe_Editor* SceneLine = nullptr;
  TSe_Editor* CoordinatesLine = nullptr;
  uint16_t SceneInstance = 0;
  int32_t GeneralFramePicture = -1, PlayerFramePicture = -1;
  std::array<int32_t, 2> GeneralBarPictures{-1, -1};
  std::array<int32_t, 5> ElementPictures{};
  std::array<int32_t, 5> HighlightPictures{};
  uint8_t Element = 0;
  std::array<TSe_FixedButton*, kButtons> Buttons{};
  TSe_FixedButton* GeneralBarButton = nullptr;
  int32_t HighlightFrame = 0;
  int32_t SlideFrame = 0;
  double HighlightClock = 0;
  double HighlightInterval = 100.0;
  std::array<uint8_t, 5> HighlightFlags{};
  uint8_t LayoutFlag = 0;
  std::array<TRect, 8> HintAreas{};
  uint8_t InFight = 0;
  TSe_FixedButton* SatelliteButton = nullptr;
  uint8_t GeneralBarShown = 0;
  TEnergyBar PlayerHP, PlayerSP, PlayerExp, GeneralHP, GeneralSP, GeneralExp;
  std::array<std::unique_ptr<TFightHumStatus>, 3> Strips;  // own, general, inspected
  int32_t InspectedSlot = -1;                              // the fight slot the inspected strip shows
  std::unique_ptr<TSe_PopUpMenu> Menu;                     // a window of its own, registered beside the panel
  TLH_HumHead* PlayerHead = nullptr;
  TLH_HumHead* GeneralHead = nullptr;
  uint8_t SparkleOn = 0;
  std::string ServerLineText;
  int32_t AutoPlayPicture = -1;
  int32_t AutoPlayFrame = 0;
  uint32_t AutoPlayTick = 0;
  int32_t PassPicture = -1;
  int32_t PassFrame = 0;
  uint32_t PassTick = 0;
  std::string LastSceneName;
  int32_t LastX = -1, LastY = -1;
  // The figure the menus act on, kept by id so that a figure gone meanwhile is not touched.
  int32_t MenuTargetId = 0;
  bool TitlesOn = false;

 private:
  TStatusPanelValues Values() const;
  TFollowNpc* ActiveGeneral() const;
  bool FightFieldExists() const;
  void Message(const char* Utf8, int32_t Ms) const;
  void RunButton(int32_t Tag, const TStatusPanelValues& v);
  void RenderStrips();
  void ShowStripHints(const TSe_HInputDevice& Input);
  void DrawHighlights();
  void DrawPlayerBars(const TStatusPanelValues& v);
  void UpdateLocationText(const TStatusPanelValues& v);
  void DrawGeneralSection();
  void UpdateHintAreas();
  void DrawPlayTime() const;
  void DrawAutoPlayButton(const TSe_HInputDevice& Input);
  // The pass button plays its animation while a pass is held and the mouse is elsewhere.
  void DrawPassButton(const TSe_HInputDevice& Input);
  void OpenMenu();
  void MenuEntry(const char* Utf8, uint8_t CursorMode, const std::function<void()>& Action);
};

inline std::unique_ptr<TSe_MainStatus> MainStatus;
