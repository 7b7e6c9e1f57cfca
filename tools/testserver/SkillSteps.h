#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The walker's skills: 基本劍法 (1001) at level 1, 金鐘罩 (1002, passive) at 2 and 鼓舞 (1003, assist)
// at 1 come with his stats record, 擺攤 (11006) after the world entry; his life skill 採集 (25001) at level 3 with 48/1. The teacher of
// map 1002 offers 1001, 1004 (治療術, new) and 1005 (a fire skill the walker's element leaves out).
class SkillSteps {
 public:
  struct Answers {
    std::vector<std::string> Now;
    std::vector<std::string> Later;  // after the request's time
  };
  // 28/1 (raise with martial points): result 1 now; later the skill one level up (8/1 code 110),
  // the points it cost (8/1 code 37) and result 2. 42/2 (forget with the item in a carried slot): the
  // skill gone (8/1 code 110 with level 0), the item used up (23/9) and 42/3 result 0. 28/2 (raise a
  // skill of general slot 1): 28/3 result 2 now; later the general's skills (28/2), the points and
  // 28/3 result 3.
  Answers Answer(const std::string& Request);

  static constexpr int32_t kMartialPoints = 500;
  static constexpr int32_t kRaiseCost = 10;
  // 擺攤 (11006), taught after every 95/4 in learned slot 2.
  static constexpr uint16_t kStallSkill = 11006;
  static constexpr uint8_t kStallSlot = 2;

 private:
  struct Learned {
    uint8_t Slot = 0;
    uint8_t Level = 0;
  };
  std::mutex mutex_;
  std::map<uint16_t, Learned> learned_{{1001, {1, 1}}, {1002, {3, 2}}, {1003, {4, 1}}, {kStallSkill, {kStallSlot, 1}}};
  int32_t points_ = kMartialPoints;
  std::map<uint16_t, Learned> general_ = GeneralStart();

 public:
  // 關平's skills: 基本劍法 (1001) at level 1 in his first slot, 鼓舞 (1003) at 1 in his second.
  static std::map<uint16_t, Learned> GeneralStart() { return {{1001, {1, 1}}, {1003, {2, 1}}}; }
  static std::string GeneralSkills(const std::map<uint16_t, Learned>& Skills);
};

// 8/1 for the local player: skill SkillId in learned slot Slot at Level (0: forgotten).
std::string SkillLevelMessage(uint16_t SkillId, uint8_t Slot, uint8_t Level);
// The life skill (48/1) the walker enters the world with.
std::string WalkerLifeSkills();
// 關平's skills at the start (28/2 for general slot 1).
std::string WalkerGeneralSkills();
// The server opening the generals' level-up window (28/3 result 1).
std::string GeneralTeacher();
// The teacher's list: the option menu of surface 2 of map 1002 (20/1, mode 6), which fills and shows
// the skill level-up window.
std::string TeacherMenu();

void AddSkillSteps(GameServer& Server, uint32_t DelayMs = 2000);

}  // namespace testserver
