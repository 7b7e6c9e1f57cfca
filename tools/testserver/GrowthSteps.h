#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The growth of the walker's general 關平 (NPC 8, team slot 1) and of the walker himself:
// 28/8 (learn from a book) answers 28/2 with the book's skill at level 1 in the target slot and the
// book used up (23/9); 8/5 (breakthrough) uses the summon item (23/9) and answers 8/9 with the points
// 0 2 0 0 1 0; 44/1 (rebirth) answers result 0; 5/1 (transformation) answers 5/20 turning the walker
// into the chosen shape; 23/75 (element change) uses the item (23/9) and answers 8/1 code 24 with the
// new element.
class GrowthSteps {
 public:
  explicit GrowthSteps(int32_t WalkerId) : walkerId_(WalkerId) {}
  std::vector<std::string> Answer(const std::string& Request);

  static constexpr uint16_t kSkillBook = 39101, kUpgradeBook = 22188, kSummonItem = 39102, kToken = 39103,
                            kElementItem = 39104;
  static constexpr uint16_t kBookSkill = 1003;
  static constexpr uint8_t kFirstSlot = 15;  // the growth goods lie in carried slots 15..19

 private:
  std::mutex mutex_;
  int32_t walkerId_;
};

// The growth goods, one 23/8 per carried slot from 15 on: the skill book, three upgrade books, two
// summon items, the rebirth token and the element item.
std::vector<std::string> GrowthItems();
// 5/21 offering the shapes of a transformation number of the sample table.
std::string TransformOffer(uint16_t Number = 1);

void AddGrowthSteps(GameServer& Server, int32_t WalkerId);

}  // namespace testserver
