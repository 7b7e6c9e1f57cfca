#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The season pass tables: the showcase, the level rewards, the points per level, the time windows,
// the missions and the pass's price and purchase gifts ("Data\NPass*_C.dat").

// The reward shown large beside the level tracks.
struct TPassGoodAward {
  uint8_t Kind = 0;  // 1 a general, 2 a costume set, 3 one item, else a picture only
  std::array<uint16_t, 8> Data{};
};

// One line of the level rewards: Kind 2 a level's free and bought rewards, Kind 3 the front-page gifts.
struct RD_PassAward {
  uint8_t Kind = 0;
  uint8_t Level = 0;
  uint16_t PaidItem = 0;
  uint8_t PaidCount = 0;
  uint16_t PaidFlag = 0;
  uint16_t FreeItem = 0;
  uint8_t FreeCount = 0;
  uint16_t FreeFlag = 0;
  uint8_t Showcase = 0;  // 1-based among the Kind 2 rewards; 0 none
};

struct PassLvEntry {
  uint8_t Level = 0;
  uint16_t Points = 0;  // from the level below
};

struct PassTimeEntry {
  uint8_t Key1 = 0, Key2 = 0;
  double Start = 0, End = 0;  // date-times
  uint16_t Value = 0;
};

struct RD_PassMission {
  uint8_t Period = 0;
  int32_t MissionNo = 0;  // below 100 a mission, from 100 on a score step
  uint16_t DescText = 0;
  uint16_t TitleText = 0;
  uint8_t Op = 0;
  int32_t Target = 0;
  int32_t CounterId = 0;
  int32_t Points = 0;
  int32_t ExtraPoints = 0;
  std::array<std::pair<uint16_t, uint16_t>, 3> Rewards{};  // item, count
  uint16_t DoneFlag = 0;
};

struct RD_PassInfo {
  uint16_t Price = 0;
  uint16_t GiftItem1 = 0;
  uint8_t GiftCount1 = 0;
  uint16_t BoughtFlag = 0;
  uint16_t GiftItem2 = 0;
  uint8_t GiftCount2 = 0;
};

class TRD_PassDocMgr {
 public:
  static constexpr uint32_t kMaxRecords = 65535;

  // folder: the program folder; loads the six files.
  void Load(const std::string& Folder);
  void LoadGoodAward(std::string_view File);
  void LoadAwards(std::string_view File);
  void LoadLevels(std::string_view File);
  void LoadTimes(std::string_view File);
  void LoadMissions(std::string_view File);
  void LoadInfo(std::string_view File);

  // Empty when there is none.
  std::vector<const RD_PassAward*> AwardsOfKind(uint8_t Kind) const;
  int32_t CountOfKind(uint8_t Kind) const;
  // Points of level Index 1..N, 0 outside.
  uint16_t LevelPoints(int64_t Index) const;
  // False without levels.
  bool LevelOf(uint16_t Points, uint8_t& Level, uint16_t& Rest) const;
  bool FindTime(uint8_t Key1, uint8_t Key2, PassTimeEntry& Entry) const;
  // Missions numbered up to 100: claimable, in progress, taken, each by MissionNo.
  std::vector<const RD_PassMission*> SortMissions(const std::vector<const RD_PassMission*>& List) const;
  std::vector<const RD_PassMission*> MissionsOfPeriod(uint8_t Period) const;
  std::vector<const RD_PassMission*> ScoreStepsOfPeriod(uint8_t Period) const;
  // Index 1..N, null outside.
  const RD_PassInfo* Info(int64_t Index) const;

  TPassGoodAward GoodAward;
  std::vector<RD_PassAward> Awards;
  std::vector<PassLvEntry> Levels;  // entry i - 1 is level i
  std::vector<PassTimeEntry> Times;
  std::vector<RD_PassMission> Missions;    // MissionNo div 100 = 0
  std::vector<RD_PassMission> ScoreSteps;  // the others
  std::vector<RD_PassInfo> Infos;
};

// 0 in progress, 1 claimable (the counter meets the target), 2 taken (the done flag is set).
int PassMissionState(const RD_PassMission& Mission);
// The player's value of a role counter, 0 for an invalid one.
int32_t PassCounterValue(int64_t CounterId);

inline std::unique_ptr<TRD_PassDocMgr> RD_PassDocMgr;
