#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

// Holds the local player's chat permission flags, which the chat bar, the stall and the mute
// notices set and read.
class TSe_SendMailForm : public TSe_Form {
 public:
  TSe_SendMailForm();

  // The mute notice of kind 1..4 (16/7); the unmute notices.
  void ApplyChatBan(uint8_t Kind);
  void ClearMute() { Muted = false; }
  void ClearGmChannelBlock() { GmChannelBlocked = false; }
  void ClearSpeakTooOften() { SpeakTooOften = false; }
  // The return to login: GmChannelBlocked waits for its own notice.
  void Reset();

  bool CanSpeak = true;
  bool Muted = false;
  bool GmChannelBlocked = false;
  bool SpeakTooOften = false;
};

inline std::unique_ptr<TSe_SendMailForm> Se_SendMailForm;

// A player's name by id: the own record, then the world-player table; empty when unknown.
std::string GetPlayerNameById(int32_t Id);
