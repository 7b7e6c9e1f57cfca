#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "widgets/Se_panel.h"

// One notice line.
struct rMsgFlash {
  int32_t X = 0;
  int32_t Y = 0;
  std::string Text;  // Big5
  uint8_t FontSize = 16;
  uint32_t Color = 0;
  uint32_t OutlineColor = 0;
};

// Short notice lines that show up centred in the upper middle of the screen, rise 2 px every
// 30 ms and vanish at the top; new lines queue below those still rising.
class TCY_MsgFlash : public TSe_panel {
 public:
  TCY_MsgFlash();

  void AddMessage(const std::string& Text, uint8_t FontSize, uint32_t Color, uint32_t OutlineColor);
  void Clear();
  void RiseStep();
  void DrawLines();

  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;

  std::vector<rMsgFlash> Messages;  // oldest first, so ordered by Y
  int32_t TopLimit = 0;
  double LastRise = 0;  // tick count
};

inline std::unique_ptr<TCY_MsgFlash> MsgFlash;
