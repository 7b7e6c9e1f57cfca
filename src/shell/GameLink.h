#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace platform {
class TcpSocket;
}

// Calls the game connection's events make into windows other parts of the client own: the
// disconnection notice, the server list, the login window, the reset and screen transitions.
// Each is empty until its owner wires it; an empty hook does nothing (queries answer false or 0).
struct TLinkHooks {
  std::function<bool()> NoticeVisible;
  std::function<int()> NoticeKind;
  // Clears the notice's text, adds the line and shows it (with its two buttons when asked).
  std::function<void(const std::string& line, bool withButtons)> ShowNotice;
  std::function<void()> HideNoticeCountdown;  // clears the countdown and hides the notice
  std::function<bool()> ServerListVisible;
  std::function<bool()> LineSwitching;  // the local player's line-switch flag
  std::function<void()> ClearLineSwitch;
  std::function<void(int)> StartTransition;
  std::function<void(int)> ResetToLoginState;
  // Puts the password into the login window's field and runs its confirm, which sends the login.
  std::function<void(const std::string& password)> ConfirmLogin;
};

// The game connection between the protocol object and the socket: the send queue with its pacing,
// the framing of received bytes, the receive queue with its dispatch limits, and the socket events
// (disconnect notices, automatic re-login). Main thread only.
class TGameLink {
 public:
  static constexpr uint32_t kSendIntervalMs = 50;
  static constexpr int kMaxDispatchPerTick = 50;
  // The longest frame: header and a payload of 65,535 bytes. A receive buffer longer than this
  // after cutting holds no frame the server could have meant.
  static constexpr size_t kMaxFrameBytes = 4 + 0xFFFF;
  // The largest burst a server sends at once: a scene entered with the most other players a scene
  // holds, each arriving with up to 32 messages (record, place, worn and costume sets, aura, title,
  // stall, generals, ...), and every window's data on top.
  static constexpr size_t kLargestSceneCrowd = 1800;
  static constexpr size_t kMessagesPerArrival = 32;
  static constexpr size_t kWindowDataMessages = 20000;
  static constexpr size_t kLargestBurst = kLargestSceneCrowd * kMessagesPerArrival + kWindowDataMessages;
  // A server that sends faster than the client dispatches is cut off past that burst, long before
  // its backlog could take minutes to play or exhaust memory.
  static constexpr size_t kMaxQueuedPayloads = kLargestBurst;
  static constexpr size_t kMaxQueuedBytes = 16u << 20;

  explicit TGameLink(platform::TcpSocket& socket);
  ~TGameLink();
  TGameLink(const TGameLink&) = delete;
  TGameLink& operator=(const TGameLink&) = delete;

  // Frames, scrambles and queues one payload; a payload over 65,535 bytes is refused.
  void CY_AddSedQueue(const std::string& payload);
  // Sends at most the head of the send queue, at most once per 50 ms.
  void CY_DelSedQueue();
  // Takes at most one bounded read from the socket, cuts frames into the receive queue and closes
  // the connection as a socket error on a protocol error or an overfull queue.
  void ClientSocket1Read();
  void CY_AddRevQueue(const std::string& payload);
  // Dispatches at most 50 queued payloads, stopping when the dispatch hold is set.
  void CY_DelRevQueue();
  void ClientSocket1Connect();
  void ClientSocket1Disconnect();
  void ClientSocket1Error(int& errorCode);
  // Opens the socket to address:port.
  void Open(const std::string& address, uint16_t port);

  platform::TcpSocket& Socket() { return socket_; }

  std::deque<std::string> SedQueue;  // scrambled frames; the head may be a remainder
  std::deque<std::string> RevQueue;  // payloads, oldest first
  // Bytes of the payloads in RevQueue, as far as this object queued and dispatched them.
  size_t QueuedBytes() const { return RevQueue.empty() ? 0 : revQueueBytes_; }
  TLinkHooks Hooks;
  // Receives each dispatched message; the protocol object's RevMsg unless replaced.
  std::function<void(uint8_t family, const std::string& payload)> Dispatch;

 private:
  void CloseForProtocolError(const std::string& reason);
  // Whether the message (family byte first) may be dispatched in the connection's state.
  bool Admitted(const std::string& message);

  platform::TcpSocket& socket_;
  size_t revQueueBytes_ = 0;
  bool refusalNoted_ = false;  // the memo has the first message this connection left unread
};

// The main form's game connection, reached by the protocol object to queue payloads and by the
// connection controller to reopen the socket; set by whoever creates it.
extern TGameLink* MainGameLink;
