#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "missions/AchievementRecord.h"

// The achievements of one (Tag, SubTag) pair of the book, in file order.
struct AchievementObj {
  uint8_t Tag = 0, SubTag = 0;
  std::vector<rAchievement> Records;
};

// The achievements not reached yet, by what they depend on.
class JudgeAchieve {
 public:
  static constexpr int kCounters = 420;

  // False for kinds and counters the client does not judge.
  bool Add(uint8_t Kind, const rAchievement& Record);
  // Empties the lists and files every record whose DoneFlag is not set, sorted by Order.
  void Rebuild(const std::vector<AchievementObj>& Objects);
  void Clear();

  std::array<std::vector<rAchievement>, kCounters + 1> Counters;  // 1..420
  std::vector<rAchievement> Money, Level, Total;
};

// Book codes: Tag * 1000 + SubTag; SubTag 0 names a main tag.
uint32_t MakeCode(uint32_t Tag, uint32_t SubTag);
inline uint32_t CodeTag(uint32_t Code) { return Code / 1000; }
inline uint32_t CodeSubTag(uint32_t Code) { return Code % 1000; }
// 0 none, 1 main tag, 2 sub-tag.
int CodeKind(uint32_t Code);

// Every achievement of the game, grouped by the book's tags. The client judges the achievements
// itself and claims the reached ones (89/6); the server answers each claim and reward request.
class AchievementMgr {
 public:
  // folder: the program folder. A missing file leaves the manager empty.
  void LoadDataFile(const std::string& folder);
  void LoadFromBytes(std::string_view file);

  bool AddRecord(const rAchievement& Record);
  const AchievementObj* FindObject(uint8_t Tag, uint8_t SubTag) const;
  // Null when absent.
  const std::vector<rAchievement>* FindList(uint8_t Tag, uint8_t SubTag) const;
  const std::vector<rAchievement>* FindListByCode(uint32_t Code) const;

  void RebuildJudgeLists();
  void JudgeAll();
  void JudgeMoney();
  void JudgeLevel();
  void JudgeTotalValue();
  void JudgeCounter(uint16_t CounterId);
  void RequestReward(uint16_t Id);
  // 89/255, from the sub-code byte on.
  void HandleResult(std::string_view Payload);

  std::vector<AchievementObj> Objects;
  JudgeAchieve Judge;
  std::vector<uint32_t> IdToCode;  // id -> book code, ids 0..N
  std::string Pending;             // what the next 89/6 or 89/7 carries
  // The book refreshes its open panels after a successful answer.
  std::function<void()> RefreshPanels;

 private:
  void JudgeList(std::vector<rAchievement>& List);
  void Send(uint8_t SubCode);
};

inline std::unique_ptr<AchievementMgr> AchievementManager;
