#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the party questions, the mentor records and the escort consignments reach outside the
// characters; the shell wires them. An empty hook answers 0 or an empty text and does nothing.
namespace character_seams {

struct TPartyHooks {
  std::function<void(uint8_t Answer)> StageAnswer;  // the answer 21/1 and 21/2 carry
  std::function<void()> RefreshFriendList;          // TMR_FriendForm
  std::function<void()> RefreshEscortItems;         // TCL_Register
  std::function<std::string()> EscortReceiver;      // the name typed in the escort window
};
inline TPartyHooks PartyHooks;

}  // namespace character_seams
