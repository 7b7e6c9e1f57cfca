#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/TcpTestServer.h"

namespace testsupport {

// The game server side of end-to-end tests: speaks the framing (F4 44, 16-bit little-endian length,
// payload) and the stream scrambling with the shared stream key, records every payload the client
// sends, and plays replies the test scripts: whole frames, frames split at any byte, garbage, and
// closing the connection.
class GameServerPeer {
 public:
  GameServerPeer();
  ~GameServerPeer();

  uint16_t Port() const { return server_->Port(); }
  TcpTestServer& Server() { return *server_; }

  // The unscrambled frame around payload (written independently of the client's builder).
  static std::string Frame(const std::string& payload);
  static std::string Scramble(std::string bytes);

  // Scrambles and sends bytes as they are (frames, pieces of frames or garbage).
  bool SendPlain(const std::string& unscrambledBytes);
  bool SendFrame(const std::string& payload) { return SendPlain(Frame(payload)); }
  void CloseClient() { server_->CloseClient(); }
  // Flood mode: the frame around payload, scrambled, sent without pause until the peer stops.
  void FloodFrames(const std::string& payload);

  // Payloads received from the client, in order, over every connection.
  std::vector<std::string> Payloads() const;
  bool WaitForPayloads(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Scripted reply: called on the peer's thread with each payload the client sends.
  void SetOnPayload(std::function<void(GameServerPeer&, const std::string& payload)> onPayload);

 private:
  void OnBytes(const std::string& chunk);

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::string pending_;
  int connection_ = 0;
  std::vector<std::string> payloads_;
  std::function<void(GameServerPeer&, const std::string&)> onPayload_;
  std::unique_ptr<TcpTestServer> server_;  // last: its threads call into the members above
};

}  // namespace testsupport
