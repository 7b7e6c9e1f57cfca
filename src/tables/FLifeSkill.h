#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tables/ScrambledTable.h"

// Recipes of the six life skills, found by life-skill kind and recipe number.
class TFLifeSkill : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 40;
  static constexpr int kKinds = 7;  // kind 0 collects ids that are no life skill
  static constexpr int kRecipes = 401;

  TFLifeSkill();

  // 1..6 for the life skills 25001..25006, 0 for any other id.
  static int LifeSkillKind(uint16_t skillId) {
    return skillId >= 25001 && skillId <= 25006 ? skillId - 25000 : 0;
  }
  // The recipe's record (record 0 when none); kind 0..6, recipe 0..400.
  std::string GetRecipe(int kind, int recipe) const;
  uint32_t RecipeRecord(int kind, int recipe) const;

 protected:
  void AfterDecode() override;

 private:
  std::vector<uint16_t> recipes_;
};

inline std::unique_ptr<TFLifeSkill> FLifeSkill;
