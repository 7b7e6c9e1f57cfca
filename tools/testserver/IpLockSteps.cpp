/*
 * Answers the lock wizard's three requests from one set of address groups and plays a line switch
 * with a fixed ticket. The handlers of family 78 share a LockState, kept alive by the shared
 * pointers they capture, and read or write its groups under its mutex; the line switch handlers do
 * not use that state.
 */
#include "IpLockSteps.h"

#include <memory>
#include <mutex>
#include <string>

#include "GameServer.h"

namespace testserver {

namespace {

constexpr size_t kGroups = 5;

struct LockState {
  std::mutex mutex;
  std::array<IpOctets, kGroups> groups{};
};

std::string Message(uint8_t sub) {
  return std::string{char(78), char(sub)};
}

void Append(std::string& out, const IpOctets& octets) {
  for (uint8_t b : octets) out.push_back(static_cast<char>(b));
}

}  // namespace

void AddIpLockSteps(GameServer& server, IpOctets Current, std::function<void(const std::string&)> Log) {
  auto state = std::make_shared<LockState>();
  server.On(78, 1, [state, Current](GameServer& s, const std::string&) {
    std::string reply = Message(1);
    Append(reply, Current);
    {
      std::lock_guard lock(state->mutex);
      for (const IpOctets& g : state->groups) Append(reply, g);
    }
    s.Send(reply);
  });
  server.On(78, 2, [state](GameServer& s, const std::string& payload) {
    // The two code bytes and five groups of four make 22 bytes. Checking before the loop means
    // that a request is stored whole or not at all.
    if (payload.size() < 2 + 4 * kGroups) return;  // a short request gets no answer
    std::string reply = Message(2);
    std::lock_guard lock(state->mutex);
    for (size_t g = 0; g < kGroups; ++g) {
      for (size_t k = 0; k < 4; ++k) state->groups[g][k] = static_cast<uint8_t>(payload[2 + 4 * g + k]);
      Append(reply, state->groups[g]);
    }
    s.Send(reply);
  });
  server.On(1, 50, [](GameServer& s, const std::string&) {
    std::string move{char(1), char(11)};
    Append(move, IpOctets{127, 0, 0, 1});
    s.Send(move + kLineTicket);
  });
  // The ticket ends the request (after the account); only whether it matches is logged.
  server.On(1, 52, [Log](GameServer&, const std::string& payload) {
    // The array's size counts the terminating zero, which is not part of the ticket sent.
    const size_t n = sizeof kLineTicket - 1;
    // The length test comes first because the size minus n would wrap around on a very short
    // payload.
    const bool same = payload.size() >= 2 + n && payload.compare(payload.size() - n, n, kLineTicket) == 0;
    if (Log) Log(same ? "1/52 presents the line ticket" : "1/52 presents another ticket");
  });
  server.On(78, 3, [state](GameServer& s, const std::string&) {
    bool any = false;
    {
      std::lock_guard lock(state->mutex);
      // A group of four zeros counts as open, so a single other group is enough for result 1.
      for (const IpOctets& g : state->groups) any = any || g != IpOctets{};
    }
    s.Send(Message(3) + char(any ? 1 : 2));
  });
}

}  // namespace testserver
