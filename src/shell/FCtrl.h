#pragma once
#include <cstdint>
#include <memory>
#include <string>

// The connection and game-state object: the flags every subsystem tests to know where the client
// stands, the reconnection timers, the receive buffer and the addresses of the game connection.
class TFCtrl {
 public:
  TFCtrl();

  void ClearReconnect();
  void SetInWorld(bool flag);

  uint8_t InWorld = 0;
  double KeepAliveTime = 0;
  uint8_t LoggedIn = 0;
  uint8_t LinkLost = 0;
  std::string RecvBuffer;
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
  uint8_t ServerKind = 0;
  uint8_t NoticePending = 0;
  uint8_t SafeLockShown = 0;
  uint8_t AutoReconnect = 0;
  uint8_t ReconnectPending = 0;
  uint32_t ReconnectStart = 0;
  uint32_t ReconnectWait = 0;
  std::string SavedPassword;
  uint8_t Connected = 0;
};

extern std::unique_ptr<TFCtrl> FCtrl;
