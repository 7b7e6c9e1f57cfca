#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The equipment-improvement steps of the walker: 47/1 strengthens the named carried slot by one
// (47/1 result 1 and the new strength, the stone used up by one with 23/9); 47/2 answers a failure
// and a success in turn (47/2 with 6 official silver each); 47/6 clears the named socket (47/6 with
// the slot and socket, the tool used with 23/9); 47/8 refines into the second input's slot (23/9 for
// both gems, 23/8 with the next gem in a free slot, then 47/8 with that slot and success); 23/38 dyes
// the hair (23/9 for the dye, then 23/53 with the new colour code of dye group 1); 83/1 answers the
// wardrobe's lists (ten open slots in cabinet 1, five in the stable, empty sets) and 83/4 stores the
// named carried slots into the cabinet's free slots (83/4 with the entries, 23/9 per slot); 83/1
// also brings the collection state (83/14: collection 2's mount is in; 83/15: the applied effect),
// and 83/14 applies the named effect (83/15 with it). Set 1 holds a robe until 83/8 swaps it on (83/8
// with the set emptied, 67/4 with the robe worn). The collection cabinet takes the mount (83/12) or a
// robe (83/20) out of its carried slot (23/9, then 83/16 or 8/13 marking its entry) and gives it
// back (83/13, 83/21: 23/8 into a free slot, the mark cleared).
class UpgradeSteps {
 public:
  UpgradeSteps();
  std::vector<std::string> Answer(const std::string& Request);

  // The strength the server keeps for a carried slot.
  std::map<int, uint8_t> Strength;
  // The item the server knows in a carried slot (for the refining answer's result).
  std::map<int, uint16_t> Carried;
  // The wardrobe's cabinet 1: slot → item.
  std::map<int, uint16_t> Cabinet;
  uint16_t RefinedGem = 7207;  // what a refine gives: the next grade's gem
  // The dyed player's id, hair and face, which 23/53 repeats.
  int32_t PlayerId = 1001;
  uint8_t Hair = 1;
  uint16_t Face = 1;
  uint16_t AppliedCollection = 0;
  bool SetWorn = false;  // set 1's robe was swapped on

 private:
  std::vector<std::string> Wardrobe(uint8_t Sub, const std::string& Fields);
  std::vector<std::string> Collect(uint8_t Sub, const std::string& Fields);
  bool specialFails_ = true;
};

// The walker's improvement goods, one 23/8 per carried slot: a strengthenable sword with sockets
// (7204, 0, 0) in slot 6 (one fused gem), ten strengthening stones in 7, three charms in 8, five gems in 9, two armour
// jades in 10, a clearing tool in 11, a hair dye in 12 and a costume robe in 13.
std::vector<std::string> UpgradeItems();

void AddUpgradeSteps(GameServer& Server);

}  // namespace testserver
