#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The switches the server keeps for the options window (33/2): PK, join and auto-reconnect.
std::string OptionSwitches(bool Pk, bool Join, uint8_t AutoReconnect);
// The server's closing message (family 0) with its reason code.
std::string ClosingMessage(uint8_t Reason);

// A player asking to join the walker's party (13/1) or inviting him into his (13/9).
std::string JoinRequest(int32_t Id);
std::string PartyInvitation(int32_t Id);
// An invitation into party room Room of stage 1-101 from Inviter (98/18), his look record blank.
std::string PartyRoomInvitation(int32_t Room, int32_t Inviter, const std::string& Name);
// The PK boards (36/9, ranks 1..3 named on board 1, rank 1 on board 2) and the board shown (36/8).
std::vector<std::string> PkBoards();
// Teleport points 1 and 3 saved on the walker's map (23/117), then records of index 0 and 4 that
// the client ignores.
std::string FlyPoints(uint16_t Map);
// The teleport scroll item in the walker's carried slot 14 (23/8).
constexpr uint8_t kFlyScrollSlot = 14;
constexpr uint16_t kFlyScrollItem = 45;
std::string FlyScrollItem();
// The service page's two headings (the first given) and eight links (79/1), a link's reward (79/2)
// and the service button's highlight (79/3).
std::string ForumLinks(const std::string& Heading);
std::string ForumReward(uint8_t Link, uint16_t Reward);
std::string ForumAttention(bool On);
// The walker's carried money and coins (26/4).
std::string MoneyValues(int32_t Gold, int32_t Coins);
// The attribute reset for the walker: 5 points, initial values 5 each (42/1).
std::string AttributeReset();

// The feature switches (1/15), all off but the chess table's (byte 31) when Chess.
std::string FeatureSwitches(bool Chess);
// An activity week of two records today (80/6): 1 "Race" from level 1, 2 "Quiz" from level 30.
std::string NoticeActivities(uint8_t Today);
// Activity Record opens for entry (80/1 kind 5): the activity notice shows.
std::string ActivityOpens(uint16_t Record);

// "drop" closes the client's line; "drop <reason>" sends the closing message with that reason
// first; "joinask", "partyinvite" (from crowd member 2001), "pkboard", "flypoints", "regress" send
// the messages above; "activity <record>" sends the week above and the record's opening. False when the line is not such a command.
bool OptionCommand(GameServer& Server, const std::string& Line, std::string& Reply);

}  // namespace testserver
