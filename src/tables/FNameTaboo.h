#pragma once
#include <memory>

#include "tables/TabooTable.h"

// Words no name may hold (characters, parties, armies, brotherhoods, stalls, chat rooms). Name
// dialogs refuse a name when FindTabooWord is not 0.
class TFNameTaboo : public TTabooTable {
 public:
  TFNameTaboo();
};

inline std::unique_ptr<TFNameTaboo> FNameTaboo;
