/*
 * Answers upgrade, dye and wardrobe requests by changing the walker's items and sending a message
 * for each result. UpgradeItems builds the messages that hand out the items in slots 6 to 13, and
 * the constructor enters the same ids in Carried, so the two lists must stay in step. Answer deals
 * with families 23 and 47 itself and passes family 83 to Wardrobe, which hands collection requests
 * on to Collect. The handlers share one UpgradeSteps, so a request sees what earlier ones changed.
 */
#include "UpgradeSteps.h"

#include <memory>

#include "GameServer.h"

namespace testserver {
namespace {

std::string Message(uint8_t family, uint8_t sub, const std::string& payload) {
  return std::string{char(family), char(sub)} + payload;
}

constexpr uint16_t kSword = 7210, kStone = 7201, kCharm = 7203, kGem = 7204, kJade = 7205, kTool = 39025, kHairDye = 7220, kRobe = 21;
constexpr uint16_t kMount = 24001;
constexpr uint8_t kCabinetSlots = 10, kStableSlots = 5, kCollectedMount = 2;
// The robe's place in the costume collection.
constexpr uint16_t kRobeIndex = 2;

std::string Used(int slot) {
  return Message(23, 9, {char(slot), char(1)});
}

std::string I32(int32_t v) {
  return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

std::string Wire(uint16_t id, uint8_t count) {
  std::string w(40, '\0');
  w[0] = char(id);
  w[1] = char(id >> 8);
  w[2] = char(count);
  return w;
}

}  // namespace

std::vector<std::string> UpgradeItems() {
  std::string sword = Wire(kSword, 1);
  sword[3] = sword[5] = 100;  // durability 100 of 100
  // 7204 is 0x1C24, so byte 15 gets 24 and byte 16 gets 1C.
  sword[15] = char(7204 & 0xFF);  // socket 1 holds a fused gem, for the clearing tool
  sword[16] = char(7204 >> 8);
  return {Message(23, 8, char(6) + sword),
          Message(23, 8, char(7) + Wire(kStone, 10)),
          Message(23, 8, char(8) + Wire(kCharm, 3)),
          Message(23, 8, char(9) + Wire(kGem, 5)),
          Message(23, 8, char(10) + Wire(kJade, 2)),
          Message(23, 8, char(11) + Wire(kTool, 1)),
          Message(23, 8, char(12) + Wire(kHairDye, 1)),
          Message(23, 8, char(13) + Wire(kRobe, 1))};
}

UpgradeSteps::UpgradeSteps() {
  // Slots 1..4 hold the walker's own items.
  for (const auto& [slot, id] : {std::pair{1, uint16_t(31)}, {2, uint16_t(32)}, {3, uint16_t(31)}, {4, uint16_t(33)},
                                 {6, kSword}, {7, kStone}, {8, kCharm}, {9, kGem}, {10, kJade}, {11, kTool}, {12, kHairDye}, {13, kRobe}})
    Carried[slot] = id;
}

std::vector<std::string> UpgradeSteps::Answer(const std::string& Request) {
  std::vector<std::string> out;
  if (Request.size() < 2) return out;
  const uint8_t family = uint8_t(Request[0]), sub = uint8_t(Request[1]);
  const std::string f = Request.substr(2);
  if (family == 23 && sub == 38 && f.size() >= 4) {
    // Skin and head keep the neutral digits; the hair takes the three levels (group 1's middle part).
    const int32_t hair = 100 * uint8_t(f[1]) + 10 * uint8_t(f[2]) + uint8_t(f[3]);
    const int32_t code = 444 * 1000000 + hair * 1000 + 444;
    out.push_back(Used(uint8_t(f[0])));
    out.push_back(Message(23, 53, I32(PlayerId) + char(1) + I32(code) + char(Hair) + char(Face) + char(Face >> 8)));
    return out;
  }
  if (family == 83) return Wardrobe(sub, f);
  if (family != 47) return out;
  switch (sub) {
    case 1:
      if (f.size() < 2) break;
      out.push_back(Used(uint8_t(f[1])));
      // Raised before it is sent, so the answer carries the new strength.
      out.push_back(Message(47, 1, {char(1), char(++Strength[uint8_t(f[0])])}));
      break;
    case 2: {
      if (f.empty()) break;
      const uint8_t slot = uint8_t(f[0]);
      const bool fails = specialFails_;
      // The flag flips on each request, so success and failure alternate. A failure sends code 2
      // with the strength unchanged, a success code 1 with the raised one.
      specialFails_ = !specialFails_;
      if (!fails) ++Strength[slot];
      out.push_back(Message(47, 2, {char(fails ? 2 : 1), char(Strength[slot]), char(6), char(0), char(0), char(0)}));
      break;
    }
    case 6:
      if (f.size() < 3) break;
      out.push_back(Used(uint8_t(f[1])));
      out.push_back(Message(47, 6, {f[0], f[2]}));
      break;
    case 8: {
      if (f.size() < 2) break;
      const int first = uint8_t(f[0]), second = uint8_t(f[1]);
      out.push_back(Used(first));
      out.push_back(Used(second));
      int free = 1;
      while (free <= 25 && Carried.count(free)) ++free;
      // With all 25 slots taken, the request ends after the two 23/9 messages and no gem is made.
      if (free > 25) break;
      Carried[free] = RefinedGem;
      out.push_back(Message(23, 8, char(free) + Wire(RefinedGem, 1)));
      out.push_back(Message(47, 8, {char(free), char(1)}));
      break;
    }
    default:
      break;
  }
  return out;
}

std::vector<std::string> UpgradeSteps::Wardrobe(uint8_t Sub, const std::string& Fields) {
  std::vector<std::string> out;
  if (Sub == 1) {
    std::string cabinets{char(1)};
    // Each of the five cabinets sends its size and its entry count. Only the first has slots, and
    // its entries follow at once: slot, id low byte first, and a zero.
    for (int c = 1; c <= 5; ++c) {
      cabinets += char(c == 1 ? kCabinetSlots : 0);
      cabinets += char(c == 1 ? Cabinet.size() : 0);
      if (c != 1) continue;
      for (const auto& [slot, id] : Cabinet) cabinets += std::string{char(slot), char(id), char(id >> 8), 0};
    }
    out.push_back(Message(83, 1, cabinets));
    out.push_back(Message(83, 1, {char(2), char(kStableSlots), char(0)}));
    // Set 1 holds a robe in its clothes slot until it is swapped on.
    std::string sets{char(3)};
    // A set without the robe is a single 0, so the five sets differ in length: set 1 takes five
    // bytes while it holds the robe.
    for (int n = 1; n <= 5; ++n) {
      const bool robe = n == 1 && !SetWorn;
      sets += char(robe ? 1 : 0);
      if (robe) sets += std::string{char(2), char(kRobe), char(kRobe >> 8), 0};
    }
    out.push_back(Message(83, 1, sets));
    // The collection: the mount of collection 2 is in, and the applied effect.
    std::string states(200, '\0');
    // Collections count from 1 and the string from 0, so collection 2 stands at index 1.
    states[kCollectedMount - 1] = 1;
    out.push_back(Message(83, 14, states));
    out.push_back(Message(83, 15, {char(AppliedCollection), char(AppliedCollection >> 8)}));
    return out;
  }
  if (Sub == 14) {
    if (Fields.size() < 2) return out;
    // Low byte first: 02 00 gives 2. It is kept so that the next 83/1 reports the same effect.
    AppliedCollection = uint16_t(uint8_t(Fields[0]) | uint8_t(Fields[1]) << 8);
    out.push_back(Message(83, 15, Fields.substr(0, 2)));
    return out;
  }
  if (Sub == 8) {
    // The worn costumes (none) go into the set and the set's robe is put on.
    if (Fields.empty() || uint8_t(Fields[0]) != 1 || SetWorn) return out;
    // Makes the swap a one-time step: a second 83/8 gets no answer, and 83/1 then shows set 1
    // empty.
    SetWorn = true;
    out.push_back(Message(83, 8, char(1) + std::string(21, '\0')));
    out.push_back(Message(67, 4, std::string{char(1), char(1)} + Wire(kRobe, 1)));
    return out;
  }
  if (Sub == 12 || Sub == 20 || Sub == 13 || Sub == 21) return Collect(Sub, Fields);
  if (Sub != 4 || Fields.size() < 2 || uint8_t(Fields[1]) != 1) return out;
  std::string entries;
  uint8_t count = 0;
  // Byte 0 is the number of items, byte 1 the cabinet, and the carried slots start at byte 2: a
  // count of 2 reads bytes 2 and 3. The loop ends at the count or at the end of the data,
  // whichever comes first.
  for (size_t k = 2; k < Fields.size() && k < size_t{2} + uint8_t(Fields[0]); ++k) {
    const int carried = uint8_t(Fields[k]);
    int free = 1;
    while (free <= kCabinetSlots && Cabinet.count(free)) ++free;
    const auto it = Carried.find(carried);
    // A full cabinet or an empty carried slot skips this item only. Because Cabinet is filled
    // inside the loop, the next search passes over the place just taken.
    if (free > kCabinetSlots || it == Carried.end()) continue;
    Cabinet[free] = it->second;
    entries += std::string{char(free), char(it->second), char(it->second >> 8), 0};
    ++count;
    out.push_back(Used(carried));
    Carried.erase(it);
  }
  // The count and entries are known only after the loop, so 83/4 is put in front of the 23/9
  // messages gathered there. It goes out with count 0 when nothing was moved.
  out.insert(out.begin(), Message(83, 4, std::string{char(count), char(1)} + entries));
  return out;
}

// Putting in (12 mounts, 20 costumes: carried slots) uses up the carried item and marks its entry;
// taking out (13, 21: entry ids) brings the item back into a free carried slot and clears the mark.
std::vector<std::string> UpgradeSteps::Collect(uint8_t Sub, const std::string& Fields) {
  std::vector<std::string> out;
  const bool mounts = Sub == 12 || Sub == 13, putIn = Sub == 12 || Sub == 20;
  // Each kind has one item and one entry that can be collected; slots with other items and other
  // entry ids are skipped below.
  const uint16_t item = mounts ? kMount : kRobe, entry = mounts ? kCollectedMount : kRobeIndex;
  const auto mark = [&](bool on) {
    // 83/16 (id, flag) for a mount entry; 8/13 (kind 1, one collected costume) for a costume.
    return mounts ? Message(83, 16, {char(entry), char(entry >> 8), char(on)})
                  : Message(8, 13, {char(1), 0, 0, 0, char(entry), char(entry >> 8), char(on)});
  };
  const size_t count = Fields.empty() ? 0 : uint8_t(Fields[0]);
  for (size_t k = 0; k < count; ++k) {
    if (putIn) {
      // Putting in reads one byte per slot, taking out two bytes per id, so each branch has its
      // own offsets and its own end check.
      if (1 + k >= Fields.size()) break;
      const int slot = uint8_t(Fields[1 + k]);
      const auto it = Carried.find(slot);
      if (it == Carried.end() || it->second != item) continue;
      Carried.erase(it);
      out.push_back(Used(slot));
      out.push_back(mark(true));
      continue;
    }
    // Id k fills bytes 1 + 2k and 2 + 2k; the first one cut short ends the loop.
    if (2 + 2 * k >= Fields.size()) break;
    const uint16_t id = uint16_t(uint8_t(Fields[1 + 2 * k]) | uint8_t(Fields[2 + 2 * k]) << 8);
    int free = 1;
    while (free <= 25 && Carried.count(free)) ++free;
    // With no free carried slot the entry keeps its mark, as nothing is sent for it.
    if (id != entry || free > 25) continue;
    Carried[free] = item;
    out.push_back(Message(23, 8, char(free) + Wire(item, 1)));
    out.push_back(mark(false));
  }
  return out;
}

void AddUpgradeSteps(GameServer& Server) {
  auto steps = std::make_shared<UpgradeSteps>();
  const auto answer = [steps](GameServer& s, const std::string& payload) {
    for (const std::string& m : steps->Answer(payload)) s.Send(m);
  };
  // Answer sees only the sub-codes registered here, so a new case needs its number in these lists
  // too.
  for (uint8_t sub : {1, 2, 6, 8}) Server.On(47, sub, answer);
  Server.On(23, 38, answer);
  for (uint8_t sub : {1, 4, 8, 12, 13, 14, 20, 21}) Server.On(83, sub, answer);
}

}  // namespace testserver
