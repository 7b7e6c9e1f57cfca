#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "hud/HudHighlight.h"
#include "widgets/Se_FixedForm.h"

class TSe_Button;
class TSe_FixedButton;
class TSe_panel;
class TSM_MissionCountDownPanel;

// What the system bar opens or asks of the fight and of windows built elsewhere. Each window hook
// is named after the window it toggles; an empty one does nothing.
struct TSysTemBarHooks {
  std::function<uint8_t()> GmKind;  // the local player's game-master kind, 0 for a player
  std::function<void(const std::string& Text, int32_t Ms)> ShowMessage;
  std::function<void(const std::string& Text)> RisingNotice;  // size 16, white
  std::function<void(uint8_t Family, uint8_t SubCode)> Send;
  std::function<void()> SendStopWatching;  // the result byte 3, then 11/1
  std::function<bool()> UIHidden;
  std::function<bool()> WatchingCityWar;
  std::function<uint32_t()> Clock;  // milliseconds
  std::function<void(const std::string& Text, int32_t X, int32_t Y)> ShowHintLines;
  // The fight's choice of the acting fighter's command.
  std::function<void(uint16_t SkillId)> ChooseSkill;
  std::function<void()> ConfirmActingTarget;
  // The skill choosers: the player's own and a general's.
  std::function<void()> ShowPlayerSkills;
  std::function<void()> ShowGeneralSkills;
  // The windows of system buttons 1..10, the victory conditions and the fighter list.
  std::function<void()> ToggleStatusWindow;
  std::function<void()> ToggleEquipment;
  std::function<void()> ToggleMissions;
  std::function<void()> ToggleFriends;
  std::function<void()> ToggleArmy;
  std::function<void()> ToggleTeam;
  std::function<void()> ToggleSkills;
  std::function<void()> ToggleMall;
  std::function<void()> ToggleAutoPlay;
  std::function<void()> ToggleOptions;
  std::function<void()> ShowVictoryConditions;
  std::function<void()> ToggleFightList;
  // Whether the window of system button 1..10 is shown (button 7: the emote window).
  std::function<bool(int32_t Tag)> WindowShown;
  std::function<void(bool Visible)> SetHotKeyBarVisible;
  std::function<bool()> AutoPlayRunning;
  std::function<bool()> AutoPlayFightModes;  // a fight mode set for the player and the general
  // The martial points and the capacity of the player's capacity level; false when unknown.
  std::function<bool(int32_t& Points, int32_t& Capacity)> MartialPoints;
  std::function<int32_t()> UnreadMail;
  // The chat log in the side window (its mode 3) and back, with the input bar's two buttons.
  std::function<bool()> FullScreen;
  std::function<bool()> ChatInSideWindow;
  std::function<void(bool Side)> SetChatInSideWindow;
};
inline TSysTemBarHooks SysTemBarHooks;

// The bar at the bottom right: ten system buttons with their Ctrl keys, the chat-window button,
// mail and auto-play animations, the martial-points gauge, and the fight command panel that slides
// in from the right edge with its Alt keys.
class TSM_SysTemBar : public TSe_FixedForm {
 public:
  static constexpr int32_t kWidth = 436, kHeight = 56;
  static constexpr int32_t kPanelWidth = 330;
  static constexpr uint16_t kAttack = 10000, kCapture = 10001, kDefend = 10002, kEscape = 10003;

  TSM_SysTemBar();
  ~TSM_SysTemBar() override;

  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;

  using TSe_FixedForm::Click;
  void Click(int32_t Tag);
  // The window of system button 1..10 (also Ctrl+letter), without the click's refusals.
  void ToggleSystemWindow(int32_t Tag);
  bool HandleFightKey(uint16_t Key, uint32_t Shift);
  bool HandleWatchKey(uint16_t Key, uint32_t Shift);
  void SlideFightPanel(uint8_t Open);
  void HideFightPanel(uint8_t Flag);
  void ResetState();
  void Relayout();
  void ToggleChatWindow();
  // The feature switches: army (byte 3) and auto-play (byte 2).
  void ApplyArmySwitch(bool On);
  void ApplyAutoPlaySwitch(bool On);
  // Raises the attention flag of the system button whose hint is Utf8Hint ("任務[CTRL+Q]"); false
  // for a hint no button has.
  bool MarkButton(const std::string& Utf8Hint);
  // The letter's system button for Ctrl+letter, 0 for none.
  static int32_t TagOfCtrlLetter(char Letter);
  // The panel's slide offset of a frame 1..7.
  static int32_t SlideOffset(int32_t Frame, int32_t PanelWidth);
  void PlaceFightPanel(int32_t Frame);

  TSe_panel* ButtonPanel = nullptr;
  std::array<TSe_FixedButton*, 11> SystemButtons{};  // 1..10
  int32_t AutoPlayPicture = -1;
  int32_t AutoPlayButtonPicture = -1;  // "Btn_InputBar09", put back while the animation is off
  uint32_t AutoPlayTick = 0;
  uint8_t AutoPlayFrame = 0;
  TSe_Button* ChatWindowButton = nullptr;
  double MailTick = 0;
  double MailInterval = 150.0;
  int32_t MailPicture = -1;
  std::array<uint8_t, 11> Attention{};  // 1..10
  int32_t MailFrame = 0;
  // Where the last frame drew the mail animation (empty when it drew none): a click there belongs
  // to the bar, never to the map under it.
  TRect MailRect{};
  bool MailIconAt(int32_t X, int32_t Y) const {
    return Visible && X >= MailRect.Left && X < MailRect.Right && Y >= MailRect.Top && Y < MailRect.Bottom;
  }
  uint8_t FullGaugeFrames = 11;
  uint8_t FullGaugeFrame = 0;
  uint32_t FullGaugeTick = 0;
  int32_t GaugePicture = -1;
  int32_t FullGaugePicture = -1;
  uint8_t FightPanelOpen = 0;
  TSe_panel* FightPanel = nullptr;
  std::array<TSe_FixedButton*, 8> CommandButtons{};  // 1..7
  std::array<uint8_t, 8> CommandAttention{};         // 1..7
  uint8_t SlideFrame = 0;
  TSe_FixedButton* LeaveWatchingButton = nullptr;
  int32_t BreakIcon = -1;
  // The mission countdown panel the bar owns; placed and slid with the fight panel.
  TSe_GrBasic* CountdownPanel = nullptr;
  TSM_MissionCountDownPanel* Countdown = nullptr;

 private:
  uint8_t FightState() const;
  int32_t ActingKind() const;  // -1 without an acting fighter
  void Message(const char* Utf8, int32_t Ms) const;
  void RunCommand(int32_t Tag);
  void DrawAutoPlay(const TSe_HInputDevice& Input);
  void DrawMail();
  void DrawMartialGauge(const TSe_HInputDevice& Input);
  void DrawHighlights();
  void DrawHighlight(std::unique_ptr<THudHighlight>& Highlight, const TSe_GrBasic& Button);

  std::array<std::unique_ptr<THudHighlight>, 11> highlights_;        // 1..10, made on first need
  std::array<std::unique_ptr<THudHighlight>, 8> commandHighlights_;  // 1..7
};

inline std::unique_ptr<TSM_SysTemBar> SM_SysTemBar;
