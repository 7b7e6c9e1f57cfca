#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "widgets/Se_Form.h"

class TSe_Button;
class TSe_SizeBtn;

// The kill tracker: the server's kill counts of a kill mission (kind 16: one kind of NPC, kind 17:
// up to three) over a translucent dark background; it stays until the player closes it.
class TMS_MissionGuessKillNpcForm : public TSe_Form {
 public:
  TMS_MissionGuessKillNpcForm();
  ~TMS_MissionGuessKillNpcForm() override;

  void ShowKillMission(uint16_t MissionId);
  void ClearLines();
  void Reset();
  void Hide() override;
  void Paint() override;
  void ToggleBackground();
  void ResizeDone();
  // The lines that fit the window's height, cut to its width.
  std::vector<std::string> ShownLines() const;

  std::array<std::string, 4> KillNames{};  // 1..3
  std::array<uint32_t, 4> KillCounts{};
  uint8_t WashAlpha = 120;
  uint32_t WashColor = 0;
  bool BackgroundOff = false;
  TSe_Button* BackgroundSwitch = nullptr;
  TSe_SizeBtn* Handle = nullptr;
};

inline std::unique_ptr<TMS_MissionGuessKillNpcForm> MS_MissionGuessKillNpcForm;
