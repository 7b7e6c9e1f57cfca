#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "items/FightSoul.h"
#include "widgets/LH_ItemImage.h"

// One soul cell (80 x 80): the soul's record, what the tables say of it (the tooltip reads these
// fields), its background, grade frame, level tag and the selection animation.
class TFightSoulImage : public TLH_ItemImage {
 public:
  static constexpr int kSize = 80;
  static constexpr uint8_t kEmptyKind = 36, kSoulKind = 77;

  explicit TFightSoulImage(TSe_GrBasic* Parent = nullptr);

  void SetSoul(const TFightSoulRecord& Soul);
  void Clear();
  void SetBackground(const char* Name);
  void Paint() override;
  // The level's digits and their x offsets in the cell: one digit below 10, two up to 99.
  static std::vector<std::pair<int32_t, int>> LevelDigits(int Level);

  TFightSoulRecord Soul;
  std::string SoulName;
  uint8_t Grade = 0;
  uint8_t Tradeable = 0;
  std::array<uint16_t, 3> SetSkills{};
  std::array<int32_t, 3> DescriptionTexts{};
  TSoulLevelGroup LevelValues;
  int SetMates = 0;
  std::string BackgroundName;
  int32_t Background = -1;
  int32_t GradeFrame = -1;
  bool HasSoul = false;
  bool Selected = false;
  int Frame = 0;
  uint32_t LastStep = 0;

 private:
  void LoadSoulData(uint16_t SoulId);
  int CountSetMates() const;
};
