#pragma once
#include <array>
#include <cstdint>

namespace testserver {

class GameServer;

// The IP lock wizard's round trips, against five lock addresses this server keeps: 78/1 answers
// with the client's address (Current) and the groups, 78/2 stores the groups it carries and sends
// them back to be confirmed, 78/3 answers that the locks were set (1) or, with every group open,
// all deleted (2). A line switch (1/50) is only logged: the move to another line is not served.
using IpOctets = std::array<uint8_t, 4>;
void AddIpLockSteps(GameServer& server, IpOctets Current = {127, 0, 0, 1});

}  // namespace testserver
