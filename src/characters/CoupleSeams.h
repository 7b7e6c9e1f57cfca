#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the couple and wedding notices reach in windows built elsewhere; the shell wires them. An
// empty hook answers 0 or an empty name and does nothing.
namespace character_seams {

struct TCoupleHooks {
  std::function<int32_t()> PartnerId;        // TCC_CoupleForm
  std::function<std::string()> PartnerName;  // TCC_CoupleForm
  std::function<void()> ShowCoupleWindows;   // the status window and TCC_CoupleForm
  std::function<void()> HideMarryOrder;      // TMS_MarryOrder, when shown
  // A line of the wedding answers in the chat log (TTalkMsgForm): no sender, the filter on, and on
  // channel 0 the marquee style its announcement runs in.
  std::function<void(const std::string& Text, uint8_t Channel, uint16_t MarqueeStyle)> ChatLine;
};
inline TCoupleHooks CoupleHooks;

}  // namespace character_seams
