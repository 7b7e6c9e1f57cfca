#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bank_seams {

// What the bank and escort windows need of owners elsewhere.
struct TBankHooks {
  std::function<bool()> SlotGameShown;     // the slot game window is up: no single deposit
  std::function<void()> ContinueMapEvent;  // the event engine's continue flag: a waiting map event goes on
  std::function<bool()> InSelfDrawChess;   // the player sits at a self-draw chess table
  std::function<std::vector<std::string>()> FriendNames;  // friend entries 1..100 in use
};
inline TBankHooks Hooks;

}  // namespace bank_seams
