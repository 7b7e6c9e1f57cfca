#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/Se_panel.h"

class TCL_ComboBox;
class TSM_Expression;
class TSM_TalkEditor;
class TSe_FixedButton;

// The chat room's input bar: channel 1 talks to the room (82/3), channel 2 whispers to one member
// (82/6) named in the target box; a ten-line history and the emoticons. Beside it, under the member
// list, a row of emote grid cells holds the first emoticons, which a click types into the editor.
class TMS_ChatRChatBar : public TSe_panel {
 public:
  static constexpr size_t kHistory = 10;
  static constexpr int32_t kQuickEmoticons = 4;

  explicit TMS_ChatRChatBar(TSe_GrBasic* Parent);

  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void Hide() override;

  void Send();
  void WhisperTo(int32_t Id, const std::string& Name);
  void SetChannel(int32_t N);
  void ResolveTarget();
  void InsertEmote(int32_t N);
  // A whisperer's name joins the target box's drop-down list once.
  void AddTarget(const std::string& Name);
  void ToggleEmoteWindow();
  void HistoryPrevious();
  void HistoryNext();
  void ClearInput();
  void Reset();

  int32_t Channel = 1;
  int32_t TargetId = 0;
  std::string TargetName;
  std::string OutText;
  uint8_t OutLength = 0;
  std::vector<std::string> History;      // oldest first
  int32_t HistoryCursor = 0;             // 1..History.size()
  std::vector<std::string> TargetItems;  // the target box's drop-down list

  TSe_FixedButton* ChannelButton = nullptr;
  TSe_panel* ChannelMenu = nullptr;
  TSe_panel* InputPanel = nullptr;
  TSe_FixedButton* EmoteButton = nullptr;
  TSM_TalkEditor* Editor = nullptr;
  TCL_ComboBox* TargetBox = nullptr;
  std::array<TSM_Expression*, kQuickEmoticons> QuickCells{};  // emoticons 1..4

 private:
  // A refused whisper: the editor emptied and a system line in the log; nothing sent.
  void Refuse(const std::string& Line);
  void Sent(uint8_t SubCode);
};
