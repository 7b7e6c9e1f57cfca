#pragma once
#include <cstdint>
#include <functional>
#include <string>

// The remembered server choice ("Login" section of config.ini).
struct TServerChoice {
  int32_t GroupIndex = 0;
  int32_t GroupTopLine = 0;
  int32_t ServerIndex = 0;
  int32_t ServerTopLine = 0;
};

// What the login windows need of the shell: the connection controller's flags, the settings, the
// game socket, the status feed and the HTTP pool. The shell wires them at start-up; an empty seam
// does nothing and a query answers false, 0 or empty.
struct TLoginSeams {
  // Connection controller.
  std::function<bool()> LoggedIn;
  std::function<void()> ClearLoggedIn;
  std::function<void()> ClearAutoRelogin;
  std::function<bool()> ReloginMode;  // an automatic re-login is under way
  std::function<bool()> LineSwitchPending;
  std::function<uint8_t()> MovieState;
  std::function<std::string()> Account;
  std::function<void(const std::string&)> SetAccount;
  std::function<void(const std::string&)> SetScrambledPassword;
  std::function<void(const std::string&)> SetServerAddress;
  // The game socket: opened on the chosen server's address; closed by the login window's back path.
  std::function<void(const std::string& address)> OpenGameSocket;
  std::function<void()> CloseGameSocket;
  // Status feed: the load state of a server number (records 1..300; 255 when none), and a restart.
  std::function<uint8_t(uint16_t server)> LoadState;
  std::function<void()> RestartStatusFeed;
  // Settings.
  std::function<TServerChoice()> ReadChoice;
  std::function<void(const TServerChoice&)> WriteChoice;
  std::function<std::string(int n)> SavedId;  // n = 1..10
  std::function<void(const std::string&)> RememberId;
  // Downloads the server list; done(success, body) runs on the main thread.
  std::function<void(std::function<void(bool ok, const std::string& body)> done)> DownloadList;
  // The status panel's server name.
  std::function<void(const std::string&)> SetServerName;
  std::function<void()> CloseMainForm;
};

inline TLoginSeams LoginSeams;

template <typename Seam, typename... Args>
void LoginCall(const Seam& seam, Args&&... args) {
  if (seam) seam(std::forward<Args>(args)...);
}

template <typename Result, typename Seam, typename... Args>
Result LoginAsk(const Seam& seam, Result fallback, Args&&... args) {
  return seam ? static_cast<Result>(seam(std::forward<Args>(args)...)) : fallback;
}
