#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One recipe of a life skill: the 40-byte record of "LifeSkill_TW.dat".
struct rLifeRecipe {
  static constexpr size_t kSize = 40;
  static constexpr int kMaterials = 8;

  struct rMaterial {
    uint16_t ThingId = 0;  // 0: an empty entry
    uint8_t Count = 0;
  };

  uint8_t NoStudy = 0;  // 1: never offered for study
  int32_t Price = 0;
  uint16_t Product = 0;
  uint8_t ProductCount = 0;
  std::array<rMaterial, kMaterials> Materials{};
  uint16_t LifeSkillId = 0;
  uint16_t RecipeNo = 0;
  uint8_t RequiredLevel = 0;

  // A record shorter than 40 bytes gives an empty recipe.
  static rLifeRecipe FromBytes(std::string_view Record);
  bool Empty() const { return RecipeNo == 0 && Product == 0; }
  // The filled material entries before the first empty one.
  int MaterialCount() const;
};

// A Big5 name cut for two lines of at most Width bytes each, never inside a two-byte character.
std::pair<std::string, std::string> SplitName(const std::string& Big5, size_t Width);
