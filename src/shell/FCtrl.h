#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/ProtocolKeys.h"
#include "net/RecvRing.h"

// Calls the connection controller makes into windows and managers that other parts of the client
// own. Each is empty until its owner wires it; an empty hook does nothing (queries answer false).
struct TFCtrlHooks {
  // Entering the world, in the order EnterWorld runs them.
  std::function<bool()> CutScenePlayerExists;
  std::function<void()> StopCutScene;    // the player sets MovieState (5 or 2) as it stops
  std::function<void()> EnterPlayerMap;  // event engine enters the map, map loads, scene name
  std::function<void()> ClearSceneEntryFlags;
  std::function<void()> FreeGround;
  std::function<void()> ApplyScreenModeAgain;
  std::function<void()> ClearCharacterTable;
  std::function<void()> CreateSimServer;
  std::function<void()> RememberPlayerPositions;
  std::function<void()> ShowGameWindows;
  std::function<void()> ResetWorldHelpers;
  std::function<void(int)> StartTransition;
  std::function<void()> FinishWorldEntry;  // head picture, mall flag, 23/89, strengthening window
  // Elsewhere.
  std::function<void()> ShowRealNameTip;
  std::function<void()> ShowLoginWindow;  // hides the server list, shows the login window
  std::function<void()> AdvanceGroundCounter;
  std::function<bool()> LineSwitching;  // the local player's line-switch flag
  // The game socket; the main game connection's when not wired.
  std::function<bool()> GameSocketOpen;
  std::function<void(const std::string& address, uint16_t port)> OpenGameSocket;
};

// The connection and game-state object: the flags every subsystem tests to know where the client
// stands, the reconnection timers, the receive buffer and the addresses of the game connection.
class TFCtrl {
 public:
  TFCtrl();

  void ClearReconnect();
  void SetInWorld(bool flag);
  void YieldSlice();
  void EnterWorld();
  // Reopens the game connection when a lost one is due to be retried.
  void CheckReconnect();
  // Family 93, sub-code 1 every 60 s while in the world.
  void SendKeepAlive();
  // Whether map point (x, y) lies beyond the boundary line of a city war field.
  static bool BeyondCityWarLine(int x, int y, int cityKind, int lineKind);
  // Each byte XORed with key; 0 stands for the stream key.
  static std::string XorStream(const std::string& bytes, uint8_t key = 0);
  // Overwrites and empties SavedPassword.
  void ForgetPassword();

  uint8_t InWorld = 0;
  double KeepAliveTime = 0;
  uint8_t LoggedIn = 0;
  // The server accepted the login this client sent on this connection (1/10 with its account).
  uint8_t LoginAccepted = 0;
  uint8_t LinkLost = 0;
  TRecvRing RecvBuffer;
  uint8_t HoldState = 0;
  uint32_t LastSendTick = 0;
  std::string DisconnectText;
  uint8_t FightFlag = 0;
  uint8_t MovieState = 0;
  uint32_t WalkTick = 0;
  std::string ServerAddress;
  std::string LocalAddress;
  std::string AccountName;
  std::string UserFolder;
  uint8_t ServerNumber = 0;
  uint8_t LineNumber = 0;  // the server line (channel) of 1/9
  uint8_t NoticePending = 0;
  uint8_t SafeLockShown = 0;
  uint8_t AutoReconnect = 0;
  uint8_t ReconnectPending = 0;
  uint32_t ReconnectStart = 0;
  uint32_t ReconnectWait = 0;
  // Scrambled with the password key; kept in memory only, never logged or written.
  std::string SavedPassword;
  uint8_t Connected = 0;
  // The game servers' port (a setting; the protocol's port by default).
  uint16_t GamePort = protocol_keys::kGamePort;

  TFCtrlHooks Hooks;

  // Milliseconds of the next reconnect wait: 60,000 + r * 1,000 with r from 0 to 179.
  static uint32_t RandomReconnectWait();
};

// Handler of message 1/9: the server's answer to the server choice (payload starts with the
// sub-code). A payload too short to hold both bytes is dropped with a memo line.
void ApplyServerChosen(const std::string& payload);
// Handler of message 1/32: acknowledges the logout request.
void SendLogoutAck();
// Whether a skill drains life from its target (the tooltip adds a line for these).
bool IsLifeDrainSkill(uint32_t skillId);

extern std::unique_ptr<TFCtrl> FCtrl;
