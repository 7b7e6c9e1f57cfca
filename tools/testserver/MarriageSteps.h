#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The walker's partner: 2009 ("P2009"), married on 2026-05-20. 2001 is a friend to invite.
inline constexpr int32_t kPartnerId = 2009;
// The gift money the couple has collected when "gift" opens the withdrawal window.
inline constexpr int32_t kGiftBalance = 50000;

// Commands: "couple": the walker carries 150000 (26/4), is married to 2009 (45/10: status 2, love
// 120, anniversary 11, couple number 7) and the partner comes online (45/9, line 1). "wedding": the
// booking window (45/1) with three slots on 2026-12-24 at 12:00, 15:00 and 18:00, booked 4, 5 and 0
// times. "venues": the entry window (45/3) with two weddings, the second free. "gift": the
// withdrawal window (45/11) over kGiftBalance. "invitation": the invitation window (45/6) for the
// wedding at 2026-12-24 18:00. False for another command.
bool MarriageCommand(const std::string& Line, std::vector<std::string>& Messages);
// The server's answers: 45/8 with the partner's record (45/7), a booking (45/2) with result 1, an
// entry (45/3) with result 3, invitations (45/5) with result 5, a withdrawal (45/7) with the balance
// left (45/12). Nothing for other requests.
std::vector<std::string> MarriageEcho(const std::string& Payload);
// Answers the requests above; Log gets a line naming the gift recipient of each 25/31.
void AddMarriageSteps(GameServer& Server, std::function<void(const std::string&)> Log = {});

}  // namespace testserver
