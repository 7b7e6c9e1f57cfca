#pragma once
#include <functional>
#include <string>

// What the move to another line (1/11) and the online-time warnings reach above the figure
// registry; the shell wires them. An empty hook does nothing (the query answers false).
namespace character_seams {

struct TLineMoveHooks {
  // Hides the line-switch window, resets the client to login (socket closed) and opens the game
  // socket to Address, where the re-login presents the player's relog token.
  std::function<void(const std::string& Address)> ConnectToLine;
  // The move cannot go on: back to login.
  std::function<void()> ReturnToLogin;
  // The status panel's server title.
  std::function<void(const std::string& Title)> SetServerTitle;
  // The connection controller's or the online-tip window's flags that silence the warnings.
  std::function<bool()> OnlineNoticesSilenced;
};
inline TLineMoveHooks LineMoveHooks;

}  // namespace character_seams
