/*
 * Moves item stacks between two slot maps, the carried items and the can, and reports each move to
 * the client. Answer changes the maps and gathers the messages in the same pass, with FreePlace
 * choosing where a stack lands. The handlers share one TrashSteps, so a later request can bring
 * back what an earlier one put in.
 */
#include "TrashSteps.h"

#include <memory>

#include "GameServer.h"

namespace testserver {
namespace {

constexpr int32_t kFee = 1000;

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

std::string I32(int32_t v) {
  return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

}  // namespace

// Gives the lowest free place from 1 to 25, or 0 when all are taken. At the start slots 1 to 4 are
// carried, so the first is 5.
int TrashSteps::FreePlace(const std::map<int, Stack>& Slots) {
  for (int p = 1; p <= 25; ++p)
    if (!Slots.count(p)) return p;
  return 0;
}

std::vector<std::string> TrashSteps::Answer(const std::string& Request) {
  std::vector<std::string> out;
  if (Request.size() < 2 || uint8_t(Request[0]) != 23) return out;
  const std::string fields = Request.substr(2);
  switch (uint8_t(Request[1])) {
    case 78: {
      const size_t pairs = fields.empty() ? 0 : uint8_t(fields[0]);
      // Pair k lies at bytes 1 + 2k and 2 + 2k; testing the second covers both, and a count byte
      // larger than the data ends the loop early.
      for (size_t k = 0; k < pairs && 2 + 2 * k < fields.size(); ++k) {
        const int slot = uint8_t(fields[1 + 2 * k]), count = uint8_t(fields[2 + 2 * k]);
        const auto it = carried_.find(slot);
        const int place = FreePlace(trash_);
        if (it == carried_.end() || count == 0 || count > it->second.Count || place == 0) continue;
        trash_[place] = {it->second.Id, uint8_t(count)};
        out.push_back(Message(23, 127, char(place) + Wire(it->second.Id, uint8_t(count))));
        out.push_back(Message(23, 9, {char(slot), char(count)}));
        // An emptied stack must leave the map, since FreePlace takes any key present as occupied.
        // Putting 2 of the 5 in slot 1 away leaves 3.
        if ((it->second.Count -= uint8_t(count)) == 0) carried_.erase(it);
      }
      break;
    }
    case 79:
      for (const char c : fields) {
        const int place = uint8_t(c);
        const auto it = trash_.find(place);
        const int slot = FreePlace(carried_);
        if (it == trash_.end() || slot == 0) continue;
        carried_[slot] = it->second;
        out.push_back(Message(23, 128, std::string(1, char(place))));
        out.push_back(Message(23, 8, char(slot) + Wire(it->second.Id, it->second.Count)));
        out.push_back(Message(26, 2, I32(kFee)));
        // The messages above still read the stack through the iterator, so the erase comes last.
        trash_.erase(it);
      }
      break;
    case 80:
      trash_.clear();
      out.push_back(Message(23, 129, ""));
      break;
    default:
      break;
  }
  return out;
}

void AddTrashSteps(GameServer& Server) {
  auto steps = std::make_shared<TrashSteps>();
  for (uint8_t sub : {78, 79, 80})
    Server.On(23, sub, [steps](GameServer& s, const std::string& payload) {
      for (const std::string& m : steps->Answer(payload)) s.Send(m);
    });
}

}  // namespace testserver
