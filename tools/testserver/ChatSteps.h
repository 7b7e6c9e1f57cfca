#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

class GameServer;
struct WorldCharacter;

// The chat partner the server speaks for: crowd member 2001 ("P2001"), a friend of the walker.
inline constexpr int32_t kChatPartner = 2001;

// What the walker gets at world entry (after 95/4): three friends (2001 online, one offline), two
// sworn siblings, a style-1 announcement and a plain announcement (2/12).
std::vector<std::string> ChatEntryMessages();
// The two mails the walker finds at world entry (18/1): one of kind 1, one without a subject.
std::string EntryMails();
// One more mail (command "mail"), from sworn sibling 2003.
std::string OneMail();
// Crowd member 2001's equipment (command "eqview", 49/1): a helmet, a sword and a necklace slot.
std::string EquipmentView();
// Command "notice": the notice board's text (36/2), then the board opens (36/1). "board": the
// leave-word board opens (36/3) with six entries (36/4). Empty for another command.
std::vector<std::string> BoardCommand(const std::string& Line);
// The server's answer to a chat request of the client: 2/2 comes back from the player, 2/3 from
// the own id (from 0 when the addressee is not a known name); 14/2 is answered with result 3,
// answer 1; a mail (18/1, 18/3) with 18/2 result 1; an assist (68/1) with 68/2 code 2; a friend deleted
// (14/4) with 14/3 for that id; a post on the leave-word board (36/1) comes back as the walker's entry
// (36/5), a removal (36/2) as 36/6 for that row. Nothing for other requests.
std::vector<std::string> ChatEcho(const std::string& Payload, int32_t OwnId);
// Command "chat <sub> <text>": a family-2 line of that sub-code from 2001 ("chat gm <text>": a
// shout from game master 150); false for another command. "invite": 2001 asks the walker to be
// his friend (14/2 result 2). "mail": one more mail (18/1). "eqview": 2001's equipment (49/1).
// "assist": the assist list (68/1) with 2001, 2002 and 9999, whom nobody knows. "sworn": the
// sworn-title question (68/3).
bool ChatCommand(const std::string& Line, std::string& Message, std::string& Error);

void AddChatSteps(GameServer& Server, const WorldCharacter& Character);

}  // namespace testserver
