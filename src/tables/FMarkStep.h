#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tables/IdIndex.h"
#include "tables/TableRecords.h"

// The steps of each mission with their texts and goals: a packed file of 7603-byte entries (step
// count, mission id, up to 40 step records of 190 bytes), its key tail and a masked count word.
class TFMarkStep {
 public:
  static constexpr uint32_t kEntrySize = 7603;
  static constexpr uint32_t kCapacity = 3001;
  static constexpr uint32_t kStepSize = 190;
  static constexpr uint32_t kMaxSteps = 40;
  static constexpr uint32_t kGoalSize = 28;
  static constexpr uint32_t kKeyTail = 2 * kEntrySize;

  TFMarkStep();

  void LoadDataFile(const std::string& programFolder);
  // The same over a file's contents; nullopt stands for a missing file.
  void LoadFromBytes(std::optional<std::string_view> file);

  uint16_t RecordIndex(uint16_t missionId) const { return index_.Find(missionId); }
  uint8_t StepCount(uint32_t entry) const;
  // Position 1..step count of the entry's first step with that number; 0 when none.
  uint32_t FindStep(uint32_t entry, uint8_t stepNumber) const;
  // The goal block of the mission's first step with that number; zeros when there is none.
  void GetStepGoals(uint16_t missionId, uint8_t stepNumber, uint8_t* goals) const;
  std::string StepTitle(uint32_t entry, uint32_t position) const;
  std::string StepText(uint32_t entry, uint32_t position) const;
  // The 190-byte record of a step position; nullptr when the entry has no such position.
  const uint8_t* StepRecord(uint32_t entry, uint32_t position) const { return Step(entry, position); }

  uint32_t Count = 0;
  TTableRecords Records;

 private:
  bool ReadPack(std::string_view file, std::string& error);
  bool Decode();
  const uint8_t* Step(uint32_t entry, uint32_t position) const;

  std::array<uint8_t, kKeyTail> keys_{};
  TIdIndex index_;
};

inline std::unique_ptr<TFMarkStep> FMarkStep;
