/*
 * Keeps the walker's carried slots and worn bags in memory and turns each bag request into a
 * change of that state plus the messages that report it. AddBagSteps routes the requests to one
 * shared BagSteps object, so a stack stored by one request can be withdrawn by a later one. A
 * request that fails its checks changes nothing and gets no reply.
 */
#include "BagSteps.h"

#include <memory>

#include "GameServer.h"

namespace testserver {
namespace {

std::string Wire(uint16_t id, uint8_t count) {
  std::string w(40, '\0');
  w[0] = char(id);
  w[1] = char(id >> 8);
  w[2] = char(count);
  return w;
}

std::string Message(uint8_t family, uint8_t sub, const std::string& payload) {
  return std::string{char(family), char(sub)} + payload;
}

}  // namespace

// Returns the lowest unused place from 1 to 25; 0 means full, which is why places count from 1.
int BagSteps::FreePlace(const std::map<int, Stack>& Slots) {
  for (int p = 1; p <= 25; ++p)
    if (!Slots.count(p)) return p;
  return 0;
}

std::vector<std::string> BagSteps::Answer(const std::string& Request) {
  std::vector<std::string> out;
  // Three bytes guarantee at least one field byte, so reading fields[0] below is valid.
  if (Request.size() < 3) return out;
  const uint8_t family = uint8_t(Request[0]), sub = uint8_t(Request[1]);
  const std::string fields = Request.substr(2);
  if (family == 67) {
    if (sub >= 1 && sub <= 3) out.push_back(Request);
    return out;
  }
  if (family != 23) return out;
  const int position = uint8_t(fields[0]);
  switch (sub) {
    case 46: {
      if (fields.size() < 2) break;
      const int slot = uint8_t(fields[0]), at = uint8_t(fields[1]);
      const auto it = carried_.find(slot);
      // The range test stands before the array access and relies on short-circuiting. An Id of 0
      // marks a bag place as empty.
      if (it == carried_.end() || at < 1 || at > 5 || bags_[size_t(at)].Id != 0) break;
      bags_[size_t(at)].Id = it->second.Id;
      out.push_back(
          Message(23, 69, {char(at), char(1), char(it->second.Id), char(it->second.Id >> 8), char(0)}));
      out.push_back(Message(23, 9, {char(slot), char(1)}));
      carried_.erase(it);
      break;
    }
    case 47: {
      if (position < 1 || position > 5) break;
      Bag& bag = bags_[size_t(position)];
      const int free = FreePlace(carried_);
      // A bag comes off only when it is empty and a carried slot is free to take it.
      if (bag.Id == 0 || !bag.Slots.empty() || free == 0) break;
      carried_[free] = {bag.Id, 1};
      bag.Id = 0;
      out.push_back(Message(23, 78, std::string(1, char(position))));
      break;
    }
    case 36:
    case 37: {
      if (position < 1 || position > 5) break;
      Bag& bag = bags_[size_t(position)];
      for (size_t k = 1; k < fields.size(); ++k) {
        const int slot = uint8_t(fields[k]);
        // Both directions share this loop: 36 moves from carried to bag, 37 from bag to carried.
        auto& from = sub == 36 ? carried_ : bag.Slots;
        auto& to = sub == 36 ? bag.Slots : carried_;
        const auto it = from.find(slot);
        // Looked up anew for each stack, since the previous move filled a place. With carried
        // slots 1 to 4 taken, the first withdrawn stack goes to 5 and the next to 6.
        const int place = FreePlace(to);
        if (it == from.end() || place == 0) continue;
        to[place] = it->second;
        if (sub == 36) {
          out.push_back(Message(23, 48, char(position) + Wire(it->second.Id, it->second.Count)));
          out.push_back(Message(23, 9, {char(slot), char(it->second.Count)}));
        } else {
          out.push_back(Message(23, 49, {char(position), char(slot)}));
          out.push_back(Message(23, 8, char(place) + Wire(it->second.Id, it->second.Count)));
        }
        // Erased last because the messages above still read the stack through the iterator. A slot
        // named twice in one request is therefore moved once.
        from.erase(it);
      }
      break;
    }
    default:
      break;
  }
  return out;
}

void AddBagSteps(GameServer& Server) {
  auto steps = std::make_shared<BagSteps>();
  const auto answer = [steps](GameServer& s, const std::string& payload) {
    for (const std::string& m : steps->Answer(payload)) s.Send(m);
  };
  for (uint8_t sub : {36, 37, 46, 47}) Server.On(23, sub, answer);
  for (uint8_t sub : {1, 2, 3}) Server.On(67, sub, answer);
}

}  // namespace testserver
