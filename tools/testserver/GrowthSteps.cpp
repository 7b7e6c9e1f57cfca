/*
 * Answers the growth requests with fixed results and builds the messages that hand out the goods
 * they use up. AddGrowthSteps registers one handler for five request codes; it calls Answer on a
 * shared GrowthSteps object and sends the replies in order. No stock is tracked: the slot number
 * in a request is taken as it stands.
 */
#include "GrowthSteps.h"

#include <memory>

#include "GameServer.h"
#include "net/PayloadCodec.h"

namespace testserver {
namespace {

using C = TPayloadCodec;

std::string Message(uint8_t Family, uint8_t Sub, const std::string& Payload = {}) {
  return std::string{char(Family), char(Sub)} + Payload;
}

std::string Used(uint8_t Slot) {
  return Message(23, 9, {char(Slot), char(1)});
}

// The id is written low byte first and the bytes after the count stay zero. Id 39101 starts the
// record with BD 98.
std::string Wire(uint16_t Id, uint8_t Count) {
  std::string w(40, '\0');
  w[0] = char(Id);
  w[1] = char(Id >> 8);
  w[2] = char(Count);
  return w;
}

}  // namespace

std::vector<std::string> GrowthItems() {
  const struct {
    uint16_t id;
    uint8_t count;
  } goods[] = {{GrowthSteps::kSkillBook, 1},   {GrowthSteps::kUpgradeBook, 3}, {GrowthSteps::kSummonItem, 2},
               {GrowthSteps::kToken, 1},       {GrowthSteps::kElementItem, 1}};
  std::vector<std::string> out;
  uint8_t slot = GrowthSteps::kFirstSlot;
  // Slots follow the table order from 15 on, so the token, fourth in the table, lands in slot 18.
  for (const auto& g : goods) out.push_back(Message(23, 8, char(slot++) + Wire(g.id, g.count)));
  return out;
}

std::string TransformOffer(uint16_t Number) {
  return Message(5, 21, C::WriteU16(Number));
}

std::vector<std::string> GrowthSteps::Answer(const std::string& Request) {
  std::vector<std::string> out;
  if (Request.size() < 2) return out;
  std::lock_guard lock(mutex_);
  const uint8_t family = uint8_t(Request[0]), sub = uint8_t(Request[1]);
  const std::string f = Request.substr(2);
  // The length checks count the bytes after family and sub-code; a request that is too short
  // matches no branch and returns an empty list. Here byte 1 is the book's slot, while bytes 0 and
  // 2 return in the 28/2.
  if (family == 28 && sub == 8 && f.size() >= 3) {
    out.push_back(Used(uint8_t(f[1])));
    out.push_back(Message(28, 2, std::string{f[0], f[2]} + C::WriteU16(kBookSkill) + char(1)));
  } else if (family == 8 && sub == 5 && f.size() >= 2) {
    out.push_back(Used(uint8_t(f[1])));
    out.push_back(Message(8, 9, {0, 2, 0, 0, 1, 0}));
  } else if (family == 44 && sub == 1) {
    out.push_back(Message(44, 1, {0}));
  } else if (family == 5 && sub == 1 && f.size() >= 4) {
    out.push_back(Message(5, 20, C::WriteI32(walkerId_) + f.substr(2, 2)));
  } else if (family == 23 && sub == 75 && f.size() >= 2) {
    out.push_back(Used(uint8_t(f[0])));
    out.push_back(Message(8, 1, std::string{char(24), char(1)} + C::WriteI32(uint8_t(f[1])) + C::WriteI32(0) +
                                    C::WriteI32(0) + C::WriteI32(0)));
  }
  return out;
}

void AddGrowthSteps(GameServer& Server, int32_t WalkerId) {
  // Each registered copy of the handler shares ownership, which keeps the object alive after this
  // function returns.
  auto steps = std::make_shared<GrowthSteps>(WalkerId);
  const auto answer = [steps](GameServer& s, const std::string& payload) {
    for (const std::string& m : steps->Answer(payload)) s.Send(m);
  };
  for (const auto& [family, sub] : {std::pair{28, 8}, {8, 5}, {44, 1}, {5, 1}, {23, 75}})
    Server.On(uint8_t(family), uint8_t(sub), answer);
}

}  // namespace testserver
