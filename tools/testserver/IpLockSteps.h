#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace testserver {

class GameServer;

// The IP lock wizard's round trips, against five lock addresses this server keeps: 78/1 answers
// with the client's address (Current) and the groups, 78/2 stores the groups it carries and sends
// them back to be confirmed, 78/3 answers that the locks were set (1) or, with every group open,
// all deleted (2). A line switch (1/50) is answered with the move (1/11) to this server's own
// address and kLineTicket; the client presents the ticket (1/52) when the new line asks (1/32), and
// Log gets whether the ticket it presented is that one.
using IpOctets = std::array<uint8_t, 4>;
inline constexpr char kLineTicket[] = "LN2TICKT";
void AddIpLockSteps(GameServer& server, IpOctets Current = {127, 0, 0, 1},
                    std::function<void(const std::string&)> Log = {});

}  // namespace testserver
