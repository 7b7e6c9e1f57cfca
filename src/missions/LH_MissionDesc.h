#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "widgets/Se_panel.h"

// The mission tree's hint panel, shared by all labels: level limit, daily count, start scene and
// person, team advice, reset time and state of the hovered label's mission.
class TLH_MissionDesc : public TSe_panel {
 public:
  struct TLine {
    std::string Text;
    uint32_t Colour = 0;
  };

  TLH_MissionDesc();
  void ShowFor(uint16_t MissionId, int32_t MouseX, int32_t MouseY);
  void Hide() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  // "重置剩餘時間: " with hours and minutes only where they are not zero ahead.
  static std::string ResetLine(int32_t Ms);

  std::vector<TLine> Lines;
  uint8_t State = 0;
};

inline std::unique_ptr<TLH_MissionDesc> LH_MissionDesc;
