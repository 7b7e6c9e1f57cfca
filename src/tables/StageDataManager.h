#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TStageData;

// One challenge activity: a group of stages with a running period.
struct TStageActInfo {
  uint16_t Id = 0;
  uint8_t Tab = 0;
  std::string Name;  // Big5
  uint16_t Picture1 = 0, Picture2 = 0;
  double StartTime = 0, EndTime = 0;
  uint16_t EndYear = 0;
  uint8_t EndMonth = 0, EndDay = 0, EndHour = 0, EndMinute = 0;
  std::vector<const TStageData*> Stages;  // file order
};

// One stage of a challenge activity.
struct TStageData {
  uint16_t ActId = 0;
  uint16_t StageNo = 0;
  uint8_t Kind = 0;  // 1 experience, 2 materials, 3 boss fight
  std::string Name;  // Big5
  uint8_t RepeatLimit = 0;
  uint16_t CounterIndex = 0;  // 0: not counted
  uint8_t RefreshDays = 0;
  uint16_t MinLevel = 0;
  uint8_t JobLimit = 0;
  uint16_t Prerequisite = 0;
  uint16_t TicketItem = 0;
  uint8_t TicketCount = 0;
  uint8_t RoundLimit = 0;
  std::array<uint16_t, 3> GeneralGroups{};
  uint16_t FirstAward = 0;
  uint16_t FirstClearFlag = 0, FirstClaimedFlag = 0;
  uint16_t RepeatAward = 0;
  uint16_t RepeatFlagA = 0, RepeatFlagB = 0;

  bool Counted() const { return CounterIndex != 0; }
  bool Ticketed() const { return TicketItem != 0 && TicketCount != 0; }
};

// A named group of generals that may fight in a stage.
struct TNpcLimitGroup {
  uint16_t Id = 0;
  std::string Name;  // Big5
  std::array<uint8_t, 10> Members{};
};

// The stage challenge's activities, stages and general groups (Data\StageActInfo_C.dat,
// StageInfo_C.dat, NpcLimitGroup_C.dat), read once. Texts are UTF-8 in the files, Big5 here.
class TStageDataManager {
 public:
  // Loads the three files below the program folder; a missing or cut file keeps what was read.
  explicit TStageDataManager(const std::string& ProgramFolder = {});

  // The files' bytes; the activities must be loaded before the stages.
  void LoadActs(std::string_view File);
  void LoadStages(std::string_view File);
  void LoadGroups(std::string_view File);

  const TStageActInfo* FindAct(uint16_t Id) const;
  const TStageData* FindStage(uint16_t StageNo) const;
  const TNpcLimitGroup* FindGeneralGroup(uint16_t Id) const;
  // The activities of a tab in file order; with RunningOnly those whose period holds Now
  // (both ends included).
  std::vector<const TStageActInfo*> ActsOfTab(uint8_t Tab, bool RunningOnly, double Now) const;

  std::vector<std::unique_ptr<TStageActInfo>> Acts;
  std::vector<std::unique_ptr<TStageData>> Stages;
  std::vector<TNpcLimitGroup> Groups;
};

// The text colour of a stage name by its kind.
uint32_t StageKindColour(uint8_t Kind);

inline std::unique_ptr<TStageDataManager> StageDataManager;
