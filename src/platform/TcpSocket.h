#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Events.h"

namespace platform {

// A non-blocking TCP client connection. Its connect, read, disconnect and error events are raised
// only from Poll (or PollAll), which the main loop calls between ticks, so handlers run on the main
// thread as window messages did. Closing an open connection raises the disconnect event at once.
class TcpSocket {
 public:
  enum class ErrorEvent : uint8_t { Lookup, Connect, Send, Receive, Disconnect };

  TcpSocket();
  ~TcpSocket();  // closes without raising events
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  std::string Address;  // dotted address or host name
  uint16_t Port = 0;

  std::function<void()> OnConnect;
  std::function<void()> OnRead;
  std::function<void()> OnDisconnect;
  // errorCode is the system's error number; a handler may set it to 0. The connection is closed
  // after the event when the handler left it open.
  std::function<void(ErrorEvent, int& errorCode)> OnError;

  // Starts connecting to Address:Port. Failures arrive later as an error event.
  void Open();
  // Closes the connection; raises the disconnect event when it was open (connecting or connected).
  void Close();
  bool Active() const { return fd_ >= 0; }
  bool Connected() const { return fd_ >= 0 && state_ == State::Connected; }

  // Bytes the connection took (possibly fewer than size, 0 when the system buffer is full), or -1
  // when it is not connected or the send failed.
  int SendBuf(const void* data, int size);
  // Bytes read (0 when none are waiting), or -1 when not connected or on failure.
  int ReceiveBuf(void* data, int size);
  // What one read event takes at most: a peer that never pauses cannot hold up a tick, and the
  // rest waits for the next event.
  static constexpr int kMaxReadPerEvent = 64 * 1024;
  // The bytes waiting now, at most maxBytes of them.
  std::string ReceiveText(int maxBytes = kMaxReadPerEvent);

  std::string RemoteAddress() const;
  std::string LocalAddress() const;

  // Raises whatever events are due for this connection: at most one of connect, read,
  // disconnect or error per call.
  void Poll();
  // Polls every live socket once.
  static void PollAll();
  // What the main loop's wait watches: connecting sockets for writability, connected ones for
  // input once their last read event was followed by a read (a handler that leaves the bytes
  // waiting is not woken again for them, or the loop would spin).
  static std::vector<WatchedSocket> WatchList();

 private:
  enum class State : uint8_t { Idle, LookupFailed, Connecting, Connected };
  void CloseSilently();
  void RaiseError(ErrorEvent event, int code);

  int fd_ = -1;
  State state_ = State::Idle;
  int pendingError_ = 0;
  bool readSinceReadEvent_ = true;
};

}  // namespace platform
