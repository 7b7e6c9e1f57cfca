#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "hud/HudHighlight.h"
#include "widgets/LH_Editor.h"
#include "widgets/LH_StringList.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_FixedForm.h"
#include "widgets/Se_panel.h"

class TGC_ComboBox;
class TSe_Button;

// A channel's listen switch: while on, its mark is drawn over the panel.
class TSm_isListenBtn : public TSe_panel {
 public:
  explicit TSm_isListenBtn(TSe_GrBasic* Parent);
  void Paint() override;
  bool On = true;
  int32_t MarkPicture = -1;
};

// A channel's colour square: an index 1..10 into the chat colours.
class TSm_SelChannelColBtn : public TSe_FixedButton {
 public:
  explicit TSm_SelChannelColBtn(TSe_GrBasic* Parent) : TSe_FixedButton(Parent) {}
  int32_t ColorIndex = 1;
};

// The chat line: Esc empties it.
class TSM_TalkEditor : public TLH_Editor {
 public:
  explicit TSM_TalkEditor(TSe_GrBasic* Parent) : TLH_Editor(Parent) {}
  void KeyDown(uint16_t& Key, uint32_t Shift) override;
};

// What the bar asks of the windows around it, wired in src/shell.
struct TInputBarHooks {
  std::function<void()> ToggleEmoteWindow;
  std::function<void()> EmoteTargetIsBar;             // the emote window's codes go to this bar
  std::function<void(int32_t Code)> InsertRoomEmote;  // the chat room's bar, the emote target 2
};
inline TInputBarHooks InputBarHooks;

// The chat input line at the bottom left of the game screen: eight channels with their rules, the
// slash commands, whispers, a ten-line history and the channel panel with listen switches and
// colours.
class TSe_InputBar : public TSe_FixedForm {
 public:
  static constexpr int kChannels = 9;  // 1..9, no row for 7
  static constexpr int kHistory = 10;
  static constexpr uint32_t kBlockMs = 8000;
  static constexpr uint16_t kNoWhisperMap = 10701;

  TSe_InputBar();
  ~TSe_InputBar() override;

  void SendInput();
  void HistoryBack();
  void HistoryForward();
  void SelectChannel(int32_t Channel);
  void ParseSlashCommand(const std::string& Text);
  void WhisperToHuman(int32_t Id);
  void WhisperToName(int32_t Id, const std::string& Name);
  void InsertEmote(int32_t N);
  void ToggleEmoteWindow();
  void OpenChatRoom();
  void ToggleChannelPanel();
  void ToggleListen(int32_t Channel);
  void CycleChannelColor(int32_t Channel);
  void ResolveWhisperTarget();
  void WhisperTargetTab();
  void ClearWhisperTargetId();
  bool CanSpeakAll();
  bool CanSpeakWorld();
  bool CanSpeakCamp();
  void StartGmShoutBlock();
  void StartNoticeBlock();
  void ResetInput();
  void LoadChannelSettings(const std::array<bool, 10>& Listen, const std::array<int32_t, 10>& Colors);
  void Relayout();
  // The chat log moved into the side window (true) or back to the main screen.
  void SetSideWindowMode(bool On);

  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;

  bool Listening(int32_t Channel) const;
  int32_t ColorIndex(int32_t Channel) const;
  // 0x00BBGGRR of colour index 1..10; 0 outside.
  static uint32_t ChannelColor(int32_t Index);
  // The history, oldest first.
  const TLH_StringList& History() const { return HistoryLines; }

  bool GmShoutBlock = false;
  std::array<TSm_isListenBtn*, kChannels + 1> ListenSwitches{};
  std::array<TSm_SelChannelColBtn*, kChannels + 1> ColorSquares{};
  std::array<TSe_panel*, kChannels + 1> SettingColumns{};
  int32_t ChannelBackground = -1;
  TSe_panel* ChannelPanel = nullptr;
  std::array<TSe_FixedButton*, kChannels + 1> ChannelButtons{};
  TSe_FixedButton* ChannelSwitchButton = nullptr;
  bool HighlightFlag = false;  // a new character's opening scene: the display-mode button is marked
  std::unique_ptr<THudHighlight> Highlight;  // made on first need
  TSe_FixedButton* DisplayModeButton = nullptr;
  TSe_Button* SystemLogButton = nullptr;
  uint32_t GmShoutTime = 0;
  bool NoticeBlock = false;
  uint32_t NoticeTime = 0;
  TSe_Button* ChatRoomButton = nullptr;
  int32_t CurrentChannel = 2;
  TSe_panel* InputPanel = nullptr;
  TLH_StringList HistoryLines;
  int32_t HistoryCursor = 0;
  TSM_TalkEditor* Editor = nullptr;
  TSe_FixedButton* EmoteButton = nullptr;
  int32_t WhisperTargetId = 0;
  std::string WhisperTargetName;
  std::string LastWhisperPartner;
  std::string OutgoingText;
  TGC_ComboBox* TargetBox = nullptr;
  bool SideWindowMode = false;

 private:
  void Cleared();
  void ChatLine(const std::string& Text, int32_t Sender = 0);
  void Box(const char* Utf8, int Ms);
  void Sent(uint8_t SubCode, const std::string& Text);
  void AddHistory(const std::string& Line);
  bool SayBlocked(bool& Flag, uint32_t Since, const char* Box);
  void SendWhisper();
  void SayChannel();
  void StartWhisperTo(int32_t Id, const std::string& Name);
  bool FloodRefused();
  bool HornsRefused(int32_t Channel, int32_t Needed, const char* Closed);
  void DrawChannelColors();
  void FitSideWindow();
  void ShowSwitchPicture();
};

inline std::unique_ptr<TSe_InputBar> Se_InputBar;

// Game-master kinds 2, 3, 4 and 6 are never blocked and whisper on channel 7.
bool IsChatGmKind(uint8_t Kind);
