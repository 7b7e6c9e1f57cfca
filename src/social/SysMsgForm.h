#pragma once
#include <memory>

#include "social/TalkMsgForm.h"

// The system log: a chat log without the fight switch, docked directly above the chat log, as wide
// as it and moving with it; shouts, world talk and announcements land here.
class TSysMsgForm : public TTalkMsgForm {
 public:
  TSysMsgForm();

  void LayoutControls(bool SkipChatLog) override;
  void SetDisplayMode(uint8_t Mode) override;
  void ResetWindow() override;
  void LoadSettings(const TChatLogSettings& Settings) override;
  void FollowChatLog(bool TakeWidth);

  void Paint() override;
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y) override;

  int32_t Divider = -1;  // "line01", drawn in the side window
  int32_t NormalHeight = 150;

 protected:
  bool InUpperPane() const override { return true; }
  void LayOutInPane(int32_t SideHeight) override;
};

inline std::unique_ptr<TSysMsgForm> SysMsgForm;
