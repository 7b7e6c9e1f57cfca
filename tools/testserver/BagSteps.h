#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The walker's bags: it knows his carried slots as the entry list fills them and answers 23/46
// (a bag put on: 23/69 and 23/9), 23/47 (taken off: 23/78), 23/36 (stored: 23/48 and 23/9 per
// slot), 23/37 (withdrawn: 23/49 and 23/8 per slot), and echoes the costume requests 67/1..67/3.
// (30/9, the carry-on bank, only shows in the log.)
class BagSteps {
 public:
  std::vector<std::string> Answer(const std::string& Request);

 private:
  struct Stack {
    uint16_t Id = 0;
    uint8_t Count = 0;
  };
  struct Bag {
    uint16_t Id = 0;
    std::map<int, Stack> Slots;
  };
  static int FreePlace(const std::map<int, Stack>& Slots);

  std::map<int, Stack> carried_{{1, {31, 5}}, {2, {32, 1}}, {3, {31, 3}}, {4, {33, 1}}};
  std::array<Bag, 6> bags_{};  // 1..5
};

void AddBagSteps(GameServer& Server);

}  // namespace testserver
