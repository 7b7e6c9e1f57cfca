#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

// The small notices about players: a transformation into an NPC's look (5/20; NPC 0 ends it), a
// new name (1/35) and the stall licence until a date with a number of stall places (23/79).
std::string TransformLook(int32_t Id, uint16_t Npc);
std::string PlayerRenamed(int32_t Id, const std::string& Name);
std::string StallLicence(double Until, uint8_t Places);

// Figures the server stands on the map: 22/11 (slot, NPC number, map x, y), and 22/15 with the
// kind byte of each.
struct PlacedFigure {
  uint8_t Slot = 0;
  uint16_t Npc = 0;
  int32_t X = 0, Y = 0;
  uint8_t Kind = 0;  // 22/15 only
};
std::string PlaceFigures(const std::vector<PlacedFigure>& Figures, bool WithKind);

// Party questions: the party's (20/48, closed by 20/49) and a map NPC's (20/52, closed by 20/53),
// a talk-table text answered within Seconds.
std::string PartyQuestion(uint16_t Talk, int32_t Seconds);
std::string PartyNpcQuestion(uint16_t Talk, uint16_t MapNpc, int32_t Seconds);
std::string QuestionEnd(uint8_t Sub);

// Master and apprentice: the relationship record (14/16: 1 the player became Partner's apprentice,
// 2 took him as one), the titles of a player (14/17), the relationship made (14/18) and the master
// with his apprentices (14/19).
using Named = std::pair<int32_t, std::string>;
std::string MentorBlock(uint8_t Relation, int32_t Partner);
std::string PlayerTitle(int32_t Id, const std::string& Title, const std::string& Second);
std::string MentorMade();
std::string MasterAndApprentices(const Named& Master, const std::vector<Named>& Apprentices);

// The escort agency: items consigned to the player (73/1: sender, place 1..25, item id and count),
// one collected (73/2) and the agency's answers (73/3; code 6 names the sender).
struct Consignment {
  std::string Sender;
  uint8_t Place = 0;
  uint16_t Item = 0;
  uint8_t Count = 1;
};
std::string EscortItems(const std::vector<Consignment>& Items);
std::string EscortCollected(uint8_t Place);
std::string EscortAnswer(uint8_t Code, const std::string& Sender = {});

// Server notices: a death penalty avoided by an item (53/12: 0 the player, 1..4 a general), a
// teleport refused (53/16), the experience coupon (23/77) and its notices (23/57 number 8: code 2
// the coupon's start, 3 its goal reached with a reward) and the minutes online (71/3).
std::string DeathPenaltyItem(uint8_t Who, int32_t Item);
std::string TeleportRefusal(uint8_t Code);
std::string ExpCoupon(int64_t Target, int64_t Progress, uint16_t Reward);
std::string ExpCouponNotice(uint8_t Code, uint16_t Reward = 0);
std::string OnlineTime(int32_t Minutes);
// A player's place in an event ranking (81/50: kind 1..6, place).
std::string EventRank(int32_t Id, uint8_t Kind, uint8_t Place);

// Short replies the client handles itself: the general is already the player's (53/10), the
// protective return after three deaths (53/11), an item that cannot be picked up yet (23/25).
std::string GeneralOwned();
std::string DeathProtection();
std::string PickUpRefused();

// Commands of the interactive server: "figures" stands two bandits by the player's start and turns
// the first into a fox (22/11, 22/15); "npcask" asks the party question of map NPC 1 (20/52);
// "mentor ID" makes player ID the walker's master (14/16, 14/18, 14/19) and titles him (14/17);
// "escort" consigns two items and says so (73/1, 73/3); "online MINUTES" sends 71/3; "rank ID KIND
// PLACE" ranks player ID (81/50); "replies" sends 53/10, 23/25 and 53/11.
bool NoticeCommand(const std::string& Line, std::vector<std::string>& Messages);

}  // namespace testserver
