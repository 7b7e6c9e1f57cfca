/*
 * Builds one of six skill trees, which share their code and differ in the table row they load and
 * in their name.
 */
#include "tables/FSkillTree.h"

#include <algorithm>

#include "tables/TableRows2.h"

namespace {
const TableRow& TreeRow(int tree) {
  static constexpr const TableRow* kRows[TFSkillTree::kTrees] = {
      &table_rows::kSkillTree1, &table_rows::kSkillTree2, &table_rows::kSkillTree3,
      &table_rows::kSkillTree4, &table_rows::kSkillTree5, &table_rows::kSkillTree6};
  // Out-of-range numbers take the nearest tree: 0 gives tree 1, 9 gives tree 6.
  return *kRows[std::clamp(tree, 1, TFSkillTree::kTrees) - 1];
}
}  // namespace

TFSkillTree::TFSkillTree(int tree)
    : TScrambledTable(TreeRow(tree)), name_("SkillTree" + std::to_string(std::clamp(tree, 1, kTrees))) {}
