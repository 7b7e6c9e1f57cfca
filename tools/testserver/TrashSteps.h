#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The walker's personal trash can: it knows his carried slots as the entry list fills them and
// answers 23/78 (into the can: 23/127 and 23/9 per pair), 23/79 (back for 1000 each: 23/128, 23/8
// and 26/2 per place) and 23/80 (emptied: an empty 23/129).
class TrashSteps {
 public:
  std::vector<std::string> Answer(const std::string& Request);

 private:
  struct Stack {
    uint16_t Id = 0;
    uint8_t Count = 0;
  };
  static int FreePlace(const std::map<int, Stack>& Slots);

  std::map<int, Stack> carried_{{1, {31, 5}}, {2, {32, 1}}, {3, {31, 3}}, {4, {33, 1}}};
  std::map<int, Stack> trash_;
};

void AddTrashSteps(GameServer& Server);

}  // namespace testserver
