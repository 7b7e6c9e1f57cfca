#pragma once
#include <cstdint>
#include <functional>

// What the season pass and the award tables ask of the shell: the server clock and the feature
// switches (bytes 49 and 50 of the switch block).
struct TPassHooks {
  std::function<double()> ServerNow;  // date-time
  // Byte of the switch block; false before the first block arrived.
  std::function<bool(uint8_t Byte)> SwitchOn;
};

inline TPassHooks PassHooks;

namespace pass_switch {
constexpr uint8_t kBuy = 49;
constexpr uint8_t kPass = 50;
}  // namespace pass_switch

inline double PassServerNow() {
  return PassHooks.ServerNow ? PassHooks.ServerNow() : 0.0;
}
