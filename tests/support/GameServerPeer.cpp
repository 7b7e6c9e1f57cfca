/*
 * Client bytes enter through OnBytes on the server's thread, are unscrambled, cut into frames and
 * appended to payloads_, where Payloads and WaitForPayloads read them under mutex_. Replies go the
 * other way: Frame adds the header, Scramble hides it and the TCP server sends the result.
 */
#include "support/GameServerPeer.h"

#include "net/ProtocolKeys.h"

namespace testsupport {

GameServerPeer::GameServerPeer() : server_(std::make_unique<TcpTestServer>()) {
  server_->SetOnData([this](const std::string& chunk) { OnBytes(chunk); });
}

GameServerPeer::~GameServerPeer() {
  server_->Stop();
}

std::string GameServerPeer::Frame(const std::string& payload) {
  std::string frame = "\xF4\x44";
  // Low byte first: a 300-byte payload gives 44, then 1. Two bytes hold lengths up to 65535.
  frame.push_back(static_cast<char>(payload.size() % 256));
  frame.push_back(static_cast<char>(payload.size() / 256));
  return frame + payload;
}

std::string GameServerPeer::Scramble(std::string bytes) {
  // XOR with one fixed byte undoes itself, so the same call serves both directions and chunk
  // borders do not matter.
  for (char& c : bytes) c = static_cast<char>(c ^ static_cast<char>(protocol_keys::kStreamKey));
  return bytes;
}

bool GameServerPeer::SendPlain(const std::string& unscrambledBytes) {
  return server_->Send(Scramble(unscrambledBytes));
}

void GameServerPeer::FloodFrames(const std::string& payload) {
  // Many frames per write, so the flood is limited by the client, not by the peer's system calls.
  const std::string frame = Frame(payload);
  std::string block;
  while (block.size() < 64 * 1024) block += frame;
  server_->StartFlood(Scramble(block));
}

void GameServerPeer::OnBytes(const std::string& chunk) {
  std::vector<std::string> complete;
  std::function<void(GameServerPeer&, const std::string&)> onPayload;
  {
    std::lock_guard lock(mutex_);
    // A new accept count means a new connection; half a frame left from the old one would corrupt
    // its first frame.
    if (server_->Accepted() != connection_) {
      connection_ = server_->Accepted();
      pending_.clear();
    }
    pending_ += Scramble(chunk);
    for (;;) {
      if (pending_.size() < 4) break;
      if (static_cast<uint8_t>(pending_[0]) != 0xF4 || static_cast<uint8_t>(pending_[1]) != 0x44) {
        pending_.erase(0, 1);  // the client never sends garbage; skip byte by byte
        continue;
      }
      const size_t length = static_cast<uint8_t>(pending_[2]) + 256u * static_cast<uint8_t>(pending_[3]);
      // The rest of the frame has not arrived yet, so its start stays in pending_ for the next
      // chunk.
      if (pending_.size() < 4 + length) break;
      complete.push_back(pending_.substr(4, length));
      pending_.erase(0, 4 + length);
    }
    for (const auto& payload : complete) payloads_.push_back(payload);
    // The handler is copied here and run after the lock is released, so it may itself call
    // Payloads or SetOnPayload, which take mutex_.
    onPayload = onPayload_;
    changed_.notify_all();
  }
  if (onPayload) {
    for (const auto& payload : complete) onPayload(*this, payload);
  }
}

std::vector<std::string> GameServerPeer::Payloads() const {
  std::lock_guard lock(mutex_);
  return payloads_;
}

bool GameServerPeer::WaitForPayloads(size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return payloads_.size() >= count; });
}

void GameServerPeer::SetOnPayload(std::function<void(GameServerPeer&, const std::string&)> onPayload) {
  std::lock_guard lock(mutex_);
  onPayload_ = std::move(onPayload);
}

}  // namespace testsupport
