#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the war windows and the ranking ladder reach in owners built elsewhere. Wired in
// src/shell/WarWindowsWiring.cpp; an empty seam answers as a client without that owner would.
namespace war_window_seams {

struct Hooks {
  // The mission tracker is shown again when it has entries.
  std::function<void()> ShowMissionTracker;
};

inline Hooks WarHooks;

}  // namespace war_window_seams
