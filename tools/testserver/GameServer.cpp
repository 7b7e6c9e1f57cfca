/*
 * Hands each client payload to the step registered under its first two bytes, and runs greetings
 * and timers on a thread of its own. The constructor connects OnPayload and starts that thread at
 * once, so steps are added while the server is already running; mutex_ guards steps_ and timers_
 * for that reason.
 */
#include "GameServer.h"

#include <chrono>

#include "net/RequestDecoder.h"
#include "support/PeerMessages.h"

namespace testserver {

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i) out.push_back(' ');
    // Without the cast a signed char above 127 would give a negative index. 0x4E splits into 4 and
    // 14, written "4E".
    const auto b = static_cast<uint8_t>(bytes[i]);
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

GameServer::GameServer(LogLine log, LogLine raw) : log_(std::move(log)), raw_(std::move(raw)) {
  peer_.SetOnPayload(
      [this](testsupport::GameServerPeer&, const std::string& payload) { OnPayload(payload); });
  greeter_ = std::thread([this] { GreetLoop(); });
}

// The thread uses peer_, so it is joined before the peer stops; it notices stop_ after its current
// pass.
GameServer::~GameServer() {
  stop_ = true;
  greeter_.join();
  peer_.Server().Stop();
}

void GameServer::On(uint8_t family, uint8_t sub, ReplyStep step) {
  std::lock_guard lock(mutex_);
  steps_[{family, sub}] = std::move(step);
}

void GameServer::After(uint8_t family, uint8_t sub, ReplyStep step) {
  std::lock_guard lock(mutex_);
  ReplyStep& slot = steps_[{family, sub}];
  // The earlier step moves into the new one, so repeated calls build a chain run in order of
  // registration. With none registered, first is empty and skipped. A later On replaces the whole
  // chain.
  slot = [first = std::move(slot), next = std::move(step)](GameServer& s, const std::string& payload) {
    if (first) first(s, payload);
    next(s, payload);
  };
}

bool IsWorldEntry(const std::string& payload) {
  return payload.size() >= 3 && uint8_t(payload[0]) == 95 && uint8_t(payload[1]) == 4 && payload[2] == 0;
}

void GameServer::AfterWorldEntry(ReplyStep step) {
  After(95, 4, [next = std::move(step)](GameServer& s, const std::string& payload) {
    if (IsWorldEntry(payload)) next(s, payload);
  });
}

void GameServer::Later(uint32_t Ms, TimedStep step) {
  std::lock_guard lock(mutex_);
  timers_.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(Ms), 0, std::move(step)});
}

void GameServer::Every(uint32_t Ms, TimedStep step) {
  std::lock_guard lock(mutex_);
  timers_.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(Ms), Ms, std::move(step)});
}

void GameServer::RunDueTimers() {
  const auto now = std::chrono::steady_clock::now();
  std::vector<TimedStep> due;
  {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < timers_.size();) {
      Timer& t = timers_[i];
      if (t.due > now) {
        ++i;
        continue;
      }
      // Copied rather than moved, because a repeating timer needs its step again.
      due.push_back(t.step);
      if (t.periodMs != 0) {
        // Counts from now, not from the missed time: a 1000 ms timer run 40 ms late is next due
        // 1000 ms after that run, and missed periods are not made up.
        t.due = now + std::chrono::milliseconds(t.periodMs);
        ++i;
      } else {
        timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
  // Outside the lock: a step may send, register replies or set new timers.
  for (TimedStep& step : due) step(*this);
}

// Logs even payloads too short to have a sub-code; those and codes without a step get no answer.
void GameServer::OnPayload(const std::string& payload) {
  if (log_) log_(TRequestDecoder::Describe(payload));
  if (raw_) raw_(Hex(payload));
  if (payload.size() < 2) return;
  // The copy lets the step run without the lock, so it can call On, After or Later, which take the
  // same mutex.
  ReplyStep step;
  {
    std::lock_guard lock(mutex_);
    const auto found = steps_.find({static_cast<uint8_t>(payload[0]), static_cast<uint8_t>(payload[1])});
    if (found != steps_.end()) step = found->second;
  }
  if (step) step(*this, payload);
}

void GameServer::GreetLoop() {
  int greeted = 0;
  while (!stop_) {
    // The wait also paces the loop: with no new connection, the timers are checked about every 50
    // ms.
    if (peer_.Server().WaitForAccepted(greeted + 1, std::chrono::milliseconds(50))) {
      greeted = peer_.Server().Accepted();
      Send(testsupport::ServerChosenReply(ServerNumber, LineNumber));
    }
    RunDueTimers();
  }
}

}  // namespace testserver
