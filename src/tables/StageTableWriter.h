#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Writers of the stage challenge's three files, for the table packer, the sample folder and tests.
// Names are UTF-8, as the files hold them.
namespace stage_tables {

struct TDate {
  uint16_t Year = 0;
  uint8_t Month = 0, Day = 0, Hour = 0, Minute = 0;
};

struct TActSource {
  uint16_t Id = 0;
  uint8_t Tab = 1;
  std::string Name;
  uint16_t Picture1 = 0, Picture2 = 0;
  TDate Start, End;
};

struct TStageSource {
  uint16_t ActId = 0, StageNo = 0;
  uint8_t Kind = 0;
  std::string Name;
  uint8_t RepeatLimit = 0;
  uint16_t CounterIndex = 0;
  uint8_t RefreshDays = 0;
  uint16_t MinLevel = 0;
  uint8_t JobLimit = 0, Unused = 0;
  uint16_t Prerequisite = 0, TicketItem = 0;
  uint8_t TicketCount = 0, RoundLimit = 0;
  std::array<uint16_t, 3> GeneralGroups{};
  uint16_t FirstAward = 0, FirstClearFlag = 0, FirstClaimedFlag = 0;
  uint16_t RepeatAward = 0, RepeatFlagA = 0, RepeatFlagB = 0;
};

struct TGroupSource {
  uint16_t Id = 0;
  std::string Name;
  std::array<uint8_t, 10> Members{};
};

std::string WriteActs(const std::vector<TActSource>& Acts);
std::string WriteStages(const std::vector<TStageSource>& Stages);
std::string WriteGroups(const std::vector<TGroupSource>& Groups);

}  // namespace stage_tables
