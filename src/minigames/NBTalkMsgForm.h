#pragma once
#include <cstdint>
#include <memory>

#include "widgets/Se_TalkMsgFormPlus.h"

// The stage challenge's scripted talk: one line at a time in the message box with the speaking
// NPC's portrait standing on the box. The driving player's bubble moves the talk on (92/30) by a
// click or after 5 s; the others watch until the server hides it.
class TNBTalkMsgForm : public TSe_TalkMsgFormPlus {
 public:
  static constexpr uint32_t kDriveMs = 5000;

  TNBTalkMsgForm();

  // Nothing for a stage or talk the tables do not hold.
  void ShowTalk(uint16_t Stage, uint16_t TalkId, bool Driving);
  void Advance();
  void DrawSpeaker() override;
  void Paint() override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;

  uint8_t TalkMode = 0;  // 0 watching, 1 driving, 2 finished (92/30 sent)
  uint32_t ShownAt = 0;
};

inline std::unique_ptr<TNBTalkMsgForm> NBTalkMsgForm;
