#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "tables/TabooTable.h"

// Words masked in chat lines, army notices and left messages.
class TFTaboo : public TTabooTable {
 public:
  TFTaboo();

  // Replaces forbidden words by one '*' per byte, a word and all its occurrences per round, for at
  // most length − 1 rounds. Only occurrences that start on a character boundary are replaced, so
  // the second byte of a Big5 character is never taken for a letter.
  std::string MaskTabooWords(std::string_view text) const;
};

inline std::unique_ptr<TFTaboo> FTaboo;
