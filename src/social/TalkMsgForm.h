#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "social/Se_CharMsg.h"
#include "widgets/Se_Form.h"

class TSe_FixedButton;
class TSe_PopUpMenu;
class TSe_ScrollButton;
class TSe_SizeBtn;

// The chat log's settings ("MsgSize" of the player's settings file), already clamped.
struct TChatLogSettings {
  int32_t Width = 300, Height = 150, Left = 0, Top = 0;
  uint8_t FormMode = 0;
  int32_t SysMsgHeight = 150;
  bool AddWarMsg = true;
};

// The chat log at the bottom left: the one sink every subsystem writes lines to (AddChatLine, with
// the listen switches, masking, names, the blacklist, channel formats, the marquee and the lock),
// its name menu, save, lock and fight switch, its four display modes and the family-2 messages.
// The system log (TSysMsgForm) is the same window docked above it.
class TTalkMsgForm : public TSe_Form {
 public:
  static constexpr int32_t kMinWidth = 200, kMinHeight = 100;

  TTalkMsgForm();
  ~TTalkMsgForm() override;

  void AddChatLine(int32_t Id, const std::string& Text, uint8_t Channel, std::string Name = {},
                   uint16_t MarqueeStyle = 0, bool Filter = true, const TRoomValues& Room = {});
  void ClearLog();
  // The messages stored in the visible list, oldest first.
  const std::vector<Tse_MsgData>& Messages() const { return MainList->Store; }
  void ToggleLock();
  void ToggleFightMessages();
  void UpdateFightButton();
  void SaveLog();
  void ShowNameMenu(int32_t LineIndex);
  void WhisperToLine(int32_t LineIndex);
  void MenuWhisper();
  void MenuMail();
  void MenuJoinTeam();
  void MenuInviteTeam();
  void MenuChangeLeader();
  void MenuLeaveTeam();
  void MenuAddFriend();
  void MenuBlacklist();
  void MenuJoinPartyRoom();

  // Family 2, each given the payload from the sub-code byte on.
  void RevAnnounce(std::string_view Payload);
  void RevShout(std::string_view Payload);
  void RevLocal(std::string_view Payload);
  void RevWhisper(std::string_view Payload);
  void RevTeam(std::string_view Payload);
  void RevArmy(std::string_view Payload);
  void RevAlliance(std::string_view Payload);
  void RevCamp(std::string_view Payload);
  void RevWorld(std::string_view Payload);
  void RevNpcTalk(std::string_view Payload);
  void RevPartyRoomCall(std::string_view Payload);
  void RevDropped(std::string_view Payload);        // 2/4
  void RevBroadcastPart(std::string_view Payload);  // 2/11
  void RevPlainAnnounce(std::string_view Payload);  // 2/12

  virtual void LayoutControls(bool SkipSysLog);
  virtual void SetDisplayMode(uint8_t Mode);
  virtual void ResetWindow();
  virtual void LoadSettings(const TChatLogSettings& Settings);
  void CycleDisplayMode();
  void ToggleSysLog();
  // The settings the logs give back before a save (mode 3 saves the normal geometry and mode 0).
  void GatherSettings(TChatLogSettings& Settings) const;
  // Mode 3: follows the side window's width and its pane's height each frame.
  void FollowSideWindow();

  void Paint() override;
  void PreRender() override;
  void Render(TSe_HInputDevice& Input) override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y) override;
  void KeyDown(uint16_t& Key, uint32_t Shift) override;
  bool HitTest(int32_t X, int32_t Y) override;

  TSe_CharMsg* MainList = nullptr;
  TSe_CharMsg* HoldList = nullptr;
  TSe_SizeBtn* SizeHandle = nullptr;
  TSe_FixedButton* BarUp = nullptr;
  TSe_FixedButton* BarDown = nullptr;
  TSe_ScrollButton* ScrollBar = nullptr;
  TSe_FixedButton* LineDownButton = nullptr;
  TSe_FixedButton* LineUpButton = nullptr;
  TSe_FixedButton* SaveButton = nullptr;
  TSe_FixedButton* LockButton = nullptr;
  TSe_FixedButton* FightButton = nullptr;
  TSe_PopUpMenu* Menu = nullptr;

  bool Locked = false;
  bool ShowFightMessages = false;
  int32_t ClickedId = 0;
  std::string ClickedName;
  TRoomValues ClickedRoom{};
  std::string LogFilePrefix = "User_";
  bool BroadcastStarted = false;
  uint8_t DisplayMode = 1;
  TRect Normal{};  // left, top, right, bottom outside the side window
  bool Shaded = false;
  uint8_t ShadeAlpha = 120;
  int32_t FramePicture = -1;
  bool WindowTakesMouse = true;  // false in the frameless modes: clicks reach the world

 protected:
  void BuildControls(bool WithFightButton);
  void PlaceControls(int32_t BarHeight, int32_t ListTop, int32_t ListHeightCut, int32_t ButtonY);
  void SetBottomButtonsVisible(bool Shown);
  void SetStripVisible(bool Shown);
  void ApplyMouseMode(bool MainListTakesMouse, uint8_t Mode);
  // The side window's pane the log sits in (the chat log the lower one) and its place there.
  virtual bool InUpperPane() const { return false; }
  virtual void LayOutInPane(int32_t SideHeight);
  void SaveNormal() { Normal = TRect{X, Y, X + Width, Y + Height}; }
  bool OwnsLine(int32_t LineIndex);
  TTalkMsgForm& SystemLog();
  void DrawResizeOutline();

  bool Moving = false;
};

inline std::unique_ptr<TTalkMsgForm> TalkMsgForm;
