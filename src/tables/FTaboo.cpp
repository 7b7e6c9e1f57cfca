/*
 * Masks forbidden words in a text, ignoring case, one word per round until none is found.
 */
#include "tables/FTaboo.h"

#include "runtime/RunTime.h"
#include "tables/TableRows2.h"

TFTaboo::TFTaboo() : TTabooTable(table_rows::kTaboo) {}

std::string TFTaboo::MaskTabooWords(std::string_view text) const {
  std::string result(text);
  // The limit ends the loop even if a found word has no occurrence on a character boundary.
  for (size_t rounds = text.empty() ? 0 : text.size() - 1; rounds > 0; --rounds) {
    const uint16_t k = FindTabooWord(result);
    if (k == 0) break;
    const std::string word = rtl::AnsiLowerCase(Word(k));
    const std::string lower = rtl::AnsiLowerCase(result);
    for (size_t i = 0; i < lower.size();) {
      if (lower.compare(i, word.size(), word) == 0) {
        // Equal length keeps offsets in result and lower matched.
        result.replace(i, word.size(), word.size(), '*');
        i += word.size();
      } else {
        i += rtl::IsBig5Lead(static_cast<unsigned char>(lower[i])) && i + 1 < lower.size() ? 2 : 1;
      }
    }
  }
  return result;
}
