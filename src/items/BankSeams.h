#pragma once
#include <cstdint>
#include <functional>

namespace bank_seams {

// What the bank windows need of owners elsewhere.
struct TBankHooks {
  std::function<bool()> SlotGameShown;     // the slot game window is up: no single deposit
  std::function<void()> ContinueMapEvent;  // the event engine's continue flag: a waiting map event goes on
};
inline TBankHooks Hooks;

}  // namespace bank_seams
