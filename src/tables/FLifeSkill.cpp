/*
 * Builds a flat index from life-skill kind and recipe number to record number once the records are
 * decoded. RecipeRecord reads that index, and GetRecipe copies the record it names.
 */
#include "tables/FLifeSkill.h"

#include "tables/TableRows2.h"

TFLifeSkill::TFLifeSkill() : TScrambledTable(table_rows::kLifeSkill), recipes_(kKinds * kRecipes, 0) {}

void TFLifeSkill::AfterDecode() {
  for (uint32_t slot = 1; slot < Records.Used(); ++slot) {
    const uint16_t id = Records.Word(slot, 35);
    const uint16_t recipe = Records.Word(slot, 37);
    // Recipe numbers past the index have no place in it.
    if (id == 0 || recipe >= kRecipes) continue;
    // Kind 2, recipe 5 lands at 2 * 401 + 5 = 807; a later record with the same pair replaces the
    // earlier one.
    recipes_[static_cast<size_t>(LifeSkillKind(id) * kRecipes + recipe)] = static_cast<uint16_t>(slot);
  }
}

uint32_t TFLifeSkill::RecipeRecord(int kind, int recipe) const {
  if (kind < 0 || kind >= kKinds || recipe < 0 || recipe >= kRecipes) return 0;
  return recipes_[static_cast<size_t>(kind * kRecipes + recipe)];
}

std::string TFLifeSkill::GetRecipe(int kind, int recipe) const {
  return Records.Copy(RecipeRecord(kind, recipe));
}
